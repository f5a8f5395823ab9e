#!/usr/bin/env bash
# A traverse whose first station is no known point, after a set-up on
# another. Set station on A (8800000000000001) makes A the station in force;
# the traverse from ...99, which the job does not know, on B (...02) leaves
# the station without coordinates, and names it: string 912 is ...99 with no
# code, not A, which no longer stands there. Left with no station occupied,
# the traverse was only defined: it gives the set-up on A back.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"

mapfile -t script < <(prepare 01 02
    printf '%s\n' "key 2 F1 F3" "key $(keys "$(id 01)")ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys "${HI[01]}")ENTER" "run 300" "key F2" "run 800" "key ESC ESC" stack \
        "sys string 912" "sys string 71" "sys double 84"
    # The first station's search finds nothing: its notice, then ESC.
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 1 ENTER" "run 300" "key F4" \
        "key $(keys "$(id 99)")ENTER" "run 300" "run 800" stack "key ESC" stack \
        "key $(keys "$(id 02)")ENTER" "run 300" "key ESC" "key F4" stack \
        "sys string 912" "sys string 71" "sys double 84" "sys double 85" "sys double 86"
    leave
    printf '%s\n' "sys string 912" "sys string 71" "sys double 84")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
ids=$(sed -n 's/^string 912 = //p' <<< "$out" | tr '\n' ' ')
check "912: A after set station, ...99 once the traverse is defined, A after it ($ids)" \
    test "$ids" = "$(id 01) $(id 99) $(id 01) "
check "71 empty each time ($(grep -c '^string 71 = $' <<< "$out"))" test "$(grep -c '^string 71 = $' <<< "$out")" = 3
coords=$(sed -n 's/^double 8[456] = //p' <<< "$out" | tr '\n' ' ')
check "84: A's easting, then unset with 85 and 86, then A's again ($coords)" \
    test "$coords" = "${E[01]%.000} inf inf inf ${E[01]%.000} "
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
