#!/usr/bin/env bash
# The traverse's Hz correction is its own. The free station's tolerance
# check is switched on and its Limit Hz saved as 0 degrees 1 minute by keys;
# the traverse then measures station A oriented on its back sight through
# ORI (the back sight reads 0) and station 11 not oriented. The free
# station's tolerance dialog shows the limit as saved, and SAVE keeps it.
# Station 11 reads the circle as it stands: its page shows the circle, and
# each of its observations' Hz, downloaded through a received format, is the
# bearing of its own E/N from the station (face II half a circle on).
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

tolerances=("key 2 5" "key F4 F2")
script=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0"
    "${tolerances[@]}" "key RIGHT" "run 300" "key DOWN DOWN DOWN DOWN" "key 0 . 0 1 0 0 ENTER" "run 300"
    "key F2" "key ESC" "key ESC" "sys double 433")
station() { # back sight's height, fore sight's height, B I, F I, F II, B II
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "measure $3 1 0 rad" "key REC1" \
        "key $(keys "$2")ENTER" "run 300" "measure $4 1 0 rad" "key REC1" \
        "measure $5 1 0 rad" "key REC1" "measure $6 1 0 rad" "key REC1" "run 800" stack "key F1"
}
mapfile -t -O ${#script[@]} script < <(traverseFromAOnB; occupy 11 1.552)
script+=("key F4 F1" "key F2 F3" stack)
mapfile -t -O ${#script[@]} script < <(station 1.600 1.700 "$A_B_I" "$A_F_I" "$A_F_II" "$A_B_II"; occupy 12 1.488)
script+=(widgets)
mapfile -t -O ${#script[@]} script < <(station 1.700 1.650 "$S11_B_I" "$S11_F_I" "$S11_F_II" "$S11_B_II")
script+=("key ESC" "key ESC" "key F1" "key ESC" "${tolerances[@]}" widgets "key F2" "sys double 433" "key ESC" "key ESC")
mapfile -t -O ${#script[@]} script < <(downloadObservations)

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
stacks=$(grep '^TraverseApplC' <<< "$out" | tr '\n' '|')
check "station A oriented through ORI, both stations measured to their end ($stacks)" \
    test "$stacks" = 'TraverseApplC 12900|TraverseApplC 12900 12820|TraverseApplC 12900 12820|'
limits=$(sed -n 's/^double 433 = //p' <<< "$out" | tr '\n' ' ')
check "the limit saved, and again after the traverse ($limits)" \
    test "$limits" = '0.000290888208665721 0.000290888208665721 '
check "the tolerance dialog after the traverse shows the limit saved" \
    test "$(grep -c '^3505 angle .*"   0°01'"'"'00""$' <<< "$out")" = 1
check "station 11's page shows the circle as it stands, A's last sight (136.7357 degrees)" \
    grep -q '^12905 angle .*" 136°44'"'"'09""$' <<< "$out"
rows=$(grep '^serial> R67,' <<< "$out" | sed 's/^serial> //')
# Station 11 where A's reduced fore sight put it; its raw rows follow A's.
stn=$(grep "^R67,$(id 11),AngleDiff," <<< "$rows" | cut -d, -f7,8)
raw11=$(awk '/,AngleDiff,/ { n++ } n == 2 && /,AngleVal,/' <<< "$rows")
check "station 11's four observations ($(tr '\n' '|' <<< "$raw11"))" test "$(wc -l <<< "$raw11")" = 4
check "each Hz is the bearing of its own E/N from station 11 ($stn)" awk -F, -v stn="$stn" '
    BEGIN { split(stn, s, ","); pi = atan2(0, -1) }
    { b = atan2($7 - s[1], $8 - s[2]) * 200 / pi; if ($5 > 200) b += 200; b = (b + 800) % 400
      d = $4 - b; if (d > 200) d -= 400; if (d < -200) d += 400; if (d < 0) d = -d; if (d > 0.0002) bad = 1 }
    END { exit bad || NR != 4 || stn == "" }' <<< "$raw11"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
