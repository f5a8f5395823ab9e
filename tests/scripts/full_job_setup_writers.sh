#!/usr/bin/env bash
# Set-up writers into a job with no room for their recording. On a flash of
# five sectors: JOB1, job 2 and a spare job 3 (the spare job holds the last
# free block); job 2 filled with points until a point is refused. Each case
# walks one writer into the full job, checks the refusal leaves the job and
# what is in force as they were, then has the data manager delete the spare
# job and walks it again.
#   station_page  measure & record's station page: STORE answers with the
#                 storing-failed box over the page, which stays; with room,
#                 the station is stored once and put in force.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"

sectors=5
PPM=79
STATION=1000200030004077 CODE=12 HI=1.650 E=2512600.125 N=5634800.250 H=311.375

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
headless() { "$driver" --flash-sectors $sectors 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
new_job() { printf '%s\n' "key 2 F1 F2 F1" "run 300" "key $(keys "$1") ENTER" "run 300" "key F1" "run 900" "key ESC ESC"; }
# TAC's job list opens on the current job: job 3, the last one made; one
# step left is job 2.
set_job() { printf '%s\n' "key 2 F1 F2" "run 300" "key LEFT F2" "run 900" "key ESC ESC"; }
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    new_job 2
    new_job 3
}
# Job 2 set, MEAS from point 1001: N points measured and recorded with ALL.
fill() { # n
    set_job
    printf '%s\n' "key 1" "key $(keys 1001) ENTER" "run 300"
    local i
    for ((i = 1; i <= $1; i++)); do
        printf '%s\n' "measure $((i * 7 % 360)).5 $((80 + i % 20)).25 $((10 + i % 50)).125 1 0 deg" "key F1" stack
    done
}
# What is in force and job 2's count and observation text, after a marker.
state() {
    printf '%s\n' "sys short 210" "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" \
        "sys double 87" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?" "serial ?"
}
make_room() { printf '%s\n' "key 3 1 RIGHT" "key F2" stack "key F1" "run 800" "key ESC ESC ESC"; }

# Each case: its walk into the full job from the main menu, ending back on
# it ($refuse), and the same walk once room is made ($store).
case $case in
station_page)
    page=("key 1" "key F4 F4 F4 F2" "run 300" "key $(keys $STATION) ENTER" "run 300" "key $(keys $CODE) ENTER"
        "key $(keys $HI) ENTER" "key $(keys $E) ENTER" "key $(keys $N) ENTER" "key $(keys $H) ENTER" "key F2" "run 800"
        stack)
    # MEAS opens again on the softkey level it was left on: F4 brings it
    # back to the first before leaving.
    refuse=("${page[@]}" "key F1" "run 300" stack "key ESC" "run 300" "key F4" "key ESC ESC")
    store=("${page[@]}" "key ESC ESC")
    ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "job 2 fills up within 1500 points" test -n "$box"
# The fill up to the refused point; its box closed; out to the main menu.
mapfile -t full < <(fill "${box:-1}"; printf '%s\n' "key F1" "run 300" "key ESC" "run 300" "key ESC ESC")
out=$( { printf '%s\n' "${start[@]}" "${full[@]}"; state; printf '%s\n' "${refuse[@]}"; state
    make_room; printf '%s\n' "${store[@]}"; state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1)
refused=$(part 2)
after=$(part 3)
inForce() { grep -E '^(string 912|double (84|85|86|87|88)) = ' <<< "$1" | tr '\n' '|'; }
conf() { grep -E '^serial> [^\t]*,[0-9]+,[0-9]+,[0-9]+$' <<< "$1" | sed -n 1,4p; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> 2,2,[01],/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
stacks() { grep -E '^(MeasRecC|DamApplC|TacApplC)' <<< "$1" | tr '\n' '|'; }

case $case in
station_page)
    got=$(stacks "$before")
    check "STORE with no room: the storing-failed box over the station page, which stays ($got)" \
        test "$got" = 'MeasRecC 300 700 6040|MeasRecC 300 700|'
    ;;
esac
check "nothing put in force ($(inForce "$before") -> $(inForce "$refused"))" \
    test "$(inForce "$before")" = "$(inForce "$refused")"
check "the station typed is not in force" test -z "$(grep -x "string 912 = $STATION" <<< "$refused")"
check "job 2's count unchanged" test "$(conf "$before")" = "$(conf "$refused")"
check "job 2's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
check "job 2's text does not name the station" test -z "$(grep -F "$STATION" <<< "$(text "$refused")")"

got=$(stacks "$refused" | sed 's/^DamApplC[^|]*|//')
case $case in
station_page)
    check "with the spare job deleted, STORE closes the station page ($got)" test "$got" = 'MeasRecC 300|'
    got=$(inForce "$after")
    check "the station in force ($got)" \
        test "$got" = "string 912 = $STATION|double 84 = 2512600.125|double 85 = 5634800.25|double 86 = 311.375|double 88 = 1.65|$(grep -E '^double 87 = ' <<< "$refused")|"
    check "the station once in job 2's text" \
        test "$(grep -cE "^serial> \s+STN_ID\s+\"$STATION\"$" <<< "$(text "$after")")" = 1
    ;;
esac
check "job 2's count grew by the station" test "$(conf "$after" | grep '^serial> 2,')" != "$(conf "$before" | grep '^serial> 2,')"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
