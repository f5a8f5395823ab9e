#!/usr/bin/env bash
# The headless driver with the instrument off: a key, a serial line (a
# request), a posted sight or a control value sent before `start` or after
# `stop` is an error on its line that names `start`, the exit status is 1,
# and nothing reaches the instrument. Once `stop`, `key 1`, `start` landed on
# the measuring page (the key, queued, acted at the start), and a request
# sent before `start` was answered and left no main menu behind.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

off="the instrument is not started (\`start\` first)"
main_menu() { grep -qxF 'dialog 11300 page 1/1' <<< "$1" && grep -qF '"MAIN MENU"' <<< "$1"; }

printf '%s\n' "package $package" start "sys short 30 0" stop "key 1" start widgets |
    "$driver" > "$work/out.txt" 2> "$work/err.txt"
check "stop, key 1, start: exit status 1" test $? -eq 1
check "the key is an error on its line ($(cat "$work/err.txt"))" \
    test "$(cat "$work/err.txt")" = "line 5: $off: the keys are not sent"
check "start shows the main menu ($(grep '^dialog' "$work/out.txt"))" main_menu "$(cat "$work/out.txt")"

printf '%s\n' "package $package" "serial JOB/CONF/LIST" "measure 108 88.2 35.12 1 RC_OK deg" "control 12" \
    start widgets "serial JOB/CONF/LIST" | "$driver" > "$work/out.txt" 2> "$work/err.txt"
check "a request before start: exit status 1" test $? -eq 1
check "the request, the sight and the control value are errors on their lines ($(tr '\n' '|' < "$work/err.txt"))" \
    test "$(tr '\n' '|' < "$work/err.txt")" = "line 2: $off: the line is not sent|line 3: $off: the sight is not sent|line 4: $off: the control value is not sent|"
check "start shows the main menu" main_menu "$(cat "$work/out.txt")"
check "only the request after start is answered ($(grep -c '^serial> ' "$work/out.txt") lines)" \
    test "$(grep -c '^serial> ' "$work/out.txt")" -eq 1
exit $failures
