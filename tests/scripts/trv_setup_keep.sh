#!/usr/bin/env bash
# What the traverse stores and leaves around a set-up made in its own start
# dialog, a traverse only defined, a take-over mid-station and a station
# left halfway. A traverse of one cycle from A (8800000000000001, back sight
# B ...02) through 11 and 12 (truth in the millions, perfect sights computed
# here from it); the case is the first argument after the driver and the
# package:
# - other_ended / same_ended: station A ended, ESC to the start dialog, set
#   station there on B (on A again), START, station 11 occupied as proposed
#   and measured: 11's record and every reduction at their truth, and left,
#   the instrument stands on 11;
# - before_first: the set station on B before the first station, START, A
#   occupied and measured: A's record at A;
# - occupied: A occupied and its back sight measured, then the set station
#   on B, START, and the rest of A's sights: A's record and reductions at
#   their truth;
# - next_esc / next_stop / next_same: station A ended, the set station on
#   the next station 11 (instrument height 1.700, or its own 1.488) in the
#   start dialog, then the end by the exit question or the stop: 11's set
#   station stands and the next sight lands on its truth;
# - defined: a set-up on B (height 2.222) from TAC's start dialog, the
#   traverse only defined, then left: B's set-up stands;
# - take_over: station A ended, 11 occupied and only its back sight
#   measured, left and taken over: Occupy proposes 11 itself, its records
#   land at its place and the walk goes on to 12 without a break;
# - refl_esc / refl_stop: left after A's back sight (reflector height 1.600
#   typed) was measured: 87 is 1.600 and the next point's height on truth.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"
HI[02]=2.222

# Back on the start dialog from the menu; START after the set-up (its
# softkeys turn to ORI once a station is set; --> brings START back).
toStart() { printf '%s\n' "key ESC" "run 300" stack; }
start() { printf '%s\n' "key F4" "run 300" "key F1" "run 300" stack; }
records() {
    downloadLines \
        "\$1769000\"R69,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 113)$(frtDistance 525)$(frtDistance 526)$(frtDistance 527)$(frtDistance 88)" \
        "\$1767000\"R67,%s,%s,%.6f,%.6f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 37)$(frtDistance 38)"
}
after() { stationInForce; recordLeftSight; pomuObservations; }
# Out of the traverse, on to the main menu.
leaveAll() { leave; printf '%s\n' "key ESC" "run 300"; }

# The station each case leaves, the stations whose records are checked.
stations=()
case $how in
other_ended | same_ended)
    on=02; [ "$how" = same_ended ] && on=01
    stn=11 stations=(01 11)
    mapfile -t script < <(begin 01 02; station 01 02 11; toStart; setUpOn $on $([ $on = 02 ] && echo 01 || echo 02) 1
        start; station 11 01 12; leaveAll; after; records) ;;
before_first)
    stn=01 stations=(01)
    mapfile -t script < <(begin 01 02; toStart; setUpOn 02 01 1; start; station 01 02 11; leaveAll; after; records) ;;
occupied)
    stn=01 stations=(01)
    mapfile -t script < <(begin 01 02; openStation 01 02 11; printf '%s\n' "key ESC"; toStart; setUpOn 02 01 1
        # The measuring page starts the station's round again on its back
        # sight, measured already: OK in the box that says so goes on.
        start; printf '%s\n' "key 3" "key $(keys "${HR[02]}")ENTER" "run 300" "measure $(sight 01 02 1) 1 0 rad" "key REC1" \
            "run 300" "key F1" "run 300"
        endStation 01 02 11; leaveAll; after; records) ;;
next_esc | next_stop | next_same)
    stn=11
    [ "$how" != next_same ] && HI[11]=1.700
    ending=("key ESC" "key F1" "run 300" "key ESC")
    [ "$how" = next_stop ] && ending=(stop start)
    mapfile -t script < <(begin 01 02 11; station 01 02 11; toStart; setUpOn 11 01 1; printf '%s\n' stack "${ending[@]}"
        after) ;;
defined)
    stn=02
    mapfile -t script < <(prepare 01 02; printf '%s\n' "key 2" "key F1" "run 300" stack; setUpOn 02 01 1
        printf '%s\n' "key ESC" "run 300" "key ESC" "run 300" stack; startTraverse; leaveAll; after) ;;
take_over)
    stn=12 stations=(01 11 12)
    mapfile -t script < <(begin 01 02; station 01 02 11; openStation 11 01 12; printf '%s\n' "key ESC"; leave; resume
        # Occupy proposes 11 itself; OK takes it as it is stored. Its back
        # sight is measured already: OK in the box that says so goes on.
        printf '%s\n' "key 2" "run 300" widgets "key F4" "run 300" stack "key 3" \
            "key $(keys "${HR[01]}")ENTER" "run 300" "measure $(sight 11 01 1) 1 0 rad" "key REC1" "run 300" \
            "key F1" "run 300"
        endStation 11 01 12; station 12 11 13; leaveAll; after; records) ;;
refl_esc | refl_stop)
    stn=01
    ending=("key ESC" "key ESC" "key ESC" "key F1" "run 300" "key ESC" "run 300")
    [ "$how" = refl_stop ] && ending=(stop start)
    mapfile -t script < <(begin 01 02; openStation 01 02 11; printf '%s\n' "sys double 87" "${ending[@]}"; after) ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

case $how in
other_ended | same_ended | before_first | occupied)
    check "the set station made in the start dialog" grep -qx "TraverseApplC 12400" <<< "$out" ;;
take_over)
    occ=$(grep -A12 '^dialog 12470' <<< "$out" | head -12)
    check "Occupy proposes 11 itself: no new station, A its back sight, 12 its fore sight, its height" \
        eval 'grep -q "^12472 .*\"  *------\"" <<< "$occ" && grep -q "^12474 .*\" *$(id 11)\"" <<< "$occ" &&
              grep -q "^12475 .*\"$(id 01)\"" <<< "$occ" && grep -q "^12476 .*\"$(id 12)\"" <<< "$occ" &&
              grep -q "^12483 .*1.488 m" <<< "$occ"' ;;
refl_esc | refl_stop)
    check "the traverse zeroed 87 for the fore sight ($(sed -n 's/^double 87 = //p' <<< "$out" | head -1))" \
        test "$(sed -n 's/^double 87 = //p' <<< "$out" | head -1)" = 0
    check "87 the reflector height typed last ($(value 87))" near "$(value 87)" "${HR[02]}" 0.0000001 ;;
esac
rows() { grep "^serial> R$1," <<< "$out" | sed 's/^serial> //'; }
for s in "${stations[@]}"; do
    check "station $s's record on its truth ($(rows 69 | tr '\n' '|'))" \
        frtLineAgrees "$(rows 69)" 69 "$(id $s)" "${E[$s]}" "${N[$s]}" "${H[$s]}" "${HI[$s]}"
done
if [ ${#stations[@]} -gt 0 ]; then
    check "one record a station ($(rows 69 | cut -d, -f2 | tr '\n' ' '))" \
        test "$(rows 69 | cut -d, -f2 | sort | uniq -d)" = ""
    reduced=$(rows 67 | awk -F, '$3 == "AngleDiff" { print $2, $7, $8 }')
    bad=$(while read -r pid re rn; do
        p=${pid#88000000000000}
        near "$re" "${E[$p]}" && near "$rn" "${N[$p]}" || echo "$pid $re $rn"
    done <<< "$reduced")
    check "every reduced target ($(grep -c . <<< "$reduced")) on its truth (${bad:-all})" \
        test -n "$reduced" -a -z "$bad"
fi
case $how in
take_over | refl_esc | refl_stop)
    # The station record the next sight goes under was stored by the
    # traverse's own measurement before: no FIX row comes with it in this
    # download, so the station is checked without it.
    check "912 names the station ($(sed -n 's/^string 912 = //p' <<< "$out" | tail -1))" \
        test "$(sed -n 's/^string 912 = //p' <<< "$out" | tail -1)" = "$(id $stn)"
    check "84-86 the station ($(value 84) $(value 85) $(value 86))" \
        eval 'near "$(value 84)" ${E[$stn]} && near "$(value 85)" ${N[$stn]} && near "$(value 86)" ${H[$stn]}'
    check "88 its instrument height ($(value 88))" near "$(value 88)" "${HI[$stn]}" 0.0000001
    # The next sight (Hz 45 deg, V 95 deg, 50 m) from the station's truth,
    # its height with 87.
    read -r me mn mh <<< "$(pomuRow $LEFT_PT MEAS | tail -1)"
    read -r pe pn ph <<< "$(awk -v e0="${E[$stn]}" -v n0="${N[$stn]}" -v h0="${H[$stn]}" -v hi="${HI[$stn]}" \
        -v hr="$(value 87)" 'BEGIN { pi = atan2(0, -1); R = 6378000; k = 0.13; hz = 45 * pi / 180; v = 95 * pi / 180
        s = 50; v1 = v - sin(v) * (1 - k) * s / 2 / R; dv = s * cos(v1); ad = dv < 0 ? -dv : dv
        hd = (sin(v1) < 0 ? -sin(v1) : sin(v1)) * s * (1 - dv / (ad + 2 * R))
        printf "%.6f %.6f %.6f", e0 + hd * sin(hz), n0 + hd * cos(hz), h0 + hi + dv - hr }')"
    check "the next point from the station: Pomu $me $mn $mh for $pe $pn $ph" \
        eval 'near "${me:-x}" $pe 0.001 && near "${mn:-x}" $pn 0.001 && near "${mh:-x}" $ph 0.001' ;;
*)
    checkStandsOn "$(id $stn)" "${E[$stn]}" "${N[$stn]}" "${H[$stn]}" "${HI[$stn]}" ;;
esac
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
