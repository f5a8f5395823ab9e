#!/usr/bin/env bash
# Show Dialog on the programs' UI package, as the README tells it: from the
# main menu the shown dialog takes the menu's place and no key leaves it,
# Stop and Start bring the main menu back and the recorded points survive;
# from a program it takes the program's place and ESC ends it, and a dialog
# the program itself has open comes as the waiting dialog 200 first (the old
# program still holds that dialog id while the new one opens its dialog).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
run() { # script lines -> what the driver printed, beeps left out
    printf '%s\n' "package $package" start "$@" | "$driver" 2> "$work/err.txt" | grep -v '^beep '
}
record101=(
    "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    "key 1" "key 1 0 1 ENTER" "run 300" "measure 108 88.2 35.12 1 RC_OK deg" "key F1" "key ESC"
)

menu=$(run "${record101[@]}" "show 300" stack "key ESC" stack "key MENU" stack "key 1" stack)
check "the driver takes every line" test ! -s "$work/err.txt"
check "from the main menu the dialog takes the menu's place" \
    test "$(sed -n 1p <<< "$menu")" = "DlgTestApplC 300"
check "ESC, MENU and 1 leave it where it is" \
    test "$(sort -u <<< "$menu")" = "DlgTestApplC 300"

restarted=$(run "${record101[@]}" "show 300" stop start stack "key 3 3 F1" widgets)
check "Stop and Start return to the main menu" test "$(sed -n 1p <<< "$restarted")" = "MgrApplC 11300"
check "the point recorded before is still in the job" grep -q ' point-id .*"  *101"$' <<< "$restarted"
check "with its slope distance" grep -q ' distance .*"  *35.124 m"$' <<< "$restarted"

program=$(run "key 1" "show 300" stack "show 300" stack "key ESC" stack)
check "from a program its own dialog comes as the waiting dialog first" \
    test "$(sed -n 1,2p <<< "$program")" = $'MgrApplC\nDlgTestApplC 200'
check "asked again, it comes" test "$(sed -n 3,4p <<< "$program")" = $'MgrApplC\nDlgTestApplC 300'
check "ESC returns to the main menu" test "$(sed -n 5p <<< "$program")" = "MgrApplC 11300"

exit $failures
