#!/usr/bin/env bash
# A PC that sends points through a stored format whose receive lines give
# E alone, N alone, H alone, or E and N. A line with one of E and N used to
# be stored as half a point: the Pomu download then wrote it with "inf"
# and left the N-only point out, while Zemf and the CAD protocol refuse
# such a point. Each is refused on its line (@W127), the receive going on;
# H alone and E with N are points, and the job's line counts 2 of the 4.
# No download carries "inf" or "nan". The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083'
    '$2114000"E,%s,%lf"011001011208200081' '$2114000"N,%s,%lf"011001011208200082'
    '$2114000"H,%s,%lf"011001011208200083' '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
withFormatJob "${format[@]}"
withDownloads 6

run half "${job[@]}" "sys short 136" "serial JOB/SND/COORD/1" "serial E,HALF-EAST-00001,2512345.678" \
    "serial N,HALF-NORTH-0001,5634700.123" "serial H,HEIGHT-ONLY-0001,312.456" \
    "serial P,POSITION-ONLY-01,2512350.321,5634710.987" "serial $(printf '\032')" "serial JOB/CONF" "${downloads[@]}"

check "half: E alone and N alone refused, H alone and E with N taken ($(received half))" \
    test "$(received half)" = \
    "serial> A,1,0,0|serial> @W127|serial> @W127|serial> ?|serial> ?|serial> A,1,2,0|"
check "half: JOB/CONF counts 2 points, as the receive's last line" \
    test "$(grep -x -m1 -A1 'serial> A,1,2,0' "$work/half.txt" | tr '\n' '|')" = "serial> A,1,2,0|serial> A,1,2,0|"
check "half: nothing of the refused lines goes out" test "$(grep -c 'HALF-' "$work/half.txt")" -eq 0
check "half: no download carries inf or nan" test "$(grep -ciE 'inf|nan' "$work/half.txt")" -eq 0
check "half: Pomu sends the height alone and the position alone" test "$(grep -cE \
    '"HEIGHT-ONLY-0001",	,	,	312\.456000,|"POSITION-ONLY-01",	2512350\.321000,	5634710\.987000,	,' \
    "$work/half.txt")" -eq 2

exit $failures
