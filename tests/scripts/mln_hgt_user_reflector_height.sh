#!/usr/bin/env bash
# The missing line's and the height transfer's pages show the reflector
# height in force after USER's EDM mode switch (status 204 at 0): USER
# twice (reflectorless, then the prism again), each page reads 0.000 m,
# then 1.500 m, as value 87 does. The missing line from the program menu,
# its first point's page; the height transfer from measure & record's third
# bar, over station S1 set up in TAC. Driven through the headless driver
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

mapfile -t station < <(stationTyped S1 1000 2000 299.95 1.55; tacDone)
userTwice=("key USER" "run 1000" "sys double 87" widgets "key USER" "run 1000" "sys double 87" widgets)
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" \
        "sys double 87 1.5" "sys short 204 0" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
# Value 87 after each switch and the reflector height the page (field $1)
# shows then.
heights() {
    awk -v f="$1" '/^double 87 = / { v = $4 } $1 == f && $2 == "distance" { sub(/^[^"]*" */, ""); sub(/ m"$/, "")
        printf "%s/%s ", v, $0 }' <<< "$out"
}

out=$(run "key 2 3" "run 300" "key F1 F1" "run 300" stack "${userTwice[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.mln"
check "the missing line's first point page is open" grep -q '^MlnApplC 4610$' <<< "$out"
got=$(heights 4613)
check "missing line: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "

out=$(run "${station[@]}" "sys short 205 1" "sys short 222 4" "key 1" "key 1 ENTER" "run 300" "key F4 F3" "run 500" \
    stack "${userTwice[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.hgt"
check "the height transfer's target page is open" grep -q '^HgtApplC 5020$' <<< "$out"
got=$(heights 5049)
check "height transfer: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
