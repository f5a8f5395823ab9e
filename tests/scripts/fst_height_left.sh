#!/usr/bin/env bash
# Free station gives the instrument height back when it is left without a
# stored station. Set station on A (8800000000000001, known, as B ...02, 11,
# 12 and 13) with instrument height 1.552, oriented on B; free station started,
# 2.000 typed as its instrument height on the set-up page, then (the first
# argument after the driver and the package):
# - yes: ESC, the leave question answered YES, the program ended from its
#   start dialog: 88 is 1.552 again, and measure & record puts a sight from
#   A where A's truth with 1.552 puts it (its record, the Pomu set-up);
# - stop: the instrument stopped and started: the same;
# - stored: the station computed from 11, 12 and 13 (perfect sights from A's
#   truth) and stored: it stands with the typed 2.000.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

# Free station from the main menu onto its set-up page, the height typed.
typed() { printf '%s\n' "key 2 5" "key F1" stack "key DOWN" "key 2 . 0 0 0 ENTER" "run 300" "sys double 88"; }
# A known target taken on the target page by its id (OK on the second
# softkey level), its face-I sight from
# A measured and recorded (ALL); NEXT back to the target page unless last.
target() { # number, [last]
    printf '%s\n' "key $(keys "$(id "$1")")ENTER" "run 300" "key F4 F2" "run 300" stack "sys short 160 1" \
        "measure $(sight 01 "$1" 1) 1 0 rad" "key F1" "run 800"
    [ -z "${2:-}" ] && printf '%s\n' "key F4 F1"
    return 0
}
case $how in
yes) leaving() { printf '%s\n' "key ESC" stack "key F1" stack "key ESC" "run 300" "key ESC" stack; } ;;
stop) leaving() { printf '%s\n' stop start; } ;;
stored) leaving() {
    printf '%s\n' "key F3" stack; target 11; target 12; target 13 last
    printf '%s\n' "key F3" "run 300" stack "key F4" "run 800" stack "key ESC" stack
} ;;
*) echo "unknown case $how"; exit 2 ;;
esac
mapfile -t script < <(prepare 01 02 11 12 13; printf '%s\n' "key 2 F1"; setUpOn 01 02 1
    printf '%s\n' "key ESC ESC"; typed; leaving; stationInForce; recordLeftSight; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "the set-up page took the typed height ($(sed -n 's/^double 88 = //p' <<< "$out" | head -1))" \
    test "$(sed -n 's/^double 88 = //p' <<< "$out" | head -1)" = "2"
if [ "$how" = stored ]; then
    check "stored: the free station's result page" grep -qx "FreeStationApplC 3800" <<< "$out"
    check "the computed station in force ($(value 84) $(value 85))" \
        eval 'near "$(value 84)" ${E[01]} 0.001 && near "$(value 85)" ${N[01]} 0.001'
    check "the stored station stands with the typed height ($(value 88))" near "$(value 88)" 2.0 0.0000001
else
    checkStandsOn "$(id 01)" "${E[01]}" "${N[01]}" "${H[01]}" "${HI[01]}"
fi
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
