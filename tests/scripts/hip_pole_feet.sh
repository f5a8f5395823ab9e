#!/usr/bin/env bash
# The hidden-point pole typed in US survey feet: station 1 set up over a
# known point and oriented on 2, measure and record's FNC opens hidden
# point, POLE takes rod 9.846 ft and spacing 3.284 ft, and a pole tilted
# over a point in the millions is measured from true coordinates. The pole
# text holds the nearest millimetres, the set-up shows the typed feet
# again, and the hidden point lands on the pole's foot on the page and in
# the Pomu download; a pole of 8.530 / 2.624 ft with the least tolerance,
# 0.003 ft, packs its nearest millimetres too. Driven through the headless driver with the simulator's
# UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

# Station 1 and back sight 2 in metres; the pole's foot F, 250 m away.
E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
EF=2600150.000 NF=1199800.000 HF=455.250
FOOT=$(awk 'BEGIN { printf "%.15f", 1200 / 3937 }')

# The measure line of a sight from station 1 to E N H with reflector
# height HR (the prisms are measured with none).
observe() { # E N H [reflector height]
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 $HI "${4:-$HR}" "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" 'BEGIN { printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
# The two prisms of a pole of rod L and spacing s (feet) on F, leaning
# 2 % east and 1 % south.
read -r p1e p1n p1h p2e p2n p2h <<< "$(awk -v e=$EF -v n=$NF -v h=$HF -v f="$FOOT" 'BEGIN {
    L = 9.846 * f; s = 3.284 * f; ue = 0.02; un = -0.01; uh = sqrt(1 - ue * ue - un * un)
    printf "%.6f %.6f %.6f %.6f %.6f %.6f", e + L * ue, n + L * un, h + L * uh, e + (L - s) * ue, n + (L - s) * un,
        h + (L - s) * uh }')"

knownStationSetup
# The pole set-up from the first prism (POLE on the second bar): the rod
# and spacing two and three fields down, OK.
pole=("key F4 F1" "run 300" "key DOWN DOWN")
typed() { sed 's/./& /g' <<< "$1"; }
setPole() { # rod, spacing[, tolerance] (feet)
    printf '%s\n' "${pole[@]}" "key $(typed "$1")ENTER" "run 300" "key $(typed "$2")ENTER" "run 300" \
        ${3:+"key $(typed "$3")ENTER" "run 300"} "key F1" "run 300" "sys string 76"
}
out=$(printf '%s\n' "${setup[@]}" "sys short 41 1" "sys short 219 1" "key 1" "key FNC 9" "$(setPole 9.846 3.284)" \
    "${pole[@]:0:2}" widgets "key ESC" "run 300" \
    "measure $(observe $p1e $p1n $p1h 0)" "key F1" "run 500" "measure $(observe $p2e $p2n $p2h 0)" "key F1" \
    "run 500" stack widgets "key F2" "run 800" \
    "key FNC 9" "$(setPole 8.530 2.624)" "$(setPole 8.530 2.624 0.003)" "key ESC" "run 300" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
printf '%s\n' "$out" > "${HIP_POLE_FEET_OUT:-/dev/null}"

poles=$(sed -n 's/^string 76 = //p' <<< "$out" | tr '\n' ' ')
check "9.846 / 3.284 ft pack as 3001 / 1001 mm, 8.530 / 2.624 ft as 2600 / 800 mm, a tolerance of 0.003 ft as 1 mm ($poles)" \
    test "$poles" = "030010100100010 026000080000010 026000080000001 "
field() { grep -v "^$1 text " <<< "$out" | sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" | sed 's/^ *//' | head -1; }
check "the set-up shows the rod typed ($(field 3274))" test "$(field 3274)" = "9.846ft"
check "and the spacing typed ($(field 3275))" test "$(field 3275)" = "3.284ft"
check "the result page is open after the second prism" grep -q '^HiddenPointApplC 3230$' <<< "$out"

# Within TOL metres of the truth, for a value in feet.
nearFeet() { # what, feet, metres, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" -v f="$FOOT" 'BEGIN { d = g * f - w; if (d < 0) d = -d; exit !(d <= t) }' ||
        { echo "FAILED: $1: got $2 ft, want $3 m (tolerance $4 m)"; failures=$((failures + 1)); }
}
# The page in thousandths of a foot: half of one and the 0.2 mm.
nearFeet "the page's East" "$(field 3233 | tr -d ft)" $EF 0.00036
nearFeet "the page's North" "$(field 3234 | tr -d ft)" $NF 0.00036
nearFeet "the page's Height" "$(field 3235 | tr -d ft)" $HF 0.00036
point=$(grep -P '^serial> \t\t\d+,\t"A3",' <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6, $NF }')
read -r e n h kind <<< "$point"
check "the hidden point is downloaded as a point ($point)" test "${kind:-}" = MEAS
nearFeet "the downloaded East" "${e:-0}" $EF 0.0002
nearFeet "the downloaded North" "${n:-0}" $NF 0.0002
nearFeet "the downloaded Height" "${h:-0}" $HF 0.0002
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
