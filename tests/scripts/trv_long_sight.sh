#!/usr/bin/env bash
# A 5 km fore sight from A, 42.5 m up, perfect in both faces: the traverse
# reduces its height as the record of the same sight does (earth curvature
# and refraction on the record's earth radius), so the next station it sets
# up lies at the true height to a tenth of a millimetre. An earth radius of
# its own would put it 1.6 mm off.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

HI=1.552 HR_B=1.600 HR_F=1.700
E_P=2515500.000 N_P=5638700.000 H_P=352.500
faceII() { awk '{ pi = atan2(0, -1); h = $1 + pi; if (h >= 2 * pi) h -= 2 * pi; printf "%.12f %.12f %s", h, 2 * pi - $2, $3 }' <<< "$1"; }
B_I=$(trueSight 2512500 5634700 310 $HI $HR_B 2512340 5634870 312.4 0)
F_I=$(trueSight 2512500 5634700 310 $HI $HR_F $E_P $N_P $H_P 0)

script=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0")
mapfile -t -O ${#script[@]} script < <(traverseFromAOnB; occupy 11 $HI)
script+=("key $(keys $HR_B)ENTER" "run 300" "measure $B_I 1 0 rad" "key REC1"
    "key $(keys $HR_F)ENTER" "run 300" "measure $F_I 1 0 rad" "key REC1"
    "measure $(faceII "$F_I") 1 0 rad" "key REC1" "measure $(faceII "$B_I") 1 0 rad" "key REC1" "run 800" stack
    "key F1" "sys double 84" "sys double 85" "sys double 86")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "the station measured to its end" grep -qx 'TraverseApplC 12900 12820' <<< "$out"
value() { sed -n "s/^double $1 = //p" <<< "$out"; }
near() { awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { d = v - e; if (d < 0) d = -d; exit !(v != "" && d <= t) }'; }
check "the next station lies at the fore sight's true height ($(value 86))" near "$(value 86)" $H_P 0.0001
check "and at its E and N to the millimetre ($(value 84) $(value 85))" \
    awk -v e="$(value 84)" -v n="$(value 85)" 'BEGIN { exit !(e != "" && (e - '$E_P')^2 + (n - '$N_P')^2 < 1e-6) }'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
