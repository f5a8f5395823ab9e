#!/usr/bin/env bash
# The next point on the measuring pages, as a surveyor's fingers go: a point
# id typed and ENTER, ALL, the next id typed and ENTER. The focus stays on
# the point id, so that the digits never land in the reflector height; the
# second page still shows the point just recorded; and the bars of measure
# and record (both pages) and of TAC open on ALL|DIST|REC. Driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after the given lines, frames and beeps left out.
run() {
    printf '%s\n' "package $package" "sys short 76 0" "sys short 205 1" "sys short 222 1" start \
        "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
# A widget's text as drawn, by its id.
shown() { grep -E "^$1 " | sed 's/^[^"]*"//; s/"$//'; }

# A sight of 187.432 m at V 91.5 degrees: SD 187.436 with the prism constant.
# Each page: its name on the stack, the key lines that open it, and the ids of
# its second page's SD, HD, dH, E, N, H.
sight="measure 36.869897645844 91.5 187.432 1 0 deg"
while IFS=: read -r name open ids; do
    IFS='|' read -r -a keys <<< "$open"
    out=$(run "sys double 87" "${keys[@]}" "key 2 0 2 6 1 2 1 5 0 0 0 0 0 1 2 3 ENTER" "run 300" "$sight" "key F1" \
        "run 300" "key 2 0 2 6 1 2 1 5 0 0 0 0 2 0 0 9 ENTER" "run 300" "sys string 11" "sys double 87" stack \
        widgets "key PAGE" widgets)
    height=$(grep '^double 87 = ' <<< "$out" | sort -u)
    check "$name: the next id typed after ALL is the point id ($(grep '^string 11' <<< "$out"))" \
        grep -q '^string 11 = 2026121500002009$' <<< "$out"
    check "$name: the reflector height is unchanged ($height)" test "$(wc -l <<< "$height")" -eq 1
    check "$name: nothing opened over the page" grep -q "^$name\$" <<< "$out"
    bars=$(grep -E '^[0-9]+ softkeys ' <<< "$out" | sed 's/^.*"\(.*\)"$/\1/' | sort -u)
    check "$name: both pages open on the measuring level ($bars)" test "$bars" = 'ALL|DIST|REC|-->'
    check "$name: page 2 shows the slope distance just recorded" \
        grep -q -E '^ +187\.436 m$' <<< "$(shown "${ids%% *}" <<< "$out")"
    for id in $ids; do
        value=$(shown "$id" <<< "$out")
        check "$name: field $id shows the recorded point after ALL ($value)" grep -q '[0-9]' <<< "$value"
    done
done <<'PAGES'
MeasRecC 300:key 1:333 336 339 344 347 350
TacApplC 2600:key 2 1|key F1:2633 2635 2638 2645 2646 2647
PAGES

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
