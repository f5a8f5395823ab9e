#!/usr/bin/env bash
# A PC that sends CAD coordinate lines whose height field begins with a
# number but is not one finite number ("312.5xyz", "12e", "5 5", "3..4",
# "5%", "1d3", "5-", "inf", "nan"), between lines whose height is a number,
# empty, blanks or a remark. Each damaged height is refused on its line
# (NAK) and nothing of it is stored; the others are taken (ACK), a field
# that holds no number as a point without a height. Every download of the
# job (Pomu, Zemf, a format) carries exactly the points taken, with their
# heights as they came. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

# A format in slot 3 whose send line writes each point's position at four
# places, and the job A to receive into.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f"011001011208000081208000082'
    '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
withFormatJob "${format[@]}"
withDownloads 10

lines=("serial $(cad 'G,G1,5712345.678,2512345.678,312.5,')")
n=0
for bad in '312.5xyz' '12e' '5 5' '3..4' '5%' '1d3' '5-' 'inf' 'nan'; do
    n=$((n + 1))
    lines+=("serial $(cad "G,BAD$n,5712340.000,2512340.000,$bad,")")
done
lines+=("serial $(cad 'G,E1,5712346.678,2512346.678,,')" "serial $(cad 'G,B1,5712347.678,2512347.678,   ,')"
    "serial $(cad 'G,R1,5712348.678,2512348.678,top,')" "serial $(cad 'G,G2,5712349.678,2512349.678,-4.25,')" "serial Z,")
run cad "${job[@]}" "serial FORM/SET/7" "sys short 136" "serial JOB/SND/COORD/1" "${lines[@]}" "${downloads[@]}"

check "cad: each damaged height refused on its line, the others taken ($(cadReplies cad))" \
    test "$(cadReplies cad)" = "ACK NAK NAK NAK NAK NAK NAK NAK NAK NAK ACK ACK ACK ACK "
check "cad: five points in each download ($(points cad))" test "$(points cad)" = "5 5 5"
check "cad: nothing of the refused lines goes out" test "$(grep -c BAD "$work/cad.txt")" -eq 0
# The heights as they came; the points without one carry none in Pomu and
# Zemf, and their positions go out whole in the format.
pomuHeights=$(grep -E '^serial> 		[0-9]+,	"' "$work/cad.txt" | awk -F ',\t' '{ print $2 "," $5 }' | tr '\n' '|')
check "cad: Pomu heights ($pomuHeights)" test "$pomuHeights" = \
    '"G1",312.500000|"E1",|"B1",|"R1",|"G2",-4.250000|'
check "cad: Zemf heights" test "$(grep -cE '^serial> \*11.*(G1 .*83\.\.\.1\+00000000312\.5000|G2 .*83\.\.\.1-00000000004\.2500) $' \
    "$work/cad.txt")" -eq 2
check "cad: no Zemf height for the points without one" test "$(grep -E '^serial> \*11.*(E1|B1|R1) ' "$work/cad.txt" |
    grep -c '83\.\.\.')" -eq 0
check "cad: the format download holds the positions as they came" test "$(grep -cxE \
    'serial> P,(G1,2512345\.6780,5712345\.6780|E1,2512346\.6780,5712346\.6780|B1,2512347\.6780,5712347\.6780|R1,2512348\.6780,5712348\.6780|G2,2512349\.6780,5712349\.6780)' \
    "$work/cad.txt")" -eq 5

exit $failures
