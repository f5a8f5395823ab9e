#!/usr/bin/env bash
# Records sent to the PC carry the sight each record holds. Every program is
# walked twice with the same sights: once recording into the job, whose
# Zemf download is taken, and once with the record destination switched to
# the interface on the settings page that FNC offers while the program
# runs. Each target is aimed with angles only after DIST on another one
# (the instrument still holds that distance), and each line sent must
# equal the job's record of the same REC word for word, in both block
# name variants (observations: 51 and 88; coordinates: 81-83):
# - measure & record: 211 by DIST and REC, 212 aimed with angles only and
#   REC;
# - set orientation (circle 0.7 rad off): back sight A by DIST and REC,
#   then DIST on A from back sight F's page, F aimed with angles only: the
#   page's dHz reads 0 before REC, and F goes out with its own angles;
# - remote height: the reference by ALL, then two remote points above it,
#   each with the telescope's V, the slope distance that reaches it and
#   the page's point.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# HR is the start-up reflector height: nobody types it.
E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.600 HR=1.500
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
# The station and a back sight 380 m east of it sent from the PC with the
# job; set station by keys with the instrument height and the orientation
# on the back sight (the simulator has no circle: the Hz posted is the
# bearing).
station() {
    local IFS=$' \t\n'
    ksJob; ksKnown "$STN $E0 $N0 $H0" "$BS"
    ksSetStation $STN $HI ${BS%% *} "$(ksSight $E0 $N0 $H0 $HI $HR ${BS#* })"
}
start=("package $package" start "sys short 30 1" "sys short 205 1" "sys short 76 0" "sys short 135 0" "sys double 58 0")
# The settings page of FNC, its second page: "Record to" turned to the
# interface (i) and "Block names" to coordinates (c) when asked, SAVE.
settings() { # to: job|i, names: obs|c
    printf '%s\n' "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1"
    [ "$1" = i ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key DOWN DOWN"
    [ "$2" = c ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key F3" "run 1600"
}
zemf=("key ESC ESC ESC ESC" "run 300" "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC ESC")
# The last line sent for a point id.
lineOf() { grep -E "^serial> \*11\.\.\.0 +$2 " <<< "$1" | tail -1 | sed -E 's/^serial> //; s/ +$//'; }
# The value of a word in a line; empty when the line leaves it out.
wordOf() { sed -nE "s/.* $2\.\.\.[0-9]([+-][0-9.]+)( .*|$)/\1/p" <<< " $1"; }
gon() { awk -v r="$1" 'BEGIN { printf "%+017.5f", r * 200 / atan2(0, -1) }'; }
# One program walked to the job and to the interface: every id's line
# equals its record in the job's download.
compare() { # case, names, walk function, ids...
    local what=$1 names=$2 walk=$3; shift 3
    local job toPc id steps
    mapfile -t steps < <($walk job "$names")
    job=$(run "${start[@]}" "${steps[@]}" "${zemf[@]}")
    mapfile -t steps < <($walk i "$names")
    toPc=$(run "${start[@]}" "${steps[@]}")
    [ -n "${DEBUG_OUT:-}" ] && { echo "$job" > "$DEBUG_OUT.$what.$names.job"; echo "$toPc" > "$DEBUG_OUT.$what.$names.pc"; }
    for id; do
        local held sent
        held=$(lineOf "$job" "$id") sent=$(lineOf "$toPc" "$id")
        # A download reduces a target under the station computed after it;
        # the line, sent before, names no point.
        [ -n "${NO_POINT:-}" ] && held=$(sed -E 's/ 8[123]\.\.\.1[^ ]+//g' <<< "$held")
        check "$what ($names): $id goes out as the job holds it
  job: $held
  PC:  $sent" test -n "$held" -a "$held" = "$sent"
    done
    LAST_PC=$toPc
}

# --- measure & record ---
read -r hz211 v211 sd211 <<< "$(planSight $E0 $N0 $H0 $HI $HR 2512521.300 5634708.450 311.200 0)"
read -r hz212 v212 _ <<< "$(planSight $E0 $N0 $H0 $HI $HR 2512480.000 5634695.000 309.000 0)"
merWalk() { # to, names
    local IFS=$'\n'
    printf '%s\n' $(station) \
        "key 1" $(settings "$1" "$2") "key 2 1 1 ENTER" "measure $hz211 $v211 $sd211 1 0 rad" "key F2" "run 800" \
        "key F3" "run 800" "measure $hz212 $v212 0 0 0 rad" "sys short 160" "key F3" "run 800"
}
for names in obs c; do
    compare "measure & record" $names merWalk 211 212
    line=$(lineOf "$LAST_PC" 212)
    check "measure & record ($names): 212 with its own Hz and V, no distance, no point ($line)" \
        test "$(wordOf "$line" 21)|$(wordOf "$line" 22)|$(wordOf "$line" 31)$(wordOf "$line" 81)" = \
        "$(gon $hz212)|$(gon $v212)|"
done
check "measure & record: the instrument held 211's distance at 212's REC" grep -qx 'short 160 = 1' <<< "$LAST_PC"

# --- set orientation ---
CIRCLE=0.7
EA=2512680.000 NA=5634940.000 HA=312.400 # 300 m
EF=2512460.000 NF=5634670.000 HF=345.000 # 50 m, steep up
read -r hzA vA sdA <<< "$(planSight $E0 $N0 $H0 $HI $HR $EA $NA $HA 0 $CIRCLE)"
read -r hzF vF _ <<< "$(planSight $E0 $N0 $H0 $HI $HR $EF $NF $HF 0 $CIRCLE)"
coords() { printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key $(keys "$2") ENTER" "run 300" "key $(keys "$3") ENTER" \
    "run 300" "key F1" "run 800"; }
sorWalk() { # to, names
    local IFS=$'\n'
    printf '%s\n' "key 2" "key F1" "key F3" "key 9 0 0 1 ENTER" "run 300" "key F1" "run 300" "key F1" "run 800" \
        "key F2" "key DOWN" $(coords $E0 $N0 $H0) "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4" \
        "key F1" "key F1" "key F4 F1" "key 9 1 0 1 ENTER" "run 300" $(coords $EA $NA $HA) $(settings "$1" "$2") \
        "measure $hzA $vA $sdA 1 0 rad" "key F2" "run 800" "key F3" "run 800" "key F1" \
        "key F4 F1" "key 9 1 0 2 ENTER" "run 300" $(coords $EF $NF $HF) \
        "measure $hzA $vA $sdA 1 0 rad" "key F2" "run 800" "measure $hzF $vF 0 0 0 rad" "run 300" widgets \
        "key F3" "run 800" "key F2" "run 800" "key F1" "key F3" "run 800"
}
# The job's download leaves set orientation's back sights out: the lines
# are checked against the record each REC stores, the sight with the
# circle turned by the orientation, and its point.
for names in obs c; do
    mapfile -t steps < <(sorWalk i $names)
    out=$(run "${start[@]}" "${steps[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.sor.$names"
    lineA=$(lineOf "$out" 9101) lineF=$(lineOf "$out" 9102)
    azA=$(awk -v h=$hzA -v c=$CIRCLE 'BEGIN { a = h + c; if (a >= 2 * atan2(0, -1)) a -= 2 * atan2(0, -1); printf "%.12f", a }')
    azF=$(awk -v h=$hzF -v c=$CIRCLE 'BEGIN { a = h + c; if (a >= 2 * atan2(0, -1)) a -= 2 * atan2(0, -1); printf "%.12f", a }')
    want="$(gon $azA) $(gon $vA) $sdA"
    [ $names = c ] && want+=" $EA $NA $HA"
    got="$(wordOf "$lineA" 21) $(wordOf "$lineA" 22) $(wordOf "$lineA" 31)"
    [ $names = c ] && got+=" $(wordOf "$lineA" 81) $(wordOf "$lineA" 82) $(wordOf "$lineA" 83)"
    # To the last decimal of a word: 0.00001 gon, 0.1 mm (and the rounding).
    check "set orientation ($names): A with its direction, V, distance and point
  want: $want
  got:  $got" awk -v w="$want" -v g="$got" 'BEGIN { n = split(w, a, " "); if (split(g, b, " ") != n) exit 1
        for (i = 1; i <= n; i++) { d = a[i] - b[i]; if (d < 0) d = -d; if (d > (i <= 2 ? 0.000011 : 0.00015)) exit 1 } }'
    check "set orientation ($names): F with its own direction and V, no distance, no point ($lineF)" \
        test "$(wordOf "$lineF" 21)|$(wordOf "$lineF" 22)|$(wordOf "$lineF" 31)$(wordOf "$lineF" 81)" = \
        "$(gon $azF)|$(gon $vF)|"
    dhz=$(grep -E '^2132 angle-difference ' <<< "$out" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ *//')
    check "set orientation ($names): F aimed exactly reads dHz 0 before REC ($dhz)" test "$dhz" = "+  0°00'00\""
done

# --- remote height ---
ET=2512533.125 NT=5634734.875 HT=318.250
read -r hzT vT sdT <<< "$(planSight $E0 $N0 $H0 $HI $HR $ET $NT $HT 0)"
remoteV() { planSight $E0 $N0 $H0 $HI 0 $ET $NT "$(awk -v h=$HT -v r="$1" 'BEGIN { printf "%.3f", h + r }')" 0 | cut -d' ' -f2; }
rehWalk() { # to, names
    local IFS=$'\n'
    printf '%s\n' $(station) \
        "key 2 6 F1" "run 500" $(ksText REHREF1) "key ENTER" "run 300" $(settings "$1" "$2") \
        "measure $hzT $vT $sdT 1 0 rad" "key F1" "run 800" "measure $hzT $(remoteV 4.317) 0 0 0 rad" "run 300" "key F1" "run 1000" \
        "measure $hzT $(remoteV 61.5) 0 0 0 rad" "run 300" "key F1" "run 1000"
}
for names in obs c; do
    compare "remote height" $names rehWalk REHREF1 REHREF2 REHREF3
    line=$(lineOf "$LAST_PC" REHREF3)
    check "remote height ($names): the second remote point with the telescope's V ($line)" \
        test "$(wordOf "$line" 22)" = "$(gon "$(remoteV 61.5)")"
done

# --- stake-out ---
# Target 815 typed with its height; DIST on another sight, then the
# telescope on the target with angles only, REC: the record keeps the
# distance's sight, and so does the line.
stoWalk() { # to, names
    local IFS=$'\n'
    printf '%s\n' $(station) \
        "key 2" "key F2" "key F1" "run 1000" $(settings "$1" "$2") "key F4 F3" "key 8 1 5 ENTER" "run 400" \
        "key DOWN DOWN" "key 3 1 2 . 5 ENTER" "run 400" "key F1" "run 400" "measure $hzA $vA $sdA 1 0 rad" \
        "key F1" "run 800" "measure $hzF $vF 0 0 0 rad" "run 300" "key F2" "run 1000"
}
for names in obs c; do
    compare "stake-out" $names stoWalk 815
done

# --- free station ---
# Targets A and B by ALL; on F's page DIST on A, then F aimed with angles
# only and REC; the station (its id and the instrument height typed in free
# station's start) computed and stored. No target has a point
# before the station: the lines, as the download, name none.
EB=2511600.000 NB=5635520.000 HB=330.000 # 1.2 km
read -r hzB vB sdB <<< "$(planSight $E0 $N0 $H0 $HI $HR $EB $NB $HB 0)"
read -r hzA0 vA0 sdA0 <<< "$(planSight $E0 $N0 $H0 $HI $HR $EA $NA $HA 0)"
read -r hzF0 vF0 _ <<< "$(planSight $E0 $N0 $H0 $HI $HR $EF $NF $HF 0)"
fstTarget() { printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
    "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800"; }
fstWalk() { # to, names
    local IFS=$'\n'
    printf '%s\n' "key 2 5" "key F1" "key $(keys $STN) ENTER" "run 300" "key $(keys $HI) ENTER" \
        "run 300" "key F3" \
        $(fstTarget 7001 $EA $NA $HA) $(settings "$1" "$2") "measure $hzA0 $vA0 $sdA0 1 0 rad" "key F1" "run 800" \
        "key F4 F1" $(fstTarget 7002 $EB $NB $HB) "measure $hzB $vB $sdB 1 0 rad" "key F1" "run 800" \
        "key F4 F1" $(fstTarget 7003 $EF $NF $HF) "measure $hzA0 $vA0 $sdA0 1 0 rad" "key F4 F2" "run 800" \
        "key F4 F4" "measure $hzF0 $vF0 0 0 0 rad" "sys short 160" "key F2" "run 800" "key F3" "key F4" "run 800"
}
for names in obs c; do
    NO_POINT=1 compare "free station" $names fstWalk 7001 7002 7003
    line=$(lineOf "$LAST_PC" 7003)
    check "free station ($names): F with its own Hz and V, no distance ($line)" \
        test "$(wordOf "$line" 21)|$(wordOf "$line" 22)|$(wordOf "$line" 31)" = "$(gon $hzF0)|$(gon $vF0)|"
done
check "free station: the instrument held A's distance at F's REC" grep -qx 'short 160 = 1' <<< "$LAST_PC"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
