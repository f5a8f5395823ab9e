#!/usr/bin/env bash
# A code taken with FNC coding on stake-out's compute page goes with the
# staked point, under the target's id that its stake-out point, measurement
# and result share: with the code before the point ("Code order"
# standard) the code lies between the stake-out point and the measurement,
# extended right after the measurement, so the data manager shows it beside
# the measurement and Zemf, the format and Pomu give it to the staked
# point; then it is no longer pending: the next measure & record point has
# no code. The same with an offset, whose result lies before the
# measurement: the code before that result or after the measurement.
# Recorded to the interface, the code's line goes out beside the
# point's. The target is typed in the entry, 16 digits in the millions,
# measured by a perfect sight. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

T=4170400777000001 ET=2512531.214 NT=5634744.870 HT=311.402
# From the main menu: stake-out, the code taken, the target typed, DIST,
# REC; back at the main menu.
stakeOut() { # job|interface standard|extended [offset]
    printf '%s\n' "key 2" "key F2" "key F1" "run 1000"
    settings "$1" "$2"
    # The offset program (FNC, its second softkeys, OFFS): 1.5 m along, SET.
    [ "${3:-}" = offset ] && printf '%s\n' "key FNC F4 F3" "run 300" "key DOWN" "key 1 . 5 ENTER" "run 500" "key F2"
    printf '%s\n' "${takeCode[@]}" "key F4 F3" "key $(keys $T) ENTER" "run 400" \
    "key $(keys $ET) ENTER" "run 400" "key $(keys $NT) ENTER" "run 400" "key $(keys $HT) ENTER" "run 400" "key F1" \
    "run 400" "measure $(observe $ET $NT $HT)" "key F1" "run 400" "key F2" "run 1000" "key ESC ESC ESC" "run 500"
}
N=$ID
code="KERB,0.15,GRANITE"
for order in standard extended; do
    if [ "$order" = standard ]; then
        dm="STAKE-OUT POINT $T|POINT CODE KERB $T|MEASUREMENT $T|STAKE-OUT RESULT|MEASUREMENT $N|"
        lines="C,$T,$code|M,$T,$code|M,$N,-,-,-|" sent="41:KERB 11:$T"
    else
        dm="STAKE-OUT POINT $T|MEASUREMENT $T|POINT CODE KERB $T|STAKE-OUT RESULT|MEASUREMENT $N|"
        lines="M,$T,$code|C,$T,$code|M,$N,-,-,-|" sent="11:$T 41:KERB"
    fi
    mapfile -t staked < <(stakeOut job "$order")
    mapfile -t browse < <(dataManager 4)
    out=$(run "${staked[@]}" "${recordNext[@]}" "${browse[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    check "$order: the data manager shows the code beside the staked measurement ($(views "$out"))" \
        test "$(views "$out")" = "$dm"
    check "$order: the format gives the code to the staked point, none to the next ($(formatted "$out"))" \
        test "$(formatted "$out")" = "$lines"
    check "$order: Zemf sends the code beside the staked point ($(zemf "$out"))" \
        test "$(zemf "$out")" = "$sent 11:$N"
    check "$order: Pomu's row of the staked point carries the code ($(pomuCodes "$out"))" \
        test "$(pomuCodes "$out")" = "\"2\",\"\",|\"$T\",\"KERB\",|\"$N\",\"\",|"

    # To the interface: the lines sent while recording.
    # With an offset its result lies right before the measurement, the
    # code before that result or after the measurement.
    mapfile -t staked < <(stakeOut job "$order" offset)
    mapfile -t browse < <(dataManager 5)
    out=$(run "${staked[@]}" "${recordNext[@]}" "${browse[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order.offset"
    dm=${dm/MEASUREMENT $T|/OFFSETS|MEASUREMENT $T|}
    check "$order: with an offset the data manager shows the code beside the staked measurement ($(views "$out"))" \
        test "$(views "$out")" = "$dm"
    check "$order: with an offset the format gives the code to the staked point ($(formatted "$out"))" \
        test "$(formatted "$out")" = "$lines"

    mapfile -t staked < <(stakeOut interface "$order")
    out=$(run "${staked[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order.interface"
    check "$order: to the interface the code's line goes out beside the point's ($(zemf "$out"))" \
        test "$(zemf "$out")" = "$sent"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
