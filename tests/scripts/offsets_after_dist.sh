#!/usr/bin/env bash
# Offsets set after a DIST in measure and record (FNC, Offset: Along 1 m,
# Across 2 m, Height 0.5 m, "Next point", SET). The distance held was
# measured without them: SET ends it, the page shows dashes, and the next
# point measured with a distance is recorded at the offset point, as the
# README's A1 (E 2.000, N 101.004, H 0.401). A REC of angles only between
# neither takes nor clears them: the ALL after it carries them. A SET that
# changes only the reflector height leaves the distance.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The Pomu row of a recorded point: E N H.
row() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
sight=("measure 0 100 100 1 0")
# MEAS, the sight, DIST.
dist=("key 1" "${sight[@]}" "key F2" "run 800")
offsets=("key FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" "run 300" "key F2"
    "run 300")
shown() { grep -E "^$1 " <<< "$2" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | head -1; }

out=$(run "${dist[@]}" "key PAGE" widgets "key PAGE" "sys short 160" "${offsets[@]}" "key PAGE" widgets "key PAGE" "sys short 160" "sys short 168" "key F1" \
    "run 800" "sys short 168" "${pomu[@]}")
before=$(sed -n '1,/^short 160 = /p' <<< "$out")
after=$(sed -n '/^short 160 = /,$p' <<< "$out" | sed '1d')
check "DIST: a distance held" grep -qx 'short 160 = 1' <<< "$before"
check "SET ends it" test "$(sed -n 's/^short 160 = //p' <<< "$out" | tr '\n' ' ')" = "1 0 "
check "and the offsets are in force" test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 0 "
sdist=$(grep -E '^[0-9]+ distance .*"' <<< "$before" | grep -c '[0-9]\.[0-9]')
dashes=$(grep -E '^[0-9]+ distance .*"' <<< "$after" | sed -n '1,/^short/p' | grep -c -- '---')
check "the page showed the distance, then dashes ($sdist values, $dashes dashed)" test "$sdist" -gt 0 -a "$dashes" -gt 0
check "the next point measured (ALL) is at the offset point ($(row "$out" A1))" \
    test "$(row "$out" A1)" = "2.000 101.004 0.401"

# REC with angles only between: the offsets stay for the ALL after it.
out=$(run "${dist[@]}" "${offsets[@]}" "key F3" "run 800" "sys short 168" "${sight[@]}" "key F1" "run 800" \
    "sys short 168" "${pomu[@]}")
check "REC of angles only leaves the offsets in force, the ALL after takes them" \
    test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 0 "
check "the angles-only point has no coordinates ($(row "$out" A1))" test "$(row "$out" A1)" != "2.000 101.004 0.401"
check "the ALL after it is at the offset point ($(row "$out" A2))" test "$(row "$out" A2)" = "2.000 101.004 0.401"

# The reflector height alone: the distance stays, REC records it (at the
# height of the reflector set, 1.7 m: H -0.299).
out=$(run "${dist[@]}" "key FNC 6" "key 1 . 7 ENTER" "run 300" "key F2" "run 300" "sys short 160" "key F3" \
    "run 800" "${pomu[@]}")
check "a SET of the reflector height alone leaves the distance" grep -qx 'short 160 = 1' <<< "$out"
check "REC records the held distance's point ($(row "$out" A1))" test -n "$(row "$out" A1)"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
