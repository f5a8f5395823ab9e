#!/usr/bin/env bash
# A PC's PUT in remote mode (short 250 = 2) while measure and record runs:
# the words the instrument stores (the reflector height 87, the point id
# 11, the target's E 81) are refused with @W127 and change nothing, so the
# page and the next record keep the values the page shows. In the main
# menu and in the remote stake-out they are taken as before.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
row() { # output, id: the Pomu row's E N H
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
shown() { grep -E "^$1 " <<< "$2" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | head -1; }
replies() { grep '^serial> ' <<< "$1" | sed 's/^serial> //' | head -"$2" | tr '\n' ' '; }

puts=("serial PUT/87 1.845" "serial PUT/11 B7" "serial PUT/81 1234.5")
out=$(run "key 1" "sys double 81" "sys short 250 2" "${puts[@]}" "sys short 250 0" "sys double 87" "sys string 11" \
    "sys double 81" "measure 0 100 100 1 0" "key F1" "run 800" "${pomu[@]}")
check "under measure and record each is refused ($(replies "$out" 3))" test "$(replies "$out" 3)" = "@W127 @W127 @W127 "
check "the reflector height stays 1.5" grep -qx 'double 87 = 1.5' <<< "$out"
check "the point id stays as the page shows it" grep -qx 'string 11 = A1' <<< "$out"
check "value 81 unchanged" test "$(grep '^double 81 = ' <<< "$out" | sort -u | wc -l)" = 1
check "the record is A1 at the page's reflector height ($(row "$out" A1))" \
    test "$(row "$out" A1)" = "0.000 100.004 -0.099"
check "no point B7" test -z "$(row "$out" B7)"

out=$(run "sys short 250 2" "${puts[@]}" "sys double 87" "sys string 11")
check "in the main menu they are taken ($(replies "$out" 3))" test "$(replies "$out" 3)" = "? ? ? "
check "the reflector height and the point id with them" \
    test "$(grep -E '^(double 87|string 11) = ' <<< "$out" | tr '\n' ' ')" = "double 87 = 1.845 string 11 = B7 "

out=$(run "sys short 250 1" "serial c" "serial PUT/87 1.600" stack "serial PUT/11 S1" "sys double 87" "sys string 11")
check "the remote stake-out takes them ($(replies "$out" 3))" test "$(replies "$out" 3)" = "? ? ? "
check "its values with them" \
    test "$(grep -E '^(double 87|string 11) = ' <<< "$out" | tr '\n' ' ')" = "double 87 = 1.6 string 11 = S1 "

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
