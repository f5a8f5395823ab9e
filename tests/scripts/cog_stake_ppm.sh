#!/usr/bin/env bash
# A COGO traverse point staked out under a ppm: an atmosphere of 28 degrees
# C and 955 hPa and a scale factor of 0.9996 set in the EDM set-up, no
# prism constant, the point computed from a typed point 1 with coordinates
# in the millions and ids of 16 characters, in gon and metres, DMS and US
# survey feet with the Hz counted counter-clockwise, decimal degrees and
# international feet, and mil. The prism is set up short of the point on
# its bearing and measured perfectly (the distance before the ppm): the
# computed point is the true one to a thousandth of the unit, DIST shows
# the distance still to go at once, also after the ppm was changed over the
# line while the page is up, and the direction to turn is none. REC after
# a failed sight records nothing.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
# Point 1 in metres; the station 100 m east and 100 m north of it.
E1=2512400.000 N1=5634600.000 H1=305.000
ES=2512500.000 NS=5634700.000
setup=("package $package" "sys short 30 1" "sys short 76 0" "sys short 219 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
out=$(run "${setup[@]}" "sys double 523" "sys double 524")
edm=$(value "$out" 523)
scale=$(value "$out" 524)
check "the EDM set-up puts a ppm in force ($edm + $scale)" \
    awk -v p="$edm" -v q="$scale" 'BEGIN { exit !(p + q < -300 && p + q > -400) }'
# The station and a back sight 380 m east of it, sent from the PC with the
# job; set station by keys and the orientation on the back sight, sighted
# under the ppm (the simulator has no circle: the Hz posted is the bearing).
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
mapfile -t -O ${#setup[@]} setup < <(ksJob; ksKnown "$STN $ES $NS 310.000" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS 310.000 1.400 1.500 ${BS#* } "$(awk -v p="$edm" -v q="$scale" \
        'BEGIN { print p + q }')")")

# The sight to the prism OFF metres short of the point (E, N): Hz, V, slope
# in rad, the distance reduced by the ppm.
sight() { # E N off ppm
    awk -v e="$1" -v n="$2" -v off="$3" -v ppm="$4" -v es=$ES -v ns=$NS 'BEGIN { pi = atan2(0, -1)
        de = e - es; dn = n - ns; az = atan2(de, dn); if (az < 0) az += 2 * pi
        hd = (sqrt(de * de + dn * dn) - off) / (1 + ppm * 1e-6); v = 97 * pi / 200
        printf "%.12f %.12f %.5f", az, v, hd / sin(v) }'
}
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$2" | tail -1 | sed 's/^ *//'; }

#  angle unit|distance unit|Hz counter-clockwise|metres per unit (a / b)|bearing typed|bearing in rad|distance typed|ppm term over the line|decimals a length field takes
cases=(
    "0|0|0|1 1|63.4567|63.4567 * pi / 200|234.567||3"
    "2|1|1|1200 3937|57.0659|(57 + 6 / 60 + 59 / 3600) * pi / 180|769.567|-300|3"
    "1|2|0|0.3048 1|57.1103|57.1103 * pi / 180|769.57|-450|2"
    "3|0|0|1 1|1015.500|1015.5 * pi / 3200|234.567||3"
)
for c in "${cases[@]}"; do
    IFS='|' read -r au du ccw mpu bearing rad dist ppm_set dec <<< "$c"
    # Point 1 typed in the unit, the true point in metres.
    read -r m e1 n1 h1 e n <<< "$(awk -v mpu="$mpu" -v e=$E1 -v n=$N1 -v h=$H1 -v d="$dist" -v k="$dec" 'BEGIN {
        pi = atan2(0, -1); split(mpu, a, " "); m = a[1] / a[2]; b = '"$rad"'
        e1 = sprintf("%.*f", k, e / m); n1 = sprintf("%.*f", k, n / m)
        printf "%.15f %s %s %.*f %.6f %.6f", m, e1, n1, k, h / m, (e1 + d * sin(b)) * m, (n1 + d * cos(b)) * m }')"
    ppm=$(awk -v p="$edm" -v q="$scale" -v s="$ppm_set" 'BEGIN { printf "%.9f", p + (s == "" ? q : s) }')
    off=$(awk -v m="$m" 'BEGIN { printf "%.9f", 4.321 * m }')
    over=()
    [ -n "$ppm_set" ] && over=("sys double 524 $ppm_set")
    out=$(run "${setup[@]}" "sys short 40 $au" "sys short 41 $du" "sys short 171 $ccw" "key 2 9" "run 500" "key F1" \
        "key 1 2" "run 500" "key F4 F1" "run 500" "$(typed 7700000000000001)" "$(typed "$e1")" "$(typed "$n1")" \
        "$(typed "$h1")" "key F1" "run 800" "key DOWN" "$(typed "$bearing")" "$(typed "$dist")" "key F2" "run 500" \
        widgets "frame $work/result.$au.pbm" "$(typed 7700000000000002)" "key F2" "run 500" "key F2" "run 500" \
        "${over[@]}" "measure $(sight "$e" "$n" "$off" "$ppm") 1 0 rad" "key F4" "key F1" "run 800" "key F4" \
        widgets "frame $work/stake.$au.pbm" "key PAGE" widgets "frame $work/stake2.$au.pbm")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$au"
    shown="$(quoted 11084 "$out")|$(quoted 11085 "$out")"
    # To half the last decimal shown (feet may show two).
    check "unit $au/$du: the computed point ($shown) is the true one to the last decimal shown" \
        awk -v s="$shown" -v e="$e" -v n="$n" -v m="$m" 'BEGIN { split(s, a, "|")
            match(a[1], /\.[0-9]+/); tol = 0.5 * 10 ^ -(RLENGTH - 1) + 1e-6
            de = a[1] + 0 - e / m; dn = a[2] + 0 - n / m; exit !(de * de <= tol * tol && dn * dn <= tol * tol) }'
    dhd=$(quoted 11236 "$out")
    check "unit $au/$du: DIST shows the distance still to go at once ($dhd, $(quoted 11239 "$out"))" \
        test "$dhd|$(quoted 11239 "$out")" = "$(awk -v d=$du 'BEGIN { print (d == 1 ? "4.321ft" : d ? "4.32 fi" : "4.321 m") }')|Away"
    dhz=$(quoted 11235 "$out")
    check "unit $au/$du: no direction to turn ($dhz)" test -z "$(tr -d '+0.°'"'"'" gdegmilc' <<< "$dhz")"
done
# A sight that failed after a good one: its differences are gone, and REC
# records nothing but asks to measure again.
out=$(run "${setup[@]}" "key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" \
    "$(typed 7700000000000001)" "$(typed $E1)" "$(typed $N1)" "$(typed $H1)" "key F1" "run 800" "key DOWN" \
    "$(typed 63.4567)" "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F2" "run 500" \
    "key F2" "run 500" "key F4" \
    "measure $(sight 2512596.972 5634727.373 1.234 "$(awk -v p="$edm" -v q="$scale" 'BEGIN { print p + q }')") 1 0 rad" \
    "key F1" "run 800" "measure 0.5 1.5 0 0 1283 rad" "run 500" "key F1" "run 800" stack "key F1" "run 300" \
    "key F2" "run 300" stack)
check "REC after a failed sight records nothing and asks to measure again" \
    test "$(grep '^COGOApplC' <<< "$out" | tr '\n' '|')" = "COGOApplC 11231 6000|COGOApplC 11231 6070|"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
