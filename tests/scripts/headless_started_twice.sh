#!/usr/bin/env bash
# The headless driver asked to `start` an instrument that already runs: as
# `key` before `start` is, the line is an error that says so and names
# `stop`, the exit status is 1, and the instrument goes on where it was (a
# newcomer's second `start` used to pass silently, and the script went on
# from the page it had reached, not from a fresh main menu). `show`, which
# starts the instrument itself, followed by `start` is the same error.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

twice="the instrument is already started: \`start\` again does nothing (\`stop\` first to start it anew)"

printf '%s\n' "package $package" start "key 1" start stack | "$driver" > "$work/out.txt" 2> "$work/err.txt"
check "start, key 1, start: exit status 1" test $? -eq 1
check "the second start is an error on its line ($(cat "$work/err.txt"))" \
    test "$(cat "$work/err.txt")" = "line 4: $twice"
check "measure and record stays open ($(grep -E 'Appl|Rec' "$work/out.txt" | tr '\n' '|'))" \
    test "$(grep -E 'Appl|Rec' "$work/out.txt" | tr '\n' '|')" = 'MgrApplC|MeasRecC 300|'

printf '%s\n' "package $package" "show 300" start stop start stack | "$driver" > "$work/out.txt" 2> "$work/err.txt"
check "show, start: exit status 1" test $? -eq 1
check "start after show is the same error, start after stop is none ($(tr '\n' '|' < "$work/err.txt"))" \
    test "$(tr '\n' '|' < "$work/err.txt")" = "line 3: $twice|"
check "stop then start shows the main menu ($(grep -E 'Appl' "$work/out.txt" | tr '\n' '|'))" \
    test "$(grep -E 'Appl' "$work/out.txt" | tr '\n' '|')" = 'MgrApplC 11300|'
exit $failures
