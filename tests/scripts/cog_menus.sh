#!/usr/bin/env bash
# COGO from the program menu: its start dialog, the main menu and its
# sub-menus walked by digits and softkeys down to the input dialogs, ESC
# back up and out, FNC over an input dialog, and its boxes in the package;
# driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() {
    printf '%s\n' "package $package" "sys short 30 1" start "$@" | "$driver" 2>> "$work/err.txt" |
        grep -v -E '^([#.]{280})$'
}
# The stack lines of COGO only, joined by |.
stacks() { run "$@" | grep -v '^beep ' | grep -E '^(COGOApplC|MenuApplC)' | tr '\n' '|'; }
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(stacks "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Line 9 of the program menu is COGO.
cogo=("key 2 9")

expect "COGO starts with its start dialog and continues to the main menu" \
    'COGOApplC 2400|COGOApplC 11000|' "${cogo[@]}" stack "key F1" stack
expect "digits and softkeys lead to the input dialogs and ESC back up" \
    'COGOApplC 11010|COGOApplC 11105|COGOApplC 11010|COGOApplC 11000|COGOApplC 11017|COGOApplC 11154|COGOApplC 11027|COGOApplC 11205|COGOApplC 11217|COGOApplC 11000|' \
    "${cogo[@]}" "key F1" "key 1" stack "key 2" stack "key ESC" stack "key F3" stack "key 2" stack "key F3" stack \
    "key ESC ESC 3" stack "key F2" stack "key ESC ESC 4" stack "key ESC" stack
expect "ESC on the main menu shows the start dialog, ESC there ends COGO" \
    'COGOApplC 2400|' "${cogo[@]}" "key F1 ESC" stack "key ESC" stack
check "COGO's end brings back the program menu" \
    test "$(run "${cogo[@]}" "key F1 ESC ESC" stack | grep -v '^beep ' | tr '\n' '|')" = 'MgrApplC 2500|'
expect "FNC over the traverse input opens the FNC menu; a program from it returns to the input" \
    'COGOApplC 11105 4000|COGOApplC|MenuApplC 1200|COGOApplC 11105|' \
    "${cogo[@]}" "key F1 1 2 FNC" stack "key F4 F4 F4 F4 F1" stack "key ESC" stack
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
click='beep 3500 100|'
# After the marker line, the keys' beeps and the stack.
got=$(run "${cogo[@]}" "key F1 2" "sys short 30" "key USER FNC MENU" stack | sed -n '/^short 30 = /,$p' | tail -n +2 | tr '\n' '|')
check "USER, FNC and MENU give the alarm in a menu and change nothing" \
    test "$got" = "$click$alarm$click$alarm$click$alarm"'MgrApplC|COGOApplC 11017|'

# The boxes are laid out, each its own.
frame() { printf '%s\n' "package $package" start "$@" frame | "$driver" 2>> "$work/err.txt" | grep -E '^[#.]{280}$' | tail -n 160; }
waiting=$(frame "show 200")
declare -A seen
for id in 11000 11010 11017 11027 11035 11105 11118 11130 11154 11167 11179 11205 11217 \
          11090 11093 11096 11099 11102 11251 11254 11257 11260 11267; do
    shown=$(frame "show $id")
    check "dialog $id is in the package" test "$shown" != "$waiting"
    for other in "${!seen[@]}"; do
        check "dialogs $id and $other differ" test "$shown" != "${seen[$other]}"
    done
    seen[$id]=$shown
done
check "the package loads without complaint" test ! -s "$work/err.txt"
exit $failures
