#!/usr/bin/env bash
# A PC that sends points through a stored format whose receive lines read
# E, N and H with %f (no 'l'), under data ids of type 0 and of type 10.
# Such a number used to be narrowed to single precision: 2512345.678 was
# stored as 2512345.750 and 5634700.123 as 5634700.000, and 1e11 came in as
# 99999997952, inside the range. Each coordinate is now stored as the
# number sent: the Pomu download gives it back to the sixth decimal, the
# format and Zemf downloads to the fourth. 1e11, 99999999999.99995 (which
# goes out as 1e11) and 1e39 (beyond a float) are refused (@W127). The
# replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

# Slot 3: a send line with E, N and H, a receive line whose data ids are
# of type 0 (T) and one whose ids are of type 10 (S).
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083'
    '$2114000"T,%s,%f,%f,%f"011001011200200081200200082200200083'
    '$2114000"S,%s,%f,%e,%g"011001011210200081210200082210200083')
withFormatJob "${format[@]}"
withDownloads 8

run single "${job[@]}" "sys short 136" "serial JOB/SND/COORD/1" \
    "serial T,CTRL-POINT-0001,2512345.678,5634700.123,312.456" \
    "serial S,CTRL-POINT-0002,2512350.321,5634710.987,311.004" \
    "serial T,FAR-EAST-000001,1e11,5634700.123,312.456" \
    "serial S,ROUNDS-UP-00001,2512345.678,99999999999.99995,312.456" \
    "serial T,OVER-FLOAT-0001,2512345.678,5634700.123,1e39" \
    "serial S,OVER-FLOAT-0002,-1e39,5634700.123,312.456" \
    "serial $(printf '\032')" "${downloads[@]}"

check "single: the two points taken, the four beyond the range refused ($(received single))" \
    test "$(received single)" = \
    "serial> A,1,0,0|serial> ?|serial> ?|$(printf 'serial> @W127|%.0s' $(seq 4))serial> A,1,2,0|"
check "single: two points in each download ($(points single))" test "$(points single)" = "2 2 2"
check "single: nothing of the refused lines goes out" \
    test "$(grep -cE 'FAR-EAST|ROUNDS-UP|OVER-FLOAT' "$work/single.txt")" -eq 0
check "single: Pomu sends each coordinate as it came, to the sixth decimal" test "$(grep -cE \
    '"CTRL-POINT-0001",	2512345\.678000,	5634700\.123000,	312\.456000,|"CTRL-POINT-0002",	2512350\.321000,	5634710\.987000,	311\.004000,' \
    "$work/single.txt")" -eq 2
check "single: the format sends each coordinate as it came" test "$(grep -cxE \
    'serial> P,(CTRL-POINT-0001,2512345\.6780,5634700\.1230,312\.4560|CTRL-POINT-0002,2512350\.3210,5634710\.9870,311\.0040)' \
    "$work/single.txt")" -eq 2
check "single: Zemf sends each coordinate as it came" test "$(grep -cE \
    '81\.\.\.1\+0000(2512345\.6780|2512350\.3210) 82\.\.\.1\+0000(5634700\.1230|5634710\.9870) ' "$work/single.txt")" -eq 2

exit $failures
