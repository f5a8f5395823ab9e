#!/usr/bin/env bash
# The settings from the main menu: the system settings dialog and where its
# digits lead, the settings page's contrast line, its accept with the box
# and the written record, ESC with and without a change, the keys that only
# beep while the settings run, the status, time and date pages, the
# communication parameters and the start-up sequence. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting and opening the system settings
# (main menu, digit 5); frames left out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 0" start "sys short 30 0" "$@" |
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

# From the FNC menu of measure and record the page ends the settings.
expect "the settings page from FNC returns to the program on accept" \
    'MgrApplC|MeasRecC|MenuApplC 1200|MgrApplC|MeasRecC 300|' "key 1" "key FNC" "key F4 F4 F4 F4 F1" stack "key F3" stack

# With the beeper on, the keys that would start another program only beep.
expect "USER, FNC and MENU sound the alarm and change nothing" \
    "${click}${alarm}${click}${alarm}${click}${alarm}MgrApplC|MenuApplC 11310|" \
    "key 5" "sys short 30 1" "key USER FNC MENU" stack

# The status pages.
expect "digit 5 opens the status page, which refreshes itself and returns by ESC" \
    'MgrApplC|MenuApplC 900|MgrApplC|MenuApplC 900|MgrApplC|MenuApplC 11310|' \
    "key 5 5" stack "run 1000" stack "key ESC" stack
expect "the status page's MENU softkey returns to the main menu" 'MgrApplC 11300|' "key 5 5 F4" stack
expect "the second page and back" 'MgrApplC|MenuApplC 1000|MgrApplC|MenuApplC 900|' "key 5 5 F1" stack "key F1" stack

# The time page: an accepted time goes to the clock at once (ENTER acts once
# its long-press time has run out).
clock=("sys double 560 8.15" "sys double 561 12.12" "sys double 562 2026")
expect "a new time is set at once, and cancel puts the time before the edit back" \
    'double 560 = 10.3|MgrApplC|MenuApplC 900|double 560 = 8.15|' \
    "${clock[@]}" "key 5 5 F2" "key 1 0 3 0 0 0 ENTER" "run 500" "sys double 560" "key F2" stack "sys double 560"
expect "ESC without an edit leaves at once, after an edit it asks first" \
    'MgrApplC|MenuApplC 11310|MgrApplC|MenuApplC 850 6580|MgrApplC|MenuApplC 11310|double 560 = 8.15|' \
    "${clock[@]}" "key 5 5 F2 ESC" stack "key 5 F2 1 0 3 0 0 0 ENTER" "run 500" "key ESC" stack "key F1" stack "sys double 560"

# The date page: a format it does not know is shown as the first and asked for.
expect "date format 5 is shown as format 0, and ESC asks although nothing was chosen" \
    'MgrApplC|MenuApplC 870 6580|MgrApplC|MenuApplC 11310|short 224 = 5|' \
    "${clock[@]}" "sys short 224 5" "key 5 5 F3 ESC" stack "key F1" stack "sys short 224"

# The communication parameters, over the system settings.
expect "an unknown baud rate becomes 6, and SAVE writes it after the box" \
    'MgrApplC|MenuApplC 11310 1450 1500|MgrApplC|MenuApplC 11310|short 70 = 6|' \
    "sys short 70 7" "key 5 2 F2" stack "run 1500" stack "sys short 70"
expect "ESC after a change asks, and YES leaves without writing" \
    'MgrApplC|MenuApplC 11310 1450 1520|MgrApplC|MenuApplC 11310|short 70 = 7|' \
    "sys short 70 7" "key 5 2 ESC" stack "key F1" stack "sys short 70"

# The start-up sequence.
expect "the replay is switched on only by OK" \
    'MgrApplC|MenuApplC 11310|short 226 = 0|MgrApplC|MenuApplC 11310|short 226 = 1|' \
    "sys short 226 0" "key 5 4 RIGHT ESC" stack "sys short 226" "key 4 RIGHT F4" stack "sys short 226"
expect "recording a new sequence empties it and returns to the main menu after the box" \
    'MgrApplC|MenuApplC 1600 1670|MgrApplC 11300|short 226 = 16|string 404 = |' \
    "sys short 226 15" "sys string 404 ABC" "key 5 4 LEFT F1" stack "key F1" stack "sys short 226" "sys string 404"

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
