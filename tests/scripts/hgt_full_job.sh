#!/usr/bin/env bash
# Height transfer's first target into a job with room for only a few
# records. On a flash of five sectors: JOB1 with the known points 1 and 2,
# set station on 1 oriented on 2; a spare job 3; JOB1 set again and filled
# with points until it has room for ROOM of them more (the spare job holds
# the last free block). Then an individual ppm of 10 is typed in the EDM
# set-up while records go to the interface, so that its corrections block
# goes out there and JOB1's last corrections record no longer holds the
# settings in force; with records to the job again, the height transfer
# (FNC 5 on measure & record's page) takes the known point 2 as target,
# measured with ALL. The target writes the corrections in force (the ppm
# of 10 that a PC reduces its sight with), its known-point row and its
# sight: JOB1 holds the station and the orientation in force.
# fits: room for four points, which the corrections (two points' room), the
#   row and the sight take: recorded, the result page, JOB1's count three
#   records more, and the transfer's SLOPE row in Pomu carries the ppm of 10.
# tight: room for three points: box 6040, nothing of the three in JOB1.
# short: no room: box 6040 over the target page, F1 closes it and the page
#   stays, JOB1's count and the next point id unchanged; the data manager
#   deletes the spare job and the same keys record the target.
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
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" "sys string 11"
}
case $case in
fits) ROOM=4 ;;
tight) ROOM=3 ;;
short) ROOM=0 ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
# From the main menu: measure & record's page, FNC 5: the height transfer.
transfer=("key 1" "run 300" "key FNC 5" "run 800")
# FNC's settings on measure & record's page, "Record to" (its second page)
# switched over, SAVE.
recordTo=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F2 F2" "key F3" "run 1600")
# Records to the interface; the transfer's EDM set-up (the bar's third
# level), the individual ppm 10 typed, both pages left; the transfer left,
# records to the job again; back in the main menu.
ppm=("key 1" "run 300" "${recordTo[@]}" "key FNC 5" "run 800" "key F4 F4 F3" "run 300" "key F1" "run 300"
    "key 1 0 ENTER" "key F3" "run 300" "key F3" "run 1500" "key ESC" "run 300" "${recordTo[@]}" "key ESC" "run 300")
# On the transfer's target page: point 2 typed, FIND and OK on it, ALL.
target=("key 2 ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key F4 F4 F4"
    "measure $(observe $E2 $N2 $H2)" "key F1" "run 800" stack)
conf() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -n 1; }
count() { conf "$1" | cut -d, -f4; }
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$2"; }
ids() { grep '^string 11 = ' <<< "$1" | tr '\n' '|'; }

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
box=${box:-1}

mapfile -t before < <(fill $((box - 1 - ROOM)); state)
closeBox=() retry=()
pomu=()
[ $case = fits ] && pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
if [ $case != fits ]; then
    closeBox=("key F1" stack)
fi
if [ $case = short ]; then
    retry=("key 3 1 RIGHT" widgets "key F2" "key F1" "run 800" "key ESC ESC ESC" "${transfer[@]}" "${target[@]}"
        "key ESC ESC ESC" "run 300")
fi
out=$( { printf '%s\n' "${start[@]}" "${before[@]}" "${ppm[@]}" "sys short 76" "sys double 525" "${transfer[@]}" \
        "${target[@]}" "${closeBox[@]}" "key ESC ESC ESC" "run 300"
    state
    printf '%s\n' "${pomu[@]}" "${retry[@]}"
    [ $case = short ] && state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
filled=$(part 1 "$out") recorded=$(part 2 "$out") again=$(part 3 "$out")
check "records to the job and the individual ppm 10 in force ($(grep -E '^(short 76|double 525) = ' <<< "$filled" |
    tr '\n' ' '))" test "$(grep -E '^(short 76|double 525) = ' <<< "$filled" | tr '\n' ' ')" = 'short 76 = 0 double 525 = 10 '
check "JOB1's count known before the transfer ($(conf "$filled"))" test -n "$(conf "$filled")"
stacks=$(sed '1,/^string 11 = /d' <<< "$filled" | grep -E '^HgtApplC 5[0-9 ]+$' | tr '\n' '|')
if [ $case = fits ]; then
    check "$case: recorded, the result page ($stacks)" test "$stacks" = 'HgtApplC 5100|'
    check "$case: JOB1 took the corrections, the row and the sight, no more ($(conf "$filled") | $(conf "$recorded"))" \
        test "$(count "$recorded")" = $(($(count "$filled") + 3))
    row=$(grep -P "^serial> \t\t\d+,\t\"2\",\t\d+,\t" <<< "$out" | tr -d ',' | awk '$11 == 123 { print $10 }')
    check "$case: the transfer's SLOPE row carries the ppm of 10 ($row)" test "$row" = 10.000000
else
    check "$case: box 6040 over the target page, F1 closes it and the page stays ($stacks)" \
        test "$stacks" = 'HgtApplC 5020 6040|HgtApplC 5020|'
    check "$case: JOB1's count unchanged ($(conf "$filled") | $(conf "$recorded"))" \
        test "$(count "$recorded")" = "$(count "$filled")"
    check "$case: the next point id unchanged ($(ids "$filled")$(ids "$recorded"))" \
        test "$(grep '^string 11 = ' <<< "$recorded")" = "$(grep '^string 11 = ' <<< "$filled")"
fi
if [ $case = short ]; then
    check "$case: the spare job 3 deleted" grep -qx '7101 list 79 42 201 24 24 "3"' <<< "$recorded"
    stacks=$(sed '1,/^string 11 = /d' <<< "$recorded" | grep -E '^HgtApplC 5[0-9 ]+$' | tr '\n' '|')
    check "$case: with room, recorded: the result page ($stacks)" test "$stacks" = 'HgtApplC 5100|'
    check "$case: with room, the corrections, the row and the sight recorded ($(conf "$recorded") | $(conf "$again"))" \
        test "$(count "$again")" = $(($(count "$recorded") + 3))
fi
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
