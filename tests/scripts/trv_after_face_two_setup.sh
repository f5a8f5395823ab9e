#!/usr/bin/env bash
# A traverse after a set-up whose back sight was measured in face II: set
# station on A (8800000000000001) and its orientation on B (...02) posted in
# face II (Hz + 180 degrees, V = 360 degrees - V), which leaves the circle
# read as one set in face II. Then the traverse from A on B towards 11, its
# station oriented on B to read 0, a side shot to ...77, the station measured
# in both faces; perfect sights computed here from the truth. The traverse
# sets its circle for face I: every raw Hz it stores (back sight, fore sight,
# each face, and the side shot) is the bearing of its own stored E/N less
# the back sight's bearing (plus 200 gon in face II), as after a face-I
# set-up, and the measuring page shows the fore sight at that direction.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"

script=()
mapfile -t script < <(prepare 01 02
    # Set station on A with its instrument height, orientation on B in face
    # II: ORI, POINT, REC, NO; back to the main menu.
    printf '%s\n' "key 2 F1"
    setUpOn 01 02 2
    printf '%s\n' "key ESC ESC" "sys short 121"
    startTraverse
    orientedStation 01 02 11 77
    # The fore sight in face I: the page's direction, then recorded.
    printf '%s\n' "key $(keys "${HR[11]}")ENTER" "run 300" "measure $(sight 01 11 1) 1 0 rad" widgets "key REC1" \
        "measure $(sight 01 11 2) 1 0 rad" "key REC1" "measure $(sight 01 02 2) 1 0 rad" "key REC1" "run 800" \
        "key F1" "sys short 121" "key ESC" "key ESC" "run 300" "key ESC"
    downloadLines \
        "\$1767000\"R67,%s,%s,%.6f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtDistance 37)$(frtDistance 38)" \
        "\$1768000\"R68,%s,%s,%.6f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtDistance 37)$(frtDistance 38)")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
faces=$(sed -n 's/^short 121 = //p' <<< "$out" | tr '\n' ' ')
check "the set-up leaves the circle set in face II, the traverse sets it for face I ($faces)" test "$faces" = "1 0 "
# Each raw observation and the side shot: the stored Hz less the bearing of
# the stored E/N from A plus the bearing of B, in gon; 0 in face I and 200
# in face II (the rows in the order stored: the side shot, then B I, F I,
# F II, B II).
offsets=$(grep -E '^serial> R6[78],' <<< "$out" | sed 's/^serial> //' | awk -F, -v e0="${E[01]}" -v n0="${N[01]}" \
    -v eb="${E[02]}" -v nb="${N[02]}" '$3 != "AngleDiff" {
        g = 200 / atan2(0, -1)
        az = atan2($5 - e0, $6 - n0) * g; azb = atan2(eb - e0, nb - n0) * g
        d = $4 - az + azb; while (d < -0.0001) d += 400; while (d >= 399.9999) d -= 400; if (d < 0) d = -d
        printf "%s:%.4f ", substr($1, 2) "-" substr($2, 15), d }')
check "raw Hz on the bearings of their points ($offsets)" \
    test "$offsets" = "68-77:0.0000 67-02:0.0000 67-11:0.0000 67-11:200.0000 67-02:200.0000 "
# The page: the fore sight's direction from the back sight, in DMS.
want=$(awk -v e0="${E[01]}" -v n0="${N[01]}" -v eb="${E[02]}" -v nb="${N[02]}" -v e="${E[11]}" -v n="${N[11]}" 'BEGIN {
    g = 180 / atan2(0, -1); d = (atan2(e - e0, n - n0) - atan2(eb - e0, nb - n0)) * g; if (d < 0) d += 360
    s = int(d * 3600 + 0.5); printf "%d°%02d'"'"'%02d\"", int(s / 3600), int(s % 3600 / 60), s % 60 }')
shown=$(sed -n 's/^12905 [a-z]* [0-9 ]*"\(.*\)"$/\1/p' <<< "$out" | tail -1 | sed 's/^ *//')
check "the page shows the fore sight at $want ($shown)" test "$shown" = "$want"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
