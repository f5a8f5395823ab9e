#!/usr/bin/env bash
# A circle set on a fresh instrument, before anything was recorded and so
# before any job exists: the Hz typed in SET HZ (ENTER sets it) and the Hz
# set to 0 (0SET) go into the job the first record makes, as measure &
# record's first point does, with no "memory full" box; the instrument
# reads the Hz set and the job holds the circle's row after the corrections
# and the station, where a PC reducing the Pomu text finds it.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
while IFS='|' read -r name keys hz; do
    out=$(run "key 1" "key F4 F1" "run 300" "key $keys" "run 500" stack "sys double 21" "serial JOB/CONF/LIST" \
        "serial ?" "serial ?" "serial ?" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
    check "$name: back on the page, no box ($(grep -E '^MeasRecC' <<< "$out"))" grep -qx 'MeasRecC 300' <<< "$out"
    check "$name: the Hz set ($(sed -n 's/^double 21 = //p' <<< "$out"))" \
        awk -v g="$(sed -n 's/^double 21 = //p' <<< "$out")" -v w=$hz 'BEGIN { d = g - w; exit !(g != "" && d * d < 1e-18) }'
    check "$name: JOB1 made, holding the circle's row ($(grep -E '^serial> JOB1,' <<< "$out"))" \
        grep -qE '^serial> JOB1,1,[0-9]+,[1-9][0-9]*$' <<< "$out"
    # A PC finds the circle's row in a set-up, with its configuration and
    # ppm: the job took the corrections and the station before it.
    row=$(grep -P '^serial> \t\t\d+,\t"[^"]*",\t\d+,\t' <<< "$out" | tr -d ',\t' | head -1)
    check "$name: the circle's SLOPE row under a set-up ($row)" test -n "$row"
    check "$name: one SETUP before it" test "$(grep -cP '^serial> \tSETUP$' <<< "$(sed '/\tSLOPE(/q' <<< "$out")")" -ge 1
done <<'CASES'
SET HZ typed|1 2 . 3 4 5 6 ENTER|0.219601204995375
0SET|F3 F1|0
CASES
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
