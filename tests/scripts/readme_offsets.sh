#!/usr/bin/env bash
# The README's offsets, as written: its lines word for word from the main
# menu put the mark on the measure page and record A1 at the offset point,
# the next point is recorded without them; "Until changed" keeps them for
# two points and a program from PROG clears them, while construction, DATA
# and MEAS opened again keep them; a program that takes no offsets says so.
set -u
readme=$1
driver=$2
package=$3
source "$(dirname "$0")/check.sh"

example=$(awk '/<!-- readme-offsets/ { on = 1; next }
               on && /^    / { print substr($0, 5); next }
               on { exit }' "$readme")
check "the README holds the lines" test -n "$example"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The 5 x 17 pixels at the right end of the first line of frame N (from 1).
mark() { # output, n
    grep -E '^[#.]{280}$' <<< "$1" | sed -n "$((($2 - 1) * 160 + 4)),$((($2 - 1) * 160 + 20))p" | cut -c 276-280 |
        tr -d '\n'
}
blank=$(printf '.%.0s' $(seq 85))
# The Pomu row of a recorded point: E N H.
row() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")

# The README's lines, a frame before the sight and after the record, the
# same sight again, and the job downloaded.
before=$(sed -n '/^measure /q;p' <<< "$example")
after=$(sed -n '/^measure /,$p' <<< "$example")
out=$(run "$before" frame "$after" frame "sys short 168" "measure 0 100 100 1 0" "key F1" "run 800" "${pomu[@]}")
check "SET: the measure page shows the mark" test "$(mark "$out" 1)" != "$blank"
check "A1 recorded: no mark on the next page drawn" test "$(mark "$out" 2)" = "$blank"
check "and the offsets are off" grep -qx 'short 168 = 0' <<< "$out"
check "A1 at the offset point ($(row "$out" A1))" test "$(row "$out" A1)" = "2.000 101.004 0.401"
check "the next point without offsets ($(row "$out" A2))" test "$(row "$out" A2)" = "0.000 100.004 -0.099"

# "Until changed": the README's keys with the mode turned.
# The README's keys leave the focus on Mode: RIGHT turns it before SET.
until=$(sed 's/^key F2 .*/key RIGHT F2/' <<< "$before")
sight=("measure 0 100 100 1 0" "key F1" "run 800")
out=$(run "$until" "${sight[@]}" "${sight[@]}" "key ESC 1" frame "sys short 168" "key ESC 2 8" "run 500" \
    "sys short 168" "key ESC ESC" "run 500" "key 3" "sys short 168" "key ESC ESC 2 1" "sys short 168" "${pomu[@]}")
check "Until changed: both points at the offset point ($(row "$out" A1), $(row "$out" A2))" \
    test "$(row "$out" A1)|$(row "$out" A2)" = "2.000 101.004 0.401|2.000 101.004 0.401"
check "MEAS left and opened again shows the mark" test "$(mark "$out" 1)" != "$blank"
check "MEAS, construction and DATA keep them, TAC clears them" \
    test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 1 1 0 "

out=$(run "key 2 3 F1 F1" "key FNC 6" stack "run 2000" stack)
check "missing line takes no offsets: the box, then its own page" \
    test "$(grep -A1 '^MlnApplC$' <<< "$out" | tr '\n' '|')" = "MlnApplC|O3dApplC 5430|"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
