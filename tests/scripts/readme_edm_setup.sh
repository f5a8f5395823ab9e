#!/usr/bin/env bash
# The README's EDM set-up lines, word for word, from the main menu: a height
# typed into the atmosphere replaces the pressure, the scale factor is typed,
# and EXIT applies both once its box has closed.
set -u
readme=$1
driver=$2
package=$3
source "$(dirname "$0")/check.sh"

example=$(awk '/<!-- readme-edm-setup/ { on = 1; next }
               on && /^    / { print substr($0, 5); next }
               on { exit }' "$readme")
check "the README holds the lines" test -n "$example"

out=$(printf '%s\n' "package $package" start "$example" stack "sys double 531" "sys double 524" |
      "$driver" 2> "$work/err" | grep -v -E '^beep ')
check "the driver had nothing to complain about" test ! -s "$work/err"
check "EXIT and its box leave the settings menu shown" \
    test "$(grep -E 'Appl' <<< "$out" | tr '\n' '|')" = 'MgrApplC|MenuApplC 11310|'
pressure=$(sed -n 's/^double 531 = //p' <<< "$out")
check "the height of 500 m gave the pressure in force ($pressure hPa)" \
    awk -v p="$pressure" 'BEGIN { exit !(p > 954.5 && p < 954.7) }'
scale=$(sed -n 's/^double 524 = //p' <<< "$out")
check "the scale factor 0.9996 is in force as -400 ppm ($scale)" \
    awk -v p="$scale" 'BEGIN { exit !(p > -400.000001 && p < -399.999999) }'
exit $failures
