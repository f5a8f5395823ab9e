#!/usr/bin/env bash
# A code recorded alone with records to the interface: the code KERB taken
# on measure & record's page (pending), FNC coding again and its REC sends
# the code's line. Sent, the code is no longer pending: the mark goes and
# point 205's line goes out alone, so the code leaves once, before the
# point. With the handshake on (communication page) and no answer from the
# PC, the send fails (box 6430): the code stays pending, its mark stands,
# and it goes out again beside 205. The handshake answered is a send that
# went. A code recorded alone with no TAKE before it and not taken by the
# PC is pending as well, and goes out beside 205. Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# "Handshake" switched on on the communication page (main menu 5 2), SAVE.
handshake=("key 5 2" "key DOWN DOWN DOWN DOWN" "key RIGHT" "key F2" "run 1600" "key ESC" "run 300")
# FNC's settings page, "Record to" (its second page) to the interface, SAVE.
toInterface=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F3" "run 1600")
# The mark after the code on the measuring page, at each widgets listing
# ("_" for its blank).
marks() { grep '^303 string ' <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n ' '|_'; }
# The code and point lines sent, in their order.
sent() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' | tr '\n' ' ' | sed 's/ $//'; }
answers() { for ((i = 0; i < $1; ++i)); do echo "serial OK"; done; }

while read -r name take shake afterRec pointAnswers expectedMarks expected; do
    before=(); [ "$shake" = on ] && before=("${handshake[@]}")
    taken=(); [ "$take" = take ] && taken=("key FNC 7" "run 500" "key F2" "run 800" widgets)
    # The PC's answer to the code's line, or 3 s of silence and the box's OK.
    mapfile -t reply < <([ "$afterRec" = answer ] && answers 1; [ "$afterRec" = silence ] && printf '%s\n' "run 3000" stack "key F1" "run 300")
    mapfile -t pointReply < <(answers "$pointAnswers")
    out=$(run "serial JOB/SET/SITE0417/1" "${kerbCodes[@]}" "${before[@]}" "key 1" "${toInterface[@]}" \
        "key 2 0 5 ENTER" "${taken[@]}" \
        "key FNC 7" "run 500" "key F4 F2" "run 800" "${reply[@]}" widgets \
        "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500" "${pointReply[@]}" widgets)
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$name"
    check "$name: the lines sent ($(sent "$out"))" test "$(sent "$out")" = "$expected"
    check "$name: the pending mark after TAKE (if taken), after the coding REC, after 205 ($(marks "$out"))" \
        test "$(marks "$out")" = "$expectedMarks"
    if [ "$afterRec" = silence ]; then
        check "$name: the failed send shows box 6430" grep -q 'CodingApplC 9000 6430' <<< "$out"
    fi
done <<'TABLE'
sent take off none 0 *|_|_| 41:KERB 11:205
answered take on answer 1 *|_|_| 41:KERB 11:205
unanswered take on silence 2 *|*|_| 41:KERB 41:KERB 11:205
unanswered_untaken none on silence 2 *|_| 41:KERB 41:KERB 11:205
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
