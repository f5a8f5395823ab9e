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
source "$(dirname "$0")/keyed_setup.sh"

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
# An id typed on the page that shows it, ENTER.
mapfile -t P1 < <(ksText P1; printf '%s\n' "key ENTER" "run 300")
mapfile -t B1 < <(ksText B1; printf '%s\n' "key ENTER" "run 300")
mapfile -t C1 < <(ksText C1; printf '%s\n' "key ENTER" "run 300")
# Base points measured and recorded with the record key (value 205 = 1),
# the first one's id typed on its page.
walk_line() {
    walk "sys short 205 1" "key F1" "run 800" "key F1" "${P1[@]}" "$@"
}
got=$(walk_line "measure 0 100 10 1 0" "key REC1" stack "sys string 11" "measure 100 100 10 1 0" "key REC1" stack \
    "key F2" stack "key F4 F1" stack "key F3" stack "key F1" stack "key F4 F2" stack)
expected='RefLineApplC 5550|string 11 = P2|RefLineApplC 5600|RefLineApplC 5630|RefLineApplC 5600|RefLineApplC 5660|RefLineApplC 5690|RefLineApplC 5600|'
check "line: two recorded base points, the definition, measuring, the stake-out and back to the line (got: $got)" \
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
# A point id that is not in the job: the search's notice, its job choice,
# and its coordinate entry store the point (E, N, H), which the program
# takes (notice 4995 for 1000 ms).
newPoint() { # E, N, H
    printf '%s\n' "key F4 F1" "run 300" "run 800" "key F2" "key DOWN" "key $(sed 's/./& /g' <<< "$1")ENTER" \
        "run 300" "key $(sed 's/./& /g' <<< "$2")ENTER" "run 300" "key $(sed 's/./& /g' <<< "$3")ENTER" "run 300" \
        "key F1" "run 800"
}
mapfile -t centre < <(newPoint 100 200 50)
expect "line: base point 1 entered through the point search, taken with its notice" \
    'RefLineApplC 4995|RefLineApplC 5550|' \
    "key F1" "run 800" "key F1" "${B1[@]}" "${centre[@]}" stack "run 1000" stack
expect "arc by centre and radius: the radius typed, the result, back to the methods" \
    'RefLineApplC 11850|string 11 = C3|RefLineApplC 11860|RefLineApplC 11710|' \
    "key F1" "run 800" "key F2 1" "${C1[@]}" "${centre[@]}" "run 1000" stack "key 1 0 ENTER" "run 300" \
    "sys string 11" "key F1" stack "key F1" stack
expect "the recorded base point is read back by the point search" \
    'RefLineApplC|PtSrchC 8300|' \
    "sys short 205 1" "key F1" "run 800" "key F1" "${P1[@]}" "measure 0 100 10 1 0" "key REC1" \
    "key ESC F1" "key ESC F1" "${P1[@]}" "key F4 F1" stack
expect "line: a point measured and recorded against the line, a stake-out point recorded by the record key" \
    'RefLineApplC 5630|string 11 = P4|RefLineApplC 5690 5740|RefLineApplC 5660|string 11 = P5|' \
    "sys short 205 1" "key F1" "run 800" "key F1" "${P1[@]}" "measure 0 100 10 1 0" "key REC1" \
    "measure 100 100 10 1 0" "key REC1" "key F2" "measure 50 100 20 1 0" "key REC1" stack "sys string 11" \
    "key F4 F1" "key F3" "key F1" "measure 50 100 20 1 0" "key REC1" stack "run 600" stack "sys string 11"
expect "arc stake-out by arc length: the method, a step of 20, next, continue to the measurement and back" \
    'RefLineApplC 11900|RefLineApplC 11925|RefLineApplC 11975|RefLineApplC 11925|' \
    "key F1" "run 800" "key F2 1" "${C1[@]}" "${centre[@]}" "run 1000" "key 1 0 ENTER" "run 300" "key F1" \
    "key F3" stack "key F2" stack "key DOWN DOWN" "key 2 0 ENTER" "run 300" "key F2" "key F1" stack "key F4 F1" stack
# Under a ppm (12 - 400) the line of two base points 100 m away is on the
# grid and the HD of a sight before the ppm: the same sight on base point 1
# staked out (along and offset 0) leaves nothing to go.
got=$(printf '%s\n' "package $package" "sys short 30 1" "sys double 58 0" start "sys double 523 12" \
    "sys double 524 -400" "key 2 7" "sys short 205 1" "key F1" "run 800" "key F1" "${P1[@]}" \
    "measure 0 100 100 1 0" "key REC1" "measure 100 100 100 1 0" "key REC1" "key F2" "key F4 F1" "key F3" "key F1" \
    "measure 0 100 100 1 0" "key F2" "run 300" widgets | "$driver" 2>> "$work/err.txt" |
    sed -n 's/^569[578] distance [0-9 ]*"\(.*\)"$/\1/p' | sed 's/^ *//' | tr '\n' '|')
check "under a ppm the stake-out of a base point by its own sight: distance, along and offset 0 (got: $got)" \
    test "$got" = "0.000 m|0.000 m|0.000 m|"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
