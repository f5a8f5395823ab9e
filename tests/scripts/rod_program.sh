#!/usr/bin/env bash
# The road program from the program menu: its frame dialog, the main menu
# and the edit, layout and result menus walked by digits and softkeys down
# to their dialogs, the transfer behind its timed box, ESC back up, the
# information box while records go to the interface, ESC on the frame
# ending the program, and values typed into the entries of intersection
# points, elements and job points, stored and read back through what the
# dialogs then refuse or find; driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The stacks of the road program, joined by |; frames and beeps left out.
# Every walk starts on the frame dialog of a fresh program.
walk() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F4 F4 F4 F1" "$@" |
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

expect "the frame, the main menu, and back out by ESC" \
    'RodApplC 2400|RodApplC 15010|RodApplC 2400|MgrApplC 2500|' \
    stack "key F1" stack "key ESC" stack "key ESC" stack
expect "edit menu: points and input method by digits, the layout menu by softkey" \
    'RodApplC 15020|RodApplC 15120|RodApplC 15020|RodApplC 15160|RodApplC 15020|RodApplC 15040|RodApplC 15010|' \
    "key F1 1" stack "key 1" stack "key ESC" stack "key 2" stack "key ESC" stack "key F3" stack "key ESC" stack
expect "layout menu: stake-out and cross sections; softkeys without effect keep the menu" \
    'RodApplC 15090|RodApplC 15040|RodApplC 15070|RodApplC 15040|RodApplC 15040|' \
    "key F1 F2 1" stack "key ESC" stack "key F2" stack "key ESC" stack "key F3" stack
expect "result menu: both viewers and back to the main menu" \
    'RodApplC 15450|RodApplC 15470|RodApplC 15450|RodApplC 15490|RodApplC 15450|RodApplC 15010|' \
    "key F1 4" stack "key 1" stack "key ESC" stack "key F2" stack "key ESC" stack "key ESC" stack
expect "the transfer opens after its box has shown for 800 ms" \
    'RodApplC 15010 15350|RodApplC 15010 15350|RodApplC 15060|RodApplC 15010|' \
    "key F1 3" stack "run 799" stack "run 1" stack "key ESC" stack
expect "records to the interface: the information box, and the frame stays" \
    'RodApplC 2400 6410|RodApplC 2400|' \
    "sys short 76 1" "key F1" "run 5000" stack "key F1" stack
# Typed values are taken by ENTER once its long-press time has run.
typed() { local v; for v in "$@"; do printf '%s\n' "key $v ENTER" "run 500"; done; }
mapfile -t ip_start < <(typed 0 0 0 1 "1 0 0" "1 0")
expect "intersection points: the start IP is stored, the same chainage again refused, the check box shown" \
    'RodApplC 15210|RodApplC 15230|RodApplC 15230 15280|RodApplC 15230 15275|RodApplC 15210|RodApplC 15210 15250|RodApplC 15210|' \
    "key F1 1 2 2" stack "key F1" stack "${ip_start[@]}" "key F1" stack "run 500" "${ip_start[@]}" "key F1" stack \
    "key F1 ESC" stack "key F2" stack "key F1" stack
mapfile -t curve < <(typed 0 RIGHT "1 0 0" 0 0)
expect "elements: a curve is stored, after which the intersection-point method is refused" \
    'RodApplC 15170|RodApplC 15190|RodApplC 15190 15280|RodApplC 15160|RodApplC 15160 15335|RodApplC 15160|RodApplC 15170|' \
    "key F1 1 2 1" stack "key F1" stack "${curve[@]}" "key F1" stack "run 500" "key ESC ESC" stack "key 2" stack \
    "key F1" stack "key 1" stack
mapfile -t point7 < <(typed 7 "1 0 0 0" "2 0 0 0")
expect "job points: point 7 stored, the next id without values refused, the point deleted and nothing left" \
    'RodApplC 15120|RodApplC 15140|RodApplC 15140 15280|RodApplC 15140 15275|RodApplC 15120|RodApplC 15120 7075|RodApplC 15120 7055|RodApplC 15120 7070|RodApplC 15120|' \
    "key F1 1 1" stack "key F1" stack "${point7[@]}" "key F1" stack "run 500" "key F1" stack "key F1" "key ESC" stack \
    "key F2" stack "key F1" stack "run 800" "key F2" stack "run 800" stack
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
