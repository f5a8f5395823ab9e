#!/usr/bin/env bash
# The hidden point started from a program's FNC menu records its two prisms
# and the hidden point under the ids the program proposed and leaves the id
# after them; the program, back, proposes that id, so every point keeps an
# id of its own in Pomu and Zemf. Remote height from its reference page
# before the reference is measured and from its remote-point page, the
# missing line's second-point page, construction's start point and
# as-built pages. Remote
# height's REC with no distance or no remote height (after the hidden point
# ended the distance; from a base point taken without a height) shows box
# 6070 and stores nothing, the id as it was. Station 1 in the millions,
# the first id typed on the measure & record page.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

X="2512531.214 5634744.870"
prism() { printf '%s\n' "measure $(sightLine $E0 $N0 $H0 $HI 0 $X $1)" "key F1" "run 900"; }
# FNC, the hidden point (third level), both prisms measured, the hidden
# point computed and recorded, back to the program.
hidden=("key FNC F4 F4 F3" "run 300" "$(prism 314.402)" "$(prism 313.402)" "key F2" "run 1000")
ref="measure $(observe 2512549.540 5634707.361 312.118)"
# Out of remote height (ESC, confirmed) to the main menu.
leave=("key ESC" "key F1" "run 500" "key ESC ESC ESC" "run 500")
id() { echo $((ID + $1)); }
shownId() { grep -E "^$1 point-id " <<< "$2" | sed -E 's/^[^"]*" *(.*)"$/\1/' | tr '\n' ' ' | sed 's/ $//'; }
# Pomu's measured points and Zemf's point lines, each id once a line.
pomuIds() { grep -P '^serial> \t\t\d+,\t"\d{16}",.*MEAS;$' <<< "$1" | cut -f4 | tr -d '",' | tr '\n' ' ' | sed 's/ $//'; }
zemfIds() { grep -E '^serial> \*11\.\.\.0 +[0-9]{16} ' <<< "$1" | awk '{ print $3 }' | tr '\n' ' ' | sed 's/ $//'; }

# From the reference page: the prisms and the hidden point take ID .. ID+2,
# the reference ID+3, the remote point ID+4.
out=$(run "key 2 6 F1" "run 500" widgets "${hidden[@]}" widgets "$ref" "key F1" "run 800" widgets "key F1" \
    "run 1500" "${leave[@]}" "${downloads[@]}")
check "reference page: ID proposed, then the id after the hidden point's ($(shownId 5201 "$out"))" \
    test "$(shownId 5201 "$out")" = "$ID $(id 3)"
check "the remote page then proposes the id after the reference ($(shownId 5272 "$out"))" \
    test "$(shownId 5272 "$out")" = "$(id 4)"
check "Pomu: every point once ($(pomuIds "$out"))" test "$(pomuIds "$out")" = "$ID $(id 1) $(id 2) $(id 3) $(id 4)"
check "Zemf: every measurement once ($(zemfIds "$out"))" test "$(zemfIds "$out")" = "$ID $(id 1) $(id 3) $(id 4)"

# From the remote-point page after the reference ID: the prisms and the
# hidden point take ID+1 .. ID+3; back, the page proposes ID+4, and its REC
# without a distance (the hidden point ended it) is refused with box 6070,
# nothing stored. REF takes ID+4 for the new reference, the remote point
# after it ID+5.
out=$(run "key 2 6 F1" "run 500" "$ref" "key F1" "run 800" widgets "${hidden[@]}" widgets "key F1" "run 500" stack \
    "key F1" "run 300" "sys string 11" "key F2" "run 500" widgets "$ref" "key F1" "run 800" widgets "key F1" \
    "run 1500" "${leave[@]}" "${downloads[@]}")
check "remote page: ID+1 proposed, then the id after the hidden point's ($(shownId 5272 "$out"))" \
    test "$(shownId 5272 "$out" | cut -d' ' -f1-2)" = "$(id 1) $(id 4)"
check "its height shows dashes without the distance" grep -qE '^5274 distance .*"  ----\.--- m"$' <<< "$out"
check "REC without a distance shows box 6070" grep -qx 'RehApplC 5270 6070' <<< "$out"
check "and the id stays" grep -qx "string 11 = $(id 4)" <<< "$out"
check "REF: the new reference takes it ($(shownId 5201 "$out"))" test "$(shownId 5201 "$out")" = "$(id 4)"
check "and the remote point the next ($(shownId 5272 "$out"))" test "$(shownId 5272 "$out" | cut -d' ' -f3)" = "$(id 5)"
check "Pomu: every point once ($(pomuIds "$out"))" \
    test "$(pomuIds "$out")" = "$ID $(id 1) $(id 2) $(id 3) $(id 4) $(id 5)"
check "Zemf: every measurement once ($(zemfIds "$out"))" test "$(zemfIds "$out")" = "$ID $(id 1) $(id 2) $(id 4) $(id 5)"

# Mode 1: the reference without a reflector (RL), then a sight whose
# distance fails: the base page shows no height, BASE takes none, and REC on
# the remote page is refused with box 6070; only the reference is stored.
out=$(run "key 2 6 F1" "run 500" "key F4 F1" "run 500" "$ref" "key F1" "run 800" \
    "measure 81.3254 87.3809 0 0 1292" "run 300" "key F1" "run 300" widgets "key F1" "run 500" "key F1" "run 500" \
    stack "key F1" "run 300" "sys string 11" "${leave[@]}" "${downloads[@]}")
check "base page without a height" grep -qE '^5244 distance .*"  ----\.--- m"$' <<< "$out"
check "mode 1: REC without a height shows box 6070" grep -qx 'RehApplC 5270 6070' <<< "$out"
check "and the id stays" grep -qx "string 11 = $(id 1)" <<< "$out"
check "only the reference is stored ($(pomuIds "$out"))" test "$(pomuIds "$out")" = "$ID"

# The missing line: point A (ID) measured, the second-point page proposes
# ID+1; the hidden point takes ID+1 .. ID+3, and the page then proposes
# ID+4, under which B is recorded.
b="measure $(observe 2512560.000 5634720.000 311.000)"
out=$(run "key 2 3" "key F1" "key F1" "$ref" "key REC1" "run 800" widgets "${hidden[@]}" widgets "$b" "key REC1" \
    "run 800" "key ESC" "key F1" "run 300" "key ESC ESC ESC" "run 500" "${downloads[@]}")
check "missing line: the second point proposed, then the id after the hidden point's ($(shownId 4642 "$out"))" \
    test "$(shownId 4642 "$out")" = "$(id 1) $(id 4)"
check "Pomu: every point once ($(pomuIds "$out"))" test "$(pomuIds "$out")" = "$ID $(id 1) $(id 2) $(id 3) $(id 4)"
check "Zemf: every measurement once ($(zemfIds "$out"))" test "$(zemfIds "$out")" = "$ID $(id 1) $(id 2) $(id 4)"

# Construction: the hidden point from the line's start page (its spacing
# off the pole's, TAKE) and from the as-built page; the start point, the
# end point and the as-built point after each take the ids after it.
chidden=("key FNC F4 F4 F3" "run 300" "measure 30 95 20 1 0" "key F1" "run 900" "measure 30 96.5 20.01 1 0"
    "key F1" "run 900" "key F1" "run 500" "key F2" "run 1000")
out=$(run "key 2" "key F4 F4 F2" "run 200" "key F3" widgets "${chidden[@]}" widgets "measure 0 100 10 1 0" \
    "key F1 F2" widgets "measure 100 100 10 1 0" "key F1 F2" "key F4 F1" widgets "${chidden[@]}" widgets \
    "measure 30 100 7 1 0" "key F1 F2" "key ESC" "run 300" "key F1" "run 300" "${downloads[@]}")
check "construction: the start point proposed, then the id after the hidden point's ($(shownId 9521 "$out"))" \
    test "$(shownId 9521 "$out")" = "$ID $(id 3)"
check "the end point the next ($(shownId 9541 "$out"))" test "$(shownId 9541 "$out")" = "$(id 4)"
check "the as-built point proposed, then the id after the hidden point's ($(shownId 9641 "$out"))" \
    test "$(shownId 9641 "$out")" = "$(id 5) $(id 8)"
check "Pomu: every point once ($(pomuIds "$out"))" \
    test "$(pomuIds "$out")" = "$ID $(id 1) $(id 2) $(id 3) $(id 4) $(id 5) $(id 6) $(id 7) $(id 8)"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
