#!/usr/bin/env bash
# A stored format whose receive lines read the easting with %d, %o, %x
# (and %hd, %ld) into unsigned words (types 1, 3, 5) and with %d into a
# signed one (type 4). A minus sign before an unsigned word used to wrap:
# -1 was stored as 65535 or 4294967295 and answered "?". Such a line is now
# refused with @W127 and nothing of it is stored, the receive going on; -0
# is 0 and positive numbers are taken; the signed word keeps -1. The
# replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

rest='208200082208200083'
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208200081208200082208200083'
    "\$2114000\"U,%s,%d,%lf,%lf\"011001011203200081$rest"
    "\$2114000\"W,%s,%hd,%lf,%lf\"011001011201200081$rest"
    "\$2114000\"L,%s,%ld,%lf,%lf\"011001011205200081$rest"
    "\$2114000\"O,%s,%o,%lf,%lf\"011001011203200081$rest"
    "\$2114000\"X,%s,%x,%lf,%lf\"011001011203200081$rest"
    "\$2114000\"S,%s,%d,%lf,%lf\"011001011204200081$rest")
withFormatJob "${format[@]}"
withDownloads 9

run negative "${job[@]}" "sys short 136" "serial JOB/SND/COORD/1" \
    "serial U,WRAP-1,-1,2000,300" "serial W,WRAP-2,-1,2000,300" "serial L,WRAP-3,-1,2000,300" \
    "serial O,WRAP-4,-7,2000,300" "serial X,WRAP-5,-ff,2000,300" "serial X,WRAP-6,-0x10,2000,300" \
    "serial U,ZERO-1,-0,2000,300" "serial X,ZERO-2,-0,2000,301" "serial U,PLUS-1,+7,2000,300" \
    "serial W,MAX-1,65535,2000,300" "serial S,SIGNED-1,-1,2000,300" \
    "serial $(printf '\032')" "${downloads[@]}"

check "negative: six lines refused, five taken ($(received negative))" \
    test "$(received negative)" = \
    "serial> A,1,0,0|$(printf 'serial> @W127|%.0s' $(seq 6))$(printf 'serial> ?|%.0s' $(seq 5))serial> A,1,5,0|"
check "negative: five points in each download ($(points negative))" test "$(points negative)" = "5 5 5"
check "negative: nothing of the refused lines goes out" test "$(grep -c 'WRAP-' "$work/negative.txt")" -eq 0
check "negative: the format sends each easting as it was meant" test "$(grep -cxE \
    'serial> P,(ZERO-1,0\.0000,2000\.0000,300\.0000|ZERO-2,0\.0000,2000\.0000,301\.0000|PLUS-1,7\.0000,2000\.0000,300\.0000|MAX-1,65535\.0000,2000\.0000,300\.0000|SIGNED-1,-1\.0000,2000\.0000,300\.0000)' \
    "$work/negative.txt")" -eq 5

exit $failures
