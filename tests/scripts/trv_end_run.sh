#!/usr/bin/env bash
# What the traverse leaves for a PC and for 426. A traverse of one cycle
# from A (8800000000000001, back sight B ...02) towards 11, truth in the
# millions, perfect sights computed here from it. The case is the first
# argument after the driver and the package:
# - face_two: set station on A oriented on B in face II, then the traverse
#   from A on B, station A ended, the program left (ESC, ESC, YES); measure
#   & record then takes three points (face I, face II, face I) with ALL.
#   The observation text holds one run for the traverse's circle: one row
#   under B reading the bearing A-B in face I, no distance; a PC that
#   reduces the text as the README says puts every later point on its MEAS
#   row, and those on their truth;
# - two_dels: stations A and 11 ended, then DEL twice on the Occupy page:
#   after each, 426 is the bearing from the station in force to the back
#   sight 72 names (11 on A, then A on B);
# - esc_start: from the menu ESC to the start dialog, where ESC asks "Exit
#   traverse?": NO keeps the start dialog, YES ends the program.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"
source "$(dirname "$0")/pomu_pc.sh"

# Later points: id, truth and face of their sight from A.
E[31]=2512610.250 N[31]=5634815.400 H[31]=312.800 HR[31]=1.500
E[32]=2512395.700 N[32]=5634602.900 H[32]=307.350 HR[32]=1.500
E[33]=2512455.100 N[33]=5634930.600 H[33]=314.050 HR[33]=1.500
declare -A FACE=([31]=1 [32]=2 [33]=1)
# A point by measure & record from the main menu: its id, its reflector
# height, the sight taken with ALL.
recordPoint() { # number
    printf '%s\n' "key 1" "run 300" "key $(keys "$(id "$1")")ENTER" "run 300" "key DOWN" \
        "key $(keys "${HR[$1]}")ENTER" "run 300" "measure $(sight 01 "$1" "${FACE[$1]}") 1 0 rad" "key F1" "run 500" \
        "key ESC" "run 300" stack
}
bearing() { # from to
    awk -v e0="${E[$1]}" -v n0="${N[$1]}" -v e="${E[$2]}" -v n="${N[$2]}" 'BEGIN {
        pi = atan2(0, -1); a = atan2(e - e0, n - n0); if (a < 0) a += 2 * pi; printf "%.6f", a }'
}

case $how in
face_two)
    mapfile -t script < <(prepare 01 02
        printf '%s\n' "key 2 F1"
        setUpOn 01 02 2
        printf '%s\n' "key ESC ESC" "sys short 121"
        startTraverse
        station 01 02 11
        leave
        printf '%s\n' "key ESC" "run 300" "sys short 121" "sys string 72" "sys double 426"
        recordPoint 31; recordPoint 32; recordPoint 33
        pomuObservations) ;;
two_dels)
    mapfile -t script < <(begin 01 02; station 01 02 11; station 11 01 12
        for _ in 1 2; do
            printf '%s\n' "key 2" "run 300" "key F3" "run 300" "key F1" "run 300" stack "sys string 912" \
                "sys string 72" "sys double 426"
        done) ;;
esc_start)
    mapfile -t script < <(begin 01 02
        printf '%s\n' "key ESC" "run 300" stack "key ESC" "run 300" stack "key F2" "run 300" stack "key ESC" \
            "run 300" "key F1" "run 300" stack) ;;
*) echo "unknown case $how"; exit 2 ;;
esac
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

case $how in
face_two)
    faces=$(sed -n 's/^short 121 = //p' <<< "$out" | tr '\n' ' ')
    check "the set-up in face II, the traverse's circle left in face I ($faces)" test "$faces" = "1 0 "
    check "72 names B" test "$(sed -n 's/^string 72 = //p' <<< "$out")" = "$(id 02)"
    az=$(bearing 01 02)
    check "426 the bearing A-B ($(value 426) for $az)" near "$(value 426)" "$az" 0.00002
    # The SLOPE rows under B: the set-up's back sight in face II, then the
    # traverse's run: Hz the bearing in gon (the text's DMS), V level, no
    # distance.
    rows=$(sed -n '/SLOPE(/,/END SLOPE/p' <<< "$out" | grep -P "^serial> \t\t\d+,\t\"$(id 02)\"," |
        sed 's/^serial> //' | tr -d '\t "' |
        awk -F, '{ d = int($4); m = int(($4 - d) * 100 + 1e-9); s = (($4 - d) * 100 - m) * 100
            printf "%.6f %s %s|", (d + m / 60 + s / 3600) * atan2(0, -1) / 180, $5, $6 }')
    lastRow=$(awk -F'|' '{ print $(NF - 1) }' <<< "$rows")
    read -r hz v sd <<< "$lastRow"
    check "the traverse's row under B reads the bearing A-B, level, no distance ($rows)" \
        eval 'near "$hz" "$az" 0.00002 && test "$v" = "90.0000" -o "$v" = "90.000000" && near "$sd" 0 0.0000001'
    check "the set-up's face-II row and the traverse's row, no other under B" \
        test "$(tr '|' '\n' <<< "$rows" | grep -c .)" = 2
    pc=$(pcReduce <<< "$out")
    for p in 31 32 33; do
        read -r me mn mh <<< "$(pomuRow "$(id $p)" MEAS | tail -1)"
        read -r _ _ pe pn _ <<< "$(grep " $(id $p) " <<< "$pc" | tail -1)"
        check "point $p (face ${FACE[$p]}): MEAS $me $mn on its truth ${E[$p]} ${N[$p]}" \
            eval 'near "${me:-x}" ${E[$p]} 0.001 && near "${mn:-x}" ${N[$p]} 0.001'
        check "point $p: the PC's $pe $pn on its MEAS row" \
            eval 'near "${pe:-x}" "${me:-y}" 0.001 && near "${pn:-x}" "${mn:-y}" 0.001'
    done ;;
two_dels)
    stations=$(sed -n 's/^string 912 = //p' <<< "$out" | tr '\n' ' ')
    names=$(sed -n 's/^string 72 = //p' <<< "$out" | tr '\n' ' ')
    check "the DELs stand on 11, then A ($stations)" test "$stations" = "$(id 11) $(id 01) "
    check "72 names A, then B ($names)" test "$names" = "$(id 01) $(id 02) "
    mapfile -t oris < <(sed -n 's/^double 426 = //p' <<< "$out")
    check "after the first DEL 426 is the bearing 11-A (${oris[0]:-} for $(bearing 11 01))" \
        near "${oris[0]:-x}" "$(bearing 11 01)" 0.00002
    check "after the second 426 is the bearing A-B (${oris[1]:-} for $(bearing 01 02))" \
        near "${oris[1]:-x}" "$(bearing 01 02)" 0.00002 ;;
esc_start)
    stacks=$(grep -E '^(MgrApplC|TraverseApplC)' <<< "$out" | tr '\n' '|')
    check "ESC on the start dialog asks, NO keeps it, YES ends the program ($stacks)" \
        test "$stacks" = "MgrApplC|TraverseApplC 12400|MgrApplC|TraverseApplC 12400 12970|MgrApplC|TraverseApplC 12400|MgrApplC 2500|" ;;
esac
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
