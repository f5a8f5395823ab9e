#!/usr/bin/env bash
# Every entry of the main menu and every program of the program menu (both
# instrument classes), started on the simulator's UI package: none of them
# asks for a text or dialog id that the package lacks. The driver's `misses`
# lists what the onboard software looked up and did not find since the
# package was loaded, and fails its line when there is any.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The misses after the script lines, joined by |; empty when none.
misses() {
    printf '%s\n' "package $package" "$@" "run 500" misses |
        "$driver" 2> "$work/err.txt" | grep '^missing ' | tr '\n' '|'
}
# Each entry goes a little way in: its first softkey (the start dialog's
# go-on), the next page and its first softkey again.
deeper=("run 500" "key F1" "run 500" "key PAGE" "run 500" "key F1")
expect_none() { # what, script lines...
    local what=$1; shift
    local got; got=$(misses "$@" "${deeper[@]}")
    if [ -n "$got" ] || [ -s "$work/err.txt" ]; then
        echo "FAILED: $what reads ids the UI package lacks: $got"
        cat "$work/err.txt"
        failures=$((failures + 1))
    fi
}

# The check itself: a dialog the package lacks is reported, and the line
# fails. It is the only miss: the waiting screen shown in its place, dialog
# 200, is in the package.
got=$(misses start "show 999")
check "a dialog id the package lacks is reported, and only it" test "$got" = 'missing dialog 999|'
check "and fails the misses line" grep -q '^line 5: the UI package lacks' "$work/err.txt"

expect_none "the start and the main menu" start
for entry in 1 2 3 4 5 6; do
    expect_none "main menu entry $entry" start "key $entry"
done

# The program menu's softkeys, three a level with the fourth turning it.
for keys in F1 F2 F3 "F4 F1" "F4 F2" "F4 F3" "F4 F4 F1" "F4 F4 F2" "F4 F4 F3" "F4 F4 F4 F1" "F4 F4 F4 F2"; do
    expect_none "program softkey $keys" start "key 2" "key $keys"
done
for keys in F1 F2 F3 "F4 F1"; do
    expect_none "class-2 program softkey $keys" "sys double 20 0.0000485" start "key 2" "key $keys"
done
exit $failures
