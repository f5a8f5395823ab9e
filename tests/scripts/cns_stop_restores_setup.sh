#!/usr/bin/env bash
# The instrument stopped and started while construction runs, at every
# stage, leaves the set-up that leaving the program (its question's YES)
# gives: before the line system is set up, and after it for a line of new
# points, station 1 with its id, instrument height and orientation; after a
# line of two job points is set up, the station in the job its set-up found
# (instrument height 0, as leaving gives it). The next measure & record
# point lands on its truth, and construction continued (CONT) sets the line
# system up from there: an as-built sight shows its true along, offset and
# height. Station 1 set up and oriented on 2 by keys, in the millions; a
# line A - B at about 35 degrees measured and left first, so that one is
# stored. Every sight perfect (k 0.13, R 6378 km, prism constant 4 mm).
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"
T=(2512480.500 5634790.250 309.870)

J1=6620000000101 J2=6620000000102
pcPoints $J1 "${A[@]}" $J2 "${B[@]}"
construction=("key 2" "key F4 F4 F2" "run 200")
sightA=("measure $(observe "${A[@]}")" "key F1 F2")
sightB=("measure $(observe "${B[@]}")" "key F1 F2")
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
mapfile -t first < <(jobPoint $J1)
mapfile -t second < <(jobPoint $J2)
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
# The job with its points, a line of new points measured and left; the
# set-up in force then.
prepare=("${setup[@]}" "${jobPoints[@]}" "${construction[@]}" "key F3" "key $(keys 4170000000001)ENTER"
    "${sightA[@]}" "${sightB[@]}" "${leave[@]}" "sys double 426")
newLine=("${construction[@]}" "key F3")
jobLine=("${newLine[@]}" "${first[@]}" "${sightA[@]}" "${second[@]}" "${sightB[@]}")
# After the start: the set-up in force, measure & record of T under ID
# (MEAS, the id, ALL), construction continued, the as-built sight of Q
# (DIST) and leaving; the job's observations in Pomu.
afterStart() { # id
    printf '%s\n' "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" "sys double 426" \
        "key 1" "key $(keys "$1")ENTER" "run 300" "measure $(observe "${T[@]}")" "key F1" "run 300" "key ESC" "run 300" \
        "${construction[@]}" "key F4" "key F4 F1" "measure $(observe "${Q[@]}" "$AZ")" "key F1" widgets "${leave[@]}" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
}
value() { sed -n "s/^$1 = //p" <<< "$out" | tail -1; }
# The Pomu MEAS row of an id: E N H.
pointOf() { grep -P "^serial> \t\t\d+,\t\"$1\",.*\tMEAS;$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//'; }
near() { # got, want (numbers), tolerance
    awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { n = split(g, a, "[ |]+"); m = split(w, b, " "); k = 0
        for (i = 1; i <= n; i++) if (a[i] != "") c[++k] = a[i]
        if (k != m) exit 1; for (i = 1; i <= m; i++) if ((c[i] - b[i]) ^ 2 > t ^ 2) exit 1 }'
}
shown() { grep -E '^964[345] distance ' <<< "$out" | sed 's/^[^"]*"//; s/ m"$//; s/^ *//' | tr '\n' ' '; }
truthInLine=$(awk -v e="${Q[0]}" -v n="${Q[1]}" -v h="${Q[2]}" -v e1="${A[0]}" -v n1="${A[1]}" -v h1="${A[2]}" -v az="$AZ" \
    'BEGIN { de = e - e1; dn = n - n1; printf "%.3f %.3f %.3f", dn * cos(az) + de * sin(az), de * cos(az) - dn * sin(az), h - h1 }')
orientation=$(printf '%s\n' "${prepare[@]}" | "$driver" 2>> "$work/err.txt" | sed -n 's/^double 426 = //p')
check "the job's orientation is read ($orientation)" test -n "$orientation"

n=0
stage() { # name, left (job|points), keys...
    local name=$1 left=$2 id got
    shift 2
    n=$((n + 1))
    id=$(printf '90000000000%03d' $n)
    mapfile -t after < <(afterStart "$id")
    out=$(run "${prepare[@]}" "$@" stop start "${after[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$n"
    got="$(value 'string 912') $(value 'double 84') $(value 'double 85') $(value 'double 86') $(value 'double 88')"
    if [ "$left" = job ]; then
        check "$name: station 1, its height, instrument height and orientation in force ($got $(value 'double 426'))" \
            near "${got#1 } $(value 'double 426')" "$E0 $N0 $H0 $HI $orientation" 0.000001
        check "$name: under its own id ($got)" test "${got%% *}" = 1
    else
        check "$name: the station the job points' set-up found, instrument height 0 ($got)" \
            near "${got#co_$J2 }" "$E0 $N0 $(awk -v h=$H0 -v i=$HI 'BEGIN { print h + i }') 0" 0.0005
        check "$name: under construction's id ($got)" test "${got%% *}" = "co_$J2"
    fi
    got=$(pointOf "$id")
    check "$name: the next measure & record point on its truth ($got)" near "$got" "${T[*]}" 0.001
    got=$(shown)
    check "$name: CONT sets the line up from there: the as-built sight's true along, offset and dH ($got)" \
        near "$got" "$truthInLine" 0.0011
}
stage "measuring the start point" job "${newLine[@]}"
stage "entering the start point" job "${newLine[@]}" "key F4 F1"
stage "measuring the end point" job "${newLine[@]}" "key $(keys 4170000000011)ENTER" "${sightA[@]}"
stage "entering the end point" job "${newLine[@]}" "${sightA[@]}" "key F4 F1"
stage "the check of a line of job points" job "${jobLine[@]}"
stage "the layout of a line of new points" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}"
stage "its as-built check" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F1"
stage "its shift" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F2"
stage "the EDM settings over its layout" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F3"
stage "the layout of a line of job points" points "${jobLine[@]}" "key F2"
stage "its as-built check" points "${jobLine[@]}" "key F2" "key F4 F1"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
