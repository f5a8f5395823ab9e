#!/usr/bin/env bash
# PUT/21 in remote stake-out is the Hz direction step of the remote words:
# it is answered "?" and the program goes back to waiting for data, but the
# instrument's measured Hz (system double 21) stays as the sight posted it.
# It used to take 12.5 as radians into the last sight's Hz, and REC then
# sent 795.77472 gon for a sight at 50 gon. Driven through the headless
# driver with the simulator's UI package; the PC names the point with PUT/11.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

out=$(printf '%s\n' "package $package" "sys short 30 1" start "sys short 250 1" "sys short 205 1" \
    "sys short 135 1" "serial c" "serial PUT/11 STAKE-000021" "serial PUT/81 1030" "serial PUT/82 2040" \
    "measure 50 90 12.345 1 0" "serial PUT/21 12.5" stack "sys double 21" "serial PUT/81 1030" \
    "serial PUT/82 2040" stack "key REC1" "serial PUT/21 1x" stack |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|')
replies=$(grep -o 'serial> [?@W127]*|' <<< "$out" | tr -d '\n')
check "every line answered, the bad direction refused ($replies)" \
    test "$replies" = 'serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> @W127|'
check "the direction step goes back to waiting for data ($out)" \
    grep -q '|serial> ?|MgrApplC|RemoteStakeoutApplC 10000|double 21 = ' <<< "$out"
check "the measured Hz stays as posted, 50 gon in radians ($(grep -o 'double 21 = [^|]*' <<< "$out"))" \
    grep -q 'double 21 = 0.785398163397' <<< "$out"
check "REC sends the sight at 50 gon" grep -q '21\.\.\.2+0000000050\.00000 ' <<< "$out"
check "under the id the PC sent" grep -q ' STAKE-000021 21\.\.\.2+0000000050\.00000 ' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
