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
# constant 0), V2 the remote point's. The height is read off the remote-point
# dialog's height field as the driver's `widgets` command prints it.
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

# The height the remote-point dialog shows after the reference dialog was
# reached with the reflector height given (program 6 of the menu, then its
# start softkey) and the lines given.
shown() {
    printf '%s\n' "package $package" start "sys short 30 1" "sys short 76 0" "sys double 58 0" \
        "sys double 87 $HR" "key 2 6 F1" "$@" widgets |
        "$driver" 2>> "$work/err.txt" |
        awk '$1 == 5274 && $2 == "distance" { sub(/^[^"]*"/, ""); sub(/ m"$/, ""); gsub(/ /, ""); print }'
}
# The remote-point dialog with the telescope at the given V2: in mode 0
# from the reference (ALL), in mode 1 from the reference without reflector
# (second softkey page) and the base point.
mode0() { shown "measure 0 $V1 $S 1 0" "key F1" "measure 0 $1 0 0 0"; }
mode1() { shown "key F4 F1" "measure 0 $V1 $S 1 0" "key F1" "measure 0 $VB 0 0 0" "key F1" "measure 0 $1 0 0 0"; }

for mode in 0 1; do
    for v2 in $V2 $V2_OTHER; do
        expected=$(height $mode $v2)
        got=$(mode$mode $v2)
        check "mode $mode: at V2 $v2 gon the remote-point dialog shows the textbook height $expected m (shows '$got')" \
            test "$got" = "$expected"
    done
done
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
