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
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
A=(2512535.250 5634742.800 311.240)
B=(2512562.782 5634782.119 311.905)
Q=(2512550.100 5634770.450 311.600)
azimuth() { awk -v e1="$1" -v n1="$2" -v e2="$3" -v n2="$4" 'BEGIN { printf "%.15f", atan2(e2 - e1, n2 - n1) }'; }
# The measure arguments of a sight from station 1 to E N H, the circle
# turned by T rad (the line's azimuth once the line system is set up).
observe() { # E N H [T]
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" -v t="${4:-0}" 'BEGIN { pi = atan2(0, -1); hz -= t
        while (hz < 0) hz += 2 * pi; while (hz >= 2 * pi) hz -= 2 * pi
        printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
knownStationSetup
keys() { sed 's/./& /g' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# The design points as a PC sends them: the first line's at A and B, the
# second's too (P3 at A, P4 at B).
J1=7314085520417 J2=7314085520433 P4=5500000000000004 P3=5500000000000003
pointRow() { printf 'serial \t\t%s,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;' "$@"; }
jobPoints=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "$(pointRow 1 $J1 "${A[@]}")" "$(pointRow 2 $J2 "${B[@]}")" "$(pointRow 3 $P3 "${A[@]}")" "$(pointRow 4 $P4 "${B[@]}")"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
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
