#!/usr/bin/env bash
# COGO's measure page holds the focus on the point id: an id typed and
# taken with ENTER keeps the focus there (the next id typed replaces it),
# DOWN reaches the reflector height, so a height typed then is the
# reflector height and not the id; ENTER there leads back to the id.
# Station 1000200030004001 set by keys in the millions; COGO's inverse, its
# second point measured. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
ES=2512500.000 NS=5634700.000 HS=310.000
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
ID1=7700000000000009 ID2=7700000000000010
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS $HS 1.400 1.500 ${BS#* })")
out=$(printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" \
    "sys short 40 0" "${station[@]}" "key 2 9" "run 500" "key F1" "run 500" "key 1 1" "run 500" "key DOWN" "key F1" \
    "run 500" stack "key $(keys $ID1)ENTER" "run 300" "key $(keys $ID2)ENTER" "run 300" widgets \
    "key DOWN" "key 1 . 7 3 4 ENTER" "run 300" widgets "key $(keys $ID1)ENTER" "run 300" widgets |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "COGO's measure page is open" grep -q '^COGOApplC 11048' <<< "$out"
field() { awk -v f="$1" '$1 == f && $2 != "text"' <<< "$out" | sed 's/^[^"]*" *//; s/"$//' | tr '\n' ' '; }
got=$(field 11049)
check "the id: the second typed after ENTER, kept through the height, ENTER on the height back to it ($got)" \
    test "$got" = "$ID2 $ID2 $ID1 "
got=$(field 11050)
check "the reflector height: as in force, then the one typed after DOWN ($got)" \
    test "$got" = "1.500 m 1.734 m 1.734 m "
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
