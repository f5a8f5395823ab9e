#!/usr/bin/env bash
# Records of another program read back in the data manager: a COGO traverse
# computes and stores its point, which writes its input and the point's
# coordinates to the job; the measurement search then shows them in their
# views, newest first, and ESC leads back to the menu. Driven through the
# headless driver with the simulator's UI package.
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
check "the package loads without complaint" test ! -s "$work/err.txt"
exit $failures
