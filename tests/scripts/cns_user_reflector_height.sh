#!/usr/bin/env bash
# Construction's pages show the reflector height in force after USER's EDM
# mode switch (status 204 at 0). Station 1 set up by keys in the millions,
# a new line A - B measured, then on the as-built page USER twice
# (reflectorless, then the prism again): the page reads 0.000 m, then 1.500
# m, as value 87 does each time; the layout page the same. The as-built
# sight of Q recorded after it lands on its truth in the line's system (its
# Pomu row: E offset, N along, H dH), the prism's 1.500 m in its height.
# Every sight perfect (k 0.13, R 6378 km, prism constant 4 mm). Driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

userTwice=("key USER" "run 1000" "sys double 87" widgets "key USER" "run 1000" "sys double 87" widgets)
out=$(run "${setup[@]}" "sys short 204 0" "key 2" "key F4 F4 F2" "run 200" "key F3" "key $(keys 4170000000001)ENTER" \
    "measure $(observe "${A[@]}")" "key F1 F2" "run 500" "measure $(observe "${B[@]}")" "key F1 F2" "run 500" \
    "${userTwice[@]}" "key F4 F1" "${userTwice[@]}" "measure $(observe "${Q[@]}" "$AZ")" "key F1 F2" "run 500" \
    "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

# Value 87 after each switch and the reflector height the page (field $1)
# shows then.
heights() {
    awk -v f="$1" '/^double 87 = / { v = $4 } $1 == f && $2 == "distance" { sub(/^[^"]*" */, ""); sub(/ m"$/, "")
        printf "%s/%s ", v, $0 }' <<< "$out"
}
got=$(heights 9622)
check "layout: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "
got=$(heights 9642)
check "as-built: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "
read -r along offset dh <<< "$(awk -v e="${Q[0]}" -v n="${Q[1]}" -v h="${Q[2]}" -v e1="${A[0]}" -v n1="${A[1]}" \
    -v h1="${A[2]}" -v az="$AZ" 'BEGIN { de = e - e1; dn = n - n1
        printf "%.4f %.4f %.4f", dn * cos(az) + de * sin(az), de * cos(az) - dn * sin(az), h - h1 }')"
got=$(grep -P '^serial> \t\t\d+,\t"4170000000003",.*\tMEAS;$' <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//')
check "Q recorded on its truth in the line's system ($got)" \
    awk -v g="$got" -v w="$offset $along $dh" 'BEGIN { n = split(g, a, " "); split(w, b, " ")
        if (n != 3) exit 1; for (i = 1; i <= 3; i++) if ((a[i] - b[i]) ^ 2 > 0.001 ^ 2) exit 1 }'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
