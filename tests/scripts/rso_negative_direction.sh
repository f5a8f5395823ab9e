#!/usr/bin/env bash
# A PC sends the remote stake-out's direction (PUT/24) as a negative angle:
# it is the same direction counted on into the circle, so "Hz target" shows
# it that way (-10 g as 390.0000 g) and dHz, Long. and Trans. are those of
# the positive direction. Driven through the headless driver with the
# simulator's UI package, angles in gon.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The geometry dialog's values, joined by |, after the direction and a
# distance of 50 m were sent and a prism at Hz 164.2294 g, 30 m off, posted.
page() { # direction
    printf '%s\n' "package $package" start "sys short 40 0" "sys short 250 1" "serial c" "serial PUT/11 77" \
        "serial PUT/24 $1" "serial PUT/34 50" "measure 164.2294 100 30 1 0" "key F1" widgets |
        "$driver" 2>> "$work/err.txt" | grep -E '^101(0[3-8]) (angle|angle-difference|distance) ' |
        sed -E 's/^[^"]*"//; s/"$//; s/^ +//' | tr '\n' '|'
}
hz() { awk -F'|' '{ print $6 }' <<< "$1"; }
dhz() { awk -F'|' '{ print $1 }' <<< "$1"; }
while IFS=, read -r sent same shown turn; do
    got=$(page "$sent")
    check "PUT/24 $sent: \"Hz target\" shows $shown ($got)" test "$(hz "$got")" = "$shown"
    check "PUT/24 $sent: dHz $turn ($got)" test "$(dhz "$got")" = "$turn"
    check "PUT/24 $sent: the page is that of PUT/24 $same ($got)" test "$got" = "$(page "$same")"
done <<'CASES'
-10,390,390.0000 g,-174.2294 g
-399.5,0.5,0.5000 g,-163.7294 g
-200,200,200.0000 g,+35.7706 g
CASES
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
