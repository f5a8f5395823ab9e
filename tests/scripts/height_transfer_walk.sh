#!/usr/bin/env bash
# Height transfer on a 250 m rise with a ppm in force, from perfect
# observations on the round earth (refraction k = 0.13, prism constant 4 mm):
# - from set station's height dialog it works with the station being set:
#   the committed station has the true height and the typed instrument
#   height, the job holds one station record, that of set station, and the
#   station in force before it is neither recorded nor changed; the tower's
#   observation belongs to that station, stored after it: Pomu lists it
#   under the new set-up with the tower's true coordinates, Zemf sends it
#   with the typed instrument height and the data manager shows its
#   horizontal distance and height difference;
# - from the measuring page it gives the true height too;
# - a free station set up after set station on the same mark sends its
#   targets in Zemf and through a format with its own instrument height, and
#   the data manager shows their height difference under it;
# - a point recorded with Hz counted counter-clockwise leaves in Zemf,
#   through a format and in Pomu with the same Hz, whatever the setting at
#   the export.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The station (an old height of 118.5 m in the job, truly 104.321 m) and a
# tower top 290 m above it.
E0=2456123.456 N0=5321987.654 H0=104.321 HOLD=118.500 HI=1.620 HR=1.800
ET=2456373.579 NT=5322338.110 HT=394.876
STN=20261214001 TWR=20261214077 TWR2=20261214078
PPM=-157

# Hz V distance in degrees and metres that the instrument, with refraction
# k = 0.13, the prism constant 4 mm and the ppm, reduces to the target.
observe() { # E N H [instrument height]
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi="${4:-$HI}" -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm=$PPM 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.9f %.9f %.6f 1 0 deg\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"$STN\",	$E0,	$N0,	$HOLD,	\"\",	,	FIX;"
    "serial 		2,	\"$TWR\",	$ET,	$NT,	$HT,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
text() { sed -n "s/^string $2 = //p" <<< "$1" | tail -1; }
# The target dialog: the tower's id, FIND and OK on the point found, the
# perfect sight, ALL; the result dialog's store, and NEW on the
# existing-height question.
transfer=("key $(keys $TWR) ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key F4 F4 F4"
    "measure $(observe $ET $NT $HT)" "key F1" "run 800" "key ENTER" "run 300" "key F1" "run 800")
# The reflector height typed on measure & record's page.
mapfile -t reflector < <(reflectorHeight $HR)
# A job, the known points, a ppm and a station in force elsewhere: set up
# (instrument height 1.5) in a job of the day before, 20261213, made in
# TAC's job list, its known point sent there; then JOB1 set again.
mapfile -t elsewhere < <(printf '%s\n' "key 2 F1 F2 F1" "run 300" "key $(keys 20261213) ENTER" "run 300" "key F1" \
        "run 900" "key ESC ESC"
    knownPoints -j 2 "1000000001 2455210.000 5320330.000 50.000"; stationByKeys 1000000001 1.5; tacDone
    printf '%s\n' "key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC")
start=("package $package" start "sys short 30 0" "sys short 76 0" "sys double 522 $PPM" "sys double 523 $PPM"
    "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}" "${elsewhere[@]}" "${reflector[@]}")
export_job=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")

# 1. Set station on $STN, instrument height $HI typed, H-TRF from the height
# dialog to the tower: the committed station.
out=$(run "${start[@]}" "key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" \
    "key $(keys $HI) ENTER" "run 300" "key F3" "run 300" stack "${transfer[@]}" "run 800" stack \
    "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" \
    "key ESC ESC" "sys short 222 4" "key 1" "key $(keys $TWR2) ENTER" "run 300" "measure $(observe $ET $NT $HT)" "key REC1" "run 800" "key ESC" \
    "${export_job[@]}" \
    "key 3 3" "key $(keys $TWR) ENTER" "run 300" "key RIGHT" "key F1" "run 300" "key RIGHT" \
    "run 300" "key PAGE" widgets "key ESC ESC ESC" stack "sys short 135 0" "serial FORM/SET/0" "key 4" "key F1" "run 3000")
check "set station ended after the transfer" grep -qxF 'MgrApplC' <<< "$out"
check "the station set is $STN ($(text "$out" 912))" test "$(text "$out" 912)" = "$STN"
near "station E" "$(value "$out" 84)" $E0 0.0005
near "station N" "$(value "$out" 85)" $N0 0.0005
near "station height from the transfer" "$(value "$out" 86)" $H0 0.001
near "the typed instrument height" "$(value "$out" 88)" $HI 1e-9
stations=$(grep -cP '^serial> \t\tSTN_ID\t' <<< "$out")
check "one set-up in the job's observations ($stations)" test "$stations" -eq 1
check "no set-up nor fixed point of the station in force before ($(grep -E 'STN_ID|FIX;' <<< "$out" | tr '\n' '|'))" \
    test "$(grep -E 'STN_ID|FIX;' <<< "$out" | grep -cE '1000000001|JOB1')" -eq 0
fixed=$(grep -P "^serial> \t\t\d+,\t\"$STN\",.*FIX;$" <<< "$out" | tr -d '",;' | awk '{ print $6 }')
near "Pomu: the station's elevation" "${fixed:-0}" $H0 0.001
inst=$(grep -P '^serial> \t\tINST_HT\t' <<< "$out" | tr -d ';' | awk '{ print $3 }')
near "the set-up's instrument height" "${inst:-0}" $HI 0.0005
# The tower's observation: a SLOPE row under the set-up of $STN, as the
# same sight measured and recorded after it, and a measured point at the
# tower.
for id in $TWR $TWR2; do
    under=$(grep '^serial> ' <<< "$out" | awk -F'"' -v id=$id '/STN_ID/ { s = $2 } /SLOPE\(/ { sl = 1 }
        /END SLOPE/ { sl = 0 } sl && $2 == id { print s }')
    check "Pomu: $id's observation under the set-up of $STN (under: $(tr '\n' ' ' <<< "$under"))" test "$under" = "$STN"
    meas=$(grep -P "^serial> \t\t\d+,\t\"$id\",.*MEAS;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
    read -r me mn mh <<< "${meas:-0 0 0}"
    near "Pomu: the measured tower's E ($id)" "$me" $ET 0.001
    near "Pomu: the measured tower's N ($id)" "$mn" $NT 0.001
    near "Pomu: the measured tower's H ($id)" "$mh" $HT 0.001
done
zemf=$(grep -E "^serial> \*11\.\.\.0 +$TWR " <<< "$out")
check "Zemf: the tower's line with the typed instrument height ($zemf)" \
    grep -qE ' 88\.\.\.1\+00000000001\.6200 ' <<< "$zemf"
# The data manager's measurement view: HD and dH of the sight, the plane
# distance and the rise to the prism above the instrument.
hd=$(grep -E '^7294 distance ' <<< "$out" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | awk '{ print $1 }')
dh=$(grep -E '^7295 distance ' <<< "$out" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | awk '{ print $1 }')
near "data manager: the tower's HD" "${hd:-0}" "$(awk -v e=$ET -v n=$NT -v e0=$E0 -v n0=$N0 -v ppm=$PPM 'BEGIN {
    printf "%.3f", sqrt((e - e0) ^ 2 + (n - n0) ^ 2) / (1 + ppm * 1e-6) }')" 0.0015
near "data manager: the tower's dH" "${dh:-0}" "$(awk -v h=$HT -v h0=$H0 'BEGIN { printf "%.3f", h - h0 }')" 0.0015

# 2. H-TRF from the measuring page, the station in force $STN at its old
# height (set station on it, $HI typed): the new height is the truth.
mapfile -t oldHeight < <(stationByKeys $STN $HI; tacDone)
out=$(run "${start[@]}" "${oldHeight[@]}" "sys double 86" "sys short 222 4" "key 1" "key F4 F3" "run 300" stack \
    "${transfer[@]}" "run 2000" stack "sys double 86")
near "the station's old height before the transfer" "$(sed -n 's/^double 86 = //p' <<< "$out" | head -1)" $HOLD 0.0005
near "station height from the measuring page's transfer" "$(value "$out" 86)" $H0 0.001

# 3. After set station ($HI), a free station on the same mark with
# instrument height $HIF (typed in its start dialog) from three targets
# entered by their coordinates and measured with ALL: its targets leave in Zemf with the free station's
# instrument height, and the data manager shows their height difference
# under it.
HIF=1.450
# A format of our own: id, Hz in the instrument's unit, the ppm text, the
# instrument height and the Hz direction of each measurement.
format=("serial FORM/SND/3")
while IFS= read -r line; do
    case $line in
    '$1710000'*) format+=("serial \$1710000\"%s,%.5f,%s,%.4f,%s\"011001011108010021011001051208000088011001635") ;;
    '$1714000'*) ;;
    *) format+=("serial $line") ;;
    esac
done < "$(dirname "$0")/../../docs/examples/csv.frt"
target() { # id, E, N, H
    printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
        "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800" \
        "sys short 160 1" "measure $(observe "$2" "$3" "$4" $HIF)" "key F1" "run 800"
}
mapfile -t t1 < <(target 20261214101 2456208.686 5322109.494 109.831)
mapfile -t t2 < <(target 20261214102 2456274.116 5321947.774 106.096)
mapfile -t t3 < <(target 20261214103 2456078.866 5321877.984 112.341)
out=$(run "${start[@]}" "key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" \
    "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key ESC ESC" stack "key 2 5" "key F1" "key DOWN" \
    "key $(keys $HIF) ENTER" "run 300" "key F3" \
    "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t3[@]}" "key F3" "key F1" "key PAGE PAGE PAGE PAGE" "key F2" \
    "run 800" stack "sys double 84" "sys double 85" "sys double 86" "sys double 88" "key ESC" stack "key 3 3" \
    "key $(keys 20261214102) ENTER" "run 300" "key RIGHT" "key F1" "run 300" "key RIGHT" "run 300" widgets "key PAGE" widgets "key ESC ESC ESC" stack "sys short 135 0" "serial FORM/SET/0" "key 4" stack "key F1" "run 3000" stack \
    "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")
near "free station E" "$(value "$out" 84)" $E0 0.001
near "free station N" "$(value "$out" 85)" $N0 0.001
near "free station H" "$(value "$out" 86)" $H0 0.001
dh=$(grep -E '^7295 distance ' <<< "$out" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | awk '{ print $1 }')
near "data manager: the target's height difference under the free station" "${dh:-0}" \
    "$(awk -v h=106.096 -v h0=$H0 'BEGIN { printf "%.3f", h - h0 }')" 0.0005
zemf=$(grep -E '^serial> \*11' <<< "$out")
check "Zemf: the three targets" test "$(grep -c . <<< "$zemf")" -eq 3
check "Zemf: each with the free station's instrument height ($zemf)" \
    test "$(grep -c '88\.\.\.1+00000000001\.4500 $' <<< "$zemf")" -eq 3
frt=$(grep -E '^serial> 202612141' <<< "$out" | sed 's/^serial> //')
check "FRT: the three targets, each with the free station's instrument height ($frt)" \
    test "$(grep -c '^202612141..,.*,1\.4500,Hz right$' <<< "$frt")" -eq 3

# 4. A point measured and recorded with Hz counted counter-clockwise (30
# degrees on the circle, 330 degrees counted), sent after the setting is
# back to clockwise: Zemf, the format and Pomu all give the Hz as counted,
# and the Zemf line its own ppm.
out=$(run "${start[@]}" "key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" \
    "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key ESC ESC" "sys short 171 1" "sys short 222 4" \
    "key 1" "key $(keys 20261214500) ENTER" "run 300" "measure 30 95 123.456 1 0 deg" "key REC1" "run 800" "key ESC" \
    "sys short 171 0" "${export_job[@]}" "sys short 135 0" "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC" \
    "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")
zemf=$(grep -E '^serial> \*11\.\.\.0 +20261214500 ' <<< "$out")
check "Zemf: Hz 366.66667 gon as counted and the ppm of the job ($zemf)" \
    grep -qE ' 21\.\.\.2\+0000000366\.66667 .* 51\.\.\.0 +-0157\+004 ' <<< "$zemf"
check "format: Hz 330 degrees as counted, counter-clockwise ($(grep -E '^serial> 20261214500,' <<< "$out"))" \
    grep -qxF 'serial> 20261214500,330.00000,-0157+004,1.6200,Hz left' <<< "$out"
slope=$(grep -P '^serial> \t\t\d+,\t"20261214500",\t1,' <<< "$out" | tr -d '",;' | awk '{ print $5 }')
near "Pomu: Hz as counted" "${slope:-0}" 330 1e-6

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
