#!/usr/bin/env bash
# Set station over the traverse's start dialog: a new point entered in the
# point search's coordinate entry becomes the station with a typed
# instrument height; a second run finds that point in the job through the
# search's list; ESC leaves without a change. Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after the traverse's start dialog is open; frames
# left out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 0" start "key 2" "key F4 F4 F4 F2" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

start='MgrApplC|TraverseApplC 12400|'
sst='MgrApplC|TraverseApplC|SetStationApplC'
# "P1" typed over the id offered: the digit, back before it, a blank
# inserted (F1) and made the letter in the keypad's letter mode (F4, one
# tap of 6), final once the tap's window has run out, then digits again.
typeP1=("key 1" "key LEFT" "key LEFT" "key F1" "key F4" "key 6" "run 900" "key F4" "key ENTER" "run 300")
typeP2=("key 2" "${typeP1[@]:1}")
# STN, P1 typed, the coordinate entry (ENTER ends an edit once its
# long-press time has run out).
newPoint=("key F3" "${typeP1[@]}" "key F3" "key DOWN" "key 1 0 0 ENTER" "run 300" "key 2 0 0 ENTER" "run 300"
          "key 5 0 ENTER" "run 300")
height=("key 1 . 5 5 ENTER" "run 300")
# Set station on a new point P2 at 1, 2, 3 with the instrument height 1.2.
otherStation=("key F3" "${typeP2[@]}" "key F3" "key DOWN" "key 1 ENTER" "run 300" "key 2 ENTER" "run 300"
    "key 3 ENTER" "run 300" "key F1" "run 800" "key 1 . 2 ENTER" "run 300" "key F2" "run 800")
values=("sys double 84" "sys double 85" "sys double 86" "sys double 88" "sys string 912")

expect "STN opens the point dialog; its third softkey the coordinate entry for the id" \
    "${sst} 3000|${sst}|PtSrchC 8320|" "key F3" stack "key F3" stack
expect "P1 typed, the new point is stored (box 8390), the height dialog follows, and 800 ms after the confirmation the station is set" \
    "${sst}|PtSrchC 8320 8390|${sst} 3020|${sst} 3090|${start}double 84 = 100|double 85 = 200|double 86 = 50|double 88 = 1.55|string 912 = P1|" \
    "${newPoint[@]}" "key F1" stack "run 800" stack "${height[@]}" "key F2" stack "run 800" stack "${values[@]}"
expect "after set station on another point, a run finds the stored point in the list and sets it again" \
    "double 84 = 1|double 85 = 2|double 86 = 3|double 88 = 1.2|string 912 = P2|${sst} 3000|${sst}|PtSrchC 8300|${sst} 3020|${start}double 84 = 100|double 85 = 200|double 86 = 50|double 88 = 1.2|string 912 = P1|" \
    "${newPoint[@]}" "key F1" "run 800" "${height[@]}" "key F2" "run 800" "${otherStation[@]}" "${values[@]}" \
    "key F3" stack "${typeP1[@]}" "key F1" stack "key ENTER" "run 300" stack "key F2" "run 800" stack "${values[@]}"
expect "ESC in the point dialog, and in the height dialog, ends set station and changes nothing" \
    "${sst} 3000|${start}${sst} 3020|${start}double 84 = 0|double 85 = 0|double 86 = 0|" \
    "key F3" stack "key ESC" stack "${newPoint[@]}" "key F1" "run 800" stack "key ESC" stack \
    "sys double 84" "sys double 85" "sys double 86"

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
