#!/usr/bin/env bash
# The traverse program from the program menu: its start dialog, its menu
# with the choices it refuses while no traverse is defined, the exit
# question, ESC back to the start dialog and out of the program, the FNC
# menu over the menu and the keys the menu refuses; driven through the
# headless driver with the simulator's UI package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting, opening the program menu, starting
# the traverse (its softkey on the fourth level) and continuing in its
# start dialog; frames left out.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F4 F4 F4 F2" "key F1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}
# What the script lines print after the menu is open, joined by |.
after() { run "$@" | sed '1,/^TraverseApplC 12410$/d' | tr '\n' '|'; }
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(after stack "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

click='beep 3500 100|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
normal='beep 3500 100|'
menu='MgrApplC|TraverseApplC 12410|'
clicks() { local key; for key in "$@"; do printf '%s' "$click"; done; }

starting=$(printf '%s\n' "package $package" "sys short 30 0" start "key 2" "key F4 F4 F4 F2" stack "key F1" stack |
    "$driver" 2>> "$work/err.txt" | tr '\n' '|')
check "program 2524 opens the start dialog, and continuing the menu" \
    test "$starting" = "MgrApplC|TraverseApplC 12400|${menu}"

for entry in 2 3 4 5; do
    expect "menu entry $entry without a traverse: alarm and box 12775, the menu stays" \
        "${click}${alarm}MgrApplC|TraverseApplC 12410 12775|${click}${menu}" "key $entry" stack "key F1" stack
done
for keys in F2 F3 "F4 F1" "F4 F2"; do
    expect "menu softkey $keys without a traverse: alarm and box 12775, the menu stays" \
        "$(clicks $keys)${alarm}MgrApplC|TraverseApplC 12410 12775|${click}${menu}" \
        "key $keys" stack "key F1" stack
done

expect "menu entry 6: normal beep and the exit question; its second softkey keeps the menu" \
    "${click}${normal}MgrApplC|TraverseApplC 12410 12970|${click}${menu}" "key 6" stack "key F2" stack
expect "the exit question's first softkey ends the program" \
    "${click}${normal}${click}MgrApplC 2500|" "key 6" "key F1" stack
expect "ESC in the menu opens the start dialog; ESC there asks the exit question, whose first softkey ends the program" \
    "${click}MgrApplC|TraverseApplC 12400|${click}${normal}MgrApplC|TraverseApplC 12400 12970|${click}MgrApplC 2500|" \
    "key ESC" stack "key ESC" stack "key F1" stack
expect "the exit question asked by ESC in the start dialog: its second softkey keeps the start dialog" \
    "${click}${click}${normal}${click}MgrApplC|TraverseApplC 12400|" "key ESC" "key ESC" "key F2" stack
expect "the program starts afresh after it ended" \
    "$(clicks 6 F1)${normal}$(clicks F4 F4 F4 F2)MgrApplC|TraverseApplC 12400|${click}${menu}" \
    "key 6" "key F1" "key F4 F4 F4 F2" stack "key F1" stack

expect "FNC opens the FNC menu over the menu, and the menu is back when it closes" \
    "${click}MgrApplC|TraverseApplC 12410 4000|${click}${menu}" "key FNC" stack "key ESC" stack
expect "MENU and a record key (value 205 = 1) give the alarm and nothing else" \
    "${click}${alarm}${click}${alarm}${menu}" "sys short 205 1" "key MENU" "key REC1" stack
expect "USER with value 204 = 5 gives the alarm and stays in the menu" \
    "${click}${alarm}${menu}" "sys short 204 5" "key USER" stack

expect "the settings: accept first turns the page, BACK returns to the menu, EXIT asks the exit question" \
    "$(clicks 1 F4)MgrApplC|TraverseApplC 12440|$(clicks F2)${menu}$(clicks 1 F1)${normal}MgrApplC|TraverseApplC 12440 12970|${click}MgrApplC|TraverseApplC 12440|" \
    "key 1" "key F4" stack "key F2" stack "key 1" "key F1" stack "key F2" stack

# The traces, pointers left out.
traces=$(printf '%s\n' "package $package" "sys short 30 0" start "key 2" "key F4 F4 F4 F2" "key F1" "key 1" stack |
    QUARLO_DEBUG=1 "$driver" 2>&1 >"$work/out.txt" | sed 's/0x[0-9a-f]*/P/g; s/(nil)/P/g')
menuKey='TrvMenuDlgC (P) processes EVT_KEY (P) using TrvMenuDlgC::handleKeyEvt()'
applKey='TraverseApplC (P) processes EVT_KEY (P) using TraverseApplC::handleKeyEvt()'
menuCmd='	TraverseApplC (P) processes CMD_TRV_MENU (P) using TraverseApplC::handleTrvMenuDlgCmd()'
check "a key in the menu goes to the menu before the application" \
    test "$(grep -F -e "$menuKey" -e "$applKey" <<< "$traces" | tail -n 2 | sed 's/->.*//' | tr '\n' '|')" = \
    "$menuKey|$applKey|"
check "entry 1 is traced as the menu's command" grep -q -F -x -e "$menuCmd" <<< "$traces"
check "entry 1 opens the settings" test "$(tail -n 2 "$work/out.txt" | tr '\n' '|')" = 'MgrApplC|TraverseApplC 12440|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
