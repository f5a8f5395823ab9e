#!/usr/bin/env bash
# Values that belong together stand in one column: the data manager's E, N
# and H of a measurement; the corrections record's values on one right
# edge, none past the display's; the traverse's adjusted results on the
# right edge of a coordinate; the atmosphere's five values. Widget positions
# as the headless driver's `widgets` prints them (id kind x y width ...),
# the pages reached by keys from the README's first survey and traverse.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
examples=$(dirname "$0")/../../docs/examples

# Each widget of a kind as "id x right-edge", one a line.
placed() { awk -v kinds="$1" '$2 ~ "^(" kinds ")$" { print $1, $3, $3 + $5 }'; }
drive() { sed "s|^package .*|package $package|" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The first survey, then its last point's third page in the data manager,
# and its corrections record (eight records back) page by page.
survey=$( (grep -v '^stop$' "$examples/first-survey.txt"; printf '%s\n' "key 3 3" "key F1" "key PAGE PAGE" widgets \
    "key PAGE"; for i in 1 2 3 4 5 6 7 8; do printf '%s\n' "key LEFT" "run 100"; done
    printf '%s\n' widgets "key PAGE" widgets "key PAGE" widgets) | drive)
enh=$(placed coordinate <<< "$survey" | grep -E '^729[678] ' | awk '{ print $2 }' | sort -u | tr '\n' ' ')
check "the data manager's E, N and H stand in one column at x 96 ($enh)" test "$enh" = "96 "
corrections=$(placed string <<< "$survey" | grep -E '^72(59|6[0-9]|7[0-5]) ')
humidity=$(awk '$1 == 7271 { print $3 }' <<< "$corrections")
page3=$(awk '$1 ~ /^727[0-25]$/ { print $3 }' <<< "$corrections" | sort -u | tr '\n' ' ')
check "the corrections record's humidity ends with the values around it ($humidity; $page3)" \
    test "$page3" = "$humidity "
check "no value of the corrections record runs past the display ($(tr '\n' ';' <<< "$corrections"))" \
    awk 'NF != 3 || $3 > 280 { bad = 1 } END { exit bad || NR != 17 }' <<< "$corrections"

# The traverse closed and adjusted: both pages of its adjusted results.
adjusted=$( (sed -n '1,/^# Close traverse/p' "$examples/traverse.txt"; printf '%s\n' "key 5 F3" "run 800" "key F2" \
    "run 800" widgets "key PAGE" widgets) | drive | placed 'angle|distance|coordinate' | grep -E '^127(3[3-9]) ')
edges=$(awk '{ print $3 }' <<< "$adjusted" | sort -u | tr '\n' ' ')
check "the traverse's adjusted values end on one edge, 272 ($(tr '\n' ';' <<< "$adjusted"))" \
    test "$edges|$(wc -l <<< "$adjusted")" = "272 |7"

# The EDM set-up's atmosphere: its five values typed on the first page.
atmos=$(printf '%s\n' "package $package" start "key 5 3 F2" widgets | drive | placed numeric | grep -E '^186[1-6] ')
columns=$(awk '{ print $2 }' <<< "$atmos" | sort -u | tr '\n' ' ')
check "the atmosphere's five values stand in one column ($(tr '\n' ';' <<< "$atmos"))" \
    test "$(wc -l <<< "$atmos")|$(wc -w <<< "$columns")" = "5|1"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
