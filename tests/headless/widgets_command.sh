#!/usr/bin/env bash
# `widgets` on the simulator's UI package: the main menu at start-up and a
# dialog asked for with `show`, each widget with its place, its font height
# and its text as drawn; the softkey bar with the labels of its level.
set -u
driver=$1
package=$2
source "$(dirname "$0")/../scripts/check.sh"
widgets() { # script lines -> what widgets printed
    printf '%s\n' "package $package" start "$@" widgets | "$driver" 2> "$work/err.txt"
}

menu=$(widgets)
check "the driver takes the command" test ! -s "$work/err.txt"
check "the main menu is the dialog shown" grep -qx 'dialog 11300 page 1/1' <<< "$menu"
check "its title is a text at the top left" grep -qx '11300 text 0 0 99 24 24 "MAIN MENU"' <<< "$menu"
check "each entry is a line" test "$(grep -c ' text ' <<< "$menu")" -eq 7

measure=$(widgets "show 300")
check "a dialog shown by id is read" grep -qx 'dialog 300 page 1/2' <<< "$measure"
check "a field shows its value as drawn" grep -q '^[0-9]* point-id [0-9]* [0-9]* [0-9]* 24 24 "' <<< "$measure"
check "the softkey bar names its level's labels" grep -qx '[0-9]* softkeys 0 136 280 24 24 "ALL|DIST|REC|-->"' <<< "$measure"
# While an editor runs, the bar shows the editing softkeys its input method
# draws over the dialog's, and those are what `widgets` names.
editing=$(widgets "key 1" "key 7")
check "the bar names the editing softkeys while a value is typed" \
    grep -qx '[0-9]* softkeys 0 136 280 24 24 "INS|DEL|CLR|ABC"' <<< "$editing"
second=$(widgets "show 300" "key PAGE")
check "PAGE shows the second page's widgets" grep -qx 'dialog 300 page 2/2' <<< "$second"

# Buttons draw their own text, not a string of their adget: `widgets` shows
# that text and asks the adget for none (the leaf checks that every string
# leaf gets one).
buttons=$(QUARLO_DEBUG=1 widgets "run 500" "key 4" "key F1" widgets "show 4600")
check "a button shows its text as drawn" grep -qx '8504 button 100 126 55 24 24 "Abort"' <<< "$buttons"
check "a button of a dialog shown by id shows its layout text" grep -qx '8 button 50 21 99 24 24 "Polygonal"' <<< "$buttons"
check "reading buttons fails no check ($(grep -m1 'Assertion failed' "$work/err.txt"))" \
    test -z "$(grep 'Assertion failed' "$work/err.txt")"
exit $failures
