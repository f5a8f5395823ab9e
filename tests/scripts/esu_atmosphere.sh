#!/usr/bin/env bash
# The atmosphere the EDM set-up applies stays in the instrument: the
# standard atmosphere chosen, back to the settings, exit (the settings are
# applied), and the atmosphere display opened again shows pressure,
# temperature and the ppm that follows from them just as a display opened
# on those values does. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# Traverse, ORI, the Hz entry, and its EDM softkey; from the Hz entry the
# last key alone opens the set-up again. F2 there opens the atmosphere.
mapfile -t station < <(stationAt ST 2512500.000 5634700.000 310.000 1.550)
open=("key 2" "key F4 F4 F4 F2" "${station[@]}" "key F4" "key F1" "key F2" "key F3")
run() { # script lines...
    printf '%s\n' "package $package" "sys short 30 0" start "sys short 30 0" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}

run "sys double 531 900" "sys double 532 20" "${open[@]}" "key F2" "frame $work/found.pbm" \
    "key F3" "frame $work/standard.pbm" "key F2" "key F3" "run 1500" stack \
    "sys double 531" "sys double 532" "sys double 533" "key F3" "key F2" stack "frame $work/reopened.pbm" \
    > "$work/out.txt"
sor='MgrApplC|TraverseApplC|SetOrientationApplC'
got=$(tr '\n' '|' < "$work/out.txt")
expected="${sor} 2210|double 531 = 1013.25|double 532 = 12|double 533 = *|${sor}|EdmSetupApplC 1860|"
# shellcheck disable=SC2053 # the expected line is a pattern
if [[ "$got" != $expected ]]; then
    echo "FAILED: exit applies the standard atmosphere and the instrument keeps it"
    echo "  expected: $expected"; echo "  got:      $got"
    failures=$((failures + 1))
fi

# The same display opened on the values the instrument kept.
vapour=$(sed -n 's/^double 533 = //p' "$work/out.txt")
run "sys double 531 1013.25" "sys double 532 12" "sys double 533 $vapour" "${open[@]}" "key F2" \
    "frame $work/fresh.pbm" > /dev/null

differs() { ! cmp -s "$1" "$2"; }
check "the standard atmosphere changes what the display shows" differs "$work/found.pbm" "$work/standard.pbm"
check "reopened, the display shows what the instrument kept" cmp -s "$work/fresh.pbm" "$work/reopened.pbm"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
