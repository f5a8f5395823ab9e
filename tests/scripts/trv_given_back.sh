#!/usr/bin/env bash
# What the traverse gives back after a set-up made since it last occupied a
# station. A traverse of one cycle from A (8800000000000001, back sight B
# ...02) towards 11 (truth in the millions, perfect sights computed here
# from it); the case is the first argument after the driver and the
# package:
# - occ_other_esc / occ_other_stop: A occupied (Occupy only), ESC to the
#   traverse's start dialog, set station there on B (instrument height
#   2.222, oriented on A), START, then the traverse left by ESC and the exit
#   question, or by the stop: B's set-up stands;
# - meas_same_esc: A occupied and its back sight measured, the set station
#   in the start dialog on A itself with another instrument height (1.700,
#   oriented on B), START, left: A with 1.700;
# - take_over: station A ended, the program left; set station on B in
#   TAC's start dialog (B's search offers only its fixed point, not the
#   target of the run the traverse's end left under B; A's lists the station
#   record the end left too), the traverse taken over and left: B's set-up
#   stands;
# - control: station A ended, no set-up since, left: the traverse's
#   station A stays with its instrument height.
# Each time measure & record's next point lands on the truth of the set-up
# left (the page's record, the Pomu set-up and its FIX row).
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"
HI[02]=2.222

toStart() { printf '%s\n' "key ESC" "run 300" stack; }
start() { printf '%s\n' "key F4" "run 300" "key F1" "run 300" stack; }
# A occupied towards 11 with its instrument height; back on the menu.
occupyOnly() { # station, fore sight
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$2")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" "run 300"
}
after() { stationInForce; recordLeftSight; pomuObservations; }
ending=("key ESC" "run 300")
case $how in
*_stop) ending=(stop start) ;;
esac

case $how in
occ_other_esc | occ_other_stop)
    stn=02
    mapfile -t script < <(begin 01 02; occupyOnly 01 11; toStart; setUpOn 02 01 1; start
        if [ "$how" = occ_other_stop ]; then printf '%s\n' stop start; else leave; printf '%s\n' "${ending[@]}"; fi
        after) ;;
meas_same_esc)
    stn=01
    mapfile -t script < <(begin 01 02; openStation 01 02 11; printf '%s\n' "key ESC"; toStart
        HI[01]=1.700; setUpOn 01 02 1; start; leave; printf '%s\n' "${ending[@]}"; after)
    HI[01]=1.700 ;;
take_over)
    stn=02
    mapfile -t script < <(begin 01 02; station 01 02 11; leave; printf '%s\n' "key ESC" "run 300" "key 2" "key F1" \
        "run 300" stack; setUpOn 02 01 1 listed; printf '%s\n' "key ESC" "run 300" "key ESC" "run 300" stack
        printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key F4" stack; leave; printf '%s\n' "${ending[@]}"
        after) ;;
control)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; leave; printf '%s\n' "${ending[@]}"; after) ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
if [ "$how" = take_over ]; then
    # The traverse's end left a station record of A and its circle's run under
    # B, whose target has no place: B's search offers its fixed point alone,
    # A's the fixed point and the station.
    lists=$(grep -P '^830[1-5] string' <<< "$out" | sed 's/^\(8305 string\).*" *\(.*\)"$/\1 \2/; s/ *"$//')
    check "B's search: its fixed point alone" grep -qzP "8305 string 1/1\n8301 [^\n]*\"$(id 02) FIXPT\n" <<< "$lists"
    check "A's search: its fixed point, then the station" \
        grep -qzP "8305 string 2/2\n8301 [^\n]*\"$(id 01) FIXPT\n8302 [^\n]*\"$(id 01) STN\n" <<< "$lists"
fi
checkStandsOn "$(id $stn)" "${E[$stn]}" "${N[$stn]}" "${H[$stn]}" "${HI[$stn]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
