#!/usr/bin/env bash
# The Zemf downloads of a job with a coded hidden point: the code KERB
# taken on the hidden point's first prism page goes with the point it
# computes, which has no Zemf line, and so its code has none either: no
# line in the data manager's download (DNLD), a placeholder (0x16) in the
# PC's request, as the hidden point gets. No code line stands between
# the last prism and the next measure & record point, which carries its own
# code TREE on the side "Code order" gives (standard: before it, extended:
# after it), as Pomu gives every point its code. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
# The code list "Site" (KERB and TREE) and the step to TREE in the coding
# program; the rest comes from the program fixtures.
source "$(dirname "$0")/code_fixtures.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

X="2512531.214 5634744.870"
P1=$ID P2=$(nextId $ID) H=$(nextId $(nextId $ID)) N=$(nextId $(nextId $(nextId $ID)))
# The prisms' sights: the program records them with no reflector height.
all() { printf '%s\n' "measure $(sightLine $E0 $N0 $H0 $HI 0 $X $1)" "key F1" "run 900"; }
# From the main menu: measure & record's page, the settings; the hidden
# point (FNC, its third level) with KERB taken on its first prism's page,
# the prisms, END; TREE taken on measure & record's page, REC; back at the
# main menu.
walk() { # standard|extended
    printf '%s\n' "key 1"; settings job "$1"
    printf '%s\n' "key FNC F4 F4 F3" "run 300" "${takeShown[@]}"
    all 314.402; all 313.402
    printf '%s\n' "key F2" "run 1000" "${takeOther[@]}" "measure $(observe 2512549.540 5634707.361 312.118)" \
        "key REC1" "run 500" "key ESC" "run 300"
}
# Zemf's point and code lines ("11:id", "41:code") and placeholders
# ("0x16") in the order sent, from the first point line on.
zemfLines() {
    grep -E '^serial> (\*(11|41)|\\x16$)' <<< "$1" |
        sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/; s/^serial> \\x16$/0x16/' |
        sed -n '/^11:/,$p' | tr '\n' ' ' | sed 's/ $//'
}
for order in standard extended; do
    mapfile -t steps < <(walk "$order")
    out=$(run "${codeList[@]}" "${steps[@]}" "key 4" "key F1" "run 3000" "key ESC" \
        "serial FORM/SET/0" "serial JOB/RCV/OBSERV/1" "${asks[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" \
        "${asks[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    dnld=$(sed '/^serial> Zemf,0,/q' <<< "$out")
    request=$(sed -n '/^serial> Zemf,0,/,/^serial> Pomu,1,/p' <<< "$out")
    [ $order = standard ] && own="41:TREE 11:$N" || own="11:$N 41:TREE"
    check "$order: DNLD in Zemf: no line for the hidden point's code ($(zemfLines "$dnld"))" \
        test "$(zemfLines "$dnld")" = "11:$P1 11:$P2 $own"
    check "$order: the PC's request: a placeholder for the hidden point and one for its code ($(zemfLines "$request"))" \
        test "$(zemfLines "$request")" = "11:$P1 11:$P2 0x16 0x16 $own"
    check "$order: Pomu gives the hidden point KERB and the next point TREE ($(pomuCodes "$out"))" \
        test "$(pomuCodes "$out")" = "\"2\",\"\",|\"$P1\",\"\",|\"$P2\",\"\",|\"$H\",\"KERB\",|\"$N\",\"TREE\",|"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
