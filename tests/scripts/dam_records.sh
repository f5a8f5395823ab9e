#!/usr/bin/env bash
# Measurements recorded by measure and record, then looked at and deleted in
# the data manager: the search, the measurement view, its arrows, its
# softkeys and the delete question; driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Two measurements recorded, the first one's id typed on the measuring page,
# then the data manager's measurement search.
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" \
        "sys short 222 1" start "key 1" "key 3 0 5 1 2 0 0 4 1 0 0 1 ENTER" "run 300" "measure 100 90 12.345 1 0" \
        "key REC1" "measure 120 90 10 1 0" "key REC1" "key ESC" "key 3 3" "$@" | "$driver" 2>> "$work/err.txt" |
        grep -v -E '^([#.]{280}|beep .*|MgrApplC)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "show opens the measurement view; the arrow steps in it; ESC returns to the menu" \
    'DamApplC 7200|DamApplC 7280|DamApplC 7280|DamApplC 7880|' stack "key F1" stack "key LEFT" stack "key ESC" stack
expect "the search softkey returns to the search, the leave softkey ends the data manager" \
    'DamApplC 7200|MgrApplC 11300|' "key F1 F1" stack "key F1 F2" stack
expect "delete asks, refused keeps the view; consent shows the deleted box, then the corrections in force" \
    'DamApplC 7280 7075|DamApplC 7280|DamApplC 7280 7055|DamApplC 7250|' \
    "key F1 F3" stack "key F2" stack "key F3 F1" stack "run 900" stack

exit $failures
