#!/usr/bin/env bash
# A volume under a falling height difference with no second area: the area
# program computes it from three corners and two heights (the lower one
# first), its result is recorded, and the data manager's area record shows
# Volume (field 7424) as the area program does and Volume 2 (7427), never
# computed, as dashes like Area 2 (7425), not as an infinite number.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\([^\"]*\)\".*\$/\1/p" <<< "$2" | tail -1 | sed 's/^ *//'; }

# Three corners by ALL, the volume's two heights (the lower first), back
# to the area page and its result recorded; the program left, the data
# manager's last record and its second page.
out=$(run "serial JOB/SET/SITE0417/1" "key 2 4 F1" "run 500" "measure 0 90 20 1 0" "key F1" "run 500" \
    "measure 100 90 25 1 0" "key F1" "run 500" "measure 200 90 30 1 0" "key F1" "run 500" "key F4 F3" "run 500" \
    "key F2" "run 300" "measure 200 104 20 1 0" "key F1" "run 500" "measure 0 96 20 1 0" "key F1" "run 500" widgets \
    "key F1" "run 300" "key F4 F1" "run 1000" "key F1" "run 300" "key ESC" "run 300" "key F1" "run 300" \
    "key ESC" "run 300" "key ESC" "run 300" "key 3 3" "key F1" widgets "key PAGE" widgets)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
dh=$(quoted 4961 "$out") volume=$(quoted 4964 "$out")
check "the height difference falls ($dh) and the volume is computed ($volume)" \
    test "${dh:0:1}" = "-" -a "${volume% m3}" != "$volume"
check "the area record: Volume as the program showed it ($(quoted 7424 "$out"))" test "$(quoted 7424 "$out")" = "$volume"
check "the area record: no Area 2 ($(quoted 7425 "$out"))" test "$(quoted 7425 "$out")" = "------"
check "the area record: no Volume 2 either ($(quoted 7427 "$out"))" test "$(quoted 7427 "$out")" = "------"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
