#!/usr/bin/env bash
# The area program from the program menu: its start dialog, the corners
# measured with measure and record (value 205 = 1), the result, volume,
# height and sloping-plane dialogs and the ways back, ESC with and without
# its question, and the boxes on the way; driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The stacks after the corner dialog was reached (line 4 of the program
# menu, then the start softkey), joined by |; frames and beeps left out.
walk() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "key 2 4 F1" "$@" |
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

# Three corners, each measured and recorded.
corners=("measure 0 100 10 1 0" "key REC1" "measure 100 100 10 1 0" "key REC1" "measure 200 100 10 1 0" "key REC1")
# The bar of the corner dialog: ALL DIST REC | RESULT DEL VOL | SLOPE FIND LIST | COORD EDM.
result="key F4 F1"
volume="key F4 F3"
slope="key F4 F4 F1"

check "program 2505 shows the start dialog, its start softkey the corners" \
    test "$(printf '%s\n' "package $package" start "key 2 4" stack "key F1" stack | "$driver" 2>> "$work/err.txt" |
        grep -v '^beep' | tr '\n' '|')" = 'MgrApplC|AreaC 2400|MgrApplC|AreaC 4900|'
expect "the result with fewer than three corners: box 4990 for 1000 ms, the corners stay" \
    'AreaC 4900 4990|AreaC 4900 4990|AreaC 4900|' "${corners[@]:0:4}" "$result" stack "run 999" stack "run 1" stack
expect "the result with three corners: box 4975, then the result dialog" \
    'AreaC 4900 4975|AreaC 4940|' "${corners[@]}" "$result" stack "run 1000" stack
expect "the result's softkeys: back to the corners, a new area, the exit question" \
    'AreaC 4900|AreaC 4900|AreaC 4940 6520|AreaC 4940|AreaC 4940 6520|AreaC 2400|' \
    "${corners[@]}" "$result" "run 1000" "key F1" stack "$result" "run 1000" "key F2" stack \
    "${corners[@]}" "$result" "run 1000" "key F3" stack "key F2" stack "key ESC" stack "key F1" stack
expect "the volume, its two heights and the ways back" \
    'AreaC 4960|AreaC 4970|AreaC 4971|AreaC 4960|AreaC 4970|AreaC 4960|AreaC 4900|AreaC 4900|' \
    "$volume" stack "key F2" stack "measure 0 100 10 1 0" "key REC1" stack "measure 0 95 10 1 0" "key REC1" stack \
    "key F2" stack "key ESC" stack "key ESC" stack \
    "$volume" "key F1" stack
expect "the sloping plane: three points lead back to the corners, ESC at once" \
    'AreaC 4972|AreaC 4972|AreaC 4972|AreaC 4900|AreaC 4972|AreaC 4900|' \
    "${corners[@]}" "$slope" stack "measure 0 95 20 1 0" "key REC1" stack "measure 90 100 30 1 0" "key REC1" stack \
    "measure 190 105 25 1 0" "key REC1" stack "$slope" stack "key ESC" stack
expect "ESC on the corners: at once without corners, after the question with them" \
    'AreaC 2400|AreaC 4900 6520|AreaC 4900|AreaC 4900 6520|AreaC 2400|' \
    "key ESC" stack "key F1" "measure 0 100 10 1 0" "key REC1" "key ESC" stack "key F2" stack "key ESC" stack \
    "key F1" stack
beeps=$(printf '%s\n' "package $package" "sys short 30 1" start "key 2 4 F1" "sys short 30" "key F3" stack |
    "$driver" 2>> "$work/err.txt" | sed -n '/^short 30 = /,$p' | tail -n +2 | tr '\n' '|')
check "REC without a distance: box 4985 (got: $beeps)" test "${beeps#*MgrApplC|}" != "$beeps" -a "${beeps#*AreaC 4900 4985|}" != "$beeps"
check "REC without a distance: the alarm twice, the caller's and the box's" \
    test "${beeps%%MgrApplC*}" = 'beep 3500 100|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
