#!/usr/bin/env bash
# Leaving construction gives back the face the job's set-up set its circle
# in. Station 1 set up by keys in the millions and oriented on 2 read in
# face II only (121 = 1); a face-I sight of T measured & recorded before
# construction. A line of new points is then left at every stage
# (measuring, layout, as-built, shift, a line continued), by ESC and YES and by the
# instrument's stop: 121 is 1 again, the orientation record construction
# stores there says face II and station 1, and the same face-I sight of T
# reads the same Hz on the page and in its Pomu SLOPE row as before. A line
# of two job points left from its layout stays on construction's own
# station with its face-I circle (121 = 0). Every sight perfect (k 0.13,
# R 6378 km, prism constant 4 mm). Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"
T=(2512480.500 5634790.250 309.870)

J1=6620000000101 J2=6620000000102
pcPoints $J1 "${A[@]}" $J2 "${B[@]}"
construction=("key 2" "key F4 F4 F2" "run 200")
newLine=("${construction[@]}" "key F3" "key $(keys 4170000000001)ENTER")
sightA=("measure $(observe "${A[@]}")" "key F1 F2")
sightB=("measure $(observe "${B[@]}")" "key F1 F2")
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
mapfile -t first < <(jobPoint $J1)
mapfile -t second < <(jobPoint $J2)
# Measure & record of T in face I under an id (the page after the sight,
# then ALL) and back to the main menu.
sightOfT() { printf '%s\n' "key 1" "key $(keys "$1")ENTER" "run 300" "measure $(observe "${T[@]}")" widgets "key F1" \
    "run 300" "key ESC" "run 300"; }
mapfile -t before < <(sightOfT 5100000000000001)
mapfile -t after < <(sightOfT 5100000000000002)
# The leave question's YES, then the program menu left; or the stop.
yes=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
stop=(stop start)
# The newest record in the data manager, and out again.
newest=("key 3 3" "run 300" "key F1" "run 300" widgets "key ESC ESC ESC" "run 300")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

shownHz() { grep -E '^329 angle ' <<< "$out" | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|'; }
slopeHz() { sed -n '/\tSLOPE(/,/\tEND SLOPE/p' <<< "$out" | grep -P "^serial> \t\t\d+,\t\"$1\",\t" | cut -f6 | tr -d ','; }
newestRecord() { awk '/^dialog / { n++ } n == 1 && /^73(79|83) string / { v = $0; sub(/^[^"]*" */, "", v)
    sub(/"$/, "", v); printf "%s|", v }' <<< "$(sed -n '/^dialog 7[0-9][0-9]0 /,$p' <<< "$out")"; }

n=0
stage() { # name, left (measuring|job|points), keys...
    local name=$1 left=$2 got hz
    shift 2
    n=$((n + 1))
    out=$(run "${setupFaceTwo[@]}" "${jobPoints[@]}" "${before[@]}" "$@" "sys short 121" "${newest[@]}" "${after[@]}" \
        "${pomu[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$n"
    got=$(sed -n 's/^short 121 = //p' <<< "$out")
    if [ "$left" != points ]; then
        check "$name: the job's face II in force again (121 = $got)" test "$got" = 1
        if [ "$left" = job ]; then
            got=$(newestRecord)
            check "$name: construction's orientation record of station 1 says face II ($got)" test "$got" = '1|II|'
        fi
        hz=$(shownHz)
        check "$name: the same face-I sight of T reads the same Hz on the page ($hz)" \
            test "${hz%%|*}|" = "${hz#*|}"
        got="$(slopeHz 5100000000000001) $(slopeHz 5100000000000002)"
        check "$name: and in its Pomu SLOPE row ($got)" test "${got% *}" = "${got#* }" -a -n "${got// /}"
    else
        check "$name: construction's own face-I circle stays (121 = $got)" test "$got" = 0
        got=$(newestRecord)
        check "$name: its orientation record of construction's station says face I ($got)" \
            test "$got" = "co_$J2|I|"
    fi
}
stage "measuring the start point, YES" measuring "${newLine[@]}" "${yes[@]}"
stage "measuring the start point, the stop" measuring "${newLine[@]}" "${stop[@]}"
stage "the layout, YES" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "${yes[@]}"
stage "the layout, the stop" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "${stop[@]}"
stage "the as-built check, YES" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F1" "${yes[@]}"
stage "the as-built check, the stop" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F1" "${stop[@]}"
# ESC on the shift goes back to the as-built check, whose ESC asks.
stage "the shift, YES" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F2" "key ESC" "run 300" "${yes[@]}"
stage "the shift, the stop" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "key F4 F2" "${stop[@]}"
stage "the line continued (CONT), YES" job "${newLine[@]}" "${sightA[@]}" "${sightB[@]}" "${yes[@]}" \
    "${construction[@]}" "key F4" "${yes[@]}"
stage "the layout of two job points, YES" points "${construction[@]}" "key F3" "${first[@]}" "${sightA[@]}" \
    "${second[@]}" "${sightB[@]}" "key F2" "${yes[@]}"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
