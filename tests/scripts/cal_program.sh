#!/usr/bin/env bash
# The calibration from the main menu: the whole sequence of calibration 2
# with a face-I pointing just outside its window, ESC at each step, the
# keys it refuses and the view of the stored values. Angles are posted in
# radians in multiples of the instrument's factor 0.01570796 (f), which a
# conversion of gon would not give exactly. Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output from the main menu on, with the beeper on, the
# compensator pair (0, 1) and face I; frames and key clicks left out,
# joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 0" start "sys short 30 1" "sys short 173 0" "sys short 178 1" \
        "sys short 122 0" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$|^beep 3500 100$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50'
pair_restored='short 173 = 0|short 178 = 1'
# The main menu back after a program ended.
menu='beep 3500 300|MgrApplC 11300'
# Hz 0.5 and V 95 f, 95.001 f; face II: Hz 0.5 + pi and V 2 pi - 95.001 f.
v95='measure 0.5 1.4922562 0 1 0 rad'
v95001='measure 0.5 1.49227191 0 1 0 rad'
face2=("sys short 122 1" "measure 3.64159265358979 4.79091339717958 0 1 0 rad")
# Calibration 2 up to the face-II dialog.
to_face2=("key 6" "key F2" "$v95001" "key F1" "${face2[@]}")

expect "calibration 2 runs from the main menu through both faces and the result back to its menu" \
    "MgrApplC|CalApplC 8000|MgrApplC|CalApplC 8040|short 173 = 1|${alarm}|MgrApplC|CalApplC 8040 8160|MgrApplC|CalApplC 8060|MgrApplC|CalApplC 8080|MgrApplC|CalApplC 8100|MgrApplC|CalApplC 8120|short 173 = 1|MgrApplC|CalApplC 8000|${pair_restored}|" \
    "key 6" stack "key F2" stack "sys short 173" "$v95" "key F1" stack "key F1" "$v95001" "key F1" stack \
    "${face2[@]}" stack "key F1" stack "key F1" stack "sys short 173" "run 800" stack "sys short 173" "sys short 178"
expect "the change-face prompt waits for a measurement of the other face" \
    "MgrApplC|CalApplC 8060|MgrApplC|CalApplC 8080|" \
    "key 6" "key F2" "$v95001" "key F1" "$v95001" stack "${face2[@]}" stack
expect "ESC in face I goes back to the menu at once and writes the pair back" \
    "MgrApplC|CalApplC 8000|${pair_restored}|" \
    "key 6" "key F2" "key ESC" stack "sys short 173" "sys short 178"
expect "ESC in face II asks: NO keeps the sequence and the compensator, YES ends the calibration" \
    "MgrApplC|CalApplC 8080 8180|MgrApplC|CalApplC 8080|short 173 = 1|${menu}|${pair_restored}|" \
    "${to_face2[@]}" "key ESC" stack "key F2" stack "sys short 173" "key ESC" "key F1" stack \
    "sys short 173" "sys short 178"
expect "ESC ends the end display at once with the pair written back" \
    "MgrApplC|CalApplC 8000|${pair_restored}|" \
    "${to_face2[@]}" "key F1" "key F1" "key ESC" stack "sys short 173" "sys short 178"
expect "stopping the onboard software in face II writes the pair back as the calibration ends" \
    "short 173 = 1|${pair_restored}|" "${to_face2[@]}" "sys short 173" stop "sys short 173" "sys short 178"
expect "calibration 1 switches the compensator off and puts a pair (1, 1) back" \
    "short 173 = 0|short 173 = 1|short 178 = 1|" \
    "sys short 173 1" "sys short 178 1" "key 6" "key F1" "sys short 173" "key ESC" "sys short 173" "sys short 178"
expect "USER, FNC and MENU sound the alarm and do nothing in the calibration" \
    "${alarm}|${alarm}|${alarm}|MgrApplC|CalApplC 8040|" \
    "key 6" "key F2" "key USER" "key FNC" "key MENU" stack
expect "the view shows the stored values, BACK returns to the menu and ESC there ends the calibration" \
    "MgrApplC|CalApplC 8020|MgrApplC|CalApplC 8000|${menu}|" \
    "key 6" "key F4" stack "key F1" stack "key ESC" stack
expect "ESC in the view ends the calibration too" \
    "${menu}|" "key 6" "key F4" "key ESC" stack

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
