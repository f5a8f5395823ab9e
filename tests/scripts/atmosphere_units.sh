#!/usr/bin/env bash
# The EDM set-up's atmosphere in the units the settings choose. With mmHg
# chosen on the settings page, 760 typed at 20 degrees C used to be kept as
# 760 hPa: the height jumped to 2361 m and every distance got 78 ppm where 8
# is right, without a word. The pressure is kept in hPa (1013.25), and the
# ppm in force is the one the formula gives for it. With feet-inches-
# sixteenths as the distance unit the height was labelled "m" and taken as
# feet: it reads "ft" and 9800 is 9800 feet. At the start-up atmosphere the
# atmospheric ppm is 0, so an individual ppm of 10 is 10 in force. The
# temperature and the individual ppm take whole numbers: a point typed after
# a digit, and every digit after it, sound the alarm (2.5 C was kept as
# 25 C, the ppm 12.881 where 2 C gives -10.574; 1.5 ppm as 15).
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Traverse, ORI, the Hz entry, and its EDM softkey opens the set-up; F2
# there opens the atmosphere, F1 the individual ppm. Leaving the page (F2)
# and the set-up (F3) applies the settings.
open=("key 2" "key F4 F4 F4 F2" "key F4" "key F1" "key F2" "key F3")
apply=("key F2" "key F3" "run 1500")
run() { # script lines...
    printf '%s\n' "package $package" "sys short 30 1" start "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}
value() { sed -n "s/^$1 = //p" <<< "$2"; }
alarms() { echo $(( $(grep -c '^beep 32000 50$' <<< "$1") / 3 )); }
# The atmospheric ppm of p hPa, t degrees C and vapour pressure e hPa, 0 at
# the start-up atmosphere (1013.25 hPa, 12 degrees C, 60 % humidity).
ppmOf() { # p t e
    awk -v p="$1" -v t="$2" -v e="$3" 'BEGIN {
        k = (0.29525 * 1013.25 - 0.04126 * 8.411279814524) / (1 + 12 / 273.15)
        printf "%.6f", k - (0.29525 * p - 0.04126 * e) / (1 + t / 273.15) }'
}
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; exit !(x < d && -x < d) }'; }

# mmHg chosen on the settings page (its third page, the pressure entry
# moved right twice and accepted), then 760 and 20 degrees C typed.
mmhg=("key 5 1" "key F2 F2" "key DOWN DOWN DOWN DOWN" "run 1" "key RIGHT" "key RIGHT" "key F3" "run 1600" "key ESC ESC ESC ESC")
out=$(run "${mmhg[@]}" "${open[@]}" "key F2" "key 7 6 0 ENTER" "key DOWN" "key 2 0 ENTER" widgets "${apply[@]}" \
    "sys short 43" "sys double 531" "sys double 532" "sys double 533" "sys double 522")
check "mmHg is the unit chosen ($(value 'short 43' "$out"))" test "$(value 'short 43' "$out")" = 1
check "the page names mmHg and shows 760" grep -q '^1861 numeric .*" *760"$' <<< "$out"
check "760 mmHg is a height of 0 m" grep -q '^1862 numeric .*" *0"$' <<< "$out"
check "760 mmHg is kept as 1013.25 hPa ($(value 'double 531' "$out"))" near "$(value 'double 531' "$out")" 1013.25 1e-9
expected=$(ppmOf 1013.25 20 "$(value 'double 533' "$out")")
check "the ppm in force is the formula's at 1013.25 hPa and 20 C ($(value 'double 522' "$out"), $expected)" \
    near "$(value 'double 522' "$out")" "$expected" 1e-6
check "about 8 ppm, not 78" near "$(value 'double 522' "$out")" 8 0.5
check "no alarm ($(alarms "$out"))" test "$(alarms "$out")" = 0

# Feet-inches-sixteenths: the height in feet.
out=$(run "sys short 41 7" "${open[@]}" "key F2" "key DOWN" "key 9 8 0 0 ENTER" widgets "${apply[@]}" "sys double 531")
check "the height is labelled ft" grep -q '^1868 string .*" *ft"$' <<< "$out"
feet=$(awk 'BEGIN { h = 9800 * 0.3048; printf "%.9f", 1013.25 * (1 - h / 44330.77) ^ (1 / 0.190263) }')
check "9800 is taken as feet: the pressure at 2987 m ($(value 'double 531' "$out"), $feet)" \
    near "$(value 'double 531' "$out")" "$feet" 1e-6
out=$(run "sys short 41 7" "${open[@]}" "key F2" "key DOWN" "key 1 0 0 0 0 ENTER" "key UP" widgets)
check "10000 ft lies inside the feet range and is taken" grep -q '^1862 numeric .*" *10000"$' <<< "$out"

# An individual ppm of 10 at the start-up atmosphere.
out=$(run "${open[@]}" "key F1" "key 1 0 ENTER" "key F3" "key F3" "run 1500" "sys double 522")
check "an individual ppm of 10 reads 522 = 10 ($(value 'double 522' "$out"))" \
    test "$(printf '%.3f' "$(value 'double 522' "$out")")" = "10.000"

# A point in the whole-number fields. The temperature is the second field
# down the atmosphere page.
shown() { grep "^$1 numeric " <<< "$2" | sed 's/.*" *\([^"]*\)"$/\1/' | tr '\n' ' '; }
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

# The individual ppm (left with F3): 1 . 5 is 1; 1 2 . 5, a delete and a 3
# are 13.
ppm=("key F3" "key F3" "run 1500" "sys double 525")
out=$(run "${open[@]}" "key F1" "key 1 . 5" widgets "key ENTER" widgets "${ppm[@]}")
check "1 . 5 sounds the alarm twice ($(alarms "$out"))" test "$(alarms "$out")" = 2
check "the ppm shows 1 while typed and once taken ($(shown 1841 "$out"))" test "$(shown 1841 "$out")" = "1 1 "
check "1 ppm is kept ($(value 'double 525' "$out"))" test "$(value 'double 525' "$out")" = 1
out=$(run "${open[@]}" "key F1" "key 1 2 . 5" "key F2" "key 3" widgets "key ENTER" "${ppm[@]}")
check "after the delete the 3 is taken: 13 ($(shown 1841 "$out"), $(value 'double 525' "$out"))" \
    test "$(shown 1841 "$out")|$(value 'double 525' "$out")" = "13 |13"
check "two alarms, none for the 3 ($(alarms "$out"))" test "$(alarms "$out")" = 2

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
