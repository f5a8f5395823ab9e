#!/usr/bin/env bash
# The missing-line program from the program menu: its start dialog, the
# choice of the mode, the measuring and result dialogs walked by keys and
# measurements, the instrument's point id as it goes, the boxes on the way,
# ESC with and without its question, FNC and the USER key; driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The stacks and point ids after the program was started (line 3 of the
# program menu), joined by |; frames and beeps left out.
walk() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2 3" "$@" |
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

for destination in 0 1; do
    expect "the start dialog, then the choice without a box (record destination $destination)" \
        'MlnApplC 2400|MlnApplC 4600|' stack "sys short 76 $destination" "key F1" stack
done
expect "the softkeys choose the mode" 'MlnApplC 4610|MlnApplC 4670|' "key F1 F1" stack "key ESC F1 F2" stack

# The first point's id typed in its dialog as it opens.
typedId=("key 2 0 2 6 1 2 1 5 0 0 0 0 1 0 1 7 ENTER" "run 300")
# With value 205 = 1 the record key measures and records (ALL).
radial=("sys short 205 1" "key F1 F2" "${typedId[@]}")
expect "radial: three second points from the centre 2026121500001017, each line stored" \
    'MlnApplC 4670|MlnApplC 4700|string 11 = 2026121500001018|MlnApplC 4750 4770|string 11 = 2026121500001019|MlnApplC 4750|MlnApplC 4700|MlnApplC 4750 4770|string 11 = 2026121500001020|MlnApplC 4700|MlnApplC 4750 4770|string 11 = 2026121500001021|' \
    "${radial[@]}" stack "key REC1" stack "sys string 11" "key REC1" stack "sys string 11" "run 800" stack \
    "key F2" stack "key REC1" stack "sys string 11" "run 800" "key F2" stack "key REC1" stack "sys string 11"
expect "results go on: next segment, the other mode, a new line" \
    'MlnApplC 4730|MlnApplC 4640|MlnApplC 4730|MlnApplC 4670|MlnApplC 4700|MlnApplC 4750|MlnApplC 4610|MlnApplC 4640|MlnApplC 4730|MlnApplC 4610|' \
    "sys short 205 1" "key F1 F1" "key REC1 REC1" "run 800" stack "key F2" stack "key REC1" "run 800" stack \
    "key F3" stack "key REC1" stack "key REC1" "run 800" stack "key F3" stack "key REC1" stack "key REC1" "run 800" stack \
    "key F1" stack

expect "REC before any distance: box 4780 for 800 ms, the dialog stays" \
    'MlnApplC 4610 4780|MlnApplC 4610|string 11 = 2026121500001017|MlnApplC 4670 4780|MlnApplC 4670|' \
    "key F1 F1" "${typedId[@]}" "key F3" stack "run 800" stack "sys string 11" "key F4 F1" "key F2 F3" stack "run 800" stack
expect "ESC in the choice and the first-point dialogs: the start dialog at once" \
    'MlnApplC 2400|MlnApplC 2400|MlnApplC 2400|' \
    "key F1 ESC" stack "key F1 F1 ESC" stack "key F1 F2 ESC" stack
for dialog in "4640 F1 F1 REC1" "4700 F1 F2 REC1" "4730 F1 F1 REC1 REC1" "4750 F1 F2 REC1 REC1"; do
    keys=${dialog#* }
    dialog=${dialog%% *}
    expect "ESC in $dialog: box 6520; its second softkey keeps the dialog, its first leaves" \
        "MlnApplC $dialog 6520|MlnApplC $dialog|MlnApplC 2400|" \
        "sys short 205 1" "key $keys" "run 800" "key ESC" stack "key F2" stack "key ESC F1" stack
done
expect "ESC kept: nothing stored again" 'MlnApplC 4750|MlnApplC 4750|' \
    "sys short 205 1" "key F1 F2 REC1 REC1" "run 800" "key ESC F2" stack "run 800" stack

expect "USER with 204 = 12 starts check tie, which shows box 8220 and ends" \
    'MlnApplC|CheckTieApplC 8220|MlnApplC|CheckTieApplC 8220|MlnApplC 4610|' \
    "key F1 F1" "sys short 204 12" "key USER" stack "run 1599" stack "run 1" stack
expect "FNC opens the FNC menu over a measuring dialog; ESC closes it" \
    'MlnApplC 4640 4000|MlnApplC 4640|' "sys short 205 1" "key F1 F1 REC1 FNC" stack "key ESC" stack
expect "the EDM softkey starts the EDM set-up over the program; its end brings back the dialog" \
    'MlnApplC|EdmSetupApplC 1800|MlnApplC 4610|' "key F1 F1 F4 F4 F2" stack "key ESC" stack
# Under a ppm (12 - 400) two level sights of 100 m at right angles: "Hor. d.
# ppm" is the points' own distance (141.366 m on the grid), "Hor. dist." and
# the slope distance that without the ppm, as the instrument measures it.
got=$(printf '%s\n' "package $package" "sys short 30 1" start \
    "sys short 130 0" "sys double 58 0" "sys double 523 12" "sys double 524 -400" "key 2 3" "sys short 205 1" "key F1 F2" "measure 0 100 100 1 0" \
    "key REC1" "measure 100 100 100 1 0" "key REC1" "run 800" widgets | "$driver" 2>> "$work/err.txt" |
    sed -n 's/^475[456] distance [0-9 ]*"\(.*\)"$/\1/p' | sed 's/^ *//' | tr '\n' '|')
check "under a ppm: Hor. dist., Hor. d. ppm and Slope dist. (got: $got)" \
    test "$got" = "141.421 m|141.366 m|141.421 m|"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
