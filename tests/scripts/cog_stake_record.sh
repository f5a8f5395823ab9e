#!/usr/bin/env bash
# COGO stake-out's REC records one sight. A traverse point computed from a
# typed point 1 (bearing 63.4567 gon, 234.567 m) is staked from a station
# 100.761 m away: an exact sight on it and DIST, then a sight with angles
# only, 0.5 m to the right. The page turns with the telescope (0 deg 17' 04"
# to the left), but REC records the sight of the distance: its turn 0, with
# the distance and height differences of that sight, as the line of record
# code 83 (word 90 in radians) tells the PC.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
E1=2512400.000 N1=5634600.000 H1=305.000
ES=2512500.000 NS=5634700.000
# The station and a back sight 380 m east of it, sent from the PC with the
# job; set station by keys and the orientation on the back sight (the
# simulator has no circle: the Hz posted is the bearing).
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS 310.000" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS 310.000 1.400 1.500 ${BS#* })")
# The sight to the computed point and the one 0.5 m to its right, V 97 gon.
read -r az right sd <<< "$(awk -v e1=$E1 -v n1=$N1 -v es=$ES -v ns=$NS 'BEGIN { pi = atan2(0, -1)
    b = 63.4567 * pi / 200; de = e1 + 234.567 * sin(b) - es; dn = n1 + 234.567 * cos(b) - ns
    az = atan2(de, dn); if (az < 0) az += 2 * pi; hd = sqrt(de * de + dn * dn)
    printf "%.12f %.12f %.6f", az, az + 0.5 / hd, hd / sin(97 * pi / 200) }')"
V=$(awk 'BEGIN { printf "%.12f", 97 * atan2(0, -1) / 200 }')
# Word 11 and word 90 in radians of the stake-out results (83), after the
# CSV example's header.
format=("serial FORM/SND/3")
while IFS= read -r line; do
    case $line in
    '$1710000'*) format+=("serial \$1783000\"R83,%s,%.4f\"011001011108100090") ;;
    '$1714000'* | '$1400000'*) ;;
    *) format+=("serial $line") ;;
    esac
done < "$(dirname "$0")/../../docs/examples/csv.frt"

out=$(printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" \
    "sys short 40 0" "${station[@]}" \
    "key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" "$(typed 7700000000000001)" \
    "$(typed $E1)" "$(typed $N1)" "$(typed $H1)" "key F1" "run 800" "key DOWN" "$(typed 63.4567)" \
    "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F2" "run 500" "key F2" "run 500" \
    "sys short 40 2" "key F4" "measure $az $V $sd 1 0 rad" "key F1" "run 800" widgets \
    "measure $right $V 0 0 0 rad" widgets "key F2" "run 800" stack "key ESC ESC ESC ESC ESC" \
    "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')

turns=$(grep -E '^11235 angle-difference ' <<< "$out" | sed -E 's/^[^"]*" *(.*)"$/\1/' | tr -s ' ' | tr '\n' '|')
check "the page: no turn after DIST, then the live turn to the left ($turns)" \
    test "$turns" = "+ 0°00'00\"|- 0°17'04\"|"
lines=$(grep -E '^serial> R83,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "REC records the turn of the distance's sight ($lines)" test "$lines" = 'R83,7700000000000002,0.0000|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
