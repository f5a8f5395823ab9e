#!/usr/bin/env bash
# Free station and stake-out walked under a ppm of -143, with perfect sights
# computed here from true points in the millions (refraction k = 0.13, no
# prism constant; the instrument's distances are before the ppm):
# - free station on three targets with 12-digit ids, the circle turned by
#   0.4123 rad, Hz counted either way: after STORE the orientation
#   observation leaves in Pomu with the Hz and the flags of the target's own
#   observation of the same sight, the Hz on the circle the free station
#   set (the bearing);
# - stake-out to a target typed in the entry as "P-0815" (the letter through
#   the editor's alphanumeric mode): the data manager, Pomu, Zemf and a CSV
#   line through a received format all carry "P-0815" and the true point;
#   a target typed without an id is "DEFAULT" in all of them.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 PPM=-143 TURN=0.4123
STN=2512500000000001
# "Hz V slope" in rad from the station to E N H for reflector height hr,
# the circle turned by TURN; the slope distance is before the ppm.
observe() { planSight $E0 $N0 $H0 $HI "$4" "$1" "$2" "$3" $PPM $TURN; } # E N H hr
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# Column i of the Pomu row of record $1 (a SLOPE row or a POINTS row).
column() { grep -P "^serial> \t\t$1,\t" | head -1 | cut -f "$2" | tr -d ',;" \t'; }
start=("package $package" start "sys short 30 0" "sys short 76 0" "sys double 538 0.13" "sys double 58 0"
    "sys double 522 $PPM" "sys double 523 $PPM" "sys double 524 0")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
zemf=("sys short 135 0" "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC ESC")

# Free station: the station's id and the instrument height typed at its
# start; each target typed, its point stored through the coordinate entry,
# then measured with ALL.
HR=1.800
target() { # id, E, N, H
    printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
        "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800" \
        "sys short 160 1" "measure $(observe "$2" "$3" "$4" $HR) 1 0 rad" "key F1" "run 800"
}
mapfile -t t1 < <(target 770000000011 2512640.123 5634810.456 322.789)
mapfile -t t2 < <(target 770000000012 2512380.250 5634905.870 305.120)
mapfile -t t3 < <(target 770000000013 2512455.600 5634512.340 298.400)
for direction in 0 1; do
    out=$(run "${start[@]}" "sys short 171 $direction" "sys double 87 $HR" "sys short 225 0" "key 2 5" "key F1" \
        "key $(keys $STN) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" "key F3" \
        "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t3[@]}" "key F3" "key F4" "run 800" stack \
        "sys double 84" "sys double 85" "sys double 86" "sys string 912" "sys double 88" "${pomu[@]}")
    check "Hz direction $direction: the station is stored and the program ends" grep -qx 'MgrApplC 2500' <<< "$out"
    check "Hz direction $direction: under the id typed" grep -qxF "string 912 = $STN" <<< "$out"
    near "Hz direction $direction: with the instrument height typed" "$(value "$out" 88)" $HI 1e-9
    near "Hz direction $direction: station E" "$(value "$out" 84)" $E0 0.001
    near "Hz direction $direction: station N" "$(value "$out" 85)" $N0 0.001
    near "Hz direction $direction: station H" "$(value "$out" 86)" $H0 0.001
    # The orientation observation is the last SLOPE row; the target's own
    # observation of the same sight the first row with its id.
    slope=$(sed -n '/\tSLOPE(/,/\tEND SLOPE/p' <<< "$out" | grep -P '^serial> \t\t\d+,')
    ori=$(tail -1 <<< "$slope" | cut -f 4 | tr -d ',\t')
    own=$(grep -P "^serial> \t\t\d+,\t$ori,\t" <<< "$slope" | head -1)
    last=$(tail -1 <<< "$slope")
    check "Hz direction $direction: four SLOPE rows, the orientation observation last ($(wc -l <<< "$slope"))" \
        test "$(wc -l <<< "$slope")" -eq 4
    hz=$(cut -f 6 <<< "$last" | tr -d ',\t') hzOwn=$(cut -f 6 <<< "$own" | tr -d ',\t')
    flags=$(cut -f 13 <<< "$last" | tr -d ';\t') flagsOwn=$(cut -f 13 <<< "$own" | tr -d ';\t')
    check "Hz direction $direction: the orientation observation of $ori sends the target's Hz ($hz, $hzOwn)" \
        test -n "$hz" -a "$hz" = "$hzOwn"
    check "Hz direction $direction: and its flags ($flags, $flagsOwn)" test -n "$flags" -a "$flags" = "$flagsOwn"
    check "Hz direction $direction: the flags say the direction ($flags)" test "${flags:6:1}" = "$direction"
    check "Hz direction $direction: the target's own observation is another record" \
        test "$(cut -f 3 <<< "$own")" != "$(cut -f 3 <<< "$last")"
    # Pomu's DMS as seconds, against the Hz of the sight on the circle the
    # free station set, the bearing (its complement when Hz is counted
    # counter-clockwise): the rows after it are on that circle.
    truth=$(planSight $E0 $N0 $H0 $HI $HR 2512380.250 5634905.870 305.120 $PPM | awk -v d=$direction '{ pi = atan2(0, -1)
        a = $1 * 180 / pi; if (d == 1) a = 360 - a; printf "%.3f", a * 3600 }')
    near "Hz direction $direction: the orientation observation's Hz in seconds" \
        "$(awk -v x="$hz" 'BEGIN { d = int(x); m = int((x - d) * 100 + 1e-9); s = ((x - d) * 100 - m) * 100
            printf "%.3f", d * 3600 + m * 60 + s }')" "$truth" 0.02
done

# Stake-out: the station and a back sight sent from the PC, set station by
# keys with the instrument height and the orientation on the back sight
# (start-up reflector height 1.5), the target typed in the entry, DIST and
# REC to the job; then the data manager's newest measurement and the
# downloads.
BS="2512500000000002 2512880.120 5634655.430 312.450"
mapfile -t station < <(ksJob; ksKnown "$STN $E0 $N0 $H0" "$BS"
    ksSetStation $STN $HI ${BS%% *} "$(ksSight $E0 $N0 $H0 $HI 1.500 ${BS#* } $PPM)")
HR=1.400
ET=2512640.123 NT=5634810.456 HT=322.789
format=("serial FORM/SND/3")
while IFS= read -r line; do format+=("serial $line"); done < "$(dirname "$0")/../../docs/examples/csv.frt"
for typed in P-0815 ""; do
    # A digit opens the editor and CLR empties it; F4 switches to letters,
    # 6 gives P, and after the key's time window F4 goes back to digits,
    # where + is the hyphen.
    entry=("key 0" "key F3" "key F4" "key 6" "run 1000" "key F4" "key + 0 8 1 5" "key ENTER" "run 400")
    want=$typed
    if [ -z "$typed" ]; then entry=("key DOWN"); want=DEFAULT; fi
    out=$(run "${start[@]}" "${station[@]}" "sys double 87 $HR" \
        "key 2" "key F2" "key F1" "run 1000" "key F4 F3" "${entry[@]}" "key $(keys $ET) ENTER" "run 400" \
        "key $(keys $NT) ENTER" "run 400" "key $(keys $HT) ENTER" "run 400" "key F1" "run 400" \
        "measure $(TURN=0 observe $ET $NT $HT $HR) 1 0 rad" "key F1" "run 400" "key F2" "run 1000" "key ESC ESC ESC" \
        "run 500" "key 3 3" "run 300" "key F1" "run 300" widgets "key ESC ESC ESC" "${pomu[@]}" "${zemf[@]}" \
        "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")
    shown=$(grep -E '^7399 string ' <<< "$out" | sed -E 's/^[^"]*" *(.*)"$/\1/')
    check "${want}: the data manager's stake-out result names the target ($shown)" test "$shown" = "$want"
    differences=$(grep -E '^740[012] coordinate ' <<< "$out" | sed -E 's/^[^"]*" *(.*)"$/\1/' | tr '\n' '|')
    check "${want}: a perfect sight stakes the point ($differences)" test "$differences" = '0.000 m|0.000 m|0.000 m|'
    for kind in MEAS FIX; do
        row=$(grep -P "^serial> \t\t\d+,\t\"$want\",.*\t$kind;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
        read -r e n h <<< "${row:-x x x}"
        near "${want}: Pomu $kind E" "$e" $ET 0.001
        near "${want}: Pomu $kind N" "$n" $NT 0.001
        near "${want}: Pomu $kind H" "$h" $HT 0.001
    done
    check "${want}: Pomu's SLOPE row carries the id" \
        grep -qP "^serial> \t\t\d+,\t\"$want\",\t1,\t.*\t$PPM\.000000,\t106,\t" <<< "$out"
    check "${want}: the Zemf line carries the id" grep -qE "^serial> \*11\.\.\.0 +$want 21\.\.\." <<< "$out"
    check "${want}: the CSV line carries the id and the point" \
        grep -qxF "serial> $want,$ET,$NT,$HT," <<< "$out"
    others=$(grep -cE 'DEFAULT|P-0815' <<< "$out")
    check "${want}: no other target id goes out ($others lines name a target)" \
        test "$others" -eq "$(grep -c -- "$want" <<< "$out")"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
