#!/usr/bin/env bash
# A set-up made after the traverse wrote its station stays when the traverse
# ends. A traverse of one cycle from A (8800000000000001, back sight B ...02)
# towards 11, station A ended (the station end leaves 11 in force); ESC to
# the traverse's own start dialog, set station there on B with instrument
# height 2.222, oriented on A; then the program ends (the first argument
# after the driver and the package):
# - esc: ESC from the start dialog (to the programs menu);
# - stop: the instrument stopped and started.
# Then 912, 84-86 and 88 are B's set-up, and measure & record puts a sight
# from it where B's truth puts it (the page's record, the Pomu set-up and
# its FIX row).
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"
HI[02]=2.222

case $how in
esc) ending=("key ESC" "key F1" "run 300" "key ESC") ;;
stop) ending=(stop start) ;;
*) echo "unknown case $how"; exit 2 ;;
esac
mapfile -t script < <(begin 01 02; station 01 02 11; printf '%s\n' "key ESC" "run 300" stack
    setUpOn 02 01 1; printf '%s\n' stack "${ending[@]}"; stationInForce; recordLeftSight; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "the set-up made in the traverse's start dialog" grep -qx "TraverseApplC 12400" <<< "$out"
checkStandsOn "$(id 02)" "${E[02]}" "${N[02]}" "${H[02]}" "${HI[02]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
