#!/usr/bin/env bash
# The instrument as it starts: the first-start defaults, the main menu and
# the program menu with the programs they start, and what the root does
# with the keys, the OS's requests and its timer; driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Runs the script lines after loading the package and starting; prints what
# the driver printed but the frames and beeps.
run() {
    printf '%s\n' "package $package" "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep )'
}
# The stack lines and values only.
lines() { run "$@" | tr '\n' '|'; }
expect() { # description, expected lines joined by |, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(lines "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}
beeps() { printf '%s\n' "package $package" "sys short 30 1" "$@" | "$driver" 2>> "$work/err.txt" | grep '^beep ' | tr '\n' '|'; }

alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
click='beep 3500 100|'

# First start and the second one.
expect "a first start writes the defaults" \
    'short 220 = 1|short 207 = 1|short 161 = 0|short 130 = 6|short 209 = 1|string 400 = 030507101525xxxx|string 912 = JOB1|string 72 = JOB1|string 76 = 030000100000010|string 77 = 0006000040|' \
    start "sys short 220" "sys short 207" "sys short 161" "sys short 130" "sys short 209" "sys string 400" \
    "sys string 912" "sys string 72" "sys string 76" "sys string 77"
expect "a class-2 instrument measures without prism and has no fixed-point file" \
    'short 161 = 1|short 209 = 0|string 77 = 0106000040|' \
    "sys double 20 0.0000485" start "sys short 161" "sys short 209" "sys string 77"
expect "a second start keeps the values but runs the start-up settings" \
    'short 130 = 3|short 108 = 0|short 50 = 4|' \
    start stop "sys short 130 3" "sys short 108 5" "sys short 50 0" start \
    "sys short 130" "sys short 108" "sys short 50"

# The main menu.
check "the main menu greets with the long beep" test "$(beeps start)" = 'beep 3500 300|'
expect "the arrows walk the grid and ENTER starts the calibration, again after it ended" \
    'MgrApplC 11300|MgrApplC|CalApplC 8000|MgrApplC 11300|MgrApplC|CalApplC 8000|' \
    start stack "key RIGHT UP DOWN RIGHT RIGHT ENTER" "run 500" stack "key ESC" stack "key ENTER" "run 500" stack
expect "digit 5 starts the settings, and the main menu is back when they end" \
    'MgrApplC|MenuApplC 11310|MgrApplC 11300|' start "key 5" stack "key ESC" stack
check "USER, FNC and MENU give the alarm on the main menu" \
    test "$(beeps start "key USER FNC MENU")" = "beep 3500 300|$click$alarm$click$alarm$click$alarm"
expect "USER, FNC and MENU change nothing" 'MgrApplC 11300|' start "key USER FNC MENU" stack

# The program menu.
expect "digit 2 opens the program menu, F1 starts TAC and its end shows the program menu" \
    'MgrApplC 2500|MgrApplC|TacApplC 2400|MgrApplC 2500|MgrApplC 11300|' \
    start "key 2" stack "key F1" stack "key ESC" stack "key ESC" stack
expect "the numbered line starts stake-out as its softkey does" \
    'MgrApplC|StakeOutApplC 2400|MgrApplC|StakeOutApplC 2400|' \
    start "key 2 2" stack "key ESC F2" stack
expect "records to the interface: the box over the main menu, its softkey back to the menu" \
    'MgrApplC 11300 6410|MgrApplC 11300|' start "sys short 76 1" "key 2" stack "key F1" stack
expect "a class-2 instrument has the small menu with its four programs" \
    'MgrApplC 2520|MgrApplC|ConstructionApplC|MgrApplC|MlnApplC 2400|MgrApplC|AreaC 2400|MgrApplC|StakeOutApplC 2400|' \
    "sys double 20 0.0000485" start "key 2" stack "key F1" stack "key ESC F2" stack "key ESC F3" stack \
    "key ESC F4 F1" stack

# The root.
expect "a shown dialog replaces the manager; ESC leaves it" \
    'DlgTestApplC 100|DlgTestApplC 100|' start "show 100" stack "key ESC" stack
check "FNC on a shown dialog gives the alarm" \
    test "$(beeps start "show 100" "key FNC")" = "beep 3500 300|$click$alarm"
expect "stand-by: the next digit only wakes the instrument" \
    'MgrApplC 11300 6240|MgrApplC 11300|' start "control 25" stack "key 3" stack
expect "the level box is on while shown" \
    'MgrApplC 11300 2300|short 102 = 1|MgrApplC 11300|short 102 = 0|' \
    start "control 22" stack "sys short 102" "key ESC" stack "sys short 102"
expect "service, battery low once, and a request without box" \
    'MgrApplC 11300 6200|MgrApplC 11300 6210|MgrApplC 11300|' \
    start "control 4" stack "key F1" "control 16" "control 16" stack "key F1" "control 23" stack
expect "the root timer halts a measurement on a tilted instrument" \
    'MgrApplC 11300 6030|short 160 = 0|' \
    start "sys short 167 2" "sys short 174 2" "sys short 160 1" "run 10000" stack "sys short 160"
expect "a level instrument keeps measuring" \
    'MgrApplC 11300|short 160 = 1|' \
    start "sys short 167 2" "sys short 174 0" "sys short 160 1" "run 10000" stack "sys short 160"

check "no script errors" test ! -s "$work/err.txt"
exit $failures
