#!/usr/bin/env bash
# The traverse gives the circle back to the set-up it found. Set station on A
# (8800000000000001) oriented on B (...02) by a sight in face II, which leaves
# the circle read as one set in face II (121 = 1); measure & record a face-I
# sight to ...77. The traverse from A on B, its first station occupied with
# the set-up's instrument height and its back sight measured (the traverse
# sets its circle for face I); then, with nothing ended, the program left
# (the first argument after the driver and the package):
# - esc: ESC from the measuring page, the menu and the start dialog;
# - stop: the instrument stopped and started.
# Then 121 is 1 again, and the same face-I sight reads the same Hz on
# measure & record's page and in its Pomu SLOPE row as before.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

case $how in
esc) ending() { printf '%s\n' "key ESC"; leave; printf '%s\n' "key ESC"; } ;;
stop) ending() { printf '%s\n' stop start; } ;;
*) echo "unknown case $how"; exit 2 ;;
esac
BEFORE=9000000000000771 AFTER=9000000000000772
# Measure & record from the main menu: the face-I sight to 77 under the id,
# the page read after the sight, then ALL.
sightTo77() { # id
    printf '%s\n' "key 1" "key $(keys "$1")ENTER" "run 300" "measure $(sight 01 77 1) 1 0 rad" widgets "key F1" \
        "run 500" "key ESC" "sys short 121"
}
mapfile -t script < <(prepare 01 02; printf '%s\n' "key 2 F1"; setUpOn 01 02 2; printf '%s\n' "key ESC ESC"
    sightTo77 $BEFORE; startTraverse; openStation 01 02 11; printf '%s\n' "sys short 121"; ending
    sightTo77 $AFTER; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
faces=$(sed -n 's/^short 121 = //p' <<< "$out" | tr '\n' ' ')
check "121: the set-up's, the traverse's, the set-up's again ($faces)" test "$faces" = "1 0 1 "
pages=$(sed -n 's/^329 angle [0-9 ]*"\(.*\)"$/\1/p' <<< "$out" | sed 's/^ *//' | tr '\n' '|')
check "the page reads the sight as before ($pages)" eval 'test "${pages%%|*}" = "$(cut -d"|" -f2 <<< "$pages")"'
check "read as the set-up's circle reads face I: half a circle on the bearing (${pages%%|*})" \
    test "$(sed "s/°.*//" <<< "${pages%%|*}" | tr -d ' ')" = "$(sight 01 77 1 |
        awk '{ printf "%d", int(($1 * 180 / atan2(0, -1) + 180) % 360) }')"
slope() { sed -n '/^serial> \tSLOPE(/,/^serial> \tEND SLOPE/p' <<< "$out" | grep -F "\"$1\"" | awk -F',\t' '{ print $4 }'; }
check "its Pomu SLOPE row as before ($(slope $BEFORE) $(slope $AFTER))" \
    eval 'test -n "$(slope $BEFORE)" && test "$(slope $BEFORE)" = "$(slope $AFTER)"'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
