#!/usr/bin/env bash
# A point staked out by direction and distance is the point recorded, with
# Hz counted either way (the counting chosen on the settings page): the
# direction typed in the manual stake-out and the one a PC sends to the
# remote stake-out (PUT/24, PUT/34) are turned into the sight the page
# guides to; a prism posted on that sight gives dHz, Long. and Trans. 0, and
# the design point that the job keeps (Pomu's FIX row) is the measured one.
# Station and points in the millions, sights computed here (refraction
# k = 0.13, no ppm, no prism constant). Driven through the headless driver
# with the simulator's UI package; angles in DMS, its default unit.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

E0=3424303.142 N0=5396122.875 H0=312.456 HI=1.562 HR=1.800
STN=STN-3424303-A1 ID=770000004217
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
# The point at DMS direction $1 (ddd.mmss) and distance $2 from the station,
# the direction counted clockwise ($3 = 0) or counter-clockwise ($3 = 1).
truePoint() {
    awk -v a="$1" -v d="$2" -v ccw="$3" -v e0=$E0 -v n0=$N0 'BEGIN { pi = atan2(0, -1)
        deg = int(a); m = int((a - deg) * 100 + 1e-9); s = ((a - deg) * 100 - m) * 100
        b = deg + m / 60 + s / 3600; if (ccw) b = 360 - b; b = b * pi / 180
        printf "%.4f %.4f", e0 + d * sin(b), n0 + d * cos(b) }'
}
# The widget's text, blanks dropped.
shown() { grep -E "^$2 " <<< "$1" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -d ' '; }

settings=("key 5 1" "key F2" "key RIGHT" "key F3" "run 1500" "key ESC")
# The station sent from the office as a known point into JOB1 and set up by
# keys with its instrument height, before either stake-out.
mapfile -t station < <(tacJob; knownPoints "$STN $E0 $N0 $H0"; stationByKeys $STN $HI; tacDone)
# The reflector height typed on measure & record's page.
mapfile -t reflector < <(reflectorHeight $HR)
start=("package $package" start "sys short 30 0" "sys short 76 0" "sys double 538 0.13" "sys double 58 0"
    "sys double 523 0" "sys double 524 0" "${station[@]}" "${reflector[@]}")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

# Manual stake-out: 302 deg 28 min 18 s typed and 183.457 m, the sight the
# page guides to measured and recorded (REC), then the job sent by Pomu.
DIR=302.2818 HD=183.457
for ccw in 0 1; do
    counting=(); [ $ccw = 1 ] && counting=("${settings[@]}")
    read -r E N <<< "$(truePoint $DIR $HD $ccw)"
    out=$(run "${start[@]}" "${counting[@]}" "sys short 171" "key 2" "key F2" "key F1" "run 1000" "key F4 F4 F1" \
        "run 300" "key $(keys $ID) ENTER" "run 500" "key $(keys $DIR) ENTER" "run 500" "key $(keys $HD) ENTER" \
        "run 1000" "measure $(planSight $E0 $N0 $H0 $HI $HR "$E" "$N" $H0 0) 1 0 rad" "key F1" "run 500" widgets \
        "key PAGE" widgets "key F2" "run 1000" "key ESC ESC ESC" "run 500" "${pomu[@]}")
    check "counting $ccw: the settings page set it" grep -qx "short 171 = $ccw" <<< "$out"
    check "counting $ccw: the typed direction is shown as typed ($(shown "$out" '4225 angle'))" \
        test "$(shown "$out" '4225 angle')" = "302°28'18\""
    check "counting $ccw: dHz 0 on the sight the page guides to ($(shown "$out" '4223 angle-difference'))" \
        grep -qE "^[+-]?0°00'00\"$" <<< "$(shown "$out" '4223 angle-difference')"
    for kind in FIX MEAS; do
        row=$(grep -P "^serial> \t\t\d+,\t\"$ID\",.*\t$kind;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5 }')
        read -r e n <<< "${row:-x x}"
        near "counting $ccw: Pomu $kind E" "$e" "$E" 0.001
        near "counting $ccw: Pomu $kind N" "$n" "$N" 0.001
    done
done

# Remote stake-out: the PC sends the direction and the distance, the prism
# stands on the point; the record key, set to measure, measures its distance.
DIR=57.3045 HD=642.537
for ccw in 0 1; do
    counting=(); [ $ccw = 1 ] && counting=("${settings[@]}")
    read -r E N <<< "$(truePoint $DIR $HD $ccw)"
    out=$(run "${start[@]}" "${counting[@]}" "sys short 250 1" "serial c" "serial PUT/11 $ID" "serial PUT/24 $DIR" \
        "serial PUT/34 $HD" stack "measure $(planSight $E0 $N0 $H0 $HI $HR "$E" "$N" $H0 0) 1 0 rad" "sys short 205 2" \
        "key REC1" "run 500" widgets)
    check "counting $ccw: the geometry dialog is open" grep -qx 'RemoteStakeoutApplC 10100' <<< "$out"
    check "counting $ccw: the PC's direction is shown as sent ($(shown "$out" '10108 angle'))" \
        test "$(shown "$out" '10108 angle')" = "57°30'45\""
    check "counting $ccw: dHz 0 on the target ($(shown "$out" '10103 angle-difference'))" \
        grep -qE "^[+-]?0°00'00\"$" <<< "$(shown "$out" '10103 angle-difference')"
    for field in 10105 10106; do
        check "counting $ccw: field $field 0 on the target ($(shown "$out" "$field distance"))" \
            grep -qE '^[+-]?0\.000m$' <<< "$(shown "$out" "$field distance")"
    done
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
