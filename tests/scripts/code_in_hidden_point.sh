#!/usr/bin/env bash
# The hidden point started from measure & record's FNC menu. A code taken
# with FNC coding on its first prism page goes with the point it computes,
# not with a prism: its code record follows the hidden point's record, with
# the code before points ("Code order" standard) and after them
# (extended), so the data manager, the format and Pomu give it to the
# hidden point, and the next measure & record point has none. With records
# to the interface only the prisms go out and the next point without a
# code; the job keeps the hidden point with its code after it. A code taken on measure & record's page
# before the hidden point still goes with measure & record's next point.
# A vertical pole over a point in the millions, prisms 1 m apart on the
# 3 m pole, ids of 16 digits. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

X="2512531.214 5634744.870"
P1=$ID P2=$(nextId $ID) H=$(nextId $(nextId $ID)) N=$(nextId $(nextId $(nextId $ID)))
# The prisms' sights: the program records them with no reflector height.
all() { printf '%s\n' "measure $(sightLine $E0 $N0 $H0 $HI 0 $X $1)" "key F1" "run 900"; }
# From the main menu: measure & record's page, the settings, a code taken
# there when asked; the hidden point (FNC, its third level), a code taken on
# its first prism's page when asked, the prisms, END; REC on measure &
# record's page, back at the main menu.
walk() { # job|interface standard|extended where: page|hidden
    printf '%s\n' "key 1"; settings "$1" "$2"
    [ "$3" = page ] && printf '%s\n' "${takeCode[@]}"
    printf '%s\n' "key FNC F4 F4 F3" "run 300"
    [ "$3" = hidden ] && printf '%s\n' "${takeCode[@]}"
    all 314.402; all 313.402
    printf '%s\n' "key F2" "run 1000" "measure $(observe 2512549.540 5634707.361 312.118)" "key REC1" "run 500" \
        "key ESC" "run 300"
}
code="KERB,0.15,GRANITE"
for order in standard extended; do
    mapfile -t steps < <(walk job "$order" hidden)
    mapfile -t browse < <(dataManager 4)
    out=$(run "${steps[@]}" "${browse[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    check "$order: the data manager shows the code right after the hidden point ($(views "$out"))" \
        test "$(views "$out")" = "MEASUREMENT $P1|MEASUREMENT $P2|HIDDEN POINT $H|POINT CODE KERB $H|MEASUREMENT $N|"
    check "$order: the format gives the code to the hidden point only ($(formatted "$out"))" \
        test "$(formatted "$out")" = "M,$P1,-,-,-|M,$P2,-,-,-|M,$H,$code|C,$H,$code|M,$N,-,-,-|"
    check "$order: Pomu's row of the hidden point carries the code ($(pomuCodes "$out"))" \
        test "$(pomuCodes "$out")" = "\"2\",\"\",|\"$P1\",\"\",|\"$P2\",\"\",|\"$H\",\"KERB\",|\"$N\",\"\",|"

    placed=$(grep -P "^serial> \t\t\d+,\t\"$H\",.*MEAS;$" <<< "$out" | cut -f5-7 | tr -d '\t' | tr ',' ' ')
    check "$order: Pomu places the hidden point on its truth to 1 mm ($placed)" \
        awk -v g="$placed" -v w="$X 311.402" 'BEGIN { split(g, a, " "); split(w, b, " ")
            exit !((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2 < 0.001 ^ 2) }'

    mapfile -t steps < <(walk interface "$order" hidden)
    out=$(run "${steps[@]}" "${browse[@]}" "${downloads[@]}")
    check "$order: to the interface the prisms and the next point go out without a code ($(zemf "$out"))" \
        test "$(zemf "$out")" = "11:$P1 11:$P2 11:$N"
    # The data manager's last records: the set-up's, then the hidden point's.
    check "$order: the job keeps the hidden point and its code after it ($(views "$out"))" \
        grep -q "|HIDDEN POINT $H|POINT CODE KERB $H|\$" <<< "$(views "$out")"
    placed=$(grep -P "^serial> \t\t\d+,\t\"$H\",.*MEAS;$" <<< "$out" | cut -f5-7 | tr -d '\t' | tr ',' ' ')
    check "$order: to the interface, the job's hidden point on its truth to 1 mm ($placed)" \
        awk -v g="$placed" -v w="$X 311.402" 'BEGIN { split(g, a, " "); split(w, b, " ")
            exit !((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2 < 0.001 ^ 2) }'

    mapfile -t steps < <(walk job "$order" page)
    out=$(run "${steps[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order.page"
    [ $order = standard ] && own="C,$N,$code|M,$N,$code|" || own="M,$N,$code|C,$N,$code|"
    check "$order: a code taken on measure & record's page goes with its next point ($(formatted "$out"))" \
        test "$(formatted "$out")" = "M,$P1,-,-,-|M,$P2,-,-,-|M,$H,-,-,-|$own"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
