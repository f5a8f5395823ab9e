#!/usr/bin/env bash
# A set orientation made alone in the traverse's start dialog stays after
# the traverse ends. Set station on A (8800000000000001) from TAC's start
# dialog, oriented on B (...02) in face II; then a traverse of one cycle
# from A on B (truth in the millions, perfect sights computed here from
# it). In the traverse's start dialog: set orientation on 11 alone, by one
# back sight in face I recorded; then the program left. The case is the
# first argument after the driver and the package:
# - none / none_start: nothing occupied, left without START or after it;
# - occupied / occupied_start: A occupied and not ended.
# Then 912, 84-86 and 88 are A's, 72 names 11, 426 is the azimuth
# A-11 and 121 the face I the orientation set; measure & record's next point
# (face I) lands on its truth.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

toStart() { printf '%s\n' "key ESC" "run 300" stack; }
start() { printf '%s\n' "key F4" "run 300" "key F1" "run 300" stack; }
# Set orientation from a start dialog: -->, ORI, POINT, the back sight by
# its id, its sight in FACE recorded, NO to another point.
orientOn() { # station, back sight, face
    printf '%s\n' "# orientation on $2" "key F4 F1 F1" "key $(keys "$(id "$2")")ENTER" "run 300" \
        "measure $(sight "$1" "$2" "$3") 1 0 rad" "key F3" "run 300" "key F2" "run 800" stack
}
occupyOnly() { # station, fore sight
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$2")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" "run 300"
}
# TAC's set-up on A in face II, then the traverse defined.
setUpThenTraverse() {
    prepare 01 02 11
    printf '%s\n' "key 2" "key F1" "run 300" stack
    setUpOn 01 02 2
    printf '%s\n' "key ESC" "run 300" "key ESC" "run 300" stack
    startTraverse
}
# From the start dialog: ESC, the exit question, on to the main menu.
leaveStart() { printf '%s\n' "key ESC" "key F1" "run 300" "key ESC" "run 300"; }

case $how in
none | none_start | occupied | occupied_start) ;;
*) echo "unknown case $how"; exit 2 ;;
esac
mapfile -t script < <(setUpThenTraverse
    case $how in occupied*) occupyOnly 01 11 ;; esac
    toStart; orientOn 01 11 1
    case $how in *_start) start; printf '%s\n' "key ESC" "run 300" ;; esac
    leaveStart
    printf '%s\n' "sys string 72" "sys double 426" "sys short 121"
    stationInForce; recordLeftSight; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "72 names 11 ($(sed -n 's/^string 72 = //p' <<< "$out" | tail -1))" \
    test "$(sed -n 's/^string 72 = //p' <<< "$out" | tail -1)" = "$(id 11)"
az=$(awk -v e0="${E[01]}" -v n0="${N[01]}" -v e="${E[11]}" -v n="${N[11]}" 'BEGIN {
    pi = atan2(0, -1); a = atan2(e - e0, n - n0); if (a < 0) a += 2 * pi; printf "%.9f", a }')
check "426 the azimuth A-11 ($(value 426) for $az)" near "$(value 426)" "$az" 0.000000001
check "121 the face I the orientation set ($(sed -n 's/^short 121 = //p' <<< "$out" | tail -1))" \
    test "$(sed -n 's/^short 121 = //p' <<< "$out" | tail -1)" = 0
checkStandsOn "$(id 01)" "${E[01]}" "${N[01]}" "${H[01]}" "${HI[01]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
