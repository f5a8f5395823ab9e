#!/usr/bin/env bash
# Check tie from the FNC menu of a program that keeps no measured points:
# its box, shown its time, and the program it was started from back;
# driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The stacks after the traverse's menu is open, joined by |.
stacks() {
    printf '%s\n' "package $package" start "key 2" "key F4 F4 F4 F2" "key F1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|'
}

# TIE is the third softkey of the FNC bar's fourth level.
got=$(stacks "key FNC" stack "key F4 F4 F4 F3" stack "run 1599" stack "run 1" stack)
check "TIE from the traverse shows box 8220 for 1600 ms, then the traverse's menu is back" \
    test "$got" = 'MgrApplC|TraverseApplC 12410 4000|MgrApplC|TraverseApplC|CheckTieApplC 8220|MgrApplC|TraverseApplC|CheckTieApplC 8220|MgrApplC|TraverseApplC 12410|'
got=$(stacks "key FNC F4 F4 F4 F3" "run 1600" "key FNC F4 F4 F4 F3" stack "run 1600" stack)
check "check tie starts again after it ended" \
    test "$got" = 'MgrApplC|TraverseApplC|CheckTieApplC 8220|MgrApplC|TraverseApplC 12410|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
