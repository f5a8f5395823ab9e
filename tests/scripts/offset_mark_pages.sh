#!/usr/bin/env bash
# The offset mark on the measuring pages. An offset set in "Next point"
# mode from measure and record (FNC, Offset, 1 m across, SET) and left
# unused waits for the next point, minutes later when the program is
# opened again; no page used to show it. Now every measuring page of the programs that
# take offsets (measure and record, TAC, stake-out, reference line and arc,
# area, remote height, construction's layout and as-built) shows the mark,
# a bar over a dot at the right end of its first line, while status 168
# is 1; no page shows it before an offset is set, and once the point that
# took the offset is recorded the next page drawn has none. Driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's frames, 160 lines of 280 pixels each, after the lines.
frames() {
    printf '%s\n' "package $package" "sys short 30 0" "sys short 76 0" "sys short 205 1" "$@" |
        "$driver" 2>> "$work/err.txt" > "$work/out.txt"
    grep -E '^[#.]{280}$' "$work/out.txt"
}
# The 5 x 17 pixels of frame N (from 1) at column X from row 3, one row
# after the other.
mark() { # frames, n, x
    sed -n "$((($2 - 1) * 160 + 4)),$((($2 - 1) * 160 + 20))p" <<< "$1" | cut -c "$(($3 + 1))-$(($3 + 5))" | tr -d '\n'
}
drawn=$(printf '%s' $(printf '.###. %.0s' $(seq 11)) '.....' '.....' '.###.' '#####' '#####' '.###.')
blank=$(printf '.%.0s' $(seq 85))

# Measure and record, FNC line 6 (Offset): 1 m across, SET.
offset=(start "key 1" "key FNC 6" "key DOWN DOWN" "key 1 ENTER" "run 500" "key F2" "run 300")

all=$(frames start "key 1" frame "${offset[@]:2}" frame "key PAGE" frame "key ESC" "key 1" frame \
    "measure 100 100 25.5 1 0" "key REC1" "run 1000" "key PAGE" "key PAGE" frame "sys short 168")
check "no mark on measure and record before an offset is set" test "$(mark "$all" 1 275)" = "$blank"
check "the mark on its page once the offset is set" test "$(mark "$all" 2 275)" = "$drawn"
check "and on its second page" test "$(mark "$all" 3 275)" = "$drawn"
check "the program left and opened again, its page shows the offset waiting" test "$(mark "$all" 4 275)" = "$drawn"
check "the point that took it recorded, the next page drawn has no mark" test "$(mark "$all" 5 275)" = "$blank"
check "and the offsets are off" grep -qx 'short 168 = 0' "$work/out.txt"

# Every other measuring dialog, shown with the offset set and waiting;
# construction's picture pages keep the mark left of their picture.
for dialog in 4100 4220 5200 5220 5270 4900 4970 4971 4972 5500 5550 11720 11760 11810 5630 11870 5690 11975 \
    9620 9640; do
    shown=$(frames "${offset[@]}" "key ESC" "show $dialog" frame)
    check "dialog $dialog shows the mark" test "$(mark "$shown" 1 275)" = "$drawn"
done
for dialog in 9620 9640; do
    shown=$(frames "${offset[@]}" "key ESC" "show $dialog" "key PAGE" frame)
    check "dialog $dialog's picture page shows the mark beside its picture" test "$(mark "$shown" 1 151)" = "$drawn"
done
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
