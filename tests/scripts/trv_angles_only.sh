#!/usr/bin/env bash
# The traverse's REC softkey takes what the instrument holds. After REC1 on
# the back sight (a distance measured there), the fore sight aimed with
# angles only holds the back sight's distance, Hz and V: REC is refused with
# the alarm and "Invalid measurement in the record", nothing is stored and
# the sequence stays on the fore sight. Measured on its own (DIST, then REC
# with no sight between) the fore sight is taken; in face II too, DIST then
# REC, and the face pair agrees; the station ends. The job's observations, downloaded through a received
# format, each hold the sight they name.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

script=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0")
mapfile -t -O ${#script[@]} script < <(traverseFromAOnB; occupy 11 1.552)
script+=("key 1 . 6 ENTER" "run 300" "measure $A_B_I 1 0 rad" "key REC1" stack
    "key 1 . 7 ENTER" "run 300" "measure ${A_F_I% *} 0 0 0 rad" "key F2" stack widgets "key F1" stack
    "measure $A_F_I 1 0 rad" "key F3" "key F2" stack
    "measure $A_F_II 1 0 rad" "key F3" "key F2" stack
    "measure $A_B_II 1 0 rad" "key REC1" "run 800" stack "key F1" "key ESC" "key ESC" "key ESC")
mapfile -t -O ${#script[@]} script < <(downloadObservations)

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
flow=$(grep -E '^(TraverseApplC|beep 32000)' <<< "$out" | tr '\n' '|')
check "REC on the fore sight with the back sight's distance: the alarm and box 12950, then back on the fore sight ($flow)" \
    grep -q -F 'TraverseApplC 12900|beep 32000 50|beep 32000 50|beep 32000 50|TraverseApplC 12900 12950|TraverseApplC 12900|' <<< "$flow"
check "the box says why" test "$(sed -n 's/^1295[01] text .*"\(.*\)"$/\1/p' <<< "$out" | tr '\n' ' ')" = \
    'Invalid measurement in the record '

stacks=$(grep '^TraverseApplC' <<< "$out" | tr '\n' '|')
check "the fore sight taken in both faces, the face pair agrees and the station ends ($stacks)" \
    test "$stacks" = 'TraverseApplC 12900|TraverseApplC 12900 12950|TraverseApplC 12900|TraverseApplC 12900 12870|TraverseApplC 12900|TraverseApplC 12900 12820|'
rows=$(grep '^serial> R67,' <<< "$out" | sed 's/^serial> //')
raw=$(grep ',AngleVal,' <<< "$rows")
check "four observations stored, one a sight ($(tr '\n' '|' <<< "$raw"))" test "$(wc -l <<< "$raw")" = 4
agrees() { frtLineAgrees "$raw" 67 "$@"; }
check "the fore sight in face I: its own sight and point" \
    agrees "$(id 11)" AngleVal 83.049868 98.508230 228.0977 2512719.9998 5634760.0000
check "the fore sight in face II" agrees "$(id 11)" AngleVal 283.049868 301.491770 228.0977 2512719.9998 5634760.0000
check "the back sight in face I and face II" \
    test "$(grep -c "^R67,$(id 02),AngleVal,\(351\|151\)\.928561,.*,233\.4651,2512340\.0001,5634869\.9999$" <<< "$raw")" = 2
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
