#!/usr/bin/env bash
# Height transfer from the measuring page over three known points, the
# station in force 10.000 m too low, a ppm of -121 in force, perfect sights
# from true points in the millions: on the third target the telescope is
# first on the first target, its distance measured with DIST, then turned
# onto the third with angles only and REC pressed. The instrument still
# holds the first target's distance (status 160 stays 1), but it is not
# this target's: REC is refused with box 6070, as without a DIST, and
# nothing of that sight enters the transfer. ALL on the third target then
# gives the true station height, and the PC receives the three sights
# under the transfer's set-up at their known heights (Pomu).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"
source "$(dirname "$0")/pomu_setups.sh"

E0=3718281.828 N0=4141592.654 H0=212.345 HOLD=202.345 HI=1.575 HR=1.650 PPM=-121
STN=2026121500000001
IDS=(2026121510000101 2026121510000202 2026121510000303)
ES=(3718350.125 3718190.500 3718420.750)
NS=(4141650.250 4141701.375 4141480.125)
HS=(205.678 231.987 268.012)

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}

# Hz V slope distance in rad and metres that the instrument, with k = 0.13
# and the ppm, reduces to the point in face I; "0 0" for the distance and
# its flag with a second argument.
observe() { # E N H [angles only]
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm=$PPM \
        -v only="${4:-}" '
    BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        if (only != "") printf "%.10f %.10f 0 0 0 rad\n", az, v
        else printf "%.10f %.10f %.6f 1 0 rad\n", az, v, sd }'
}

pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR GON" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)")
for i in 0 1 2; do
    pomu+=("serial 		$((i + 1)),	\"${IDS[$i]}\",	${ES[$i]},	${NS[$i]},	${HS[$i]},	\"\",	,	FIX;")
done
# The station, 10 m low as the job has it, among the known points.
pomu+=("serial 		4,	\"$STN\",	$E0,	$N0,	$HOLD,	\"\",	,	FIX;")
pomu+=("serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
# Metres, records to the job, the ppm in force; a job and the known points
# received, the station 10 m low among them; set station on it by keys with
# the instrument height.
script=("package $package" "sys short 30 0" "sys short 205 1" "sys short 41 0" start
    "sys short 130 0" "sys double 58 0" "sys short 76 0" "sys short 171 0" "sys double 87 $HR"
    "sys double 522 $PPM" "sys double 523 $PPM" "sys double 524 0"
    "sys short 222 4" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}")
mapfile -t -O ${#script[@]} script < <(ksSetStation $STN $HI)
script+=("key 1" "key F4 F3" "run 300")
# Each target found by its id; the first two measured with ALL, NEXT
# between them. On the third: the first target's sight and DIST, the third
# with angles only and REC (refused; the box closed), then its sight and
# ALL. STORE and NEW over the height in force.
for i in 0 1 2; do
    [ $i -gt 0 ] && script+=("key F1" "run 300")
    script+=("key $(keys "${IDS[$i]}") ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key F4 F4 F4")
    if [ $i -eq 2 ]; then
        script+=("measure $(observe "${ES[0]}" "${NS[0]}" "${HS[0]}")" "key F3" "run 800" "sys short 160"
            "measure $(observe "${ES[2]}" "${NS[2]}" "${HS[2]}" only)" "sys short 160" "key F2" "run 300" stack
            "key ESC" "run 300" stack)
    fi
    script+=("measure $(observe "${ES[$i]}" "${NS[$i]}" "${HS[$i]}")" "key F1" "run 800" stack "key PAGE PAGE PAGE")
done
script+=("key F4" "run 300" "key F1" "run 800" "key ESC ESC" stack "sys double 86"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

held=$(sed -n 's/^short 160 = //p' <<< "$out" | tr '\n' ' ')
check "the instrument holds the first target's distance through the angles-only sight (160: $held)" \
    test "$held" = "1 1 "
boxes=$(grep -oE '^HgtApplC [0-9]+ [0-9]+$' <<< "$out" | awk '{ print $3 }' | tr '\n' ' ')
check "REC after another target's DIST is refused with box 6070, and only then ($boxes)" \
    grep -qE '^([0-9]+ )*6070 ' <<< "$boxes"
check "box 6070 comes once ($boxes)" test "$(grep -o 6070 <<< "$boxes" | wc -l)" -eq 1
near "the station height" "$(sed -n 's/^double 86 = //p' <<< "$out" | tail -1)" $H0 0.001
# Pomu: each sight at its known point, under the transfer's set-up; the
# refused sight is not among them.
for i in 0 1 2; do
    rows=$(grep -P "^serial> \t\t\d+,\t\"${IDS[$i]}\",.*MEAS;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
    check "Pomu: one sight of ${IDS[$i]} ($rows)" test "$(grep -c . <<< "$rows")" -eq 1
    read -r e n h <<< "${rows:-x x x}"
    near "Pomu: ${IDS[$i]} E" "$e" "${ES[$i]}" 0.001
    near "Pomu: ${IDS[$i]} N" "$n" "${NS[$i]}" 0.001
    near "Pomu: ${IDS[$i]} H" "$h" "${HS[$i]}" 0.001
done
slope=$(pomuSlopeRows "$out")
found=$(pomuFixedNumber "$out" "$STN" 212.345000)
check "Pomu: the sights under the transfer's set-up $found ($slope)" \
    test -n "$found" -a "$slope" = "$found:${IDS[0]} $found:${IDS[1]} $found:${IDS[2]} "
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
