#!/usr/bin/env bash
# A COGO task from start to stored point: point 1 typed in the point
# search's coordinate entry, the traverse computed, its point stored under
# id 7 and found again in the job by the input dialog's find; the inverse's
# result, the record and end-of-task questions; driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# ENTER tells a short press from a long one by its release.
enter=("key ENTER" "run 300")
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "$@" | "$driver" 2>> "$work/err.txt" |
        grep -v -E '^([#.]{280})$'
}
# The dialogs of the top program at each stack, joined by |.
tops() { run "$@" | grep -v '^beep ' | grep -E '^(COGOApplC|PtSrchC)' | tr '\n' '|'; }
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(tops "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Program menu line 9, continue, inverse/traverse, traverse.
traverse=("key 2 9" "key F1" "key 1 2")
# Point 1 at (1000, 2000) through the search's coordinate entry (second
# softkey level, ENTER), its stored box gone.
point1=("key F4 F1" "key DOWN" "key 1 0 0 0" "${enter[@]}" "key 2 0 0 0" "${enter[@]}" "key F1" "run 800")
# Bearing 0 and distance 10, then compute.
compute=("key DOWN" "key 0" "${enter[@]}" "key 1 0" "${enter[@]}" "key F4 F2")

expect "the traverse computes from a typed point and stores its point" \
    'COGOApplC|PtSrchC 8320|COGOApplC 11105|COGOApplC 11081|COGOApplC 11081 11090|COGOApplC 11105|' \
    "${traverse[@]}" "key F4 F1" stack "key ESC" "${point1[@]}" stack "${compute[@]}" stack \
    "key 7" "${enter[@]}" "key F1" stack "run 800" stack
expect "the stored point is found in the job, an unknown one is not" \
    'COGOApplC|PtSrchC 8300|COGOApplC|PtSrchC 8380|' \
    "${traverse[@]}" "${point1[@]}" "${compute[@]}" "key 7" "${enter[@]}" "key F1" "run 800" \
    "key 7" "${enter[@]}" "key UP" "key F2" stack "key ESC" \
    "key 9" "${enter[@]}" "key UP" "key F2" stack
expect "stake out asks whether to record; ESC and end ask how to go on, back shows the result again" \
    'COGOApplC 11247|COGOApplC 11231|COGOApplC 11081|COGOApplC 11263|COGOApplC 11263|COGOApplC 11081|COGOApplC 11263|COGOApplC 11105|' \
    "${traverse[@]}" "${point1[@]}" "${compute[@]}" "key 7" "${enter[@]}" "key F2" stack "key F2" stack \
    "key ESC" stack "key ESC" stack "key ESC" stack "key F2" stack "key F3" stack "key F1" stack
check "the package loads without complaint" test ! -s "$work/err.txt"
exit $failures
