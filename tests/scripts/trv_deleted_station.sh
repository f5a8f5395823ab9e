#!/usr/bin/env bash
# A traverse station deleted (Occupy, DEL, YES) and measured again with the
# same sights. A traverse of one cycle from A (8800000000000001, back sight
# B ...02) through 11 and 12 (truth in the millions, perfect sights computed
# here from it); only A and B are known points. The case is the first
# argument after the driver and the package:
# - first: station A ended, then deleted: A is the station again and B its
#   back sight (72 names B), the instrument height stays; A measured again,
#   then 11 oriented with a side shot to 77 and ended;
# - later: A and 11 ended, 11 deleted: 11 is the station again as A's end
#   left it, A its back sight; 11 occupied again (stored, where before it
#   was refused as an invalid entry), oriented with a side shot to 77 and
#   ended;
# - later_left: A and 11 ended, 11 deleted, the traverse left: A is the
#   station (the last one ended) and its orientation names its own back
#   sight B with the bearing A-B, not the deleted station's A.
# Every station record, reduced target and the side shot land on their
# truth, one station record each, as in a walk without the delete.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

# DEL on the Occupy page, YES; back on the menu, the values read.
deleteLast() {
    printf '%s\n' "key 2" "run 300" "key F3" "run 300" "key F1" "run 300" stack "sys string 912" "sys double 84" \
        "sys double 85" "sys double 86" "sys double 424" "sys double 425" "sys double 429" "sys string 72" \
        "sys double 88"
}
records() {
    downloadLines \
        "\$1769000\"R69,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 113)$(frtDistance 525)$(frtDistance 526)$(frtDistance 527)$(frtDistance 88)" \
        "\$1767000\"R67,%s,%s,%.6f,%.6f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 37)$(frtDistance 38)" \
        "\$1768000\"R68,%s,%.6f,%.6f,%.4f,%.4f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 32)$(frtDistance 37)$(frtDistance 38)$(frtDistance 39)"
}
leaveAll() { leave; printf '%s\n' "key ESC" "run 300"; }

case $how in
first)
    stn=01 bk=02 hi=${HI[01]}
    mapfile -t script < <(begin 01 02; station 01 02 11; deleteLast; station 01 02 11; orientedStation 11 01 12 77
        endStation 11 01 12; leaveAll; records) ;;
later)
    stn=11 bk=01 hi=${HI[11]}
    mapfile -t script < <(begin 01 02; station 01 02 11; station 11 01 12; deleteLast; orientedStation 11 01 12 77
        endStation 11 01 12; leaveAll; records) ;;
later_left)
    stn=11 bk=01 hi=${HI[11]}
    mapfile -t script < <(begin 01 02; station 01 02 11; station 11 01 12; deleteLast; leaveAll
        printf '%s\n' "sys string 912" "sys string 72" "sys double 424" "sys double 425" "sys double 426") ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

first() { sed -n "s/^$1 = //p" <<< "$out" | head -1; }
check "right after DEL 912 names the station ($(first 'string 912'))" test "$(first 'string 912')" = "$(id $stn)"
check "84-86 the station ($(first 'double 84') $(first 'double 85') $(first 'double 86'))" \
    eval 'near "$(first "double 84")" ${E[$stn]} && near "$(first "double 85")" ${N[$stn]} &&
          near "$(first "double 86")" ${H[$stn]}'
check "424/425/429 its back sight ($(first 'double 424') $(first 'double 425') $(first 'double 429'))" \
    eval 'near "$(first "double 424")" ${E[$bk]} && near "$(first "double 425")" ${N[$bk]} &&
          near "$(first "double 429")" ${H[$bk]}'
check "72 names the back sight ($(first 'string 72'))" test "$(first 'string 72')" = "$(id $bk)"
check "88 stays ($(first 'double 88'))" near "$(first 'double 88')" "$hi" 0.0000001
if [ $how = later_left ]; then
    last() { sed -n "s/^$1 = //p" <<< "$out" | tail -1; }
    bearing=$(python3 -c "import math; print(math.atan2(${E[02]} - ${E[01]}, ${N[02]} - ${N[01]}) % (2 * math.pi))")
    check "left, A is the station ($(last 'string 912'))" test "$(last 'string 912')" = "$(id 01)"
    check "left, 72 names A's back sight B ($(last 'string 72'))" test "$(last 'string 72')" = "$(id 02)"
    check "left, 424/425 are B ($(last 'double 424') $(last 'double 425'))" \
        eval 'near "$(last "double 424")" ${E[02]} && near "$(last "double 425")" ${N[02]}'
    check "left, 426 the bearing A-B ($(last 'double 426') for $bearing)" near "$(last 'double 426')" "$bearing" 0.0000001
    check "the driver had nothing to complain about" test ! -s "$work/err.txt"
    exit $failures
fi

rows() { grep "^serial> R$1," <<< "$out" | sed 's/^serial> //'; }
for s in 01 11; do
    check "station $s's record on its truth ($(rows 69 | tr '\n' '|'))" \
        frtLineAgrees "$(rows 69)" 69 "$(id $s)" "${E[$s]}" "${N[$s]}" "${H[$s]}" "${HI[$s]}"
done
check "one record a station ($(rows 69 | cut -d, -f2 | tr '\n' ' '))" \
    test "$(rows 69 | cut -d, -f2 | sort | uniq -d)" = ""
reduced=$(rows 67 | awk -F, '$3 == "AngleDiff" { print $2, $7, $8 }')
bad=$(while read -r pid re rn; do
    p=${pid#88000000000000}
    near "$re" "${E[$p]}" && near "$rn" "${N[$p]}" || echo "$pid $re $rn"
done <<< "$reduced")
check "every reduced target ($(grep -c . <<< "$reduced")) on its truth (${bad:-all})" test -n "$reduced" -a -z "$bad"
read -r se sn sh <<< "$(rows 68 | awk -F, -v id="$(id 77)" '$2 == id { print $7, $8, $9 }' | tail -1)"
check "the side shot on its truth ($se $sn $sh)" \
    eval 'near "${se:-x}" ${E[77]} 0.001 && near "${sn:-x}" ${N[77]} 0.001 && near "${sh:-x}" ${H[77]} 0.001'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
