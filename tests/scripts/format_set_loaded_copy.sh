#!/usr/bin/env bash
# FORM/SET/6 after a format was received: entry 6 is the loaded copy of the
# active stored format, no format of its own. It used to be answered as
# taken (`test,6,2,1`), status 136 became 6, the loaded format was dropped
# and every download after it was refused. It is refused (@W127) and
# changes nothing: 136 stays 3 and the next download goes out through the
# format. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083'
    '$2114000"P,%s,%lf,%lf,%lf"011001011208200081208200082208200083')
withFormatJob "${format[@]}"

run loaded "${job[@]}" "serial FORM/SET/3" "serial JOB/SND/COORD/1" \
    "serial P,CTRL-POINT-0001,2512340.125,5634700.250,310.375" "serial $(printf '\032')" \
    "sys short 136" "serial FORM/SET/6" "sys short 136" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" \
    "serial ?"

check "loaded: FORM/SET/6 refused, 136 stays 3" \
    test "$(grep -A2 -x 'short 136 = 3' "$work/loaded.txt" | head -3 | tr '\n' '|')" = \
    "short 136 = 3|serial> @W127|short 136 = 3|"
check "loaded: the download after it goes out through the format" \
    test "$(grep -cx 'serial> P,CTRL-POINT-0001,2512340.1250,5634700.2500,310.3750' "$work/loaded.txt")" -eq 1

exit $failures
