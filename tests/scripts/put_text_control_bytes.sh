#!/usr/bin/env bash
# Remote PUT lines of the text words 11 (the target's point id) and 16 on a
# fresh simulator with the UI package: a text holding the end byte is
# refused with "@W127" and the text before it stays; word 16 is a text as
# 11 is, letters and digits alike (leading zeros dropped, as the remote
# data drop them from every text value). The measure-and-send key then sends
# the point under the id taken, with no control byte inside the line.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

printf '%s\n' "package $package" "sys short 30 1" start "sys short 250 1" "sys short 205 1" "sys short 135 1" \
    "serial c" "serial PUT/11 4170400101" "serial PUT/11 AB${eot}CD" "serial PUT/11 ${eot}" "sys string 11" \
    "serial PUT/16 KERB" "sys string 16" "serial PUT/16 007" "sys string 16" "serial PUT/16 KE${eot}RB" \
    "sys string 16" "serial PUT/81 1030" "serial PUT/82 2040" "measure 100 90 12.345 1 0" "key REC1" stop |
    "$driver" 2> "$work/err.txt" | grep -E '^(serial> |string 1[16] =)' > "$work/put.txt"
replies=$(tr '\n' '|' < "$work/put.txt")
check "the texts with the end byte refused, the texts before them kept ($replies)" test "$(sed -n '1,10p' \
    "$work/put.txt" | tr '\n' '|')" = \
    'serial> ?|serial> ?|serial> @W127|serial> @W127|string 11 = 4170400101|serial> ?|string 16 = KERB|serial> ?|string 16 = 7|serial> @W127|'
check "string 16 kept after the refused line" grep -qx 'string 16 = 7' <<< "$(sed -n '11p' "$work/put.txt")"
check "the point goes out under the id taken" grep -qE '^serial> \*11\.\.\.0 +4170400101 21\.\.\.' "$work/put.txt"
check "no control byte inside a line sent back" test "$(controlLines "$work/put.txt")" -eq 0
check "no script errors ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"

exit $failures
