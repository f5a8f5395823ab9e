#!/usr/bin/env bash
# Road point ids keep the page's millimetres. Station 1 set up over a known
# point and oriented on 2 (keys and a Pomu upload), a straight alignment in
# the millions uploaded to the road program; a stake-out typed at 256.001 /
# -1.003 and a cross section typed at 128.003 with a prism measured 8 m
# left of it (7.99995 m, which the page shows as 8.000): values whose
# x 1000 lies a hair below their millimetre in binary. Each is recorded, its
# results viewer shows the page's chainage and offset, and the downloaded
# id names the same millimetres. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512560.000 N0=5634780.000 H0=310.000 HI=1.550 HR=1.500
E2=2512400.000 N2=5634900.000 H2=312.500
# The sight from station 1 to E N H that the instrument reduces to it.
observe() { # E N H
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" 'BEGIN { printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
# A straight of 300 m from (N 5634700, E 2512500) on the bearing of 3 east
# to 4 north; the point at a chainage and an offset (right positive).
point() { # chainage, offset, height
    awk -v c="$1" -v o="$2" -v h="$3" 'BEGIN { printf "%.6f %.6f %.3f", 2512500 + 0.6 * c + 0.8 * o,
        5634700 + 0.8 * c - 0.6 * o, h }'
}
alignment=("key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    'serial $0.000,0,99999999.999,5634700.0000,2512500.0000$' 'serial $300.000,3,0.0,5634940.0000,2512680.0000$'
    "serial Upload Finish" "key F1")
keys() { sed 's/./& /g' <<< "$1"; }

knownStationSetup
out=$(printf '%s\n' "${setup[@]}" "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "${alignment[@]}" \
    "key ESC 2 1" "key $(keys 256.001)ENTER" "run 300" "key PAGE" "key DOWN" "key + $(keys 1.003)ENTER" "run 300" \
    "measure $(observe $(point 256.001 -1.003 311.000))" "key F1" "run 300" "key PAGE PAGE PAGE" widgets "key PAGE" widgets "key F2" "run 500" \
    "key ESC 2" "key $(keys 128.003)ENTER" "run 300" "measure $(observe $(point 128.003 -7.99995 311.200))" \
    "key F1" "run 300" widgets "key F2" "run 500" \
    "key ESC ESC 4 1" widgets "key ESC ESC 4 2" widgets \
    "key ESC ESC 3" "run 800" "key DOWN RIGHT F1" "run 10000" "key ESC ESC 3" "run 800" "key DOWN RIGHT RIGHT F1" \
    "run 10000" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
printf '%s\n' "$out" > "${ROD_IDS_OUT:-/dev/null}"
# What field $2 showed the $1-th time it was drawn.
nth() {
    grep -v "^$2 text " <<< "$out" | sed -n "s/^$2 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" | sed 's/^ *//' | sed -n "$1p"
}
# A downloaded id read back: its chainage and offset in metres.
decode() { # id
    awk -v id="$1" 'BEGIN {
        digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        sign = match(id, /[-+]/); part[1] = substr(id, 1, sign - 1); part[2] = substr(id, sign + 1)
        for (p = 1; p <= 2; p++) { v[p] = 0; for (i = 1; i <= length(part[p]); i++) v[p] = v[p] * 62 + index(digits, substr(part[p], i, 1)) - 1 }
        printf "%.3f m|%.3f m", v[1] / 1000, (substr(id, sign, 1) == "-" ? -1 : 1) * v[2] / 1000 }'
}
stakeId=$(sed -n 's/^serial> \([^,]*\),.*!$/\1/p' <<< "$out" | grep -v '^Download Finish' | head -1)
crossId=$(sed -n 's/^serial> \([^,]*\),.*#$/\1/p' <<< "$out" | grep -v '^Download Finish' | head -1)

check "the stake-out page: 256.001 / -1.003, the prism on its point ($(nth 1 15091) $(nth 1 15101) $(nth 1 15094) $(nth 1 15095))" \
    test "$(nth 1 15091)|$(nth 1 15101)|$(nth 1 15094)|$(nth 1 15095)" = "256.001 m|-1.003 m|0.000 m|0.000 m"
check "its results viewer shows the same ($(nth 1 15472) $(nth 1 15481))" \
    test "$(nth 1 15472)|$(nth 1 15481)" = "256.001 m|-1.003 m"
check "its downloaded id names the same millimetres ($stakeId)" test "$(decode "$stakeId")" = "256.001 m|-1.003 m"
check "the cross-section page: 128.003 / -8.000, on the section ($(nth 1 15071) $(nth 1 15073) $(nth 1 15074))" \
    test "$(nth 1 15071)|$(nth 1 15073)|$(nth 1 15074)" = "128.003 m|-8.000 m|0.000 m"
check "its results viewer shows the same ($(nth 1 15492) $(nth 1 15493))" \
    test "$(nth 1 15492)|$(nth 1 15493)" = "128.003 m|-8.000 m"
check "its downloaded id names the same millimetres ($crossId)" test "$(decode "$crossId")" = "128.003 m|-8.000 m"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
