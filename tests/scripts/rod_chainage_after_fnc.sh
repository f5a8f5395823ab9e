#!/usr/bin/env bash
# The road's stake-out and cross-section pages keep what the surveyor typed
# on them while a program runs on top: the chainage and offset typed on the
# stake-out page, and the section chainage typed on the cross section, are
# still shown after FNC coding (left with ESC) and FNC offset (left with
# ESC), and the next distance and record stake exactly those: the page's
# differences, the prism's chainage and offset, the stored results and
# their download agree with the true coordinates. Station 1 in the millions
# set up and oriented on 2; a straight alignment from chainage 1000 north,
# uploaded through the road's transfer; perfect sights. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup

# The alignment: chainage 1000 at (N 5634650, E 2512520), straight north to
# its end at chainage 1200. A point at chainage c and offset o (positive to
# the right) lies at N 5634650 + (c - 1000), E 2512520 + o.
AN=5634650 AE=2512520
north() { awk -v c="$1" -v n="$AN" 'BEGIN { printf "%.3f", n + c - 1000 }'; }
east() { awk -v o="$1" -v e="$AE" 'BEGIN { printf "%.3f", e + o }'; }
alignment=("key 3" "run 800" "key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    "serial \$1000.000,0,99999999.999,$AN.000,$AE.000\$" "serial \$1200.000,3,0,$((AN + 200)).000,$AE.000\$"
    "serial Upload Finish" "key F1")
# A program on top of the road's page and back: FNC coding, FNC offset.
fncCoding=("key FNC 7" "run 500" "key ESC" "run 500")
fncOffset=("key FNC 6" "run 500" "key ESC" "run 500")

run() {
    printf '%s\n' "${setup[@]}" "key 2" "key F4 F4 F4 F1" "key F1" "${alignment[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
# The value of field ID in the Nth widgets listing that shows it (its
# label, of the same id, left out).
field() { # output, n, id
    awk -v n="$2" -v id="$3" '$1 == id && $2 != "text" && ++seen == n {
        sub(/^[^"]*"/, ""); sub(/"$/, ""); gsub(/^ +| +$/, ""); print; exit }' <<< "$1"
}
# The differences that the stake-out shows from the prism (E N) to the stake
# point (E N) seen from the station: along the line of sight (positive away
# from the instrument) and across it (positive to the right).
differences() { # prismE prismN stakeE stakeN
    awk -v pe="$1" -v pn="$2" -v se="$3" -v sn="$4" -v e0="$E0" -v n0="$N0" 'BEGIN {
        ue = pe - e0; un = pn - n0; l = sqrt(ue * ue + un * un); ue /= l; un /= l
        de = se - pe; dn = sn - pn
        printf "%.3f m|%.3f m", dn * un + de * ue, de * un - dn * ue }'
}
m() { awk -v x="$1" 'BEGIN { printf "%.3f m", x }'; }

# Stake-out: chainage 1040 and offset 2.5 typed; FNC coding, FNC offset;
# a prism at chainage 1040.100, offset 2.750 measured, the page's values
# read; recorded (the page steps on to 1060); FNC coding again and a prism
# right on the stake point at 1060 recorded; the results downloaded.
pE1=$(east 2.75) pN1=$(north 1040.1) pH1=310.215
pE2=$(east 2.5) pN2=$(north 1060) pH2=310.480
out=$(run "key ESC 2 1" "key 1 0 4 0 ENTER" "run 300" "key PAGE DOWN" "key 2 . 5 ENTER" "key PAGE PAGE PAGE" \
    widgets "${fncCoding[@]}" "${fncOffset[@]}" widgets "key PAGE" widgets "key PAGE PAGE PAGE" \
    "measure $(observe $pE1 $pN1 $pH1)" "key F1" "run 300" widgets "key PAGE PAGE" widgets "key PAGE PAGE" \
    "key F2" "run 500" "${fncCoding[@]}" widgets \
    "measure $(observe $pE2 $pN2 $pH2)" "key F1" "run 300" widgets "key F2" "run 500" \
    "key ESC ESC 3" "run 800" "key DOWN RIGHT F1" "run 10000" stack)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.stakeout"
check "typed: chainage 1040 on the page ($(field "$out" 1 15091))" test "$(field "$out" 1 15091)" = "1040.000 m"
check "after FNC coding and FNC offset: chainage 1040 ($(field "$out" 2 15091))" \
    test "$(field "$out" 2 15091)" = "1040.000 m"
check "after FNC coding and FNC offset: offset 2.5 ($(field "$out" 1 15101))" test "$(field "$out" 1 15101)" = "2.500 m"
want=$(differences $pE1 $pN1 $(east 2.5) $(north 1040))
got="$(field "$out" 3 15094)|$(field "$out" 3 15095)"
check "the prism at 1040.100/2.750: dLong and dTrans to the stake point at 1040/2.5 ($got, true $want)" \
    test "$got" = "$want"
got="$(field "$out" 1 15097)|$(field "$out" 1 15098)|$(field "$out" 1 15099)"
check "the prism's chainage, offset and dChainage ($got)" test "$got" = "1040.100 m|2.750 m|0.100 m"
check "recorded and stepped on, FNC coding keeps 1060 ($(field "$out" 4 15091))" \
    test "$(field "$out" 4 15091)" = "1060.000 m"
got="$(field "$out" 5 15094)|$(field "$out" 5 15095)"
check "the prism on the stake point at 1060/2.5: no differences ($got)" test "$got" = "0.000 m|0.000 m"
# The ids: chainage and offset in millimetres as base-62 digits, 1040000 =
# 4,22,34,12 (4MYC) and 2500 = 40,20 (eK); 1060000 = 4,27,46,48 (4Rkm).
got=$(grep -a '^serial> 4' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
want="4MYC+eK,$pN1,$pE1,$pH1,Straight!|4Rkm+eK,$pN2,$pE2,$pH2,Straight!|"
check "the results downloaded under the staked chainages and offset with the true prisms ($got, true $want)" \
    test "$got" = "$want"

# Cross section: a new one starts at the station's chainage (1050); 1080
# typed; FNC coding and FNC offset; a prism on the section 4.2 m left of the
# line measured and recorded; downloaded.
pE3=$(east -4.2) pN3=$(north 1080) pH3=309.870
out=$(run "key ESC 2 2" "run 300" widgets "key 1 0 8 0 ENTER" "key UP" widgets "${fncCoding[@]}" "${fncOffset[@]}" \
    widgets "measure $(observe $pE3 $pN3 $pH3)" "key F1" "run 300" widgets "key F2" "run 500" \
    "key ESC ESC 3" "run 800" "key DOWN RIGHT RIGHT F1" "run 10000" stack)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.cross"
check "a new cross section at the station's chainage ($(field "$out" 1 15071))" \
    test "$(field "$out" 1 15071)" = "1050.000 m"
check "typed: section 1080 ($(field "$out" 2 15071))" test "$(field "$out" 2 15071)" = "1080.000 m"
check "after FNC coding and FNC offset: section 1080 ($(field "$out" 3 15071))" \
    test "$(field "$out" 3 15071)" = "1080.000 m"
got="$(field "$out" 4 15073)|$(field "$out" 4 15074)"
check "the prism: offset -4.2 on the section line ($got)" test "$got" = "-4.200 m|0.000 m"
# 1080000 = 4,32,59,22 (4WxM); 4200 = 1,5,46 (15k).
got=$(grep -a '^serial> 4' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "the cross-section result downloaded under section 1080 with the prism's height ($got)" \
    test "$got" = "4WxM-15k,$pH3#|"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
