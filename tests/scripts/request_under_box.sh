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

# The run's replies, stacks and asked-for values, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "sys short 209 1" "$@" stop |
        "$driver" 2>> "$work/err.txt" | grep -E '^(serial> |short |double |[A-Za-z]+ApplC)' | tr '\n' '|'
}
# The stack line with a box on top of the page, and without it.
topOf() { grep -oE '[A-Za-z]+ApplC[0-9 ]*\|' <<< "$1" | sed -n "$2p"; }

# The EDM set-up with a pressure typed and taken back to its page: ESC asks
# "Quit without saving?".
edm=("key 5 3 F2 DOWN 5 0 0 ENTER" "run 300" "key F2")
# Measure and record after a failed distance: "Measurement error 1292".
failed=("key 1" "measure 100 90 10 0 1292" "key F2")
download=("serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?")

for request in "FORM/SET/1" "JOB/RCV/COORD/1"; do
    lines=("serial $request")
    [ "$request" = "JOB/RCV/COORD/1" ] && lines=("${download[@]}")
    # The question: the box on top, then the request.
    plain=$(run "${edm[@]}" stack "${lines[@]}" stack "sys short 136" "sys double 531")
    boxed=$(run "${edm[@]}" "key ESC" stack "${lines[@]}" stack "sys short 136" "sys double 531")
    check "$request under the leave question: the box was up ($(topOf "$boxed" 1))" \
        test "$(topOf "$boxed" 1)" != "$(topOf "$plain" 1)"
    check "$request under the leave question: answered as without the box ($boxed / $plain)" \
        test "${boxed#*|}" = "${plain#*|}"
    check "$request under the leave question: nothing applied ($boxed)" grep -q 'double 531 = 1013.25|' <<< "$boxed"
    # The measurement error: the box on top, then the request.
    plain=$(run "${failed[@]}" "run 3000" stack "${lines[@]}" stack "sys short 136")
    boxed=$(run "${failed[@]}" stack "${lines[@]}" stack "sys short 136")
    check "$request under the measurement error: the box was up ($(topOf "$boxed" 1))" \
        test "$(topOf "$boxed" 1)" != "$(topOf "$plain" 1)"
    check "$request under the measurement error: answered as without the box ($boxed / $plain)" \
        test "${boxed#*|}" = "${plain#*|}"
done

# After FORM/SET/1 under a box the next download is Pomu text.
out=$(run "serial FORM/SET/0" "${failed[@]}" "serial FORM/SET/1" "${download[@]}")
check "the download after FORM/SET/1 under a box is Pomu text ($out)" grep -q 'serial> Pomu,' <<< "$out"

# Text that is no request closes the box and gets no reply; the page stays.
plain=$(run "${edm[@]}" stack)
boxed=$(run "${edm[@]}" "key ESC" stack "serial hello" stack)
check "other text closes the question without a reply, the page behind stays ($boxed / $plain)" \
    test "$(topOf "$boxed" 2)" = "$(topOf "$plain" 1)" -a -z "$(grep -o 'serial> ' <<< "$boxed")"
boxed=$(run "${failed[@]}" stack "serial hello" stack)
plain=$(run "${failed[@]}" "run 3000" stack)
check "other text closes the measurement error without a reply ($boxed / $plain)" \
    test "$(topOf "$boxed" 2)" = "$(topOf "$plain" 1)" -a -z "$(grep -o 'serial> ' <<< "$boxed")"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
