#!/usr/bin/env bash
# The measuring pages show whether a code waits for the next point: "Code
# 12" looked the same before and after the point it was meant for was
# recorded. The mark "*" stands after the code from its entry until the
# point is recorded, then a blank; it only shows and takes no focus. Driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

run() { # script lines...
    printf '%s\n' "package $package" "sys short 30 0" "sys short 76 0" "sys short 205 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}
# The text of field ID at each widgets listing, joined by |.
shown() { grep "^$1 string " <<< "$2" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }

# Layout 1 is page 300, 2 page 400, 3 page 500; the code is the third
# field down on 300 and 400, the second on 500. The point's id is typed on
# the page as it opens.
ID=10240073001
while read -r layout page down; do
    mark=$((page + 3))
    out=$(run "sys short 222 $layout" start "key 1" "key $(ksKeys $ID) ENTER" "run 300" widgets "key ${down//_/ }" "key 1 2" "run 1000" "key ENTER" \
        "run 500" widgets "frame $work/pending-$page.pbm" "measure 100 90 12.345 1 0" "key REC1" "run 1000" widgets \
        "frame $work/recorded-$page.pbm" "stack")
    check "page $page: a blank mark, the mark while the code waits, a blank once recorded ($(shown "$mark" "$out"))" \
        test "$(shown "$mark" "$out")" = " |*| |"
    codes=$(shown $((page + 7)) "$out" | tr -d ' ')
    check "page $page: the code is 12 from its entry on ($codes)" test "$codes" = "------|12|12|"
    check "page $page: the mark's frame differs from the recorded one" \
        bash -c "! cmp -s '$work/pending-$page.pbm' '$work/recorded-$page.pbm'"
    check "page $page: the point was recorded" grep -q '^MeasRecC '"$page"'$' <<< "$out"
    check "page $page: the typed id was on the page" grep -q '^'$((page + 28))' point-id .*" *'$ID'"$' <<< "$out"
done <<'TABLE'
1 300 DOWN_DOWN
2 400 DOWN_DOWN
3 500 DOWN
TABLE

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
