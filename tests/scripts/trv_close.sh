#!/usr/bin/env bash
# A traverse of one station from end to end through the headless driver
# with the simulator's UI package: the first station 1 and back sight 2
# entered as new fixed points through the point search of the settings, the
# station occupied towards 3 and measured in two cycles, then closed on it
# (box 12810 and the closure result 12700, loaded from the stored record),
# adjusted (box 12930 and the adjusted results 12730, paged from the stored
# results); the point search then lists 3 among the job's points.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# A point id that is no fixed point opens the search's job choice after its
# notice; its second softkey enters the point by E, N, H, the first stores it.
newPoint() { # id, E, N, H
    printf '%s\n' "key $1 ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(sed 's/./& /g' <<< "$2")ENTER" \
        "run 300" "key $(sed 's/./& /g' <<< "$3")ENTER" "run 300" "key $(sed 's/./& /g' <<< "$4")ENTER" "run 300" \
        "key F1" "run 800"
}
post() { echo "measure $1 1 0 rad"; }

script() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" "sys double 58 0" start \
        "key 2" "key F4 F4 F4 F2" "key F1"
    # Settings: two cycles; first station and back sight as new points.
    printf '%s\n' "key 1" "key UP" "key 2 ENTER" "run 300" "key F4"
    newPoint 1 1000 1800 52
    newPoint 2 950 2000 50
    printf '%s\n' "key F4" stack "sys double 84" "sys double 424"
    # Occupy towards 3 with instrument height 1.55.
    printf '%s\n' "key 2" "key DOWN DOWN DOWN" "key 3 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" "key F4"
    # The station in two cycles.
    printf '%s\n' "key 3" "key 1 . 6 ENTER" "run 300" \
        "$(post '6.038226036599954 1.580283550927644 206.1645')" "key REC1" "key 1 . 6 ENTER" "run 300" \
        "$(post '1.892571121875595 1.561028613729824 158.1235')" "key REC1" \
        "$(post '5.034115294097267 4.722200326681056 158.1215')" "key REC1" \
        "$(post '2.896604294189296 4.702925996935991 206.1655')" "key REC1" "run 800" \
        "$(post '6.038216340326332 1.580288399064456 206.1655')" "key REC1" \
        "$(post '1.892580818149217 1.561009221182580 158.1225')" "key REC1" \
        "$(post '5.034120142234078 4.722205174817868 158.1235')" "key REC1" \
        "$(post '2.896599446052485 4.702930845072802 206.1645')" "key REC1" "key F1" stack
    # Closed, adjusted, back to the menu; the search lists 3.
    printf '%s\n' "key 5" stack "key F3" stack "run 800" stack "key F2" stack "run 800" stack "key ESC" stack \
        "key 5" "key 3 ENTER" "run 300" stack
}

out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
stacks=$(grep -E '^(TraverseApplC|PtSrchC)' <<< "$out" | tr '\n' '|')
expected='TraverseApplC 12410|TraverseApplC 12410|TraverseApplC 12670|TraverseApplC 12670 12810|'
expected+='TraverseApplC 12700|TraverseApplC 12700 12930|TraverseApplC 12730|TraverseApplC 12410|TraverseApplC|'
expected+='PtSrchC 8300|'
if [ "$stacks" != "$expected" ]; then
    echo "FAILED: settings, station, closing, the closure result, adjusting, the adjusted results"
    echo "  expected: $expected"; echo "  got:      $stacks"
    failures=$((failures + 1))
fi
check "the new first station and back sight are the instrument's station and back sight" \
    test "$(sed -n 's/^double 84 = //p; s/^double 424 = //p' <<< "$out" | tr '\n' ' ')" = "1000 950 "
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
