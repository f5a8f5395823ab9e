#!/usr/bin/env bash
# A construction line given by two job points is measured and recorded
# under the ids the points' searches found: the end point's measuring
# dialog proposes no id of its own over the one its entry gave. Two lines
# in one job, measured from station 1 (set up and oriented on 2 by keys, in
# the millions), each with one as-built point: 1. 7314085520417 to
# 7314085520433, ids not consecutive; 2. given end first, from
# 5500000000000004 to 5500000000000003. The ids of the line points'
# measurements in Pomu (MEAS and SLOPE rows), Zemf and a received format,
# and no job point's coordinates under another id in any of them. Every
# sight perfect (k 0.13, R 6378 km, prism constant 4 mm). Driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

# The design points as a PC sends them: the first line's at A and B, the
# second's too (P3 at A, P4 at B).
J1=7314085520417 J2=7314085520433 P4=5500000000000004 P3=5500000000000003
pcPoints $J1 "${A[@]}" $J2 "${B[@]}" $P3 "${A[@]}" $P4 "${B[@]}"
# Construction from the main menu, NEW; a line point taken from the job by
# its id (COORD, the id, FIND, the found point taken, OK), then DIST and
# REC on it; the check of the line accepted; one as-built point, DIST and
# REC; leaving (YES) to the main menu.
newLine=("key 2" "key F4 F4 F2" "run 200" "key F3")
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3" widgets \
    "measure $(observe "${@:2}")" "key F1 F2"; }
asBuilt() { printf '%s\n' "key F2" "key F4 F1" "measure $(observe "${Q[@]}" "$1")" "key F1 F2" "key ESC" "run 300" "key F1" \
    "run 300" "key ESC" "run 300"; }
mapfile -t line1 < <(jobPoint $J1 "${A[@]}"; jobPoint $J2 "${B[@]}"; asBuilt "$(azimuth "${A[0]}" "${A[1]}" "${B[0]}" "${B[1]}")")
mapfile -t line2 < <(jobPoint $P4 "${B[@]}"; jobPoint $P3 "${A[@]}"; asBuilt "$(azimuth "${B[0]}" "${B[1]}" "${A[0]}" "${A[1]}")")
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Ids" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nids" "@Ds-" \
    "\$1710000\"M,%s,%.4f,%.4f\"$(frtText 11)$(frtDistance 81)$(frtDistance 82)"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
downloads=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC ESC" "run 300"
    "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

out=$(run "${setup[@]}" "${jobPoints[@]}" "${newLine[@]}" "${line1[@]}" "${newLine[@]}" "${line2[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

got=$(grep -E '^95[24]1 point-id ' <<< "$out" | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' '|')
check "each measuring dialog shows the id its point's search found ($got)" test "$got" = "$J1|$J2|$P4|$P3|"
want="$J1|$J2|7314085520434|$P4|$P3|5500000000000005|"
got=$(grep -P '^serial> \t\t\d+,\t"(731|550)\d+",.*MEAS;$' <<< "$out" | cut -f4 | tr -d '",\t' | tr '\n' '|')
check "Pomu: each line point's measurement under its own id, then the as-built point ($got)" test "$got" = "$want"
got=$(sed -n '/\tSLOPE(/,/\tEND SLOPE/p' <<< "$out" | grep -P '^serial> \t\t\d+,\t"(731|550)' | cut -f4 |
    tr -d '",\t' | tr '\n' '|')
check "Pomu: the SLOPE rows so ($got)" test "$got" = "$want"
got=$(grep -oE '^serial> \*11\.\.\.0 +(731|550)[0-9]+ 21\.\.\.' <<< "$out" | awk '{ print $3 }' | tr '\n' '|')
check "Zemf: so ($got)" test "$got" = "$want"
got=$(grep -E '^serial> M,(731|550)' <<< "$out" | cut -d, -f2 | tr '\n' '|')
check "the format: so ($got)" test "$got" = "$want"
# Every line that carries a design point's position, in Pomu (POINTS rows)
# and the format: the id it goes under, with the point's own.
owners() { # E N
    { grep -P '^serial> \t\t\d+,\t"' <<< "$out" | awk -F'\t' -v e="$1" -v n="$2" '{ gsub(/[",]/, "", $4); gsub(/,/, "", $5); gsub(/,/, "", $6)
        if ($5 != "" && ($5 - e) ^ 2 + ($6 - n) ^ 2 < 1e-6) print $4 }'
      grep -E '^serial> M,' <<< "$out" | awk -F, -v e="$1" -v n="$2" '$3 != "" && ($3 - e) ^ 2 + ($4 - n) ^ 2 < 1e-6 { print $2 }'
    } | sort -u | tr '\n' '|'; }
got=$(owners "${A[0]}" "${A[1]}")
check "A's position under its design points' ids only ($got)" test "$got" = "$P3|$J1|"
got=$(owners "${B[0]}" "${B[1]}")
check "B's position under its design points' ids only ($got)" test "$got" = "$P4|$J2|"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
