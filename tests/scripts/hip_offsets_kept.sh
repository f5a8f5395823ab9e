#!/usr/bin/env bash
# The hidden point started from measure & record's FNC menu while offsets
# "Until changed" are in force, its pole set-up opened and confirmed, the
# program left: the offsets are off while the prisms are measured and in
# force again after it, and measure & record's next point is recorded at the
# offset point (the README's sight from the start-up station).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

offsets=("key FNC 6" "run 300" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" "run 300"
    "key RIGHT F2" "run 300")
out=$(printf '%s\n' "package $package" "sys short 30 1" start "key 1" "run 300" "${offsets[@]}" \
    "key FNC F4 F4 F3" "run 300" "sys short 168" "key F4 F1" "run 300" "key F1" "run 300" "sys short 168" \
    "key F4 F2" "run 300" "sys short 168" "measure 0 100 100 1 0" "key F1" "run 800" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" | "$driver" 2>> "$work/err.txt")
check "168 off on the prism pages, in force after the program ($(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' '))" \
    test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "0 0 1 "
row=$(grep -P '^serial> \t\t\d+,\t"A1",.*MEAS;$' <<< "$out" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }')
check "the next point at the offset point ($row)" test "$row" = "2.000 101.004 0.401"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $((failures > 0))
