#!/usr/bin/env bash
# The data manager from the main menu: the compensator switched off while it
# runs and back after every end, its menu walked by digits and softkeys, ESC
# back to the menu, the refused program keys and the no-job box; driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() {
    printf '%s\n' "package $package" "sys short 30 1" start "sys short 173 1" "sys short 178 2" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280})$'
}
# Stack and value lines, joined by |.
lines() { run "$@" | grep -v -E '^(beep .*|MgrApplC)$' | tr '\n' '|'; }
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(lines "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
click='beep 3500 100|'

expect "entry 3 opens the menu with the compensator off; ESC ends it and puts it back" \
    'DamApplC 7880|short 173 = 0|short 178 = 0|MgrApplC 11300|short 173 = 1|short 178 = 2|' \
    "key 3" stack "sys short 173" "sys short 178" "key ESC" stack "sys short 173" "sys short 178"
expect "the leave softkey returns to the main menu and restores the values" \
    'MgrApplC 11300|short 173 = 1|short 178 = 2|' "key 3" "key F4 F4 F1" stack "sys short 173" "sys short 178"
expect "entry 4 opens the download, where ESC ends the data manager" \
    'DamApplC 7750|short 173 = 0|MgrApplC 11300|short 173 = 1|short 178 = 2|' \
    "key 4" stack "sys short 173" "key ESC" stack "sys short 173" "sys short 178"
expect "entries and softkeys open their dialogs; ESC there returns to the menu" \
    'DamApplC 7100|DamApplC 7880|DamApplC 7100|DamApplC 7600|DamApplC 7700|DamApplC 7800|DamApplC 7880|' \
    "key 3 1" stack "key ESC" stack "key F1" stack "key ESC 4" stack "key ESC 5" stack "key ESC 6" stack \
    "key ESC" stack
expect "without a job, fixed points and measurements give the box and the menu stays" \
    'DamApplC 7880 7035|DamApplC 7880|DamApplC 7880 7035|DamApplC 7880|' \
    "key 3 2" stack "key F1" stack "key 3" stack "key F1" stack
check "USER, FNC and MENU sound the alarm and change nothing" \
    test "$(run "key 3" "key USER FNC MENU" stack | grep -v '^MgrApplC$' | tr '\n' '|')" = \
    "beep 3500 300|$click$click$alarm$click$alarm$click${alarm}DamApplC 7880|"

exit $failures
