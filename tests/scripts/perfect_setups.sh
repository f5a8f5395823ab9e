#!/usr/bin/env bash
# Set-ups from perfect observations on the round earth (refraction k = 0.13,
# R = 6 378 000 m, prism constant 4 mm, 0 ppm at start-up), with coordinates
# in the millions and ids of ten digits:
# - after set station and orientation, measuring the back sight again shows
#   dHz and dHD 0, a sight 50 mm long shows dHD -0.050, and the measure
#   program shows the back sight's bearing and coordinates;
# - a free station from three targets recorded with angles only lands on
#   the true station, its Hz and height residuals 0 on every target;
# - a known point received as Pomu text without elevation is taken as
#   station; its height stays unknown and the Pomu text and the CSV sent
#   back leave it empty (not 0, not the largest double).
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250
STN=2026120001 BS=2026120002 NEW=2026120101

# Hz V slope distance in degrees and metres that the instrument reduces to
# the target from the station E0 N0 H0.
observe() { # E N H
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.9f %.9f %.6f\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# The last text a field of the given id and kind shows.
shown() { # output, field id, kind
    grep -E "^$2 $3 " <<< "$1" | tail -1 | sed -E 's/^([^"]*)"(.*)"$/\2/; s/^ +//'
}
# The known points as Pomu text; the station's elevation given or empty.
pomu() { # station elevation
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS" \
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE" \
        "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)" \
        "serial 		1,	\"$STN\",	$E0,	$N0,	$1,	\"\",	,	FIX;" \
        "serial 		2,	\"$BS\",	$E2,	$N2,	$H2,	\"\",	,	FIX;" \
        "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# A job, the known points, station $STN with the instrument height, then
# ORI, POINTS: the back sight $BS opens "Measure backsight".
setup() { # station elevation
    local -a known; mapfile -t known < <(pomu "$1")
    printf '%s\n' "package $package" start "sys short 30 0" "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
        "${known[@]}" "key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1" "key $(keys $BS) ENTER" "run 300"
}
fmt() { printf '%s 1 0 deg' "$*"; }

# 1. The back sight measured in the orientation, REC, NO to another point:
# the orientation is set to its azimuth. ORI again and the back sight
# measured once more checks it: dHz and dHD 0; a sight 50 mm long shows dHD
# -0.050. (dHz is taken against the running orientation, which the point
# just measured is part of.) In MEAS the back sight measured shows its
# bearing and its coordinates.
read -r hz v sd <<< "$(observe $E2 $N2 $H2)"
mapfile -t steps < <(setup $H0)
out=$(run "${steps[@]}" "measure $(fmt $hz $v $sd)" "key F2" "run 800" widgets "key F3 F2" "run 800" \
    "sys double 21" "key F1 F1" "key $(keys $BS) ENTER" "run 300" "measure $(fmt $hz $v $sd)" "key F2" "run 800" \
    widgets "measure $(fmt $hz $v "$(awk -v s=$sd 'BEGIN { printf "%.6f", s + 0.05 }')")" "key F2" "run 800" widgets)
mapfile -t dhz < <(grep -E '^2132 angle-difference ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/')
mapfile -t dhd < <(grep -E '^2131 distance ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/')
check "measure backsight shows dHz 0 while orienting (${dhz[0]:-})" test "${dhz[0]:-}" = " +  0°00'00\""
check "and dHD 0.000 (${dhd[0]:-})" test "${dhd[0]:-}" = "     0.000 m"
near "orientation set to the back sight's azimuth" "$(value "$out" 21)" \
    "$(awk -v e=$E2 -v n=$N2 -v e0=$E0 -v n0=$N0 'BEGIN { printf "%.12f", atan2(e - e0, n - n0) }')" 2e-7
check "back sight check after the orientation: dHz 0 (${dhz[1]:-})" test "${dhz[1]:-}" = " +  0°00'00\""
check "and dHD 0.000 (${dhd[1]:-})" test "${dhd[1]:-}" = "     0.000 m"
check "a sight 50 mm long shows dHD -0.050 (${dhd[2]:-})" test "${dhd[2]:-}" = "    -0.050 m"
out=$(run "${steps[@]}" "measure $(fmt $hz $v $sd)" "key F3 F2" "run 800" "key ESC ESC 1" "key $(keys $BS) ENTER" \
    "run 300" "measure $(fmt $hz $v $sd)" "key F2" "run 800" widgets "sys double 81" "sys double 82" "sys double 83")
check "MEAS shows the back sight's bearing 36°52'12\" ($(shown "$out" 329 angle))" \
    test "$(shown "$out" 329 angle)" = "36°52'12\""
near "MEAS shows the back sight's E" "$(value "$out" 81)" $E2 0.001
near "N" "$(value "$out" 82)" $N2 0.001
near "H" "$(value "$out" 83)" $H2 0.001

# 2. Free station (PROG 5), its station id and the instrument height typed
# at its start, on three targets entered through the point search's
# coordinate entry and measured in face I; the result page, the
# residual pages of each target, STORE, and the station set.
HR=1.800
target() { # id, E, N, H
    printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
        "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800" \
        "sys short 160 1" "measure $(fmt $(observe "$2" "$3" "$4"))" "key F2"
}
mapfile -t t1 < <(target 2026121301 2600085.230 1200121.840 452.510)
mapfile -t t2 < <(target 2026121302 2600150.660 1199960.120 448.775)
mapfile -t t3 < <(target 2026121303 2599955.410 1199890.330 455.020)
out=$(run "package $package" start "sys short 30 0" "sys double 87 $HR" "key 2 5" "key F1" \
    "key $(keys 9876543210) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" "key F3" "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t3[@]}" \
    "key F3" widgets "key F1" widgets "key PAGE" widgets "key PAGE RIGHT" widgets "key PAGE" widgets \
    "key PAGE RIGHT" widgets "key PAGE" widgets "key PAGE" "key F2" "run 800" stack \
    "sys double 84" "sys double 85" "sys double 86" "sys string 912" "sys double 88")
check "the free station is set under the id typed ($(grep '^string 912 = ' <<< "$out"))" \
    grep -qxF "string 912 = 9876543210" <<< "$out"
near "with the instrument height typed" "$(value "$out" 88)" $HI 1e-9
check "the result page shows East $E0 ($(shown "$out" 3802 coordinate))" \
    test "$(shown "$out" 3802 coordinate)" = "$E0 m"
check "North $N0 ($(shown "$out" 3803 coordinate))" test "$(shown "$out" 3803 coordinate)" = "$N0 m"
check "Height $H0 ($(shown "$out" 3804 coordinate))" test "$(shown "$out" 3804 coordinate)" = "$H0 m"
near "free station E" "$(value "$out" 84)" $E0 0.001
near "free station N" "$(value "$out" 85)" $N0 0.001
near "free station H" "$(value "$out" 86)" $H0 0.001
listed=$(grep -E '^3841 list ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | sort | tr '\n' ' ')
check "the residual pages list the three targets ($listed)" test "$listed" = "2026121301 2026121302 2026121303 "
check "Res. Hz 0 on every target" test "$(grep -E '^3842 angle-difference ' <<< "$out" | grep -cF "\" +  0°00'00\"\"")" -eq 3
check "Res. height 0.000 m on every target" \
    test "$(grep -E '^3845 distance ' <<< "$out" | grep -cF '"     0.000 m"')" -eq 3
# Each target was recorded with REC after its sight, so with angles only:
# no distance, hence no distance residual and no cross deviation.
for field in 3843 3844; do
    check "residual $field shown as none on every target" \
        test "$(grep -E "^$field distance " <<< "$out" | grep -cF '"  ----.--- m"')" -eq 3
done
check "stored and set, back in the program menu" grep -qxF 'MgrApplC 2500' <<< "$out"

# 3. The station without elevation: taken by set station, its height stays
# unknown; the back sight checks with dHD 0.000; a new point measured and
# recorded has E and N and no height; the Pomu text (points, observations)
# and the CSV of the measurements and of the fixed points leave the heights
# of both empty.
HR=1.500
csv=("serial FORM/SND/3")
while IFS= read -r line; do csv+=("serial $line"); done < "$(dirname "$0")/../../docs/examples/csv.frt"
mapfile -t steps < <(setup "")
out=$(run "${steps[@]}" "sys string 912" "sys double 86" "measure $(fmt $(observe $E2 $N2 $H2))" "key F2" "run 800" \
    widgets "key F3 F2" "run 800" stack "key ESC ESC 1" "key $(keys $NEW) ENTER" "run 300" \
    "measure $(fmt $(observe $E1 $N1 $H1))" "key F2" "sys double 81" "sys double 82" "sys double 83" "key F3" \
    "run 800" "key ESC ESC" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" \
    "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "${csv[@]}" \
    "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "key 4" "key DOWN RIGHT DOWN RIGHT" "key F1" \
    "run 3000" "key ESC")
check "set station takes $STN ($(grep '^string 912 = ' <<< "$out"))" grep -qxF "string 912 = $STN" <<< "$out"
check "its height stays unknown ($(value "$out" 86))" test "$(value "$out" 86)" = inf
check "the back sight checks with dHD 0.000 ($(shown "$out" 2131 distance))" \
    test "$(shown "$out" 2131 distance)" = "0.000 m"
check "the orientation is set" grep -qxF 'TacApplC 2400' <<< "$out"
near "shown E of $NEW" "$(value "$out" 81)" $E1 0.002
near "shown N of $NEW" "$(value "$out" 82)" $N1 0.002
check "no height shown for $NEW ($(value "$out" 83))" test "$(value "$out" 83)" = inf
serial=$(sed -n 's/^serial> //p' <<< "$out" | tr -d '"')
check "no largest double nor inf in what is sent" test -z "$(grep -iE '1\.8e\+?308|1\.79769|179769|\binf\b|\bnan\b' <<< "$serial")"
pomu_station=$(grep -P "^\t\t\d+,\t$STN,.*FIX;$" <<< "$serial" | sort -u)
check "Pomu: $STN fixed, elevation empty ($pomu_station)" \
    test -n "$pomu_station" -a -z "$(grep -vP "^\t\t\d+,\t$STN,\t$E0\d*,\t$N0\d*,\t,\t" <<< "$pomu_station")"
pomu_new=$(grep -P "^\t\t\d+,\t$NEW,.*MEAS;$" <<< "$serial")
check "Pomu: $NEW measured, elevation empty ($pomu_new)" grep -qP "^\t\t\d+,\t$NEW,\t[\d.]+,\t[\d.]+,\t,\t" <<< "$pomu_new"
read -r e n <<< "$(awk -F',\t' '{ print $3, $4 }' <<< "$pomu_new")"
near "Pomu E of $NEW" "${e:-0}" $E1 0.002
near "Pomu N of $NEW" "${n:-0}" $N1 0.002
# Three blocks of the station: an empty one, the orientation run alone, the
# point.
set_up=$(grep -A1 -P "^\t\tSTN_ID\t$STN$" <<< "$serial" | grep -v '^--$' | tr '\n\t' '| ')
check "Pomu: the set-up of $STN with its instrument height, three blocks ($set_up)" \
    test "$set_up" = "$(printf '  STN_ID %s|  INST_HT 1.550000;|' $STN $STN $STN)"
csv_new=$(grep -E "^$NEW," <<< "$serial")
check "CSV: $NEW with E, N and no height ($csv_new)" grep -qE "^$NEW,26001(49\.99[89]|50\.00[012]),11998(00\.00[012]|99\.99[89]),,$" <<< "$csv_new"
check "CSV: $STN with E, N and no height ($(grep -E "^$STN," <<< "$serial"))" grep -qxF "$STN,$E0,$N0,," <<< "$serial"
check "CSV: $BS with its height" grep -qxF "$BS,$E2,$N2,$H2," <<< "$serial"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
