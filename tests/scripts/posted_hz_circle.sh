#!/usr/bin/env bash
# A sight posted with Hz outside one circle (370, -10 and 1000 degrees):
# measure & record shows the direction within the circle, the instrument
# keeps that one in value 21, and the target lies along it.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

ES=2512500.000 NS=5634700.000
for c in "370 10 10°00'00\"" "-10 350 350°00'00\"" "1000 280 280°00'00\""; do
    read -r posted kept shown <<< "$c"
    out=$(printf '%s\n' "package $package" "sys short 30 1" start "sys double 84 $ES" "sys double 85 $NS" \
        "sys double 58 0" "key 1" "measure $posted 90 100 1 0 deg" "key F2" "run 300" widgets "sys double 21" \
        "sys double 81" "sys double 82" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
    page=$(sed -n 's/^329 angle [0-9 ]*"\(.*\)"$/\1/p' <<< "$out" | sed 's/^ *//')
    check "Hz $posted deg: the page shows $shown ($page)" test "$page" = "$shown"
    value() { sed -n "s/^double $1 = //p" <<< "$out"; }
    check "Hz $posted deg: value 21 holds $kept deg and the target lies along it ($(value 21) $(value 81) $(value 82))" \
        awk -v hz="$(value 21)" -v e="$(value 81)" -v n="$(value 82)" -v k=$kept -v e0=$ES -v n0=$NS 'BEGIN {
            r = atan2(0, -1) / 180; d = sqrt((e - e0) ^ 2 + (n - n0) ^ 2)
            exit !((hz - k * r) ^ 2 < 1e-18 && (e - e0 - d * sin(k * r)) ^ 2 < 1e-8 && (n - n0 - d * cos(k * r)) ^ 2 < 1e-8) }'
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
