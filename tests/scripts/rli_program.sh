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

# The job holds no station: the start softkey records it and says so in box
# 6450 for 800 ms.
expect "line: start dialog, box 6450, choice, base point 1, and back out by ESC; a second start" \
    'RefLineApplC 2400|RefLineApplC 2400 6450|RefLineApplC 11700|RefLineApplC 5500|RefLineApplC 11700|RefLineApplC 2400|MgrApplC 2500|RefLineApplC 2400|' \
    stack "key F1" stack "run 800" stack "key F1" stack "key ESC" stack "key ESC" stack "key ESC" stack "key 7" stack
expect "arc: the method choice, the start point by line 4, back to the choices by ESC" \
    'RefLineApplC 11710|RefLineApplC 11760|RefLineApplC 11710|RefLineApplC 11700|' \
    "key F1" "run 800" "key F2" stack "key 4" stack "key ESC" stack "key ESC" stack
# Base points measured and recorded with the record key (value 205 = 1).
walk_line() {
    walk "sys short 205 1" "sys string 11 P1" "key F1" "run 800" "key F1" "$@"
}
got=$(walk_line "measure 0 100 10 1 0" "key REC1" stack "sys string 11" "measure 100 100 10 1 0" "key REC1" stack \
    "key F2" stack "key F1" stack "key F3" stack "key F2" stack "key F1" stack)
expected='RefLineApplC 5550|string 11 = P2|RefLineApplC 5600|RefLineApplC 5630|RefLineApplC 5600|RefLineApplC 5660|RefLineApplC 5660|RefLineApplC 5600|'
check "line: two recorded base points, the definition, measuring, the stake-out kept without values (got: $got)" \
    test "$got" = "$expected"
expect "line: ESC asks in the definition and in base point 2; its second softkey stays" \
    'RefLineApplC 5600 6580|RefLineApplC 5600|RefLineApplC 5550 6580|RefLineApplC 5500|' \
    "sys short 205 1" "key F1" "run 800" "key F1" "measure 0 100 10 1 0" "key REC1" "measure 100 100 10 1 0" "key REC1" \
    "key ESC" stack "key F2" stack "key ESC F1 ESC" stack "key F1" stack
beeps=$(printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "key 2 7 F1" "run 800" "key F1" \
    "measure 0 100 10 1 0" "key REC1" "measure 0 100 10 1 0" "sys short 30" "key REC1" stack "key F1" stack |
    "$driver" 2>> "$work/err.txt" | sed -n '/^short 30 = /,$p' | grep -v -E '^([#.]{280}|MgrApplC)$' | tr '\n' '|')
check "line: a second base point on the first gives box 5720 with the alarm, then base point 2 again (got: $beeps)" \
    test "${beeps#*beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|RefLineApplC 5550 5720|}" != "$beeps" \
    -a "${beeps%RefLineApplC 5550|}" != "$beeps"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
