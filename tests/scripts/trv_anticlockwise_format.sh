#!/usr/bin/env bash
# Under Hz anticlockwise the traverse's reduced and adjusted directions go
# out through a format counted as the raw directions and the page count
# them: a full circle less the clockwise value, 0 staying 0. Station A
# (8800000000000001) on B (...02) towards 11 measured once, the job's
# traverse observations downloaded through a received format clockwise and
# then with the Hz direction set anticlockwise (status 171).
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"

walk() { # Hz direction: 0 clockwise, 1 anticlockwise
    begin 01 02
    station 01 02 11
    printf '%s\n' "key ESC" "run 300" "sys short 171 $1"
    downloadObservations
}
mapfile -t script < <(walk 0)
cw=$(run "${script[@]}")
mapfile -t script < <(walk 1)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && { echo "$cw" > "$DEBUG_OUT.cw"; echo "$out" > "$DEBUG_OUT"; }

rows() { grep "^serial> R67," <<< "$1" | sed 's/^serial> //'; }
# id, kind, Hz of each row.
hz() { rows "$1" | awk -F, '{ print $2, $3, $4 }'; }
check "reduced directions downloaded ($(hz "$cw" | grep -c AngleDiff))" test "$(hz "$cw" | grep -c AngleDiff)" -ge 2
bad=$(paste -d' ' <(hz "$cw") <(hz "$out") | awk '{
    want = ($3 == 0) ? 0 : 400 - $3
    d = $6 - want; if (d < 0) d = -d
    if ($1 != $4 || $2 != $5 || d > 0.0000015) print $1, $2, $3, $6 }')
check "every direction, reduced ones included, counted anticlockwise (${bad:-all})" test -z "$bad"
check "a zero direction stays 0" eval 'hz "$out" | awk '"'"'$2 == "AngleDiff" && $3 == 0'"'"' | grep -q .'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
