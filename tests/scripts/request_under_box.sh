#!/usr/bin/env bash
# A request of the command language sent while a message box is up (the
# EDM set-up's "Quit without saving?", "Measurement error 1292" in measure
# and record) used to close the box and be dropped: the PC got no answer,
# and after a lost FORM/SET/1 its next download came in the format before.
# The request now closes the box as ESC answers it (the question answered
# no: nothing quit, nothing applied) and is then served as if no box had
# been up: its replies and what follows are those of the same request sent
# without the box. A line that is no request still closes the box without a
# reply. Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The run's replies, stack lines and asked-for values, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "sys short 209 1" "$@" stop |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|'
}

# The EDM set-up with a pressure typed and taken back to its page: ESC asks
# "Quit without saving?" (box 1940).
edm=("key 5 3 F2 DOWN 5 0 0 ENTER" "run 300" "key F2" "key ESC" stack)
# Measure and record with a sight that failed: "Measurement error 1292"
# (box 6000).
failed=("key 1" "measure 100 90 10 1 1292" stack)
download=("serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?")

# Each request under each box, against the same request sent once ESC has
# closed the box: the same replies, stacks and values from there on.
for request in "FORM/SET/1" "JOB/RCV/COORD/1"; do
    lines=("serial $request")
    [ "$request" = "JOB/RCV/COORD/1" ] && lines=("${download[@]}")
    for box in edm failed; do
        declare -n keys=$box
        boxed=$(run "${keys[@]}" "${lines[@]}" stack "sys short 136" "sys double 531")
        plain=$(run "${keys[@]}" "key ESC" "${lines[@]}" stack "sys short 136" "sys double 531")
        check "$request under $box: the box was up (${boxed%%|Mgr*})" grep -qE 'C 300 6000\||C 1800 1940\|' <<< "$boxed"
        check "$request under $box: answered as when ESC has closed the box ($boxed / $plain)" \
            test "$boxed" = "$plain"
        check "$request under $box: answered at all ($boxed)" grep -q 'serial> ' <<< "$boxed"
    done
done
check "the question answered no: the pressure typed is not applied" \
    grep -q 'double 531 = 1013.25|' <<< "$(run "${edm[@]}" "serial FORM/SET/1" "sys double 531")"

# After FORM/SET/1 under a box the next download is Pomu text.
out=$(run "serial FORM/SET/0" "${failed[@]}" "serial FORM/SET/1" "${download[@]}")
check "the download after FORM/SET/1 under a box is Pomu text ($out)" grep -q 'serial> Pomu,' <<< "$out"

# Text that is no request closes the box as ESC does and gets no reply.
for box in edm failed; do
    declare -n keys=$box
    boxed=$(run "${keys[@]}" "serial hello" stack)
    plain=$(run "${keys[@]}" "key ESC" stack)
    check "other text closes $box without a reply, the page behind stays ($boxed / $plain)" \
        test "$boxed" = "$plain" -a -z "$(grep -o 'serial> ' <<< "$boxed")"
done

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
