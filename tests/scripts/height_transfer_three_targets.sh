#!/usr/bin/env bash
# Height transfer from the measuring page over three known points of
# different heights, the station in force 10.000 m too low, Hz counted
# counter-clockwise: the new station height is the truth, the result page
# shows each reading's Hz as counted, and the PC receives the three sights
# at their known heights under the transfer's set-up (Pomu).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"
source "$(dirname "$0")/pomu_setups.sh"

E0=2718281.828 N0=3141592.654 H0=212.345 HOLD=202.345 HI=1.575 HR=1.650
STN=2026121400000001
IDS=(2026121410000101 2026121410000202 2026121410000303)
ES=(2718350.125 2718190.500 2718420.750)
NS=(3141650.250 3141701.375 3141480.125)
HS=(205.678 231.987 268.012)

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}

# Hz V slope distance in rad and metres that the instrument, with k = 0.13
# and no ppm, reduces to the point in face I; and Hz as counted
# counter-clockwise, in degrees.
observe() { # E N H
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" '
    BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.10f %.10f %.6f 1 0 rad\n", az, v, sd }'
}
counted() { awk -v a="$1" 'BEGIN { pi = atan2(0, -1); printf "%.6f", 360 - a * 180 / pi }'; }

pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR GON" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)")
for i in 0 1 2; do
    pomu+=("serial 		$((i + 1)),	\"${IDS[$i]}\",	${ES[$i]},	${NS[$i]},	${HS[$i]},	\"\",	,	FIX;")
done
# The station, 10 m low as the job has it, among the known points.
pomu+=("serial 		4,	\"$STN\",	$E0,	$N0,	$HOLD,	\"\",	,	FIX;")
pomu+=("serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
# Metres, Hz counted counter-clockwise, records to the job; the
# station 10 m low in the job; a job and the known points received, set
# station on it by keys with the instrument height.
script=("package $package" "sys short 30 0" "sys short 205 1" "sys short 41 0" start
    "sys short 130 0" "sys double 58 0" "sys short 76 0" "sys short 171 1" "sys double 87 $HR"
    "sys short 222 4" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}")
mapfile -t -O ${#script[@]} script < <(ksSetStation $STN $HI)
script+=("key 1" "key F4 F3" "run 300")
# Each target found by its id and measured with ALL; NEXT between them,
# then STORE and NEW over the height in force.
for i in 0 1 2; do
    [ $i -gt 0 ] && script+=("key F1" "run 300")
    script+=("key $(keys "${IDS[$i]}") ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key F4 F4 F4"
        "measure $(observe "${ES[$i]}" "${NS[$i]}" "${HS[$i]}")" "key F1" "run 800" stack "key PAGE" widgets
        "key PAGE PAGE")
done
script+=("key F4" "run 300" "key F1" "run 800" "key ESC ESC" stack "sys double 86"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

near "the station height" "$(sed -n 's/^double 86 = //p' <<< "$out" | tail -1)" $H0 0.001
# The result page of each target: its Hz as counted, in degrees (the page
# shows DMS to the second).
mapfile -t shown < <(grep -E '^5105 angle ' <<< "$out" | sed -E 's/^[^"]*" *([0-9]+)[^0-9]+([0-9]+).([0-9]+).*$/\1 \2 \3/' |
    awk '{ printf "%.6f\n", $1 + $2 / 60 + $3 / 3600 }')
check "three result pages (${#shown[@]})" test ${#shown[@]} -eq 3
for i in 0 1 2; do
    read -r az _ <<< "$(observe "${ES[$i]}" "${NS[$i]}" "${HS[$i]}")"
    near "result page: Hz of ${IDS[$i]} as counted" "${shown[$i]:-}" "$(counted "$az")" 0.00015
done
# Pomu: each sight at its known point, under the set-up of the station
# record with the height the transfer found.
for i in 0 1 2; do
    row=$(grep -P "^serial> \t\t\d+,\t\"${IDS[$i]}\",.*MEAS;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
    read -r e n h <<< "${row:-x x x}"
    near "Pomu: ${IDS[$i]} E" "$e" "${ES[$i]}" 0.001
    near "Pomu: ${IDS[$i]} N" "$n" "${NS[$i]}" 0.001
    near "Pomu: ${IDS[$i]} H" "$h" "${HS[$i]}" 0.001
done
slope=$(pomuSlopeRows "$out")
found=$(pomuFixedNumber "$out" "$STN" 212.345000)
check "Pomu: the sights under the transfer's set-up $found ($slope)" \
    test -n "$found" -a "$slope" = "$found:${IDS[0]} $found:${IDS[1]} $found:${IDS[2]} "
check "Pomu: METEO names the transfer's set-up ($(pomuMeteoNames "$out" | tr '\n' ' '))" \
    pomuMeteoNamesSetup "$out" "$found:$STN"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
