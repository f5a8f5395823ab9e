#!/usr/bin/env bash
# COGO keeps what it computes whatever the record destination: with records
# to the interface (set in FNC settings inside COGO) the traverse's point,
# STOREd as 7 with the code KERB taken through COGO's FNC coding, shows
# "Recorded" (box 11090), sends nothing, and is in the job: the coordinate
# download lists it at E 1000.000, N 2010.000 with its code, as with records
# to the job. Driven through the headless driver with the simulator's UI
# package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/code_fixtures.sh"

enter=("key ENTER" "run 300")
run() { printf '%s\n' "package $package" "sys short 30 1" start "sys short 76 0" "${codeList[@]}" "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# COGO's traverse: point 1 at (1000, 2000) typed in the search's coordinate
# entry, bearing 0 and 10 m computed, the code taken, the point STOREd as 7.
cogo=("key 2 9" "key F1" "key 1 2")
point1=("key F4 F1" "key DOWN" "key 1 0 0 0" "${enter[@]}" "key 2 0 0 0" "${enter[@]}" "key F1" "run 800")
compute=("key DOWN" "key 0" "${enter[@]}" "key 1 0" "${enter[@]}" "key F2")
store=("key FNC 7" "run 500" "key F2" "run 800" "${point1[@]}" "${compute[@]}" "key 7" "${enter[@]}" "sys short 76"
    "key F1" stack "run 800" "sys short 76")
# FNC settings, "Record to" (its second page) switched to the interface, SAVE.
toInterface=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F3" "run 1600")
coordinates=("serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?")
# The Pomu row of a fixed point: E N and its code.
row() { grep -P "^serial> \t\t\d+,\t\"$2\",.*FIX;$" <<< "$1" | cut -f5,6,8 | tr -d '",' |
    awk -F'\t' '{ printf "%.3f %.3f %s", $1, $2, $3 }'; }
# What went out on the line while STORE ran.
sentOnStore() { sed -n '/^short 76 = /,/^short 76 = /p' <<< "$1" | grep -c '^serial> '; }

for destination in interface job; do
    if [ $destination = interface ]; then
        out=$(run "${cogo[@]}" "${toInterface[@]}" "${store[@]}" "${coordinates[@]}")
        check "FNC settings inside COGO put records to the interface" \
            test "$(sed -n 's/^short 76 = //p' <<< "$out" | tr '\n' ' ')" = "1 1 "
    else
        out=$(run "${cogo[@]}" "${store[@]}" "${coordinates[@]}")
    fi
    check "$destination: STORE shows Recorded ($(grep -E '^COGOApplC' <<< "$out" | tr '\n' ' '))" \
        grep -qx 'COGOApplC 11081 11090' <<< "$out"
    check "$destination: nothing is sent on STORE ($(sentOnStore "$out") lines)" test "$(sentOnStore "$out")" -eq 0
    check "$destination: the job holds point 7 with its code ($(row "$out" 7))" \
        test "$(row "$out" 7)" = "1000.000 2010.000 KERB"
done

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
