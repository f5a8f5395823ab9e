#!/usr/bin/env bash
# COGO's measure page keeps a typed point id. Station 1000200030004001 set
# by keys in the millions and oriented on a back sight sent from the PC;
# COGO's inverse, its second point measured: the page proposes the task's
# point A2. An id of 16 characters typed there stays through TAKE's box
# (no distance yet), the FNC menu, the EDM set-up and the settings started
# from the FNC menu, each left; MEAS then records the point under the typed id, on its
# truth (the Pomu row), and the current id goes on to the next. Every
# sight perfect. Driven through the headless driver with the simulator's UI
# package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
ES=2512500.000 NS=5634700.000 HS=310.000
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
P=(2512561.250 5634790.125 311.875)
ID=7700000000000009
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS $HS 1.400 1.500 ${BS#* })")
out=$(printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" "sys short 40 0" \
    "${station[@]}" "key 2 9" "run 500" "key F1" "run 500" "key 1 1" "run 500" "key DOWN" "key F1" "run 500" widgets \
    "key $(keys $ID)ENTER" "run 300" widgets "key F3" "run 300" "key F1" "run 300" widgets \
    "key FNC" "run 300" "key ESC" "run 300" widgets "key F2" "run 500" "key ESC" "run 500" widgets \
    "key FNC" "run 300" "key F4 F4 F4 F4" "run 500" stack "key ESC" "run 300" "key F1" "run 500" widgets \
    "$(ksSight $ES $NS $HS 1.400 1.500 "${P[@]}")" "key F1" "run 800" "sys string 11" "key ESC ESC ESC ESC" "run 300" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

got=$(grep -E '^11049 point-id ' <<< "$out" | sed 's/^[^"]*" *//; s/"$//' | tr '\n' ' ')
check "the task's A2 proposed, then the typed id after the box, the FNC menu, the EDM set-up and the settings ($got)" \
    test "$got" = "A2 $ID $ID $ID $ID $ID "
got=$(grep -P "^serial> \t\t\d+,\t\"$ID\",.*\tMEAS;$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//')
check "the point recorded under the typed id, on its truth ($got)" \
    awk -v g="$got" -v w="${P[*]}" 'BEGIN { n = split(g, a, " "); split(w, b, " ")
        if (n != 3) exit 1; for (i = 1; i <= 3; i++) if ((a[i] - b[i]) ^ 2 > 0.001 ^ 2) exit 1 }'
got=$(sed -n 's/^string 11 = //p' <<< "$out")
check "the current id goes on from it ($got)" test "$got" = 7700000000000010
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
