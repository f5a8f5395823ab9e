#!/usr/bin/env bash
# The reference line's and arc's points measured into a job with room for
# only a few records. On a flash of five sectors: JOB1 with the known points
# 1 and 2, set station on 1 oriented on 2; a spare job 3; JOB1 set again and
# filled with points until it has room for ROOM of them more (the spare job
# holds the last free block). Then, in the program, the case's point is
# measured with ALL: its measurement and its reference-line point record do
# not fit together, whether the job has room for neither or for the
# measurement alone: box 6040, and after it the page where ALL was pressed
# with the point id as it was; JOB1's count in JOB/CONF/LIST and its Pomu
# text unchanged (no measurement kept without its point record). With room
# for the measurement alone, measure & record takes one point there. The
# data manager deletes the spare job and the same keys take the point: one
# measurement of it more, and the next page.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"
source "$(dirname "$0")/full_job_fixtures.sh"
sectors=5

begin() {
    printf '%s\n' "${setup[@]}"
    new_job 3
    printf '%s\n' "key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC"
}
state() {
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "sys string 11"
}
# The program from the main menu, its start and the way to the case's page
# (the points before it measured with ALL), the point id typed there; the
# point measured with ALL; the page it refuses on and the one it goes on to.
P1=(2512540.000 5634730.000 310.500) P2=(2512580.000 5634790.000 311.000)
typed() { printf '%s\n' "key $(keys $1) ENTER" "run 300"; }
all() { printf '%s\n' "measure $(observe "$@")" "key F1" "run 300"; }
found() { printf '%s\n' "key F4" "key $(keys $1) ENTER" "run 300" "key F1" "run 300" "key F1" "run 1000"; }
case $case in
line_none | line_part)
    page=5550 next=5600 ID=77
    keys=("key 2 7" "key F1" "run 800" "key F1" "$(found 1)" "$(typed $ID)") ;;
arc_none | arc_part)
    page=11760 next=11810 ID=88
    keys=("key 2 7" "key F1" "run 800" "key F2" "key 3" "$(found 1)" "$(typed $ID)") ;;
# Base point 2 taken through the search: its record alone does not fit.
search_none)
    page=5550 next=5600 ID=2
    keys=("key 2 7" "key F1" "run 800" "key F1" "$(found 1)") point=("$(found 2)") ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
[ $case = search_none ] || point=("$(all "${P2[@]}")")
ROOM=0; [ "${case#*_}" = part ] && ROOM=1
ROOM=${ROOM_OVERRIDE:-$ROOM}
mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
mapfile -t before < <(fill $((${box:-1} - 1 - ROOM)))
# With room for a measurement alone, measure & record takes one there.
alone=()
[ $ROOM = 1 ] && alone=("key 1" "$(typed 5001)" "measure $(observe 2512549.540 5634707.361 312.118)" "key F1" "run 300" stack "key ESC" "run 300")
out=$( { printf '%s\n' "${start[@]}" "${before[@]}"
    state
    printf '%s\n' "${keys[@]}" "sys string 11" "${point[@]}" stack "key F1" stack \
        "sys string 11" "key ESC F1 ESC F1 ESC ESC ESC" "run 300" stack
    state
    printf '%s\n' "${alone[@]}"
    state
    printf '%s\n' "key 3 1 RIGHT" widgets "key F2" "key F1" "run 800" "key ESC ESC ESC" "${keys[@]}" "${point[@]}" stack \
        "sys string 11" "key ESC F1 ESC F1 ESC F1 ESC ESC ESC" "run 300"
    state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
filled=$(part 1) inProgram=$(sed '1,/^string 11 = /d' <<< "$(part 1)") refused=$(part 2) alone=$(part 3) after=$(part 4)
conf() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -n 1; }
count() { conf "$1" | cut -d, -f4; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> JOB1,1,/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
ids() { grep '^string 11 = ' <<< "$1" | tr '\n' '|'; }
stacks=$(sed -n '/^string 11 = /,$p' <<< "$inProgram" | grep -E '^RefLineApplC( [0-9]+)*$' | head -n 2 | tr '\n' '|')
# The search's point is taken while its page is closed.
boxOver="RefLineApplC $page 6040"; [ $case = search_none ] && boxOver="RefLineApplC 6040"
check "$case: box 6040 over the page, F1 closes it and the page stays ($stacks)" \
    test "$stacks" = "$boxOver|RefLineApplC $page|"
check "$case: the point id $ID before ALL and after the box ($(ids "$inProgram"))" \
    test "$(ids "$inProgram")" = "string 11 = $ID|string 11 = $ID|"
# The state before ALL: the fill's own count, which the program's earlier
# points changed; the state after leaving is compared with the first state
# taken with room again, less what the program stored before ALL.
measured() { grep -cP "^serial> \t\t\d+,\t\"$ID\",\t\d+,\t" <<< "$(text "$1")"; }
# The search's record of base point 1 (or the arc's centre) went in before.
check "$case: JOB1's count grew by the point found before ALL alone ($(conf "$filled") | $(conf "$refused"))" \
    test -n "$(conf "$filled")" -a "$(count "$refused")" = $(($(count "$filled") + 1))
[ $case = search_none ] || check "$case: no observation of $ID in JOB1 after the refusal" test "$(measured "$refused")" = 0
if [ $ROOM = 1 ]; then
    check "$case: with room for a measurement alone, measure & record took one ($(conf "$refused") | $(conf "$alone"))" \
        test -n "$(conf "$refused")" -a "$(count "$alone")" = $(($(count "$refused") + 1))
fi
stackAfter=$(sed -n '/^string 11 = /,$p' <<< "$alone" | grep -E '^RefLineApplC( [0-9]+)*$' | head -n 1)
check "$case: with room the point taken, its next page ($stackAfter)" test "$stackAfter" = "RefLineApplC $next"
[ $case = search_none ] || check "$case: with room, one observation of $ID ($(measured "$after"))" \
    test "$(measured "$after")" = 1
check "$case: with room, JOB1's count grew ($(conf "$alone") | $(conf "$after"))" test "$(count "$after")" -gt "$(count "$alone")"
check "$case: with room, the point id moved on ($(grep '^string 11 = ' <<< "$(part 2)"))" \
    grep -qx "string 11 = $((ID + 1))" <<< "$alone"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
