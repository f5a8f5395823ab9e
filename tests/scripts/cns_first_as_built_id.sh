#!/usr/bin/env bash
# The first as-built point after a construction line is proposed and
# recorded under the id after the line's end point, once more after it when
# that is the start point's: an as-built point never goes out under a line
# point's id. Three lines in one job, measured from station 1 (set up and
# oriented on 2 by keys, in the millions), each followed by two as-built
# points: 1. new points 4170000000001 - ...002 as proposed; 2. new points
# with the end typed one below the start, 4170000000020 - ...019; 3. the
# job points 5500000000000004 - ...003 a PC sent, found by their ids. The
# ids the page proposes, and the ids of the job's measurements in Pomu, in
# Zemf and through a received format. Every sight perfect (k 0.13, R 6378 km,
# prism constant 4 mm). Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"
R=(2512571.400 5634760.300 311.150)

J4=5500000000000004 J3=5500000000000003
pcPoints $J4 "${A[@]}" $J3 "${B[@]}"
# Construction from the main menu, NEW; a line point taken from the job by
# its id (COORD, the id, FIND, the found point taken, OK).
newLine=("key 2" "key F4 F4 F2" "run 200" "key F3")
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
# The as-built check: the id it proposes, DIST and REC on Q, the id then,
# DIST and REC on R; leaving (YES) to the main menu.
asBuilt=("key F4 F1" widgets "measure $(observe "${Q[@]}" "$AZ")" "key F1 F2" widgets
    "measure $(observe "${R[@]}" "$AZ")" "key F1 F2" "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
lineA=("measure $(observe "${A[@]}")" "key F1 F2")
lineB=("measure $(observe "${B[@]}")" "key F1 F2")
mapfile -t first < <(jobPoint $J4)
mapfile -t second < <(jobPoint $J3)
# The job's measurements: in Pomu, in Zemf, through a format printing the id.
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Ids" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nids" "@Ds-" \
    "\$1710000\"M,%s\"$(frtText 11)"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
downloads=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC ESC" "run 300"
    "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

out=$(run "${setup[@]}" "${jobPoints[@]}" \
    "${newLine[@]}" "key $(keys 4170000000001)ENTER" "${lineA[@]}" "${lineB[@]}" "${asBuilt[@]}" \
    "${newLine[@]}" "key $(keys 4170000000020)ENTER" "${lineA[@]}" "key $(keys 4170000000019)ENTER" "${lineB[@]}" \
    "${asBuilt[@]}" \
    "${newLine[@]}" "${first[@]}" "${lineA[@]}" "${second[@]}" "${lineB[@]}" "key F2" "${asBuilt[@]}" \
    "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

lines='4170000000001|4170000000002|4170000000020|4170000000019|5500000000000004|5500000000000003|'
got=$(grep -E '^9641 point-id ' <<< "$out" | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' '|')
check "the page proposes the id after the end point, never a line point's, then goes on ($got)" \
    test "$got" = '4170000000003|4170000000004|4170000000021|4170000000022|5500000000000005|5500000000000006|'
want='4170000000001|4170000000002|4170000000003|4170000000004|4170000000020|4170000000019|4170000000021|4170000000022|5500000000000004|5500000000000003|5500000000000005|5500000000000006|'
got=$(grep -P '^serial> \t\t\d+,\t"(417|550)\d+",.*MEAS;$' <<< "$out" | cut -f4 | tr -d '",\t' | tr '\n' '|')
check "Pomu: each measurement under its own id ($got)" test "$got" = "$want"
got=$(grep -oE '^serial> \*11\.\.\.0 +(417|550)[0-9]+ 21\.\.\.' <<< "$out" | awk '{ print $3 }' | tr '\n' '|')
check "Zemf: so ($got)" test "$got" = "$want"
got=$(grep -E '^serial> M,(417|550)' <<< "$out" | cut -d, -f2 | tr '\n' '|')
check "the format: so ($got)" test "$got" = "$want"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
