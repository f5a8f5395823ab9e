#!/usr/bin/env bash
# A PC that sends a Zemf code list with codes of 17 bytes (ASCII, and 15
# letters with a two-byte character at the end) among codes of 16 bytes, on
# a fresh simulator with the UI package: each 17-byte line is refused on
# its own (@W127) and nothing of it is kept, cut or whole; the receive goes
# on and the 16-byte codes are taken whole. The list then goes out in Zemf
# and in Pomu. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')
e=$(printf '\xc3\xa9')
# The driver shows a byte above 127 as its hex escape.
shown='\xC3\xA9'

run codes "serial CODE/SET/Kerbs/1" "serial CODE/SND/1" "serial *410001+QRSTUVWXYZABCDEF 420001+0000000000000OAK " \
    "serial *410001ABCDEFGHIJKLMNOPQ 420001+0000000000000ELM " "serial *410001+RSTUVWXYZABCDE$e " \
    "serial *410001ABCDEFGHIJKLMNO$e " "serial 410001+00000ASH " "serial $eot" "serial CODE/CONF" \
    "serial CODE/RCV/1" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial FORM/SET/1" "serial CODE/RCV/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?"
replies=$(sed -n '1,9p' "$work/codes.txt" | tr '\n' '|')
check "each 17-byte code refused on its own line, the others taken ($replies)" test "$replies" = \
    'serial> Kerbs,1,0|serial> Kerbs,1,0|serial> ?|serial> @W127|serial> ?|serial> @W127|serial> ?|serial> Kerbs,1,3|serial> Kerbs,1,3|'
zemf=$(sed -n '10,14p' "$work/codes.txt" | tr '\n' '|')
check "the Zemf download sends the three codes taken, whole ($zemf)" test "$zemf" = \
    "serial> Kerbs,1,3|serial> QRSTUVWXYZABCDEF|serial> RSTUVWXYZABCDE$shown|serial> ASH|serial> $eot|"
check "the Pomu download carries the 16-byte codes whole" test "$(grep -cE \
    "^serial> 		\"(QRSTUVWXYZABCDEF|RSTUVWXYZABCDE\\\\xC3\\\\xA9|ASH)\"," "$work/codes.txt")" -eq 3
check "nothing of the refused lines is stored, cut or whole" \
    test "$(grep -cE "ABCDEFGHIJKLMNO|ELM" "$work/codes.txt")" -eq 0

exit $failures
