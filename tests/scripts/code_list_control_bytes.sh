#!/usr/bin/env bash
# A PC that sends a Zemf code list with the end byte inside a code (word
# 41) or inside a value (word 42), among good lines, on a fresh simulator
# with the UI package. Each such line is refused on its own (@W127) and
# nothing of it is kept; the receive goes on and the good lines are taken.
# The list then goes out in Zemf and in Pomu: the good codes and values as
# they came, and no control byte inside any line (the end byte only alone,
# where it ends the download). The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

run codes "serial CODE/SET/Trees/1" "serial CODE/SND/1" "serial 410001+0000TREE 420001+00000OAK " \
    "serial *410001+0000000000000X${eot}Y " "serial 410001+00000ELM 420001+0000O${eot}AK " \
    "serial 410001+0000T${eot}EE " "serial 410001+0000PINE 420001+000SCOTS " "serial $eot" "serial CODE/CONF" \
    "serial CODE/RCV/1" "serial ?" "serial ?" "serial ?" \
    "serial FORM/SET/1" "serial CODE/RCV/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?"
replies=$(sed -n '1,9p' "$work/codes.txt" | tr '\n' '|')
check "codes: each line with the end byte refused on its own ($replies)" test "$replies" = \
    'serial> Trees,1,0|serial> Trees,1,0|serial> ?|serial> @W127|serial> @W127|serial> @W127|serial> ?|serial> Trees,1,2|serial> Trees,1,2|'
zemf=$(sed -n '10,13p' "$work/codes.txt" | tr '\n' '|')
check "codes: the Zemf download sends the two codes taken ($zemf)" test "$zemf" = \
    "serial> Trees,1,2|serial> TREE|serial> PINE|serial> $eot|"
check "codes: the Pomu download carries the good codes and values" test "$(grep -cE \
    '^serial> 		"(TREE|PINE)",.*|^serial> 		.*"(OAK|SCOTS)"' "$work/codes.txt")" -eq 4
check "codes: nothing of the refused lines goes out" test "$(grep -cE "ELM|X${eot}Y|T${eot}EE|O${eot}AK" "$work/codes.txt")" -eq 0
check "codes: no control byte inside a line sent back" test "$(controlLines "$work/codes.txt")" -eq 0

exit $failures
