#!/usr/bin/env bash
# A traverse left after a station ended, taken over again in its settings
# and continued, as the only way to go on. From A (8800000000000001) on B
# (...02) through 11 and 12 to 13, one cycle, perfect sights computed here
# from the truth; at station 11 a side shot to ...77 from the oriented
# station. Walked once without a break and once left after station A ended,
# started again and taken over unchanged: taken over, the station in force is
# 11 with A as back sight, as the station end left them; every station
# record, reduced target and side shot lies on its truth, and the records,
# the closure and the adjustment are those of the walk without a break.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_stations.sh"

walk() { # with a break: 1
    begin 01 02 13
    station 01 02 11
    if [ "$1" = 1 ]; then
        leave
        resume
        printf '%s\n' "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 424" \
            "sys double 425" "sys double 429"
    fi
    # Station 11 occupied and oriented, a side shot, then measured.
    orientedStation 11 01 12 77
    endStation 11 01 12
    station 12 11 13
    # Closed on the proposals, adjusted.
    printf '%s\n' "key 5" "key F3" "run 800" widgets "key F2" "run 800" "key ESC" stack "key ESC" "key ESC" \
        "run 300" "key ESC"
    # Station records, traverse observations, side shots.
    downloadLines \
        "\$1769000\"R69,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 113)$(frtDistance 525)$(frtDistance 526)$(frtDistance 527)$(frtDistance 88)" \
        "\$1767000\"R67,%s,%s,%.6f,%.6f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 37)$(frtDistance 38)" \
        "\$1768000\"R68,%s,%.4f,%.4f,%.4f\"$(frtText 11)$(frtDistance 37)$(frtDistance 38)$(frtDistance 39)"
    # The adjusted points in the Zemf format.
    printf '%s\n' "key ESC" "key 4" "key DOWN RIGHT" "key F1" "run 3000"
}

mapfile -t script < <(walk 1)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
mapfile -t script < <(walk 0)
whole=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$whole" > "$DEBUG_OUT.whole"

value() { sed -n "s/^double $1 = //p" <<< "$out" | head -1; }
near() { awk -v a="$1" -v b="$2" -v tol="${3:-0.0005}" 'BEGIN { d = a - b; exit !(d < tol && -d < tol) }'; }
check "taken over: the station is 11 ($(sed -n 's/^string 912 = //p' <<< "$out"))" \
    test "$(sed -n 's/^string 912 = //p' <<< "$out")" = "$(id 11)"
check "at 11's coordinates ($(value 84) $(value 85) $(value 86))" \
    eval 'near "$(value 84)" ${E[11]} && near "$(value 85)" ${N[11]} && near "$(value 86)" ${H[11]}'
check "with A as back sight ($(value 424) $(value 425) $(value 429))" \
    eval 'near "$(value 424)" ${E[01]} && near "$(value 425)" ${N[01]} && near "$(value 429)" ${H[01]}'
rows() { grep "^serial> R$1," <<< "$2" | sed 's/^serial> //'; }
stations=$(rows 69 "$out")
for s in 01 11 12; do
    check "station $s's record on its truth ($(tr '\n' '|' <<< "$stations"))" \
        frtLineAgrees "$stations" 69 "$(id $s)" "${E[$s]}" "${N[$s]}" "${H[$s]}" "${HI[$s]}"
done
# The reduced and adjusted targets' E and N ("AngleDiff" rows) on the truth
# of each target: a row of each per station and target.
reduced=$(rows 67 "$out" | awk -F, '$3 == "AngleDiff" { print $2, $7, $8 }')
bad=$(while read -r pid re rn; do
    p=${pid#88000000000000}
    near "$re" "${E[$p]}" && near "$rn" "${N[$p]}" || echo "$pid $re $rn"
done <<< "$reduced")
check "twelve reduced and adjusted targets ($(grep -c . <<< "$reduced")), each on its truth (${bad:-all})" \
    test "$(grep -c . <<< "$reduced")-$bad" = "12-"
shots=$(rows 68 "$out")
check "the side shot from 11 on its truth ($(tr '\n' '|' <<< "$shots"))" \
    frtLineAgrees "$shots" 68 "$(id 77)" "${E[77]}" "${N[77]}" "${H[77]}"
for code in 69 67 68; do
    check "records $code as without the break" test "$(rows $code "$out")" = "$(rows $code "$whole")"
done
closure() { grep -E '^127(0[3-9]|10) ' <<< "$1"; }
check "the closure as without the break ($(closure "$out" | sed 's/.*"\(.*\)"$/\1/' | tr '\n' '|'))" \
    test "$(closure "$out")" = "$(closure "$whole")"
check "the closure shown" test -n "$(closure "$out")"
adjusted() { grep '^serial> \*11' <<< "$1"; }
check "the adjusted points as without the break ($(adjusted "$out" | wc -l))" \
    test "$(adjusted "$out")" = "$(adjusted "$whole")"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
