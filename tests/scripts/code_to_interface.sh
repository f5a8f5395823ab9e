#!/usr/bin/env bash
# A code taken for a point recorded to the interface leaves with that point:
# measure & record with "Record to" switched to the interface on the
# settings page, the code KERB taken (FNC 7), REC on 205 sends the code's
# line right before the point's (code before the point) or right after it
# ("Code order" extended: code after the point), and the page's pending
# mark goes. Back on the job, 206 is recorded without a code: the job's
# downloads (a format and Pomu) hold no code of 205 and none with 206.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# The settings page of FNC, SAVE at the end: "Record to" (its second page)
# switched between the job and the interface, "Code order" (its fourth,
# status 138) switched from standard to extended, each when asked.
settings() { # switch "Record to": yes|no, switch "Code order": yes|no
    printf '%s\n' "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1"
    [ "$1" = yes ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key F2 F2"
    [ "$2" = yes ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key F3" "run 1600"
}
# The mark after the code on the measuring page, at each widgets listing.
marks() { grep '^303 string ' <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }
# The lines sent while recording: code lines and the points' lines.
sent() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' | tr '\n' ' ' | sed 's/ $//'; }
# The job's points through the format (id and code words 41-43), then Pomu.
downloads=("key ESC" "run 300" "${kerbFormat[@]}" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial ?" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

while read -r order expected; do
    IFS=$'\n' read -r -d '' -a walk < <(settings yes "$([ "$order" = extended ] && echo yes)"; printf '%s\n' "key 2 0 5 ENTER" "key FNC 7" "key F2" "run 800" \
        widgets "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500" widgets; settings yes no;
        printf '%s\n' "measure 70.1200 91.0010 51.402 1 0" "key REC1" "run 500")
    out=$(run "serial JOB/SET/SITE0417/1" "${kerbCodes[@]}" "key 1" "${walk[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    recorded=$(sed -n '/^serial> Kerbs,1,1$/,/^serial> @/p' <<< "$out" | sent "$(cat)")
    check "$order: the code goes out beside 205 ($recorded)" test "$recorded" = "$expected"
    check "$order: the pending mark stands until 205 is recorded, then goes ($(marks "$out"))" test "$(marks "$out")" = "*| |"
    formatted=$(grep -E '^serial> [MC],' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
    check "$order: the job holds 206 without a code ($formatted)" test "$formatted" = "M,206,-,-,-|"
    pomu=$(grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$out" | cut -f4,8 | tr -d '\t' | tr '\n' '|')
    check "$order: Pomu: 206 without a code ($pomu)" test "$pomu" = '"206","",|'
done <<'TABLE'
standard 41:KERB 11:205
extended 11:205 41:KERB
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
