#!/usr/bin/env bash
# The traverse's adjustment into a job with room for only part of it. On a
# flash of five sectors: JOB1 with the known points A, B and 13 and a
# format that sends the traverse's rows, a spare job 3 holding the last
# free block, JOB1 filled with points until it has room for ROOM of them
# more; then the traverse of one cycle from A on B through 11 and 12,
# closed on 13 (perfect sights from the truth, ids of sixteen digits) and
# ADJ. ROOM 58 is the most at which its six adjusted rows and the adjusted
# points 11 and 12 do not fit: with one point's room more the first ADJ
# stores them, so the job refused had room for nearly all of it. Refused:
# box 6040, F1 closes it and the closure page (12700) stays; ADJ again is
# refused again (the traverse was not marked adjusted, which would show
# the adjusted results). Read over the serial line then (which ends the
# program): the stations' rows only, no adjusted row, 11 and 12 not among
# the job's points. Then the data manager deletes the spare job, the
# traverse is taken over in its settings, closed again (its result exists:
# box 12865) and ADJ stores it: the six adjusted rows on their targets'
# truth and 11 and 12 at theirs, once each, and no other record more.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"
source "$(dirname "$0")/full_job_fixtures.sh"
sectors=5
ROOM=${ROOM_OVERRIDE:-58}

# The job's traverse rows (record code 67): id, AngleVal or AngleDiff, E, N;
# sent into slot 3 before the job fills.
rowsFormat=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrows" "@Ds" \
    "\$1767000\"R67,%s,%s,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtDistance 37)$(frtDistance 38)"; do
    rowsFormat+=("serial $line")
done
rowsFormat+=("serial $(printf '\032')")
start=()
mapfile -t start < <(prepare 01 02 13
    printf '%s\n' "${rowsFormat[@]}" "key 2 F1 F2 F1" "run 300" "key 3 ENTER" "run 300" "key F1" "run 900" \
        "key ESC ESC" "key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC")
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
# Over the serial line (from the main menu, or ending the program): JOB1's
# count, its traverse rows through the format, its points in Zemf.
state() {
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" "key 4" "key DOWN DOWN RIGHT" \
        "key F1" "run 3000" "key ESC" "key 4" "key DOWN RIGHT" "key F1" "run 3000" "key ESC"
}
closeAndAdjust=("key 5" "key F3" "run 800" stack "key F2" "run 800" stack)
# JOB1 filled to room for that many points more, the traverse walked, closed
# and ADJ.
walk() { # room
    printf '%s\n' "${start[@]}"; fill $((${box:-1} - 1 - $1)); startTraverse
    station 01 02 11; station 11 01 12; station 12 11 13
    printf '%s\n' "${closeAndAdjust[@]}"
}
# With one point's room more the adjustment goes in at once: at ROOM the
# job had room for all of it but less than a point, and a store in part
# would have shown.
once=$(walk $((ROOM + 1)) | headless | grep -E '^TraverseApplC' | tr '\n' '|')
check "with room for one point more the first ADJ stores ($once)" test "$once" = "TraverseApplC 12700|TraverseApplC 12730|"
out=$( { walk $ROOM
    printf '%s\n' "key F1" stack "key F2" "run 800" stack "key F1" stack
    state
    printf '%s\n' "key 3 1 RIGHT" widgets "key F2" "key F1" "run 800" "key ESC ESC ESC"
    # Taken over unchanged in the settings, closed and adjusted again.
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key F4" stack "key 5" "key F3" "run 800" stack "key F1" \
        "run 300" stack "key F2" "run 800" stack
    state; } | headless)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
stacks=$(grep -E '^TraverseApplC' <<< "$out" | tr '\n' '|')
check "closed, ADJ refused with box 6040 twice, the closure staying; with room, closed and adjusted ($stacks)" \
    test "$stacks" = "TraverseApplC 12700|TraverseApplC 12700 6040|TraverseApplC 12700|TraverseApplC 12700 6040|TraverseApplC 12700|TraverseApplC 12410|TraverseApplC 12670 12865|TraverseApplC 12700|TraverseApplC 12730|"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
refused=$(part 1) stored=$(part 2)
count() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -1 | cut -d, -f4; }
rows() { grep '^serial> R67,' <<< "$1" | sed 's/^serial> R67,//'; }
# A row or point on the truth of its id, to the millimetre.
onTruth() { # id E N
    local p=${1#88000000000000}; p=${p:-none}
    awk -v e="$2" -v n="$3" -v te="${E[$p]:-x}" -v tn="${N[$p]:-x}" \
        'BEGIN { exit !(te != "x" && (e - te) ^ 2 < 0.001 ^ 2 && (n - tn) ^ 2 < 0.001 ^ 2) }'
}
# Each station's four sights and its two reduced targets: eighteen rows.
check "refused: the stations' eighteen rows, no adjusted row ($(rows "$refused" | wc -l))" \
    test "$(rows "$refused" | wc -l)" = 18
points() { grep -E '^serial> \*11\.\.\.0 ' <<< "$1" | awk '{ print $3 }' | sort | tr '\n' ' '; }
check "refused: 11 and 12 not among JOB1's points ($(points "$refused"))" \
    test "$(points "$refused")" = "$(id 01) $(id 02) $(id 13) "
adjusted=$(rows "$stored" | tail -n +19)
check "with room: the stations' rows as they were" test "$(rows "$stored" | head -n 18)" = "$(rows "$refused")"
check "with room: six adjusted rows after them ($(tr '\n' '|' <<< "$adjusted"))" \
    test "$(grep -c '^[0-9]*,AngleDiff,' <<< "$adjusted")" = 6 -a "$(grep -c . <<< "$adjusted")" = 6
bad=$(while IFS=, read -r pid _ e n; do onTruth "$pid" "$e" "$n" || echo "$pid"; done <<< "$adjusted")
check "with room: each adjusted row on its target's truth (${bad:-all})" test -z "$bad"
check "with room: 11 and 12 among JOB1's points once ($(points "$stored"))" \
    test "$(points "$stored")" = "$(id 01) $(id 02) $(id 11) $(id 12) $(id 13) "
bad=$(grep -E '^serial> \*11\.\.\.0 ' <<< "$stored" | sed -E 's/^serial> \*11\.\.\.0 +([0-9]+) 81\.\.\.1\+0*([0-9.]+) 82\.\.\.1\+0*([0-9.]+) .*/\1 \2 \3/' |
    while read -r pid e n; do onTruth "$pid" "$e" "$n" || echo "$pid"; done)
check "with room: every point on its truth (${bad:-all})" test -z "$bad"
# The six rows more (the second closure replaces the first), the two points
# among the fixed points.
fields() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -1 | cut -d, -f3,4; }
check "with room: JOB1 holds two points and six records more ($(fields "$refused") then $(fields "$stored"))" \
    test -n "$(count "$refused")" -a "$(fields "$stored")" = "5,$(($(count "$refused") + 6))"
check "the spare job 3 deleted" grep -qx '7101 list 79 42 201 24 24 "3"' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
