#!/usr/bin/env bash
# The settings from the main menu: the system settings dialog and where its
# digits lead, the settings page's contrast line, its accept with the box
# and the written record, ESC with and without a change, and the keys that
# only beep while the settings run. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting and opening the system settings
# (main menu, digit 5); frames left out, joined by |.
run() {
    printf '%s\n' "package $package" start "sys short 30 0" "$@" |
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

alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
click='beep 3500 100|'

# The system settings dialog.
expect "digit 5 of the main menu opens the system settings" 'MgrApplC|MenuApplC 11310|' "key 5" stack
expect "digit 1 puts the settings page in its place" 'MgrApplC|MenuApplC 1200|' "key 5" "key 1" stack
expect "digit 2 opens the communication parameters on top" 'MgrApplC|MenuApplC 11310 1450|' "key 5" "key 2" stack
expect "digit 3 starts the EDM set-up" 'MgrApplC|MenuApplC|EdmSetupApplC 1800|' "key 5" "key 3" stack
expect "the EDM set-up returns to the system settings" 'MgrApplC|MenuApplC 11310|' "key 5" "key 3" "key ESC" stack
expect "PAGE is swallowed" 'MgrApplC|MenuApplC 11310|' "key 5" "key PAGE" stack
expect "ESC ends the settings and shows the main menu" 'MgrApplC 11300|' "key 5" "key ESC" stack

# The contrast line, the page's first field: written at once.
expect "the contrast steps by ten and wraps at both ends" \
    'short 32 = 100|short 32 = 10|short 32 = 100|short 32 = 10|MgrApplC|MenuApplC 1200|' \
    "sys short 32 95" "key 5 1" "key RIGHT" "sys short 32" "key RIGHT" "sys short 32" "key LEFT" "sys short 32" \
    "sys short 32 15" "key LEFT" "sys short 32" stack

# Accept: the normalised value 95 is a change; the box closes by itself.
expect "accept writes the record after box 1500 and returns to the system settings" \
    'MgrApplC|MenuApplC 1200 1500|short 95 = 7|MgrApplC|MenuApplC 11310|short 95 = 1|short 219 = 0|' \
    "sys short 95 7" "sys short 219 5" "key 5 1" "key F3" stack "sys short 95" "run 1500" stack \
    "sys short 95" "sys short 219"

# ESC on the page.
expect "ESC without a change returns to the system settings and writes nothing" \
    'MgrApplC|MenuApplC 11310|short 219 = 5|' "sys short 219 5" "key 5 1" "key ESC" stack "sys short 219"
expect "ESC after a change asks; NO keeps the page with the change, YES leaves without writing" \
    'MgrApplC|MenuApplC 1200 1520|MgrApplC|MenuApplC 1200|MgrApplC|MenuApplC 11310|short 206 = 0|short 219 = 5|' \
    "sys short 219 5" "sys short 206 0" "key 5 1" "key DOWN RIGHT" "key ESC" stack "key F2" stack \
    "key ESC F1" stack "sys short 206" "sys short 219"

# With the beeper on, the keys that would start another program only beep.
expect "USER, FNC and MENU sound the alarm and change nothing" \
    "${click}${alarm}${click}${alarm}${click}${alarm}MgrApplC|MenuApplC 11310|" \
    "key 5" "sys short 30 1" "key USER FNC MENU" stack

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
