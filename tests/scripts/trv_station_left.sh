#!/usr/bin/env bash
# What the traverse leaves to the next program: the station it stood on last.
# A traverse of one cycle from A (8800000000000001, back sight B ...02)
# through 11, 12 and 13 (truth in the millions, perfect sights computed here
# from it), then left in one of these ways (the first argument after the
# driver and the package):
# - esc_ended: ESC out after station A ended: the instrument stands on A;
# - esc_occupied: ESC out with station 11 occupied and its back sight
#   measured: it stands on 11;
# - stop: the instrument stopped and started halfway, after station A
#   ended: it stands on A;
# - loop: the loop A 11 12 13 A closed on B and adjusted (station 13's fore
#   sight 8 mm long, so the loop misses by it) and left by the exit
#   question: it stands on A where the job has it, not where the loop
#   carried it; the downloads in US survey feet;
# - open: an open traverse A 11 12 between known points, 12 known, closed on
#   13 and adjusted, left from the settings page: it stands on 12.
# After leaving: the stake-out records its station and measure & record a
# sight at Hz 45 deg, V 95 deg, SD 50 m; the point, the stake-out's station
# record (record code 11 through a received format) and the Pomu set-up
# (STN_ID, INST_HT) and FIX row name the station, its coordinates and its
# instrument height.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

# The station each case leaves.
case $how in
esc_ended)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; leave) ;;
esc_occupied)
    stn=11
    mapfile -t script < <(begin 01 02; station 01 02 11; openStation 11 01 12; printf '%s\n' "key ESC"; leave) ;;
stop)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; printf '%s\n' stop start) ;;
loop)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; station 11 01 12; station 12 11 13; station 13 12 01 0.008
        station 01 13 02
        # Closed on the proposed final station and closing point, adjusted.
        printf '%s\n' "key 5" "key F3" "run 800" stack "key F2" "run 800" stack "key ESC" stack; leave
        printf '%s\n' "sys short 41 1") ;;
open)
    stn=12
    mapfile -t script < <(begin 01 02 12 13; station 01 02 11; station 11 01 12; station 12 11 13
        printf '%s\n' "key 5" "key F3" "run 800" stack "key F2" "run 800" stack "key ESC" stack
        # The settings' exit softkey asks the exit question.
        printf '%s\n' "key 1" "key F1" "run 300" stack "key F1" "run 300" stack) ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
# The station in force, the stake-out's start, then measure & record from
# the main menu; the job to the PC as Pomu text and through a format.
mapfile -t -O ${#script[@]} script < <(stationInForce
    printf '%s\n' "key ESC" "key 2 2" "key F1" "run 1000" "key ESC ESC ESC" "run 500" "key ESC" stack
    recordLeftSight; pomuObservations)
mapfile -t -O ${#script[@]} script < <(downloadWith \
    "\$1711000\"R11,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 16)$(frtDistance 84)$(frtDistance 85)$(frtDistance 86)$(frtDistance 88)")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
# Where the station stands: the fixed point when the case ends on one, else
# the truth (the traverse carries it there to a tenth of a millimetre).
e0=${E[$stn]} n0=${N[$stn]} h0=${H[$stn]} hi=${HI[$stn]}
case $how in loop | open)
    check "closed and adjusted" eval 'grep -qx "TraverseApplC 12700" <<< "$out" && grep -qx "TraverseApplC 12730" <<< "$out"'
esac
# Pomu lengths in the display unit: US survey feet in the loop.
ft=1
[ "$how" = loop ] && ft=$(awk 'BEGIN { printf "%.12f", 1200 / 3937 }')
checkStandsOn "$(id $stn)" "$e0" "$n0" "$h0" "$hi"
rows=$(grep '^serial> R11,' <<< "$out" | sed 's/^serial> //')
check "the job's station record names the station at its coordinates ($(tr '\n' '|' <<< "$rows"))" \
    frtLineAgrees "$rows" 11 "$(id $stn)" "$e0" "$n0" "$h0" "$hi"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
