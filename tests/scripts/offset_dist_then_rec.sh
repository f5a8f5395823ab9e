#!/usr/bin/env bash
# With offsets in force, DIST then REC records the offset point the page
# shows: the distance held was measured on the sight the telescope is on,
# though it carries the turn to the offset point and the live Hz and V do
# not. Posting the same telescope direction again after DIST keeps it the
# same sight. In measure and record, in gon, from the start-up station, with
# the README's "Next point" offsets (Along 1, Across 2, Height 0.5).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "sys short 40 0" "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
coords() { grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'; }
slope() { grep -P "^serial> \t\t\d+,\t\"$2\",\t1,\t" <<< "$1" | tr -d ',' | awk '{ print $5, $6, $7 }'; }
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
offsets=("key 1 FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" "run 300" "key F2"
    "run 300")
north="measure 0 100 100 1 0"

while IFS='|' read -r name after; do
    steps=()
    [ -n "$after" ] && steps=("$north" "run 300")
    out=$(run "${offsets[@]}" "$north" "key F2" "run 300" "${steps[@]}" "key F3" "run 300" "sys short 168" \
        "${pomu[@]}")
    check "$name: A1 at the offset point ($(coords "$out" A1))" test "$(coords "$out" A1)" = "2.000 101.004 0.401"
    check "$name: A1's SLOPE row is the sight to it ($(slope "$out" A1))" \
        test "$(slope "$out" A1)" = "1.260419 99.684919 101.025037"
    check "$name: the offsets are used up" grep -qx 'short 168 = 0' <<< "$out"
done <<'CASES'
DIST, REC|
DIST, the same direction posted again, REC|again
CASES

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
