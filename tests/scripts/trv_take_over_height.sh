#!/usr/bin/env bash
# A traverse taken over occupies nothing: left before Occupy or a sight, the
# set-up made before the take-over stands. A traverse of one cycle from A
# (8800000000000001, back sight B ...02): station A ended, station 11
# occupied (instrument height 1.488) and its back sight measured, then left.
# Set station on B with instrument height 2.222 in TAC; the traverse started
# again, taken over unchanged in its settings, and left. 912, 84-86 and 88
# are B's set-up, and measure & record puts a sight from it where B's truth
# puts it, its height included (the page's record, the Pomu set-up and its
# FIX row).
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"
HI[02]=2.222

mapfile -t script < <(begin 01 02; station 01 02 11; openStation 11 01 12; printf '%s\n' "key ESC"; leave
    printf '%s\n' "key ESC" "key 2 F1"; setUpOn 02 01 1; printf '%s\n' "key ESC ESC" "sys double 88"
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key F4" stack; leave
    printf '%s\n' "key ESC"; stationInForce; recordLeftSight; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "B's set-up had its own height ($(sed -n 's/^double 88 = //p' <<< "$out" | head -1))" \
    test "$(sed -n 's/^double 88 = //p' <<< "$out" | head -1)" = "2.222"
checkStandsOn "$(id 02)" "${E[02]}" "${N[02]}" "${H[02]}" "${HI[02]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
