#!/usr/bin/env bash
# The traverse names the back sight it orients a station on. A traverse of
# one cycle from A (8800000000000001, back sight B ...02) towards 11 (truth
# in the millions, perfect sights computed here from it); the measuring
# page orients A's circle on B. The case is the first argument after the
# driver and the package:
# - ended: station A ended, the program left;
# - halfway: A's back sight measured, the program left from the measuring
#   page.
# Then 72 names B, and measure & record's first point goes under an
# orientation record (its BACKSIGHT) of B with the azimuth A-B, as a
# received format sends it.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

leaveAll() { leave; printf '%s\n' "key ESC" "run 300"; }
# Each orientation record of the job: its target's id, its Hz orientation
# (rad).
orientations() {
    local line
    printf '%s\n' "serial FORM/SND/3"
    for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Norient" "#WR" "@Df-" \
        '$1719000"O,%s,%.6f"011001630108100658'; do
        printf '%s\n' "serial $line"
    done
    printf '%s\n' "serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}
case $how in
ended) mapfile -t script < <(begin 01 02; station 01 02 11; leaveAll; printf '%s\n' "sys string 72"; recordLeftSight
    orientations) ;;
halfway) mapfile -t script < <(begin 01 02; openStation 01 02 11; printf '%s\n' "key ESC"; leaveAll
    printf '%s\n' "sys string 72"; recordLeftSight; orientations) ;;
*) echo "unknown case $how"; exit 2 ;;
esac
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "72 names the back sight ($(sed -n 's/^string 72 = //p' <<< "$out"))" \
    test "$(sed -n 's/^string 72 = //p' <<< "$out")" = "$(id 02)"
az=$(awk -v e0="${E[01]}" -v n0="${N[01]}" -v e="${E[02]}" -v n="${N[02]}" 'BEGIN {
    pi = atan2(0, -1); a = atan2(e - e0, n - n0); if (a < 0) a += 2 * pi; printf "%.6f", a }')
lines=$(grep '^serial> O,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "the point's orientation record names B with the azimuth A-B ($lines for $az)" \
    test "$lines" = "O,$(id 02),$az|"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
