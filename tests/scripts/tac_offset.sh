#!/usr/bin/env bash
# TAC from the program menu (its start dialog, the refusal while records go
# to the interface, a record key on its first page, ESC back to the start)
# and the offset program over measure and record (the range of an offset,
# reset and set, the mode kept, ESC, the USER key); driven through the
# headless driver with the simulator's UI package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after the given lines, frames left out, joined by |;
# with beeps when the first argument is "beeps".
run() {
    local filter='^([#.]{280}|beep .*)$'
    if [ "$1" = beeps ]; then filter='^[#.]{280}$'; shift; fi
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E "$filter" | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Program menu, first line: TAC.
tac=(start "key 2 1")
expect "TAC shows its start dialog; its start opens page 2600 on an empty flash" \
    'MgrApplC|TacApplC 2400|MgrApplC|TacApplC 2600|' "${tac[@]}" stack "key F1" stack
expect "with records to the interface the start shows box 6410 and the start dialog stays" \
    'MgrApplC|TacApplC 2400 6410|MgrApplC|TacApplC 2400|' \
    "${tac[@]}" "sys short 76 1" "key F1" stack "key F1" stack
expect "a record key with a measurement records on page 2600 and advances the typed point id" \
    'string 11 = 2026121500000302|MgrApplC|TacApplC 2600|' \
    "${tac[@]}" "key F1" "key 2 0 2 6 1 2 1 5 0 0 0 0 0 3 0 1 ENTER" "run 300" "measure 100 90 12.345 1 0" "key REC1" "sys string 11" stack
expect "ESC on the page empties the code and goes back to the start dialog" \
    'MgrApplC|TacApplC 2400|string 41 = |string 75 = |' \
    "sys string 41 K1" "sys string 75 Kerb" "${tac[@]}" "key F1" "key ESC" stack "sys string 41" "sys string 75"
expect "page softkeys switch to 2700 and 2800; the page shown is refused" \
    'MgrApplC|TacApplC 2700|MgrApplC|TacApplC 2800|MgrApplC|TacApplC 2800|' \
    "${tac[@]}" "key F1" "key F4 F2" stack "key F4 F3" stack "key F4 F3" stack
expect "ending TAC in the alternative point-id mode leaves it off" \
    'short 185 = 0|' "sys short 185 1" "${tac[@]}" "key F1 ESC ESC" "sys short 185"

# Measure and record, then USER with status 204 = 5: the offset program.
offset=("sys short 204 5" start "key 1" "key USER")
expect "the offset program opens over measure and record" 'MgrApplC|MeasRecC|O3dApplC 5400|' "${offset[@]}" stack
expect "an offset of 100 is taken; reset and set switch the offsets on for the next point and end" \
    'MgrApplC|MeasRecC|O3dApplC 5400|MgrApplC|MeasRecC 300|short 214 = 1|short 168 = 1|' \
    "${offset[@]}" "key DOWN" "key 1 0 0 ENTER" "run 500" stack "key F1 F2" stack "sys short 214" "sys short 168"
expect "an offset of 100.001 is refused with box 5440" \
    'MgrApplC|MeasRecC|O3dApplC 5400 5440|MgrApplC|MeasRecC|O3dApplC 5400|' \
    "${offset[@]}" "key DOWN" "key 1 0 0 . 0 0 1 ENTER" "run 500" stack "run 800" stack
expect "mode 2 at the start is kept by set" 'short 214 = 2|short 168 = 1|' \
    "sys short 214 2" "${offset[@]}" "key F2" "sys short 214" "sys short 168"
expect "ESC ends the program without applying" 'MgrApplC|MeasRecC 300|short 168 = 0|' \
    "${offset[@]}" "key ESC" stack "sys short 168"

click='beep 3500 100|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
user5=$(run beeps "${offset[@]}" "sys short 30" "key USER" stack | sed 's/.*short 30 = 1|//')
check "USER with 204 = 5 in the offset dialog does nothing" \
    test "$user5" = "${click}MgrApplC|MeasRecC|O3dApplC 5400|"
user14=$(run beeps "${offset[@]}" "sys short 204 14" "sys short 30" "key USER" stack | sed 's/.*short 30 = 1|//')
check "USER with 204 = 14 in the offset dialog beeps" \
    test "$user14" = "${click}${alarm}MgrApplC|MeasRecC|O3dApplC 5400|"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
