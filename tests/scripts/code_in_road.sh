#!/usr/bin/env bash
# A code taken with FNC coding on the road's stake-out page goes right after
# the stake-out result the road records next, with the code before its
# point ("Code order" standard) and after it (extended): a format reading
# the code (41-43) and its attribute names (642, 643) gives it to that
# result only, on the result's line and the code's own; the result after it
# has none; the Zemf download has no code line, as the result has none;
# the data manager shows the code once, beside the result; the road's code
# page marks the code pending once taken and blank once recorded, and
# measure & record's page shows none pending.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

# A straight alignment north from (N 5634700, E 2512520) to chainage 100,
# uploaded through the road's transfer from its main menu.
alignment=("key 3" "run 800" "key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    'serial $0.000,0,99999999.999,5634700.000,2512520.000$' 'serial $100.000,3,0,5634800.000,2512520.000$'
    "serial Upload Finish" "key F1")
# The stake-out's code page (its fourth) listed, and back to its first.
codePage=("key PAGE PAGE PAGE" widgets "key PAGE")
roadMark() { grep "^43 string " <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }
# From the main menu: the road's stake-out at chainage 40 (typed, and kept
# through FNC coding), the settings, a prism beside the line measured and
# stored as a fixed point, the code taken (the road's code page shows it
# pending), the result recorded (the mark blank); the next chainage (60)
# recorded; back at the main menu.
walk() { # standard|extended
    printf '%s\n' "key 2" "key F4 F4 F4 F1" "key F1" "${alignment[@]}" "key ESC 2 1"
    settings job "$1"
    printf '%s\n' "key 4 0 ENTER" "run 500" "key UP" "measure $(observe 2512521 5634740 311)" "key F1" "key F4 F1" "run 500" "key F4 F4" "${takeCode[@]}" \
        "${codePage[@]}" "key F1 F2" "run 500" "${codePage[@]}" \
        "measure $(observe 2512521 5634760 311)" "key F1 F2" "run 500" \
        "key ESC ESC ESC ESC ESC" "run 300" stack
}
# The format: measurements (M), code records (C), the road's stake-out
# results (R, record code 121, its id word 666); the id and the code words.
codeWords="$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 642)$(frtText 643)"
roadFormat=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-" \
    "\$1710000\"M,%s,%s,%s,%s,%s,%s\"$(frtText 11)$codeWords" \
    "\$1712000\"C,%s,%s,%s,%s,%s,%s\"$(frtText 11)$codeWords" \
    "\$17AL000\"R,%s,%s,%s,%s,%s,%s\"$(frtText 666)$codeWords"; do
    roadFormat+=("serial $line")
done
roadFormat+=("serial $(printf '\032')")
start=("${setup[@]}" "${kerbCodes[@]}" "${roadFormat[@]}" "key 1" "key $(keys $ID) ENTER" "key ESC" "run 300")
markShown=("key 1" widgets "key ESC" "run 300")
mark() { grep "^303 string " <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }

code="KERB,0.15,GRANITE,Height,Material"
for order in standard extended; do
    mapfile -t steps < <(walk $order)
    mapfile -t browse < <(dataManager 6)
    out=$(run "${steps[@]}" "${markShown[@]}" "${browse[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    check "$order: the road's code page marks the code taken pending, and blank once recorded ($(roadMark "$out"))" \
        test "$(roadMark "$out")" = "*| |"
    check "$order: measure & record's page shows no code pending ($(mark "$out"))" test "$(mark "$out")" = " |"
    results=$(grep -E '^serial> R,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
    coded=$(grep -E '^serial> R,[^,]*,KERB' <<< "$out" | sed 's/^serial> R,//; s/,.*//')
    check "$order: two results, the first coded ($results)" test "$(grep -o 'R,' <<< "$results" | wc -l)" = 2 -a -n "$coded"
    # The ids of chainages 40 and 60 on the centre line.
    got=$(grep -E '^serial> R,' <<< "$out" | sed 's/^serial> R,//; s/,.*//' | tr '\n' '|')
    check "$order: the results lie at the chainage typed (40) and the next (60) ($got)" test "$got" = "APA+|Fbk+|"
    got=$(grep -E '^serial> [MCR],' <<< "$out" | sed 's/^serial> //' | grep KERB | tr '\n' '|')
    check "$order: the format gives the code to the result $coded only, right after it ($got)" \
        test "$got" = "R,$coded,$code|C,$coded,$code|"
    got=$(grep -E '^serial> R,' <<< "$out" | sed 's/^serial> //' | grep -v "^R,$coded," | sed 's/^R,[^,]*,//' | tr '\n' '|')
    check "$order: the next result has none ($got)" test "$got" = "-,-,-,-,-|"
    got=$(zemf "$out" | grep -oE "41:KERB" | tr '\n' ' ')
    check "$order: the Zemf download ran" grep -q '^serial> @W127$' <<< "$out"
    check "$order: the Zemf download has no code line ($(zemf "$out"))" test -z "$got"
    got=$(views "$out")
    check "$order: the data manager shows the code once ($got)" \
        test "$(grep -o 'POINT CODE KERB [^|]*' <<< "$got")" = "POINT CODE KERB $coded"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
