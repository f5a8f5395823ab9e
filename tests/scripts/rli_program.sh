#!/usr/bin/env bash
# The reference-line program from the program menu: its start dialog, the
# line-or-arc choice, base point 1 of the line, the arc-method choice and
# the start point of an arc, each left again by ESC back to the program
# menu, and a second start; driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The stacks after the program was started (line 7 of the program menu),
# joined by |; frames and beeps left out.
walk() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2 7" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | grep -v '^MgrApplC$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(walk "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "line: start dialog, choice, base point 1, and back out by ESC; a second start" \
    'RefLineApplC 2400|RefLineApplC 11700|RefLineApplC 5500|RefLineApplC 11700|RefLineApplC 2400|MgrApplC 2500|RefLineApplC 2400|' \
    stack "key F1" stack "key F1" stack "key ESC" stack "key ESC" stack "key ESC" stack "key 7" stack
expect "arc: the method choice, the start point by line 4, back to the choices by ESC" \
    'RefLineApplC 11710|RefLineApplC 11760|RefLineApplC 11710|RefLineApplC 11700|' \
    "key F1 F2" stack "key 4" stack "key ESC" stack "key ESC" stack
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
