#!/usr/bin/env bash
# DIST with offsets in force ("Until changed": Along 1 m, Across 2 m,
# Height 0.5 m) reads the offset point's direction. A program opened on top
# (the height transfer from FNC) drops the distance; REC then records angles
# only, and they are the telescope's: the sight posted (50 gon, 95 gon) is
# Hz 45°00'00" and V 85°30'00" in the Pomu SLOPE row, not the offset point's
# direction (Hz 46°08'16", V 85°15'46"). In face II the same.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The SLOPE row of a target: Hz V SDist, as the Pomu text gives them.
slope() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",\t\d+,\t" <<< "$1" | tr -d '",;' | awk '{ print $5, $6, $7 }'
}
offsets=("key 1" "key FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" "run 300"
    "key RIGHT" "key F2" "run 300")
dropped=("key FNC 5" "run 300" "key ESC" "run 300")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")

out=$(run "${offsets[@]}" "measure 50 95 100 1 0" "key F2" "run 800" "${dropped[@]}" "key F3" "run 800" \
    "measure 250 305 100 1 0" "key F2" "run 800" "${dropped[@]}" "key F3" "run 800" "sys short 168" "${pomu[@]}")
check "face I: the record holds the telescope's Hz and V ($(slope "$out" A1))" \
    test "$(slope "$out" A1)" = "45.000000 85.300000 0.000000"
check "face II: the same ($(slope "$out" A2))" test "$(slope "$out" A2)" = "225.000000 274.300000 0.000000"
check "the offsets stay in force for the next distance" grep -qx 'short 168 = 1' <<< "$out"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
