#!/usr/bin/env bash
# Construction measures a new line from a station it zeroes (0/0/0,
# instrument height 0), which is no place of the job: the station record it
# writes for it keeps its id, instrument height 0 and its line points'
# sights, but no coordinates. In the Pomu observations it has no POINTS row
# and still its SETUP with the two SLOPE rows; the data manager shows
# dashes for it. Every other station and point stays as it is. Station 1
# set up and oriented on 2 by keys, in the millions; the line A - B runs at
# about 35 degrees. 1. a line of new points (13-digit ids); 2. a line given by two
# job points a PC sent, found by their ids. Every sight perfect (k 0.13,
# R 6378 km, prism constant 4 mm). Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"
# E N H of the line system (from A, N along A - B, heights from A's).
inLine() { # E N H
    awk -v e="$1" -v n="$2" -v h="$3" -v e1="${A[0]}" -v n1="${A[1]}" -v h1="${A[2]}" -v az="$AZ" 'BEGIN {
        de = e - e1; dn = n - n1
        printf "%.6f %.6f %.6f", de * cos(az) - dn * sin(az), dn * cos(az) + de * sin(az), h - h1 }'
}

# The job points as a PC sends them.
J1=6620000000101 J2=6620000000102
pcPoints $J1 "${A[@]}" $J2 "${B[@]}"
# Construction from the program menu, NEW.
newLine=("key 2" "key F4 F4 F2" "run 200" "key F3")
# A line point taken from the job by its id: COORD, the id, FIND, the found
# point taken, OK.
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
# The as-built point Q, DIST and REC; leaving (YES) to the main menu; the
# data manager's records, newest first, each page; the Pomu observations.
asBuilt=("key F4 F1" "measure $(observe "${Q[@]}" "$AZ")" "key F1 F2")
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
dm=("key 3 3" "run 300" "key F1" "run 300")
for _ in $(seq 12); do dm+=("key LEFT" "run 300" widgets); done
dm+=("key ESC ESC ESC" "run 300")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

# The POINTS rows of an id: E N H, | after each.
pointsOf() { sed -n '/\tPOINTS(/,/\tEND POINTS/p' <<< "$out" | grep -P "^serial> \t\t\d+,\t\"$1\"," | cut -f5-7 |
    tr -d ',' | tr '\t' ' ' | sed 's/^ *//' | tr '\n' '|'; }
# The SETUP of a station id: the ids of its SLOPE rows.
slopeIdsOf() { awk -v id="\"$1\"" '/\tSTN_ID\t/ { on = ($3 == id) } /\tEND SLOPE/ { on = 0 }
    on && /^serial> \t\t[0-9]+,\t"/ { split($0, f, "\t"); gsub(/[",]/, "", f[4]); printf "%s|", f[4] }' <<< "$out"; }
# What the data manager shows of a station: E, N, H and instrument height.
shownStation() { awk -v id="$1" '/^7529 point-id / { s = $0; sub(/^[^"]*" */, "", s); sub(/"$/, "", s); on = (s == id) }
    on && /^753[0-3] (coordinate|distance) / { v = $0; sub(/^[^"]*" */, "", v); sub(/"$/, "", v); printf "%s|", v }
    /^dialog / && !/^dialog 7520 / { on = 0 }' <<< "$out"; }
near() { # got "E N H|", want "E N H"
    awk -v g="$1" -v w="$2" 'BEGIN { n = split(g, a, "[ |]+"); m = split(w, b, " "); k = 0
        for (i = 1; i <= n; i++) if (a[i] != "") c[++k] = a[i]
        if (k != m) exit 1; for (i = 1; i <= m; i++) if ((c[i] - b[i]) ^ 2 > 0.0005 ^ 2) exit 1 }'
}
zeroed() { # station id, line point ids
    local got
    got=$(pointsOf "$1")
    check "the zeroed station $1 has no POINTS row ($got)" test -z "$got"
    got=$(slopeIdsOf "$1")
    check "its SETUP holds the line points' SLOPE rows ($got)" test "$got" = "$2|$3|"
    got=$(shownStation "$1")
    check "the data manager shows it without coordinates, instrument height 0 ($got)" \
        test "$got" = '--------.--- m|--------.--- m|--------.--- m|0.000 m|'
}

# --- 1. a line of new points
out=$(run "${setup[@]}" "${newLine[@]}" "key $(keys 4170000000001)ENTER" "measure $(observe "${A[@]}")" "key F1 F2" \
    "measure $(observe "${B[@]}")" "key F1 F2" "${asBuilt[@]}" "${leave[@]}" "${dm[@]}" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.new"
zeroed const_A1 4170000000001 4170000000002
got=$(pointsOf 1)
check "station 1 where it is, before and after construction ($got)" near "$got" "$E0 $N0 $H0 $E0 $N0 $H0"
got=$(pointsOf co_4170000000002)
check "construction's station in the line's system ($got)" near "$got" "$(inLine $E0 $N0 $(awk -v h=$H0 -v i=$HI 'BEGIN { print h + i }'))"
got=$(pointsOf 4170000000003)
check "the as-built point on its truth in the line's system ($got)" near "$got" "$(inLine "${Q[@]}")"

# --- 2. the line given by two job points
mapfile -t first < <(jobPoint $J1)
mapfile -t second < <(jobPoint $J2)
out=$(run "${setup[@]}" "${jobPoints[@]}" "${newLine[@]}" "${first[@]}" "measure $(observe "${A[@]}")" "key F1 F2" \
    "${second[@]}" "measure $(observe "${B[@]}")" "key F1 F2" "key F2" "${asBuilt[@]}" "${leave[@]}" "${dm[@]}" \
    "${pomu[@]}" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.job"
zeroed const_A1 $J1 $J2
got=$(pointsOf co_$J2)
check "construction's station in the line's system, then in the job's ($got)" near "$got" \
    "$(inLine $E0 $N0 $(awk -v h=$H0 -v i=$HI 'BEGIN { print h + i }')) $E0 $N0 $(awk -v h=$H0 -v i=$HI 'BEGIN { print h + i }')"
got=$(pointsOf $J1)$(pointsOf $J2)
check "the job points stay as they came, their line measurements without a point ($got)" \
    test "$got" = "|${A[0]}000 ${A[1]}000 ${A[2]}000||${B[0]}000 ${B[1]}000 ${B[2]}000|"
got=$(pointsOf 6620000000103)
check "the as-built point on its truth in the line's system ($got)" near "$got" "$(inLine "${Q[@]}")"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
