#!/usr/bin/env bash
# A PC that sends points through a stored format whose numbers overflow the
# type they are stored in: 1e400, 1e309 and -1e400 in E, N and H of a %lf
# field, 1e39 in a %f (single) field, and 20 digits in an integer field.
# Such a number used to read as infinity, the instrument's mark for no
# value: the point was taken with that coordinate missing and went out
# with "inf" or without N. Each is refused on its line (@W127) and nothing
# of it is stored, the good lines around it are taken, an underflow
# (1e-400) is taken as 0, and no download carries "inf". The replies are
# the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

# Slot 3: a send line with the point's E, N and H, and receive lines in
# doubles, with H in single precision, and with a whole-number H.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083'
    '$2114000"P,%s,%lf,%lf,%lf"011001011208200081208200082208200083'
    '$2114000"F,%s,%lf,%lf,%f"011001011208200081208200082210200083'
    '$2114000"I,%s,%lf,%lf,%d"011001011208200081208200082000000083')
withFormatJob "${format[@]}"
withDownloads 16

bad=()
n=0
for value in 1e400 1e309 -1e400; do
    n=$((n + 1)); bad+=("serial P,XE$n,$value,5712345.678,312.5")
    n=$((n + 1)); bad+=("serial P,XN$n,2512345.678,$value,312.5")
    n=$((n + 1)); bad+=("serial P,XH$n,2512345.678,5712345.678,$value")
done
run overflow "${job[@]}" "sys short 136" "serial JOB/SND/COORD/1" "serial P,GOOD-POINT-0001,2512340.125,5712340.250,310.375" \
    "${bad[@]}" "serial F,XF10,2512345.678,5712345.678,1e39" "serial I,XI11,2512345.678,5712345.678,99999999999999999999" \
    "serial P,TINY-NUMBER-01,2512341.000,5712341.000,1e-400" "serial F,SINGLE-HEIGHT-1,2512342.000,5712342.000,311.5" \
    "serial I,WHOLE-HEIGHT-01,2512343.000,5712343.000,-4" "serial $(printf '\032')" "${downloads[@]}"

check "overflow: each overflowing number refused on its line, the others taken ($(received overflow))" \
    test "$(received overflow)" = \
    "serial> A,1,0,0|serial> ?|$(printf 'serial> @W127|%.0s' $(seq 11))serial> ?|serial> ?|serial> ?|serial> A,1,4,0|"
check "overflow: four points in each download ($(points overflow))" test "$(points overflow)" = "4 4 4"
check "overflow: nothing of the refused lines goes out" test "$(grep -cE 'X[ENHFI][0-9]' "$work/overflow.txt")" -eq 0
check "overflow: no download carries inf" test "$(grep -ci 'inf' "$work/overflow.txt")" -eq 0
check "overflow: the format download holds the points as they came, the underflow as 0" \
    test "$(grep -cxE 'serial> P,(GOOD-POINT-0001,2512340\.1250,5712340\.2500,310\.3750|TINY-NUMBER-01,2512341\.0000,5712341\.0000,0\.0000|SINGLE-HEIGHT-1,2512342\.0000,5712342\.0000,311\.5000|WHOLE-HEIGHT-01,2512343\.0000,5712343\.0000,-4\.0000)' \
    "$work/overflow.txt")" -eq 4
check "overflow: Zemf sends each point with its E, N and H" test "$(grep -cE \
    '^serial> \*11.* 81\.\.\.1\+0000251234[0-3]\.[0-9]{4} 82\.\.\.1\+0000571234[0-3]\.[0-9]{4} 83\.\.\.1[-+][0-9.]{16} $' \
    "$work/overflow.txt")" -eq 4

exit $failures
