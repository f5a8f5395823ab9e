#!/usr/bin/env bash
# One measurement, one set of numbers, with the settings of a real job: an
# atmosphere of 28 degrees C and 955 hPa and a scale factor of 0.9996
# applied in the EDM set-up. Points from 5 m to 1.2 km and steep ones, made
# perfect in a script from their true coordinates, show on the measure page
# the HD and dH the data manager shows for their record and the true E, N, H
# on the page, in the data manager and in the Pomu text; stake-out on a
# recorded point from its own sight reads 0.000 everywhere; the offset
# dialog's Along 0.500, Across 0.250 and Height -0.100 make TAC record the
# textbook offset point; stored calibration values with their switches on
# correct face I and face II readings, and calibrating again finds them.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Station and back sight, 300 m apart: ids of 13 digits, coordinates in the
# millions.
STN=4711000000001 BS=4711000000002
E0=4517230.412 N0=5428765.118 H0=312.447 HI=1.612 HR=1.500
EB=4517410.000 NB=5429005.000 HB=318.250

# Hz V distance in degrees and metres that the instrument, with refraction
# k = 0.13, the prism constant 4 mm and the given ppm, reduces to the target.
observe() { # E N H [ppm]
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm="${4:-0}" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 8; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.10f %.10f %.6f 1 0 deg\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
keys() { echo "key $(sed 's/./& /g' <<< "$1")"; }

pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"$STN\",	$E0,	$N0,	$H0,	\"\",	,	FIX;"
    "serial 		2,	\"$BS\",	$EB,	$NB,	$HB,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
# The atmosphere and the scale applied in the EDM set-up (main menu,
# settings, EDM), before the job's set-up.
edm=("key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3" "key F4" "key F3" "run 1600" "key ESC")
setup=("package $package" "sys double 531 955" "sys double 532 28" start "sys short 76 0" "${edm[@]}"
    "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}"
    "key 2 F1 F3" "$(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" "key 1 . 6 1 2 ENTER" "run 300" "key F2"
    "run 800" "key F4 F1 F1" "$(keys $BS) ENTER" "run 300" "measure BACKSIGHT" "key F3 F2" "run 800" "key ESC ESC")
export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# The text of a field in the last "widgets" list that has it, without blanks.
shown() { grep -E "^$2 (distance|coordinate|angle|angle-difference) " <<< "$1" | tail -"${3:-1}" | head -1 |
    sed -E 's/^[^"]*"(.*)"$/\1/; s/ //g'; }

# The ppm in force after the set-up, for the perfect observations.
out=$(run "${setup[@]/BACKSIGHT/$(observe $EB $NB $HB)}" "sys double 522" "sys double 523" "sys double 524")
ppm=$(value "$out" 522)
near "scale term of 0.9996" "$(value "$out" 524)" -400 1e-6
check "28 C and 955 hPa lengthen the distance ($(value "$out" 523) ppm)" \
    awk -v p="$(value "$out" 523)" 'BEGIN { exit !(p > 25 && p < 40) }'
setup=("${setup[@]/BACKSIGHT/$(observe $EB $NB $HB "$ppm")}")

# 1. Measure and record: 5 m, 487 m and 1235 m, steep up and steep down.
# The page, the data manager and the Pomu text agree with each other to
# their last digit and with the truth to 1 mm.
points=(
    "4711000001001 4517233.412 5428769.118 311.947"
    "4711000001002 4517642.250 5428466.330 325.120"
    "4711000001003 4516104.870 5429276.905 289.310"
    "4711000001004 4517262.000 5428790.500 371.900"
    "4711000001005 4517205.300 5428745.600 266.050"
)
for point in "${points[@]}"; do
    read -r id e n h <<< "$point"
    out=$(run "${setup[@]}" "key 1" "$(keys $id) ENTER" "run 300" "measure $(observe $e $n $h "$ppm")" "key F2" \
        "key PAGE" widgets "key PAGE" "key F3" "run 800" "key ESC" "key 3 3" "key F1" "key PAGE" widgets \
        "key PAGE" widgets "${export_points[@]}")
    page_hd=$(shown "$out" 336) page_dh=$(shown "$out" 339)
    check "$id: page HD $page_hd is the data manager's" test -n "$page_hd" -a "$page_hd" = "$(shown "$out" 7294)"
    check "$id: page dH $page_dh is the data manager's" test -n "$page_dh" -a "$page_dh" = "$(shown "$out" 7295)"
    near "$id: dH is H - H0" "${page_dh%m}" "$(awk -v h=$h -v h0=$H0 'BEGIN { printf "%.3f", h - h0 }')" 0.001
    for pair in "344 7296 $e" "347 7297 $n" "350 7298 $h"; do
        read -r on_page in_manager truth <<< "$pair"
        check "$id: page $(shown "$out" $on_page) is the data manager's" \
            test -n "$(shown "$out" $on_page)" -a "$(shown "$out" $on_page)" = "$(shown "$out" $in_manager)"
        near "$id: shown against the truth" "$(shown "$out" $on_page | tr -d m)" "$truth" 0.001
    done
    row=$(grep -P "^serial> \t\t\d+,\t\"$id\"," <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
    check "$id: in the Pomu text ($row)" test -n "$row"
    read -r pe pn ph <<< "$row"
    near "$id: Pomu E" "${pe:-0}" "$e" 0.0005
    near "$id: Pomu N" "${pn:-0}" "$n" 0.0005
    near "$id: Pomu H" "${ph:-0}" "$h" 0.0005
done

# 2. Stake-out on the recorded 1235 m point, aimed by its own sight: every
# difference reads 0.
read -r id e n h <<< "${points[2]}"
sight=$(observe $e $n $h "$ppm")
out=$(run "${setup[@]}" "key 1" "$(keys $id) ENTER" "run 300" "measure $sight" "key F2" "key F3" "run 800" \
    "key ESC" "key 2 F2" "key F1" "run 1000" "key DOWN" "$(keys $id) ENTER" "run 500" "key F1" "run 300" \
    "measure $sight" "key F1" "run 300" widgets "key PAGE" widgets "key PAGE" widgets)
check "stake-out aims at $id" grep -qE "^4102 list .*\"$id\"" <<< "$out"
for field in 4105 4106 4107 4108 4109 4110 4111; do
    check "stake-out field $field reads 0 ($(shown "$out" $field))" grep -qE '^\+?(0\.000m|0°00'"'"'00")$' \
        <<< "$(shown "$out" $field)"
done

# 3. TAC with the offset dialog: Along 0.500 on the sight, Across 0.250 to
# the right, Height -0.100; the record is the textbook offset point.
id=4711000002001 e=4517498.650 n=5428902.775 h=318.440
offset_point=$(awk -v e0=$E0 -v n0=$N0 -v e=$e -v n=$n -v h=$h 'BEGIN {
    az = atan2(e - e0, n - n0)
    printf "%.4f %.4f %.4f", e + 0.5 * sin(az) + 0.25 * cos(az), n + 0.5 * cos(az) - 0.25 * sin(az), h - 0.1 }')
out=$(run "${setup[@]}" "key 2 1" "key F1" "$(keys $id) ENTER" "run 300" "sys short 204 5" "key USER" "key DOWN" \
    "key 0 . 5 ENTER" "run 300" "key 0 . 2 5 ENTER" "run 300" "key + 0 . 1 ENTER" "run 300" "key F2" \
    "measure $(observe $e $n $h "$ppm")" "key REC1" "run 800" "${export_points[@]}")
row=$(grep -P "^serial> \t\t\d+,\t\"$id\"," <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
check "the offset point $id is recorded ($row)" test -n "$row"
read -r pe pn ph <<< "$row"
read -r want_e want_n want_h <<< "$offset_point"
near "offset point E" "${pe:-0}" "$want_e" 0.002
near "offset point N" "${pn:-0}" "$want_n" 0.002
near "offset point H" "${ph:-0}" "$want_h" 0.002

# 4. 20" collimation and 10" index error stored, switches on: the measure
# page shows face I and face II of an errorless instrument, and the
# calibration on those readings finds 20" and 10" again.
faces() { # errorless Hz and zenith angle in degrees; the readings with the errors
    awk -v c=20 -v i=10 -v hz="$1" -v v="$2" 'BEGIN { s = 1 / 3600; pi = atan2(0, -1)
        e = c * s / sin(v * pi / 180)
        printf "measure %.10f %.10f 0 1 0 deg\n", hz + e, v + i * s
        printf "measure %.10f %.10f 0 1 0 deg\n", hz + 180 - e, 360 - v + i * s }'
}
mapfile -t readings < <(faces 100 90)
out=$(run "package $package" "sys double 934 0.0000969627362" "sys double 946 0.0000484813681" \
    "sys short 179 1" start "key 1" "${readings[0]}" widgets "${readings[1]}" widgets)
check "face I reads Hz 100°00'00\" ($(shown "$out" 329 2))" test "$(shown "$out" 329 2)" = "100°00'00\""
check "face I reads V 90°00'00\" ($(shown "$out" 330 2))" test "$(shown "$out" 330 2)" = "90°00'00\""
check "face II reads Hz 280°00'00\" ($(shown "$out" 329))" test "$(shown "$out" 329)" = "280°00'00\""
check "face II reads V 270°00'00\" ($(shown "$out" 330))" test "$(shown "$out" 330)" = "270°00'00\""
for mode in F1 F2; do
    out=$(run "package $package" "sys double 934 0.0000969627362" "sys double 946 0.0000484813681" \
        "sys short 179 1" start "key 6" "key $mode" "sys short 122 0" "${readings[0]}" "key F1" \
        "sys short 122 1" "${readings[1]}" "key F1" "key F1" "run 1000" "sys double 934" "sys double 946")
    if [ $mode = F1 ]; then
        near "calibrated again: collimation in arc seconds" \
            "$(awk -v r="$(value "$out" 934)" 'BEGIN { print r * 648000 / atan2(0, -1) }')" 20 0.5
    else
        near "calibrated again: index error in arc seconds" \
            "$(awk -v r="$(value "$out" 946)" 'BEGIN { print r * 648000 / atan2(0, -1) }')" 10 0.5
    fi
done

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
