#!/usr/bin/env bash
# The atmosphere's height typed at the ends of its range, in metres (-1990,
# 9700), US survey feet and international feet (-6500, 31800): the page
# shows it as typed right after ENTER. The instrument turns the height into
# the pressure it keeps and answers the height of that pressure; once that
# came back a hair past the end (9700.000000000002) and the page showed
# dashes. The pressure taken is still the standard atmosphere's at the
# height typed. Driven through the headless driver with the simulator's UI
# package; the feet are the distance unit of the system values, as the
# README gives them.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "sys short 30 0" "$@" | "$driver" 2>> "$work/err.txt"; }
keys() { sed 's/-/+/; s/./& /g; s/ $//' <<< "$1"; }
# The standard atmosphere's pressure in hPa at a height in metres.
pressure() { awk -v h="$1" 'BEGIN { printf "%.9f", 1013.25 * (1 - h / 44330.77) ^ (1 / 0.190263) }'; }

# distance unit (short 41), metres a unit, height typed, its unit on the page
cases=("0 1 9700 m" "0 1 -1990 m" "1 0.30480060960121924 31800 ft" "1 0.30480060960121924 -6500 ft"
    "2 0.3048 31800 ft" "2 0.3048 -6500 ft")
for c in "${cases[@]}"; do
    read -r unit metres height label <<< "$c"
    # SETUP, EDM set-up, ATMOS; the height typed; the page; OK, EXIT.
    out=$(run "sys short 41 $unit" "key 5 3 F2" "key DOWN $(keys "$height") ENTER" "run 300" widgets \
        "frame $work/height_${unit}_${height}.pbm" "key F2 F3" "run 1500" "sys double 531")
    shown=$(grep -E '^1862 numeric ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//')
    check "$height $label typed shows $height right after ENTER (shown: '$shown')" test "$shown" = "$height"
    check "labelled $label" grep -qE "^1868 string .*\" *$label *\"$" <<< "$out"
    check "$height $label: the frame is written" test -s "$work/height_${unit}_${height}.pbm"
    want=$(pressure "$(awk -v h="$height" -v m="$metres" 'BEGIN { printf "%.12f", h * m }')")
    got=$(sed -n 's/^double 531 = //p' <<< "$out")
    check "$height $label: the pressure in force is the standard atmosphere's, $want hPa ($got)" \
        awk -v g="$got" -v w="$want" 'BEGIN { d = g - w; exit !(g != "" && d < 1e-6 && -d < 1e-6) }'
done

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
