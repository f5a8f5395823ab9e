#!/usr/bin/env bash
# A loop walked under a ppm: an atmosphere of 28 degrees C and 955 hPa and a
# scale factor of 0.9996 set in the EDM set-up. Start point A with back
# sight B, stations 11 to 14 and A again closing on B, ids of 16 characters
# and coordinates in the millions, and station 12 150 m above its
# neighbours: a leg of 308 m rising 150 m and one of 240 m falling as much.
# Every sight is perfect, computed here from the true points with the ppm in
# force (the instrument's distances are before it). The loop closes to the millimetre, and the adjusted points sent
# over the serial line are the true ones and those that measure & record
# gives the same fore sights.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

keys() { sed 's/./& /g' <<< "$1"; }
id() { echo "88000000000000$1"; }
declare -A E N H
E[01]=2512500.000 N[01]=5634700.000 H[01]=310.000
E[02]=2512340.000 N[02]=5634870.000 H[02]=312.400
E[11]=2512720.000 N[11]=5634760.000 H[11]=315.200
E[12]=2512900.000 N[12]=5634560.000 H[12]=470.100
E[13]=2512780.000 N[13]=5634420.000 H[13]=318.000
E[14]=2512560.000 N[14]=5634450.000 H[14]=312.500

# "Hz V slope" in rad from station s to target t, face I or II, as the
# traverse reduces them: the horizontal distance as the measurement record
# reduces the sight (k 0.13, R 6378 km on V and for the curvature factor),
# times the ppm, places E and N; the height is S cos V plus the curvature
# and refraction over S sin V (R 6372 km). The slope distance is before the
# ppm, without a prism constant; both conditions are met by turns.
sight() { # s t hi hr face ppm
    awk -v es="${E[$1]}" -v ns="${N[$1]}" -v hs="${H[$1]}" -v et="${E[$2]}" -v nt="${N[$2]}" -v ht="${H[$2]}" \
        -v hi="$3" -v hr="$4" -v face="$5" -v ppm="$6" 'BEGIN {
        R = 6372000; RR = 6378000; k = 0.13; pi = atan2(0, -1)
        de = et - es; dn = nt - ns; az = atan2(de, dn); if (az < 0) az += 2 * pi
        hd = sqrt(de * de + dn * dn) / (1 + ppm * 1e-6)
        dh = ht + hr - hs - hi
        v = atan2(hd, dh); sd = hd / sin(v)
        for (i = 0; i < 40; i++) {
            for (j = 0; j < 4; j++) {
                vr = v - sin(v) * (1 - k) * sd / (2 * RR); dv = cos(vr) * sd; adv = dv < 0 ? -dv : dv
                sd *= hd / (sin(vr) * sd * (1 - dv / (adv + 2 * RR)))
            }
            c = (dh - (1 - k) * (sd * sin(v)) ^ 2 / (2 * R)) / sd
            v = atan2(sqrt(1 - c * c), c)
        }
        if (face == 2) { az += pi; if (az >= 2 * pi) az -= 2 * pi; v = 2 * pi - v }
        printf "%.12f %.12f %.4f", az, v, sd }'
}
newPoint() { # id, E, N, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "$2")ENTER" \
        "run 300" "key $(keys "$3")ENTER" "run 300" "key $(keys "$4")ENTER" "run 300" "key F1" "run 800"
}
station() { # station, back sight, fore sight, hi, hr back, hr fore, ppm
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$3")")ENTER" "run 300" \
        "key $(keys "$4")ENTER" "run 300" "key F4" \
        "key 3" "key $(keys "$5")ENTER" "run 300" "measure $(sight $1 $2 $4 $5 1 $7) 1 0 rad" "key REC1" \
        "key $(keys "$6")ENTER" "run 300" "measure $(sight $1 $3 $4 $6 1 $7) 1 0 rad" "key REC1" \
        "measure $(sight $1 $3 $4 $6 2 $7) 1 0 rad" "key REC1" \
        "measure $(sight $1 $2 $4 $5 2 $7) 1 0 rad" "key REC1" "run 800" "key F1"
}
# The atmosphere and the scale applied in the EDM set-up (main menu,
# settings, EDM).
setup=("package $package" "sys short 30 1" "sys short 205 1" "sys double 531 955"
    "sys double 532 28" start "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3" "key F4"
    "key F3" "run 1600" "key ESC")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
out=$(run "${setup[@]}" "sys double 523" "sys double 524")
ppm=$(awk -v a="$(value "$out" 523)" -v b="$(value "$out" 524)" 'BEGIN { printf "%.6f", a + b }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'

script() {
    printf '%s\n' "${setup[@]}" "key 2" "key F4 F4 F4 F2" "key F1"
    printf '%s\n' "key 1" "key UP" "key 1 ENTER" "run 300" "key F4"
    newPoint "$(id 01)" "${E[01]}" "${N[01]}" "${H[01]}"
    newPoint "$(id 02)" "${E[02]}" "${N[02]}" "${H[02]}"
    printf '%s\n' "key F4"
    station 01 02 11 1.552 1.600 1.700 "$ppm"
    station 11 01 12 1.488 1.700 1.650 "$ppm"
    station 12 11 13 1.601 1.650 1.550 "$ppm"
    station 13 12 14 1.523 1.550 1.800 "$ppm"
    station 14 13 01 1.497 1.800 1.620 "$ppm"
    station 01 14 02 1.540 1.620 1.600 "$ppm"
    printf '%s\n' "key 5" "key F3" "run 800" widgets "key PAGE" widgets "key F2" "run 800"
    printf '%s\n' "key ESC" "key ESC" "key ESC" "key F1" "key ESC" "key 4" "key DOWN RIGHT" "key F1" "run 3000"
}
out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$out" | sed 's/.*" cut "//; s/^ *//'; }
closure=$(for f in 12703 12704 12705 12706 12707 12708 12709 12710; do quoted $f; done | tr '\n' '|')
echo "closure (stations, length, misclosure, height, azimuth, E, N, H): $closure"
check "the loop closes: no linear, height, angular, E, N or H misclosure" \
    test "${closure#6|*|}" = '0.000 m|0.000 m|+  0°00'"'"'00"|0.000 m|0.000 m|0.000 m|'
points=$(sed -n 's/^serial> \*11\.\.\.0 \(.*\) $/\1/p' <<< "$out")
echo "$points"
for p in 11 12 13 14; do
    line=$(grep "^$(id $p) " <<< "$points")
    got=$(sed -E 's/.*81\.\.\.1\+0*([0-9.]+) 82\.\.\.1\+0*([0-9.]+) 83\.\.\.1\+0*([0-9.]+).*/\1 \2 \3/' <<< "$line")
    check "adjusted point $p ($got) is the true one to 1 mm" awk -v g="$got" -v e="${E[$p]}" -v n="${N[$p]}" \
        -v h="${H[$p]}" 'BEGIN { split(g, a, " "); d1 = a[1] - e; d2 = a[2] - n; d3 = a[3] - h
            exit !(d1 * d1 <= 1e-6 && d2 * d2 <= 1e-6 && d3 * d3 <= 1e-6) }'
done

# The same fore sights posted in measure & record, set up on the true
# station (sent from the office as a known point, set station with the
# traverse's instrument height typed), the point id and the traverse's
# reflector height typed on the measuring page, the Hz posted as the
# traverse's (the bearing): each recorded point is the traverse's to 1 mm.
record() { # station, fore sight, hi, hr, id of the record
    stationByKeys "$(id $1)" "$3"; tacDone
    echo "key 1"; typedId "$(id $5)"; echo "key DOWN"; typedNumber "$4"
    # ENTER moved the focus on to the code; back to the point id, where the
    # page takes it up next time.
    echo "key UP UP"
    printf '%s\n' "measure $(sight $1 $2 $3 $4 1 "$ppm") 1 0 rad" "key REC1" "run 800" "key ESC"
}
recorded=$({ printf '%s\n' "${setup[@]}" "sys short 76 0"; tacJob
    knownPoints "$(id 01) ${E[01]} ${N[01]} ${H[01]}" "$(id 11) ${E[11]} ${N[11]} ${H[11]}" \
        "$(id 12) ${E[12]} ${N[12]} ${H[12]}" "$(id 13) ${E[13]} ${N[13]} ${H[13]}" \
        "$(id 14) ${E[14]} ${N[14]} ${H[14]}"
    record 01 11 1.552 1.700 91; record 11 12 1.488 1.650 92; record 12 13 1.601 1.550 93
    record 13 14 1.523 1.800 94; record 14 01 1.497 1.620 95
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"; } |
    "$driver" 2>> "$work/err.txt" | grep -P '^serial> \t\t\d+,\t"88000000000000\d\d",.*MEAS;$' | tr -d '",;')
echo "$recorded"
for pair in 11:91 12:92 13:93 14:94 01:95; do
    p=${pair%:*} r=${pair#*:}
    traverse=$(grep "^$(id $p) " <<< "$points" |
        sed -E 's/.*81\.\.\.1\+0*([0-9.]+) 82\.\.\.1\+0*([0-9.]+) 83\.\.\.1\+0*([0-9.]+).*/\1 \2 \3/')
    record=$(grep -E "\s$(id $r)\s" <<< "$recorded" | awk '{ print $4, $5, $6 }')
    check "measure & record's point $r ($record) is the traverse's point $p ($traverse) to 1 mm" \
        awk -v r="$record" -v t="$traverse" 'BEGIN { if (split(r, a, " ") != 3 || split(t, b, " ") != 3) exit 1
            d1 = a[1] - b[1]; d2 = a[2] - b[2]; d3 = a[3] - b[3]
            exit !(d1 * d1 <= 1e-6 && d2 * d2 <= 1e-6 && d3 * d3 <= 1e-6) }'
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
