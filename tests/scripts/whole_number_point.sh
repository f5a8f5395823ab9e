#!/usr/bin/env bash
# A point typed into a field that takes whole numbers only. The point was
# refused with the alarm, but the digits after it joined the whole part:
# 2.5 C was kept as 25 C (the ppm 12.881 where -10.030 is right), 1.5 ppm as
# 15. The point and every digit after it sound the alarm, the field keeps
# the whole part and ENTER takes it: 2 C and the ppm the formula gives for
# it, 1 ppm; a delete opens the digits again. Driven through the headless
# driver with the simulator's UI package and the beeper on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Traverse, ORI, the Hz entry, and its EDM softkey opens the set-up; F2
# there opens the atmosphere, F1 the individual ppm. Leaving the page (F2
# on the atmosphere, F3 on the ppm) and the set-up (F3) applies the
# settings.
open=("key 2" "key F4 F4 F4 F2" "key F4" "key F1" "key F2" "key F3")
apply=("key F2" "key F3" "run 1500")
apply_ppm=("key F3" "key F3" "run 1500")
run() { # script lines...
    printf '%s\n' "package $package" "sys short 30 1" start "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}
value() { sed -n "s/^$1 = //p" <<< "$2"; }
alarms() { echo $(( $(grep -c '^beep 32000 50$' <<< "$1") / 3 )); }
# What field ID showed at each widgets listing, joined by blanks.
shown() { grep "^$1 numeric " <<< "$2" | sed 's/.*" *\([^"]*\)"$/\1/' | tr '\n' ' '; }
# The atmospheric ppm of p hPa, t degrees C and vapour pressure e hPa, as
# the README gives it: 0 at the start-up atmosphere.
ppmOf() { # p t e
    awk -v p="$1" -v t="$2" -v e="$3" 'BEGIN {
        k = (0.29525 * 1013.25 - 0.04126 * 8.411279814524) / (1 + 12 / 273.15)
        printf "%.6f", k - (0.29525 * p - 0.04126 * e) / (1 + t / 273.15) }'
}
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; exit !(x < d && -x < d) }'; }

# The temperature, the second field down the atmosphere page.
out=$(run "${open[@]}" "key F2" "key DOWN DOWN" "key 2 . 5" widgets "key ENTER" widgets "${apply[@]}" \
    "sys double 531" "sys double 532" "sys double 533" "sys double 522")
check "2 . 5 sounds the alarm twice, for the point and the 5 ($(alarms "$out"))" test "$(alarms "$out")" = 2
check "the temperature shows 2 while typed and once taken ($(shown 1863 "$out"))" \
    test "$(shown 1863 "$out")" = "2 2 "
check "2 C is kept ($(value 'double 532' "$out"))" test "$(value 'double 532' "$out")" = 2
expected=$(ppmOf "$(value 'double 531' "$out")" 2 "$(value 'double 533' "$out")")
check "the ppm in force is the formula's for 2 C ($(value 'double 522' "$out"), $expected)" \
    near "$(value 'double 522' "$out")" "$expected" 1e-6
check "-10.574 at 1013.25 hPa and 60 %, not 25 C's 12.881" near "$(value 'double 522' "$out")" -10.574 0.0005

# The individual ppm: 1 . 5 is 1; 1 2 . 5 with a delete and a 3 is 13.
out=$(run "${open[@]}" "key F1" "key 1 . 5" widgets "key ENTER" widgets "${apply_ppm[@]}" "sys double 525")
check "1 . 5 sounds the alarm twice ($(alarms "$out"))" test "$(alarms "$out")" = 2
check "the ppm shows 1 while typed and once taken ($(shown 1841 "$out"))" test "$(shown 1841 "$out")" = "1 1 "
check "1 ppm is kept ($(value 'double 525' "$out"))" test "$(value 'double 525' "$out")" = 1
out=$(run "${open[@]}" "key F1" "key 1 2 . 5" "key F2" "key 3" widgets "key ENTER" "${apply_ppm[@]}" "sys double 525")
check "after the delete the 3 is taken: 13 ($(shown 1841 "$out"), $(value 'double 525' "$out"))" \
    test "$(shown 1841 "$out")|$(value 'double 525' "$out")" = "13 |13"
check "two alarms, none for the 3 ($(alarms "$out"))" test "$(alarms "$out")" = 2

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
