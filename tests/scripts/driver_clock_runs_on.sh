#!/usr/bin/env bash
# The headless driver's clock runs on across `stop` and `start`: only the
# first `start` sets the fixed date and time, so a point recorded after a
# restart is never stamped before one recorded earlier, and two runs of the
# script stamp alike. `stop` on a stopped instrument is a bad line that says
# so, as a second `start` is.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

script=("package $package" start "key 1" "measure 0 100 100 1 0" "key F1" "run 800" "run 65000" stop start
    "key 1" "measure 50 100 80 1 0" "key F1" "run 800" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?"
    "serial ?" stop stop)
run() { printf '%s\n' "${script[@]}" | "$driver" 2> "$work/err$1.txt" | grep -v -E '^beep '; }
# The stamps of the measured points' coordinate rows, in their order.
stamps() { grep -P '^serial> \t\t\d+,\t"A\d",.*MEAS;$' <<< "$1" | cut -f 9 | tr -d ' ,' | tr '\n' ' '; }

out=$(run 1)
check "two points recorded ($(stamps "$out"))" test "$(wc -w <<< "$(stamps "$out")")" = 2
check "the first at the start time, the second 65 s and more later ($(stamps "$out"))" \
    test "$(stamps "$out")" = "12-10-1998/04:07:17.0 12-10-1998/04:08:22.0 "
check "the second stop says the instrument is not started ($(cat "$work/err1.txt"))" \
    test "$(cat "$work/err1.txt")" = "line 19: the instrument is not started: \`stop\` does nothing"
again=$(run 2)
check "a second run stamps alike" test "$(stamps "$again")" = "$(stamps "$out")"
printf '%s\n' "${script[@]}" | "$driver" > /dev/null 2>&1
check "the exit status of a script with the second stop is 1" test $? = 1
exit $failures
