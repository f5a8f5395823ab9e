#!/usr/bin/env bash
# Traverse ids of ten characters through the headless driver with the
# simulator's UI package: the settings' first station and back sight are
# entered as new fixed points, kept whole, and become the instrument's
# station; the first station entered again is found among the job's points
# by its whole id and shown whole.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

keys() { sed 's/./& /g' <<< "$1"; }
# A point id that is no fixed point opens the search's job choice after its
# notice; its second softkey enters the point by E, N, H, the first stores it.
newPoint() { # id, E, N, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "$2")ENTER" \
        "run 300" "key $(keys "$3")ENTER" "run 300" "key $(keys "$4")ENTER" "run 300" "key F1" "run 800"
}

script() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" "sys double 58 0" start \
        "key 2" "key F4 F4 F4 F2" "key F1"
    printf '%s\n' "key 1" "key UP" "key 2 ENTER" "run 300" "key F4"
    newPoint 1000000001 2501000.125 1201800.250 52.5
    newPoint 1000000002 2500950.500 1202000.750 50.25
    printf '%s\n' widgets "key F4" "sys double 84" "sys double 85"
    # The settings again: the back sight's id typed as the first station.
    printf '%s\n' "key 1" "run 300" "key PAGE" "key $(keys 1000000002)ENTER" "run 300" "run 800" stack widgets \
        "key F1" "run 800" widgets
}

out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
fields=$(grep -E '^1244[89] string' <<< "$out" | sed 's/^\(1244[89]\) string [0-9 ]*"/\1 "/' | tr '\n' '|')
check "both ids entered whole, then the found id whole in the first-station field" \
    test "$fields" = '12448 "      1000000001"|12449 "      1000000002"|12448 "      1000000002"|12449 "      1000000002"|'
check "the first station is the instrument's station, to the millimetre" \
    test "$(sed -n 's/^double 8[45] = //p' <<< "$out" | tr '\n' ' ')" = "2501000.125 1201800.25 "
check "the search finds the ten-character id among the job's fixed points" \
    grep -q '^8301 string .*"1000000002 *FIXPT"$' <<< "$out"
check "no point is reported missing" test -z "$(grep -i 'not found' <<< "$out")"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
