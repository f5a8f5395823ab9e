#!/usr/bin/env bash
# The traverse's end when the job has no room for the run of the circle it
# leaves. On a flash of five sectors: JOB1 with the known points A and B, a
# spare job 3 holding the last free block, JOB1 filled with points until it
# has room for ROOM of them more; then the traverse of one cycle from A on B,
# station A ended (it fits), and the program left by ESC, ESC and YES to
# "Exit traverse?". With ROOM 18 the run (a station record of A and the three
# records of the run under B) does not fit: box 6040, F1 closes it and the
# program has ended; 21, 426 and 121 as the traverse left them; no row of the
# run in the observation text. The same walk with ROOM 22 stores the run:
# JOB1 then holds its four records more, point for point of the fill.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"
source "$(dirname "$0")/full_job_fixtures.sh"
sectors=5

start=()
mapfile -t start < <(prepare 01 02
    printf '%s\n' "key 2 F1 F2 F1" "run 300" "key 3 ENTER" "run 300" "key F1" "run 900" "key ESC ESC" \
        "key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC")
circle() { printf '%s\n' "sys double 21" "sys double 426" "sys short 121"; }
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
# The walk with room for that many points more; the traverse's stacks from
# its menu after station A on, the circle before and after leaving, JOB1's
# count and its observation text.
walk() { # room
    { printf '%s\n' "${start[@]}"; fill $((${box:-1} - 1 - $1))
        startTraverse; station 01 02 11
        printf '%s\n' stack; circle
        printf '%s\n' "key ESC" "run 300" "key ESC" "run 300" stack "key F1" "run 300" stack "key F1" "run 300" stack
        circle; printf '%s\n' "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?"; pomuObservations; } | headless
}
count() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | tail -1 | cut -d, -f4; }
# The run's row: under B, angles only, recorded by the traverse.
runRows() { grep -cP "^serial> \t\t\d+,\t\"$(id 02)\",\t1,\t[^,]+,\t90\.000000,\t0\.000000,.*,\t124,\t\d+;$" <<< "$1"; }
out=$(walk 18)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
stacks=$(grep -E '^(MgrApplC [0-9]|TraverseApplC)' <<< "$out" | tr '\n' '|')
check "station A ended, YES to the question, box 6040, F1 ends the program ($stacks)" \
    test "$stacks" = "TraverseApplC 12410|TraverseApplC 12400 12970|TraverseApplC 6040|MgrApplC 2500|"
circles=$(grep -E '^(double 21|double 426|short 121) = ' <<< "$out" | cut -d' ' -f4 | tr '\n' ' ')
read -r c21 c426 c121 a21 a426 a121 <<< "$circles"
check "the circle stays as the traverse left it ($circles)" \
    test -n "${a121:-}" -a "$c21 $c426 $c121" = "$a21 $a426 $a121"
check "426 the bearing A-B the traverse wrote ($c426)" near "${c426:-x}" 5.528080903701 0.00002
check "no row of the run in the text" test "$(runRows "$out")" = 0
refused=$(count "$out")
stored=$(walk 22)
check "with room the run goes in: one row under B" test "$(runRows "$stored")" = 1
check "with room JOB1 holds the run's four records more, point for point ($refused, $(count "$stored"))" \
    test -n "$refused" -a "$(($(count "$stored") + 22))" = "$((refused + 18 + 4))"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
