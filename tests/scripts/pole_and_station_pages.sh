#!/usr/bin/env bash
# Values that the pages hold are drawn: the pole set-up's prism constant of
# a standard prism (shown, not editable) and the station id on set
# station's height page.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The pole set-up from hidden point, with a 360 prism whose constant is 4.0.
pole=$(printf '%s\n' "package $package" "sys short 30 1" start "key 2 3 F1 F1" \
    "sys string 76 025000080000005" "sys string 77 0106004000" "key FNC F4 F4 F3" "key F4 F1" "run 200" stack \
    widgets frame | "$driver" 2>> "$work/err.txt")
check "the pole set-up is open" grep -q '^HiddenPointApplC 3270$' <<< "$pole"
check "its constant field holds 4.0" grep -q '^3273 numeric .*"      4.0"$' <<< "$pole"
# The field's cells: x from 96, rows 42 to 57 (the small font).
inked=$(grep -E '^[#.]{280}$' <<< "$pole" | sed -n '43,58p' | cut -c97-168 | tr -d '.\n')
check "the constant is drawn" test -n "$inked"

# Set station from the traverse: a new station point, its id typed (16
# digits, the longest id), then its height.
station=$(printf '%s\n' "package $package" start "key 2" "key F4 F4 F4 F2" "key F3" \
    "key 1 0 0 0 2 0 0 0 3 0 0 0 4 0 0 1 ENTER" "run 300" "key F3" "key DOWN" \
    "key 1 0 0 ENTER" "run 300" "key 2 0 0 ENTER" "run 300" "key 5 0 ENTER" "run 300" "key F1" "run 1300" stack \
    widgets | "$driver" 2>> "$work/err.txt")
check "the height page is open" grep -q '^SetStationApplC 3020$' <<< "$station"
check "the height page names the station" grep -q '^3026 point-id .*"1000200030004001"$' <<< "$station"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
