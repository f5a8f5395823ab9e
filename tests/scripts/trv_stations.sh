# Sourced by the walks of what a traverse leaves (after driver and package
# are set): the truth of a traverse from A (8800000000000001, back sight B
# ...02) through 11, 12 and 13, in the millions, with each station's
# instrument height and each target's reflector height; perfect sights
# computed from it; the keys that measure a station of one cycle, send
# known points from the PC and leave the program.
source "$(dirname "${BASH_SOURCE[0]}")/trv_common.sh"

declare -A E N H
E[01]=2512500.000 N[01]=5634700.000 H[01]=310.000
E[02]=2512340.000 N[02]=5634870.000 H[02]=312.400
E[11]=2512720.000 N[11]=5634760.000 H[11]=315.200
E[12]=2512850.000 N[12]=5634600.000 H[12]=320.100
E[13]=2512780.000 N[13]=5634420.000 H[13]=318.000
# A side shot.
E[77]=2512805.000 N[77]=5634712.500 H[77]=316.250
# Instrument height at each station, reflector height on each target.
declare -A HI=([01]=1.552 [11]=1.488 [12]=1.601 [13]=1.523) HR=([01]=1.620 [02]=1.600 [11]=1.700 [12]=1.650
    [13]=1.550 [77]=1.500)

# A sight from station S to point P in FACE (1 or 2), "Hz V slope" in rad,
# the slope LONG metres long.
sight() { # S P face [long]
    trueSight "${E[$1]}" "${N[$1]}" "${H[$1]}" "${HI[$1]}" "${HR[$2]}" "${E[$2]}" "${N[$2]}" "${H[$2]}" 0 |
        awk -v face="$3" -v long="${4:-0}" '{ pi = atan2(0, -1); hz = $1; v = $2
            if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
            printf "%.12f %.12f %.6f", hz, v, $3 + long }'
}
# Occupied towards the fore sight with its instrument height, the measuring
# page opened on it; the back sight in face I.
openStation() { # station, back sight, fore sight
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$3")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" \
        "key 3" "key $(keys "${HR[$2]}")ENTER" "run 300" "measure $(sight "$1" "$2" 1) 1 0 rad" "key REC1"
}
# The rest of the station: the fore sight in face I, both in face II; then
# the station ends onto the menu.
endStation() { # station, back sight, fore sight, [long]
    printf '%s\n' "key $(keys "${HR[$3]}")ENTER" "run 300" "measure $(sight "$1" "$3" 1 "${4:-0}") 1 0 rad" \
        "key REC1" "measure $(sight "$1" "$3" 2 "${4:-0}") 1 0 rad" "key REC1" \
        "measure $(sight "$1" "$2" 2) 1 0 rad" "key REC1" "run 800" "key F1"
}
station() { openStation "$@"; endStation "$@"; }
# Fixed points sent from the PC as Pomu text, ids as id() gives them.
sendPoints() { # numbers...
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" \
        "serial END HEADER" "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local k=0 p
    for p in "$@"; do
        k=$((k + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $k "$(id "$p")" "${E[$p]}" "${N[$p]}" "${H[$p]}"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# A job, the given points sent into it as known points.
prepare() { # numbers...
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0" \
        "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    sendPoints "$@"
}
# From the main menu into the traverse, a traverse of one cycle from FIRST
# (A when not given) on B defined.
startTraverse() { # [first]
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 1 ENTER" "run 300" "key F4" \
        "key $(keys "$(id "${1:-01}")")ENTER" "run 300" "key ESC" "key $(keys "$(id 02)")ENTER" "run 300" "key ESC" \
        "key F4"
}
# The traverse of one cycle from A on B, both sent as known points first.
begin() { # known points...
    prepare "$@"
    startTraverse
}
# Station S occupied and oriented on its back sight to read 0, a side shot
# to SHOT, then its back sight measured in face I.
orientedStation() { # station, back sight, fore sight, side shot
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$3")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" "key 3" "key F4 F1" "key F2 F3" "key ESC" \
        "key 4" "key $(keys "$(id "$4")")ENTER" "run 300" "key $(keys "${HR[$4]}")ENTER" "run 300" \
        "measure $(sight "$1" "$4" 1) 1 0 rad" "key ENTER" "run 300" "key ESC" stack \
        "key 3" "key $(keys "${HR[$2]}")ENTER" "run 300" "measure $(sight "$1" "$2" 1) 1 0 rad" "key REC1"
}
# From a program's start dialog (or TAC's, `2 F1` from the main menu): set
# station on S with its instrument height, oriented on B by a sight in FACE
# (1 or 2) recorded, no other point; back on the start dialog.
# With "listed" the job holds the back sight's id more than once (a fixed
# point and a station record of a program that stood on it): its search
# lists them and OK takes the first, the fixed point. The lists of both
# searches are printed then.
setUpOn() { # station, back sight, face, [listed]
    printf '%s\n' "# set-up on $1" "key F3" "key $(keys "$(id "$1")")ENTER" "run 300" "key F1"
    if [ "${4:-}" = listed ]; then printf '%s\n' "run 300" stack widgets; fi
    printf '%s\n' "key ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1" \
        "key $(keys "$(id "$2")")ENTER" "run 300"
    if [ "${4:-}" = listed ]; then printf '%s\n' stack widgets "key F1" "run 300"; fi
    printf '%s\n' "measure $(sight "$1" "$2" "$3") 1 0 rad" "key F3 F2" "run 800"
}
# Out of the traverse: from its menu to the start dialog, then ESC, the exit
# question answered YES.
leave() { printf '%s\n' "key ESC" "key ESC" "key F1" "run 300" stack; }

# Back into the traverse from the programs menu it left to, its last
# traverse taken over unchanged in the settings.
resume() {
    printf '%s\n' "key ESC" "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key F4" stack
}
# The job's records through a received format of the given data lines, each
# selecting them by its record code; sent back a line each.
downloadLines() { # data lines...
    local line
    printf '%s\n' "serial FORM/SND/3"
    for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrows" "@Ds" "$@"; do
        printf '%s\n' "serial $line"
    done
    printf '%s\n' "serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}

# What a program leaves to the next: the station in force read, then, from
# the main menu, measure & record a sight at Hz 45 deg, V 95 deg, SD 50 m to
# LEFT_PT; the job to the PC as Pomu text.
LEFT_PT=9000000000000045
stationInForce() {
    printf '%s\n' stack "sys string 912" "sys string 71" "sys double 84" "sys double 85" "sys double 86" \
        "sys double 88" "sys double 87"
}
recordLeftSight() {
    printf '%s\n' "key 1" "key $(keys $LEFT_PT)ENTER" "run 300" "measure 45 95 50 1 0 deg" "key F1" "run 500" \
        "key ESC" stack
}
pomuObservations() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
}
near() { awk -v a="$1" -v b="$2" -v tol="${3:-0.0005}" 'BEGIN { d = a - b; exit !(d < tol && -d < tol) }'; }
value() { sed -n "s/^double $1 = //p" <<< "$out" | tail -1; }
# The rows of a Pomu text in $out of the id and class, E N H in metres (the
# text's unit times ft).
pomuRow() { # id, class
    grep -P "^serial> \t\t\d+,\t\"$1\",.*\t$2;\$" <<< "$out" | tr -d '",;' |
        awk -v ft="${ft:-1}" '{ printf "%.4f %.4f %.4f\n", $4 * ft, $5 * ft, $6 * ft }'
}
# From the driver's output $out of those steps: 912 names the station with
# no code, 84-86 and 88 are its, and the sight lies where the station's truth
# puts it on the page's record, in the Pomu set-up (STN_ID, INST_HT) and its
# FIX row. Lengths in the Pomu text are in the display unit: ft metres each.
checkStandsOn() { # id, E, N, H, instrument height
    local stn=$1 e0=$2 n0=$3 h0=$4 hi=$5 hr pe pn ph me mn mh ht fe fn fh
    check "912 names the station ($(sed -n 's/^string 912 = //p' <<< "$out" | tail -1) for $stn)" \
        test "$(sed -n 's/^string 912 = //p' <<< "$out" | tail -1)" = "$stn"
    check "71 empty" test "$(sed -n 's/^string 71 = //p' <<< "$out" | tail -1)" = ""
    check "84-86 the station ($(value 84) $(value 85) $(value 86) for $e0 $n0 $h0)" \
        eval 'near "$(value 84)" $e0 && near "$(value 85)" $n0 && near "$(value 86)" $h0'
    check "88 its instrument height ($(value 88) for $hi)" near "$(value 88)" "$hi" 0.0000001
    hr=$(value 87)
    # The point the sight puts there, reduced as the README gives it.
    read -r pe pn ph <<< "$(awk -v e0="$e0" -v n0="$n0" -v h0="$h0" -v hi="$hi" -v hr="$hr" 'BEGIN {
        pi = atan2(0, -1); R = 6378000; k = 0.13; hz = 45 * pi / 180; v = 95 * pi / 180; s = 50
        v1 = v - sin(v) * (1 - k) * s / 2 / R; dv = s * cos(v1); ad = dv < 0 ? -dv : dv
        hd = (sin(v1) < 0 ? -sin(v1) : sin(v1)) * s * (1 - dv / (ad + 2 * R))
        printf "%.6f %.6f %.6f", e0 + hd * sin(hz), n0 + hd * cos(hz), h0 + hi + dv - hr }')"
    read -r me mn mh <<< "$(pomuRow $LEFT_PT MEAS | tail -1)"
    check "the point from the station: Pomu $me $mn $mh for $pe $pn $ph" \
        eval 'near "${me:-x}" $pe 0.001 && near "${mn:-x}" $pn 0.001 && near "${mh:-x}" $ph 0.001'
    check "the Pomu set-up names the station" grep -qxP "serial> \t\tSTN_ID\t\"$stn\"" <<< "$out"
    ht=$(sed -n 's/^serial> \t\tINST_HT\t\(.*\);$/\1/p' <<< "$out" | tail -1)
    check "with its instrument height ($ht)" near "$(awk -v h="${ht:-0}" -v ft="${ft:-1}" 'BEGIN { print h * ft }')" \
        "$hi" 0.0001
    read -r fe fn fh <<< "$(pomuRow "$stn" FIX | tail -1)"
    check "its FIX row at the station ($fe $fn $fh)" \
        eval 'near "${fe:-x}" $e0 0.001 && near "${fn:-x}" $n0 0.001 && near "${fh:-x}" $h0 0.001'
}
