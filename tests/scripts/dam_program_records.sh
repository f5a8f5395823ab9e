#!/usr/bin/env bash
# Records of other programs read back in the data manager: a COGO traverse
# computes and stores its point, which writes its input and the point's
# coordinates to the job; a traverse of one station is defined, measured in
# two cycles, closed and adjusted. The measurement search then shows their
# records in their views, newest first, and ESC leads back to the menu.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

enter=("key ENTER" "run 300")
# COGO from the program menu, inverse/traverse, traverse; point 1 at
# (1000, 2000) typed in the search's coordinate entry; bearing 0 and
# distance 10 computed; the new point stored as 7; out to the main menu.
cogo=("key 2 9" "key F1" "key 1 2" "key F4 F1" "key DOWN" "key 1 0 0 0" "${enter[@]}" "key 2 0 0 0"
    "${enter[@]}" "key F1" "run 800" "key DOWN" "key 0" "${enter[@]}" "key 1 0" "${enter[@]}" "key F2"
    "key 7" "${enter[@]}" "key F1" "run 800" "key ESC ESC ESC ESC" "key ESC")
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "${cogo[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*|MgrApplC)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "the stored point and the traverse input open in their views, one after the other" \
    'MgrApplC 11300|DamApplC 10516|DamApplC 10575|DamApplC 10516|' \
    stack "key 3 3 F1" stack "key LEFT" stack "key RIGHT" stack
expect "ESC in a COGO view returns to the data manager's menu" \
    'DamApplC 7880|' "key 3 3 F1 LEFT" "key ESC" stack
# The traverse of trv_close.sh: first station 1 and back sight 2 entered as
# new points, the station occupied towards 3 and measured in two cycles,
# closed and adjusted, then out to the main menu.
newPoint() { # id, E, N, H
    printf '%s\n' "key $1 ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(sed 's/./& /g' <<< "$2")ENTER" \
        "run 300" "key $(sed 's/./& /g' <<< "$3")ENTER" "run 300" "key $(sed 's/./& /g' <<< "$4")ENTER" "run 300" \
        "key F1" "run 800"
}
post() { echo "measure $1 1 0 rad"; }
traverse() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" "sys double 58 0" start \
        "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 2 ENTER" "run 300" "key F4"
    newPoint 1 1000 1800 52
    newPoint 2 950 2000 50
    printf '%s\n' "key F4" "key 2" "key DOWN DOWN DOWN" "key 3 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" \
        "key F4" "key 3" "key 1 . 6 ENTER" "run 300" \
        "$(post '6.038226036599954 1.580283550927644 206.1645')" "key REC1" "key 1 . 6 ENTER" "run 300" \
        "$(post '1.892571121875595 1.561028613729824 158.1235')" "key REC1" \
        "$(post '5.034115294097267 4.722200326681056 158.1215')" "key REC1" \
        "$(post '2.896604294189296 4.702925996935991 206.1655')" "key REC1" "run 800" \
        "$(post '6.038216340326332 1.580288399064456 206.1655')" "key REC1" \
        "$(post '1.892580818149217 1.561009221182580 158.1225')" "key REC1" \
        "$(post '5.034120142234078 4.722205174817868 158.1235')" "key REC1" \
        "$(post '2.896599446052485 4.702930845072802 206.1645')" "key REC1" "key F1" \
        "key 5" "key F3" "run 800" "key F2" "run 800" "key ESC ESC ESC F1 ESC" "key 3 3 F1" stack "key LEFT LEFT LEFT LEFT" stack \
        "key LEFT LEFT" stack "key LEFT LEFT LEFT" stack "key LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT" stack \
        "key LEFT" stack "key ESC" stack
}
# The newest first: the run of the circle the traverse left (its result,
# sight, target and station), two adjusted results, the closure, the
# station's two results, its eight face readings, the station, the
# traverse.
got=$(traverse | "$driver" 2>> "$work/err.txt" | grep -E '^DamApplC' | tr '\n' '|')
expected='DamApplC 7370|DamApplC 10860|DamApplC 10790|DamApplC 10835|DamApplC 10813|DamApplC 10770|DamApplC 7880|'
if [ "$got" != "$expected" ]; then
    echo "FAILED: the traverse's records in their views"; echo "  expected: $expected"; echo "  got:      $got"
    failures=$((failures + 1))
fi
check "the package loads without complaint" test ! -s "$work/err.txt"
exit $failures
