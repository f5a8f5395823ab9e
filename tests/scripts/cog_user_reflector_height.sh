#!/usr/bin/env bash
# COGO's pages show the reflector height in force after USER's EDM mode
# switch (status 204 at 0). Station 1000200030004001 set by keys in the
# millions; on COGO's measure page (inverse, its second point) and on the
# stake-out page of a traverse point, USER twice (reflectorless, then the
# prism again): each page reads 0.000 m, then 1.500 m, as value 87 does. The
# stake-out's M+REC after it records the sight with the prism's height: the
# staked point's height difference 0. Every sight perfect. Driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
E1=2512400.000 N1=5634600.000 H1=305.000
ES=2512500.000 NS=5634700.000 HS=310.000
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS $HS 1.400 1.500 ${BS#* })")
start=("package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" "sys short 40 0"
    "${station[@]}" "sys short 204 0")
userTwice=("key USER" "run 1000" "sys double 87" widgets "key USER" "run 1000" "sys double 87" widgets)
# The traverse point from point 1 (bearing 63.4567 gon, 234.567 m) at the
# height of point 1, its sight from the station.
T=($(awk -v e1=$E1 -v n1=$N1 'BEGIN { pi = atan2(0, -1); b = 63.4567 * pi / 200
    printf "%.4f %.4f", e1 + 234.567 * sin(b), n1 + 234.567 * cos(b) }') $H1)
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# Value 87 after each switch and the reflector height the page (field $1)
# shows then.
heights() {
    awk -v f="$1" '/^double 87 = / { v = $4 } $1 == f && $2 == "distance" { sub(/^[^"]*" */, ""); sub(/ m"$/, "")
        printf "%s/%s ", v, $0 }' <<< "$out"
}

out=$(run "${start[@]}" "key 2 9" "run 500" "key F1" "run 500" "key 1 1" "run 500" "key DOWN" "key F1" "run 500" \
    "${userTwice[@]}")
got=$(heights 11050)
check "measure page: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "

out=$(run "${start[@]}" "key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" \
    "$(typed 7700000000000001)" "$(typed $E1)" "$(typed $N1)" "$(typed $H1)" "key F1" "run 800" "key DOWN" \
    "$(typed 63.4567)" "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F2" "run 500" \
    "key F2" "run 500" "${userTwice[@]}" "key DOWN DOWN" "$(typed $H1)" \
    "$(ksSight $ES $NS $HS 1.400 1.500 "${T[@]}")" "key F1" "run 800" "key PAGE" widgets)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
got=$(heights 11233)
check "stake-out page: reflectorless, then the prism (87/the page: $got)" test "$got" = "0/0.000 1.5/1.500 "
got=$(grep -E '^11237 ' <<< "$out" | sed 's/^[^"]*" *//; s/"$//' | tail -1)
check "M+REC on the point: no height difference ($got)" test "$got" = "0.000 m"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
