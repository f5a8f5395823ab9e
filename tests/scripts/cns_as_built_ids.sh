#!/usr/bin/env bash
# Construction's as-built check, point after point: each REC and ALL
# records under the id the field shows, and the field and the current point
# id then go on to the next one. A line 4170001 - 4170002 measured, then
# two as-built points in a row (the first proposes 4170003, the id after the
# one the line's end left current: never a line point's), a typed 501
# recorded with REC and the next
# point with ALL; the ids as the page shows them, as the job stores them
# (Pomu) and as a format's download sends them. The layout point keeps its
# id. Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# The point id the as-built page (9641) or the layout page (9621) shows.
shownId() { grep -E "^$1 point-id " | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' '|'; }
# The ids of the MEAS rows of the job's Pomu download, in order.
pomuIds() { grep -P '^serial> \t\t\d+,\t"[^"]*",.*MEAS;$' | cut -f4 | tr -d '",\t' | tr '\n' '|'; }
# The ids of a format's measurement lines, in order.
formatIds() { grep -E '^serial> M,' | cut -d, -f2 | tr '\n' '|'; }

format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Ids" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nids" "@Ds-" \
    "\$1710000\"M,%s\"$(frtText 11)"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")

# NEW: the start point's id typed, DIST and REC at 10 m on Hz 0 and on
# 100 gon; the layout opens.
line=("key 2" "key F4 F4 F2" "run 200" "key F3" "key 4 1 7 0 0 0 1 ENTER" "measure 0 100 10 1 0" "key F1 F2"
    "measure 100 100 10 1 0" "key F1 F2")
# CHECK; DIST and REC twice; 501 typed, DIST and REC; ALL.
asBuilt=("key F4 F1" widgets "measure 30 100 7 1 0" "key F1 F2" widgets "sys string 11"
    "measure 40 100 8 1 0" "key F1 F2" widgets "key 5 0 1 ENTER" "measure 50 100 9 1 0" "key F1 F2" widgets
    "measure 60 100 9.5 1 0" "key F3" widgets "sys string 11")
# LAYT, the layout point 900 typed, DIST and REC twice.
layout=("key F4 F1" "key 9 0 0 ENTER" "measure 70 100 6 1 0" "key F1 F2" "measure 71 100 6 1 0" "key F1 F2" widgets)
downloads=("key ESC" "run 300" "key F1" "run 300" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"
    "serial ?" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

out=$(run "${line[@]}" "${asBuilt[@]}" "${layout[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
got=$(shownId 9641 <<< "$out")
check "the page proposes the id after the line's end, then the next id after every record ($got)" \
    test "$got" = '4170003|4170004|4170005|502|503|'
got=$(grep -E '^string 11 = ' <<< "$out" | tr '\n' '|')
check "the current point id goes on with the field ($got)" test "$got" = 'string 11 = 4170004|string 11 = 503|'
got=$(shownId 9621 <<< "$out")
check "the layout point keeps its id ($got)" test "$got" = '900|'
want='4170001|4170002|4170003|4170004|501|502|900|900|'
got=$(pomuIds <<< "$out")
check "the job holds each as-built point under its own id ($got)" test "$got" = "$want"
got=$(formatIds <<< "$out")
check "the format sends them so ($got)" test "$got" = "$want"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
