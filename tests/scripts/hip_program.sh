#!/usr/bin/env bash
# The hidden-point program started from the FNC menu of a running program
# (missing line, its first-point dialog): the first prism dialog, ESC there,
# the pole set-up left by ESC with the pole's texts as they were, the second
# prism and its question; driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

walk() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2 3 F1 F1" "$@" |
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

# HIDDN is the third softkey of the FNC bar's third level.
hidden="key FNC F4 F4 F3"
expect "the FNC entry opens the first prism; ESC ends the program at once" \
    'MlnApplC|HiddenPointApplC 3200|MlnApplC 4610|' "$hidden" stack "key ESC" stack
expect "the pole set-up left by ESC: the first prism again, the pole's texts unchanged" \
    'MlnApplC|HiddenPointApplC 3270|MlnApplC|HiddenPointApplC 3200|string 76 = 025000080000005|string 77 = 0100-00344|' \
    "sys string 76 025000080000005" "sys string 77 0100-00344" "$hidden" "key F4 F1" stack "key ESC" stack \
    "sys string 76" "sys string 77"
expect "the second prism: EXIT begins again, ESC asks and only the first softkey ends" \
    'MlnApplC|HiddenPointApplC 3201|MlnApplC|HiddenPointApplC 3200|MlnApplC|HiddenPointApplC 3201 6520|MlnApplC|HiddenPointApplC 3201|MlnApplC 4610|' \
    "$hidden" "key F1" stack "key F4 F2" stack "key F1 ESC" stack "key F2" stack "key ESC F1" stack
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
