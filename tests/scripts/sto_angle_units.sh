#!/usr/bin/env bash
# Stake-out shows its angles in the unit the measure page shows, in gon,
# decimal degrees, DMS and mil, after the surveyor comes back from the
# measure page through the main menu: the Hz and dHz of the compute dialog
# and the direction and dHz of the manual stake-out; driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The angle fields' texts of the pages shown, joined by |.
angles() { # unit, script lines...
    local unit=$1; shift
    printf '%s\n' "package $package" start "sys short 40 $unit" "key 1" "run 500" widgets "key ESC" "run 500" \
        "key 2" "key F2" "key F1" "run 1000" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -E '^[0-9]+ angle' | sed 's/^[^"]*"\(.*\)"$/\1/' | tr '\n' '|'
}
# A target 10 m east and north of the station, a sight at Hz 100 gon.
compute=("key F4 F3" "key DOWN" "key 1 0 ENTER" "run 400" "key 1 0 ENTER" "run 400" "key F1" "run 400"
         "measure 100 100 20 1 0" "key F1" "run 500" widgets "key PAGE" widgets)
# Point 7 at 50 gon and 10 m, the same sight.
manual=("key F4 F4 F1" "run 300" "key 7 ENTER" "run 500" "key 5 0 ENTER" "run 500" "key 1 0 ENTER" "run 1000"
        "measure 100 100 20 1 0" "key F1" "run 500" widgets)
expect() { # unit, expected, script lines...
    local unit=$1 expected=$2; shift 2
    local got; got=$(angles "$unit" "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: unit $unit"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}
expect 0 '  50.0000 g|  66.6667 g| 100.0000 g|  -50.0000 g|' "${compute[@]}"
expect 1 '   45.0000°|   60.0000°|   90.0000°|   -45.0000°|' "${compute[@]}"
expect 2 "  45°00'00\"|  60°00'00\"|  90°00'00\"| - 45°00'00\"|" "${compute[@]}"
expect 3 ' 800.00 mil|1066.67 mil|1600.00 mil| -800.00 mil|' "${compute[@]}"
expect 0 '  50.0000 g|  66.6667 g|  50.0000 g|  -50.0000 g|' "${manual[@]}"
expect 3 ' 800.00 mil|1066.67 mil|  50.00 mil|-1550.00 mil|' "${manual[@]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
