#!/usr/bin/env bash
# The code list, memory initialisation and statistics of the data manager
# from the main menu: a code added to the list (its name record and
# template), the question before the input is dropped, the whole memory
# initialised and the statistics opened and left; driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 3" "$@" |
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

# Codes, new code, code 12 typed (ENTER counts once its long press is over),
# store.
code12=("key 4 F1" "key 1 2 ENTER" "run 500" "key F1")

expect "a first code is stored with the list's template; back asks first" \
    'DamApplC 7630 7050|DamApplC 7630|double 427 = 1000|DamApplC 7630 6520|DamApplC 7600|' \
    "${code12[@]}" stack "run 800" stack "sys double 427" "key F2" stack "key F1" stack
expect "store without a code gives the box and the dialog stays" \
    'DamApplC 7630 7030|DamApplC 7630|' "key 4 F1 F1" stack "key F1" stack
expect "initialising the memory asks, empties the current job and code, and shows the menu" \
    'DamApplC 7700 7710|DamApplC 7880|string 41 = |string 913 = |' \
    "sys string 913 JOB" "sys string 41 12" "key 5 F1" stack "key F1" stack "sys string 41" "sys string 913"
expect "after initialising, the first code again makes the list's template" \
    'double 427 = 1000|' "key 5 F1 F1" "sys double 427 0" "${code12[@]}" "run 800" "sys double 427"
expect "statistics open from the menu and go back to it" \
    'DamApplC 7800|DamApplC 7880|' "key 6" stack "key F1" stack

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
