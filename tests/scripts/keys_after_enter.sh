#!/usr/bin/env bash
# Keys typed quickly after ENTER, with no time passing between them: the
# ENTER confirms the value first, and the key after it acts on the dialog,
# not on the value being edited. The reflector height of the stake-out
# compute dialog is typed and confirmed, then F4 steps the softkey bar and
# F2 is the record softkey; driven through the headless driver with the
# simulator's UI package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output, frames and beeps left out, one line a line joined by
# ";"; the compute dialog reached with the focus on the reflector height.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F2" "key F1" "run 1000" "key UP" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | grep -v '^beep '
}
lines() { grep -E "$1" | tr '\n' ';'; }
clicks() { # the key clicks heard after the compute dialog is up
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F2" "key F1" "run 1000" "key UP" \
        "sys short 0" "$@" | "$driver" 2>> "$work/err.txt" | sed -n '/^short 0 = /,$p' | grep -c '^beep 3500 100$'
}

got=$(run "key 1 . 5 6 3 ENTER F4" "sys double 87" widgets | lines '^(double|4103 distance|4116)')
check "F4 after ENTER steps the bar: $got" test "$got" = \
    'double 87 = 1.563;4103 distance 104 84 132 24 24 "     1.563 m";4116 softkeys 0 136 280 24 24 "FIND|LIST|ENH|-->";'
got=$(run "key 1 . 5 6 3 ENTER F2" "sys double 87" stack | lines '^(double|StakeOutApplC)')
check "F2 after ENTER is the record softkey, not DEL in the height: $got" \
    test "$got" = 'double 87 = 1.563;StakeOutApplC 4100 6060;'
check "one click a key, the ENTER's included" test "$(clicks "key 1 . 5 6 3 ENTER F4")" = 7
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
