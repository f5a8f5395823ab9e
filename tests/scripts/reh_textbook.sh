#!/usr/bin/env bash
# Remote height as a surveyor meets it in the simulator: the reference
# measured with a distance, then the telescope raised to the remote point,
# at which no distance is measured. The remote-point dialog must show the
# textbook height, which this script computes itself:
#   over the reference ground, from the reflector (mode 0):
#     h = hr + S sin V1 (cot V2 - cot V1)
#   over a base point aimed at Vb after a reference without reflector (mode 1):
#     h = S sin V1 (cot V2 - cot Vb)
# S and V1 are the reference's slope distance and zenith angle (prism
# constant 0), V2 the remote point's. The driver prints the display only as
# pixels, so the height is read by drawing the computed value into the
# reference dialog's reflector-height field, which sits in the same row and
# column as the remote-point dialog's height: the two rows must be equal,
# pixel for pixel.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

S=25 V1=95 VB=104 V2=70 V2_OTHER=60 HR=1.5 # metres and gon
height() { # mode, V2
    awk -v mode="$1" -v v2="$2" -v s=$S -v v1=$V1 -v vb=$VB -v hr=$HR 'BEGIN {
        g = 3.14159265358979 / 200
        horizontal = s * sin(v1 * g)
        cot2 = cos(v2 * g) / sin(v2 * g)
        if (mode == 0) h = hr + horizontal * (cot2 - cos(v1 * g) / sin(v1 * g))
        else h = horizontal * (cot2 - cos(vb * g) / sin(vb * g))
        printf "%.3f", h
    }'
}

# The display after the reference dialog was reached with the reflector
# height given (program 6 of the menu, then its start softkey) and the
# lines given, as 160 lines of pixels.
frame() {
    local reflector=$1; shift
    printf '%s\n' "package $package" start "sys short 30 1" "sys short 76 0" "sys double 58 0" \
        "sys double 87 $reflector" "key 2 6 F1" "$@" frame |
        "$driver" 2>> "$work/err.txt" | grep -E '^[#.]{280}$'
}
# The remote-point dialog with the telescope at the given V2: in mode 0
# from the reference (ALL), in mode 1 from the reference without reflector
# (second softkey page) and the base point.
mode0() { frame $HR "measure 0 $V1 $S 1 0" "key F1" "measure 0 $1 0 0 0"; }
mode1() {
    frame $HR "key F4 F1" "measure 0 $V1 $S 1 0" "key F1" "measure 0 $VB 0 0 0" "key F1" "measure 0 $1 0 0 0"
}
# The reference dialog showing the value as its reflector height.
shown() { frame "$1"; }

# The lines of the reflector-height row: those that change with its value.
shown 1.111 > "$work/a"
shown 88.888 > "$work/b"
rows=$(diff <(cut -c141-280 "$work/a") <(cut -c141-280 "$work/b") | sed -n 's/^\([0-9]*\)\(,\([0-9]*\)\)\{0,1\}c.*/\1 \3/p' | head -1)
read -r first last <<< "$rows"
last=${last:-$first}
check "the reflector height is drawn in the reference dialog" test -n "$first"
row() { sed -n "${first},${last}p" "$1" | cut -c141-280; }

for mode in 0 1; do
    expected=$(height $mode $V2)
    shown "$expected" > "$work/expected"
    mode$mode $V2 > "$work/got"
    check "mode $mode: the remote-point dialog shows the textbook height $expected m" \
        test "$(row "$work/got")" = "$(row "$work/expected")"
    # The comparison can tell heights apart: another V2 is another height.
    mode$mode $V2_OTHER > "$work/other"
    check "mode $mode: the height follows the telescope (V2 $V2_OTHER gon)" \
        test "$(row "$work/other")" != "$(row "$work/expected")"
    shown "$(height $mode $V2_OTHER)" > "$work/expected"
    check "mode $mode: at V2 $V2_OTHER gon it is the textbook height $(height $mode $V2_OTHER) m" \
        test "$(row "$work/other")" = "$(row "$work/expected")"
done
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
