#!/usr/bin/env bash
# Height transfer walked as a surveyor leaves the defaults: an atmosphere of
# 28 degrees C and 955 hPa and a scale factor of 0.9996 set in the EDM set-up,
# no prism constant, a tower 250 m above the station, 16-digit ids,
# coordinates in the millions, perfect sights computed here from the truth
# in both faces, and a job that holds no orientation (nobody oriented the
# circle before transferring the height).
# 1. From set station's height dialog: the station set has the true height
#    and the typed instrument height; the job holds its set-up and no other
#    (none of the job's name); the tower's two sights lie at the tower in
#    Pomu and agree with measure & record of the same sights afterwards, in
#    Pomu and in Zemf; the data manager shows the station, the transfer's
#    result under the station set and the sights' distance and rise.
# 2. From the measuring page: the true height; the sights go under the
#    transfer's set-up (the station with the height they gave) and get the
#    E, N and H that measure & record gives the same sights after it.
# 3. A sight without a distance (no distance, codes 1283, 1290, 1292): ALL
#    and REC show a box and record nothing.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"
source "$(dirname "$0")/pomu_setups.sh"

# The station (118.5 m in the job, truly 104.321 m) and the tower top.
E0=3456123.456 N0=5321987.654 H0=104.321 HOLD=118.500 HI=1.620 HR=1.800
ET=3456373.579 NT=5322338.110 HT=356.876
STN=2026121410000001 TWR=2026121410000077 TMR=2026121410000078 TMR2=2026121410000079

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
# The text of a widget of the last dialog listed.
shown() { # output, widget id
    grep -E "^$2 [a-z-]+ " <<< "$1" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ *//'
}

# The atmosphere and the scale applied in the EDM set-up, the prism constant
# 0, records to the job; a job and the known points.
pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"$STN\",	$E0,	$N0,	$HOLD,	\"\",	,	FIX;"
    "serial 		2,	\"$TWR\",	$ET,	$NT,	$HT,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
start=("package $package" "sys short 30 0" "sys short 205 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "sys short 76 0" "key 5" "key 3" "key F4 F2"
    "key 0 . 9 9 9 6 ENTER" "run 500" "key F3" "key F4" "key F3" "run 1600" "key ESC"
    "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}")
out=$(run "${start[@]}" "sys double 522")
PPM=$(value "$out" 522)
check "the EDM set-up puts a ppm in force ($PPM)" awk -v p="$PPM" 'BEGIN { exit !(p < -300 && p > -400) }'

# Hz V slope distance in rad and metres that the instrument, with k = 0.13
# and the ppm, reduces to the point, in face 1 or 2.
observe() { # E N H face
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v face="$4" -v ppm="$PPM" '
    BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        if (face == 2) { az += pi; if (az >= 2 * pi) az -= 2 * pi; v = 2 * pi - v }
        printf "%.10f %.10f %.6f 1 0 rad\n", az, v, sd }'
}
# The tower chosen by FIND and the reflector height typed on the page (the
# focus back on Target no., two lines above it).
tower=("key $(keys $TWR) ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key DOWN DOWN"
    "key $(keys $HR) ENTER" "run 300")
# ALL on the face I sight; FACE, the telescope turned, ALL on the face II
# sight; STORE and NEW on the existing-height question.
transfer=("${tower[@]}" "key F4 F4 F4"
    "measure $(observe $ET $NT $HT 1)" "key F1" "run 800" "key F2" "run 300" "measure $(observe $ET $NT $HT 2)"
    "run 300" "measure $(observe $ET $NT $HT 2)" "key F1" "run 800" "key F4" "run 300" "key F1" "run 800")
# Measure & record of the same two sights, the first one's id typed (the
# reflector height the transfer's).
recorded=("sys short 222 4" "key 1" "key $(keys $TMR) ENTER" "run 300" "measure $(observe $ET $NT $HT 1)" "key REC1" "run 800"
    "measure $(observe $ET $NT $HT 2)" "key REC1" "run 800" "key ESC")
export_job=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
zemf=("sys short 135 0" "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC")
set_station=("key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" "key $(keys $HI) ENTER" "run 300"
    "key F3" "run 300")
# E N H of the measured points of an id in a Pomu text, a line each.
measured() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\"," <<< "$1" | grep 'MEAS;$' | tr -d '",;' | awk '{ print $4, $5, $6 }'
}
agree() { # what, "E N H" got, "E N H" want, tolerance
    local g w
    read -r -a g <<< "$2"
    read -r -a w <<< "$3"
    near "$1 E" "${g[0]:-}" "${w[0]:-x}" "$4"
    near "$1 N" "${g[1]:-}" "${w[1]:-x}" "$4"
    near "$1 H" "${g[2]:-}" "${w[2]:-x}" "$4"
}

# 1. From set station, then the data manager (the station, the residual, the
# result, the two sights), Pomu, measure & record of the same sights, Pomu
# and Zemf.
out=$(run "${start[@]}" "${set_station[@]}" "${transfer[@]}" "key ESC ESC" stack \
    "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" \
    "key 3 3 F1" "run 300" widgets "key LEFT" "run 300" "key LEFT" "run 300" widgets \
    "key LEFT" "run 300" "key PAGE" widgets "key LEFT" "run 300" widgets "key ESC ESC ESC" \
    "${export_job[@]}" "sys double 531" "${recorded[@]}" "${export_job[@]}" "${zemf[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.1"
check "set station committed: back at the main menu" grep -qxF 'MgrApplC 11300' <<< "$out"
check "the station set is $STN" grep -qxF "string 912 = $STN" <<< "$out"
near "station E" "$(value "$out" 84)" $E0 0.0005
near "station N" "$(value "$out" 85)" $N0 0.0005
near "station height from the transfer" "$(value "$out" 86)" $H0 0.001
near "the typed instrument height" "$(value "$out" 88)" $HI 1e-9
before=$(sed '/^double 531 = /q' <<< "$out")
after=$(sed '1,/^double 531 = /d' <<< "$out")
setups=$(grep -P '^serial> \t\tSTN_ID\t' <<< "$after" | tr -d '"' | awk '{ print $3 }' | tr '\n' ' ')
check "one set-up, that of $STN ($setups)" test "$setups" = "$STN "
check "no set-up nor fixed point named after the job" test "$(grep -E 'STN_ID|FIX;' <<< "$out" | grep -c 'JOB1')" -eq 0
fixed=$(grep -P "^serial> \t\t\d+,\t\"$STN\",.*FIX;$" <<< "$after" | tr -d '",;' | awk '{ print $4, $5, $6 }')
agree "Pomu: the station" "$fixed" "$E0 $N0 $H0" 0.001
# Before measure & record: the job holds no orientation, the sights are
# placed with the circle as it is.
mapfile -t towers < <(measured "$before" $TWR)
check "Pomu: the tower's two sights (${#towers[@]})" test ${#towers[@]} -eq 2
for i in 0 1; do agree "Pomu: the tower, face $((i + 1))" "${towers[$i]:-}" "$ET $NT $HT" 0.001; done
# After: measure & record of the same sights gives the same points, and the
# transfer's sights stay where they were.
mapfile -t towersAfter < <(measured "$after" $TWR)
mapfile -t recordedPoints < <(measured "$after" $TMR; measured "$after" $TMR2)
check "Pomu: measure & record's two sights (${#recordedPoints[@]})" test ${#recordedPoints[@]} -eq 2
for i in 0 1; do
    agree "Pomu: measure & record, face $((i + 1))" "${recordedPoints[$i]:-}" "$ET $NT $HT" 0.001
    agree "Pomu: the transfer's sight as measure & record's, face $((i + 1))" "${towers[$i]:-}" \
        "${recordedPoints[$i]:-}" 0.0005
    agree "Pomu: the transfer's sight unchanged, face $((i + 1))" "${towersAfter[$i]:-}" "${towers[$i]:-}" 0.0005
done
# Zemf: the same Hz, V, slope distance and ppm, the typed instrument height.
words() { grep -E "^serial> \*11\.\.\.0 +$1 " <<< "$out" | sed -n "${2}p" | sed -E "s/^.* $1 //"; }
for face in 1 2; do
    check "Zemf: the transfer's face $face sight as measure & record's ($(words $TWR $face))" \
        test -n "$(words $TWR $face)" -a "$(words $TWR $face)" = "$(words "$([ $face = 1 ] && echo $TMR || echo $TMR2)" 1)"
    check "Zemf: the typed instrument height" grep -qE ' 88\.\.\.1\+00000000001\.6200 ' <<< "$(words $TWR $face)"
done
# The data manager: the station, the result under the station set up after
# it, the sights' HD (before the ppm) and dH.
check "data manager: the station's height ($(shown "$out" 7532))" test "$(shown "$out" 7532)" = "104.321 m"
check "data manager: the transfer's result under $STN ($(shown "$out" 7849))" test "$(shown "$out" 7849)" = "$STN"
check "data manager: the change of the station height ($(shown "$out" 7851))" test "$(shown "$out" 7851)" = "-14.179 m"
check "data manager: the result's first value is named its standard deviation" grep -qE '^7850 text .*"Std\. dev\. H"$' <<< "$out"
hd=$(awk -v e=$ET -v n=$NT -v e0=$E0 -v n0=$N0 -v ppm=$PPM 'BEGIN {
    printf "%.3f", sqrt((e - e0) ^ 2 + (n - n0) ^ 2) / (1 + ppm * 1e-6) }')
for id in 7294; do
    for got in $(grep -E "^$id distance " <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | awk '{ print $1 }'); do
        near "data manager: a sight's HD" "$got" "$hd" 0.0015
    done
done
for got in $(grep -E "^7295 distance " <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | awk '{ print $1 }'); do
    near "data manager: a sight's dH" "$got" "$(awk -v h=$HT -v h0=$H0 'BEGIN { printf "%.3f", h - h0 }')" 0.0015
done
check "data manager: both sights shown" test "$(grep -cE '^7295 distance ' <<< "$out")" -eq 2

# 2. From the measuring page, the station in force at its old height (set
# station by keys, the instrument height typed); then measure & record of
# the same sights under the new height.
out=$(run "${start[@]}" "$(ksSetStation $STN $HI)" "sys short 222 4" "key 1" "key F4 F3" "run 300" "${transfer[@]}" "run 1200" "key ESC ESC" stack \
    "sys double 86" "${recorded[@]}" "${export_job[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.2"
near "station height from the measuring page's transfer" "$(value "$out" 86)" $H0 0.001
check "no set-up nor fixed point named after the job" test "$(grep -E 'STN_ID|FIX;' <<< "$out" | grep -c 'JOB1')" -eq 0
mapfile -t towers < <(measured "$out" $TWR)
mapfile -t recordedPoints < <(measured "$out" $TMR; measured "$out" $TMR2)
check "Pomu: the transfer's and measure & record's sights (${#towers[@]}, ${#recordedPoints[@]})" \
    test ${#towers[@]} -eq 2 -a ${#recordedPoints[@]} -eq 2
for i in 0 1; do
    agree "Pomu: measure & record, face $((i + 1))" "${recordedPoints[$i]:-}" "$ET $NT $HT" 0.001
    agree "Pomu: the transfer's sight as measure & record's, face $((i + 1))" "${towers[$i]:-}" \
        "${recordedPoints[$i]:-}" 0.0005
done
# The set-ups: the station in force (14.179 m low) with no sight, then the
# transfer's (the station record with the height it found) with its two
# sights and measure & record's after it.
slope=$(pomuSlopeRows "$out")
found=$(pomuFixedNumber "$out" "$STN" 104.321000)
check "Pomu: the sights under the transfer's set-up $found ($slope)" \
    test -n "$found" -a "$slope" = "$found:$TWR $found:$TWR $found:$TMR $found:$TMR2 "

# 3. Sights without a distance: ALL, then REC, then ESC out of the program
# and set station; the job holds no measurement.
for sight in "0 0" "1 1283" "1 1290" "1 1292"; do
    read -r valid rc <<< "$sight"
    failed=$(observe $ET $NT $HT 1 | awk -v va=$valid -v rc=$rc '{ print $1, $2, (va ? $3 : 0), va, rc, $6 }')
    # Code 1292 shows its box as the sight comes in.
    closed=()
    [ $rc = 1292 ] && closed=("key ESC" "run 300")
    out=$(run "${start[@]}" "${set_station[@]}" "${tower[@]}" "key F4 F4 F4" "measure $failed" stack "${closed[@]}" "key F1" "run 300" stack "key ESC" "run 300" \
        "key F2" "run 300" stack "key ESC" "run 300" stack "key ESC ESC ESC ESC ESC" "run 300" "${export_job[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$rc"
    boxes=$(grep -oE '^HgtApplC 5020 [0-9]+' <<< "$out" | awk '{ print $3 }' | tr '\n' ' ')
    case $rc in 1283) want="6030 6070 " ;; 1292) want="6000 6000 6070 " ;; *) want="6000 6070 " ;; esac
    check "valid $valid code $rc: a box for the sight, ALL and REC ($boxes)" test "$boxes" = "$want"
    check "valid $valid code $rc: no measurement recorded" \
        test "$(grep -P "^serial> \t\t\d+,\t\"$TWR\"," <<< "$out" | grep -vc 'FIX;$')" -eq 0
    check "valid $valid code $rc: no inf" test "$(grep -c 'inf' <<< "$out")" -eq 0
done

# 4. The scale set in the EDM set-up that the transfer's page opens, after
# the station was set up and the transfer started (the job's corrections
# record holds the ppm before): the transfer's sights go in after the
# corrections they were measured under, so that their SLOPE rows carry the
# ppm in force and a PC places them at the tower.
edm=("key F4 F4 F3" "run 300" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3" "key F4" "key F3" "run 1600"
    "key F4 F4")
out=$(run "${start[@]:0:9}" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}" "$(ksSetStation $STN $HI)" \
    "sys double 522" "sys short 222 4" "key 1" "key F4 F3" "run 300" "${edm[@]}" stack "sys double 522" \
    "${transfer[@]}" "run 1200" "key ESC ESC" "${export_job[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.4"
ppms=$(sed -n 's/^double 522 = //p' <<< "$out" | tr '\n' ' ')
check "the ppm changes inside the transfer ($ppms)" test "$(awk '{ print ($1 != $2) }' <<< "$ppms")" = 1
check "back on the transfer's page after the EDM set-up" grep -qx 'HgtApplC 5020' <<< "$out"
rows=$(grep -P "^serial> \t\t\d+,\t\"$TWR\",\t1,\t" <<< "$out" | tr -d ',' | awk '{ printf "%.1f ", $10 }')
want=$(awk '{ printf "%.1f %.1f ", $2, $2 }' <<< "$ppms")
check "Pomu: the transfer's SLOPE rows carry the ppm in force ($rows)" test "$rows" = "$want"
mapfile -t towers < <(measured "$out" $TWR)
check "Pomu: the transfer's two sights (${#towers[@]})" test ${#towers[@]} -eq 2
for i in 0 1; do agree "Pomu: the tower after the scale changed, face $((i + 1))" "${towers[$i]:-}" "$ET $NT $HT" 0.001; done

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
