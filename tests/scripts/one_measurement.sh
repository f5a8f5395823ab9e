#!/usr/bin/env bash
# One measurement gives one set of numbers: with the settings of a fresh
# instrument a station set on a known point, oriented to a second one, and
# a point 250 m away measured and recorded show and record the true
# coordinates (observations made perfect on the round earth); after a scale
# factor of 0.9996 applied in the EDM set-up the set-up shows -400 ppm and the
# next point's horizontal distance is scaled by exactly that; offsets set in
# TAC make the record the offset point; a failed measurement after a good
# distance leaves no distance, and REC after turning records the distance.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

# Station 1, back sight 2 (200 m), new point 1001 (250 m): millions of metres.
E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250

# Hz V distance in degrees and metres that the instrument, with refraction
# k = 0.13, the prism constant 4 mm and the given ppm, reduces to the target.
observe() { # E N H [ppm]
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm="${4:-0}" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.9f %.9f %.6f 1 0 deg\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}

# Station 1 oriented on 2 (setup), as the README's first survey walks it;
# then the measure program with point id 1001.
knownStationSetup
setup+=("key 1" "key 1 0 0 1 ENTER" "run 300")
# The job's measured points as Pomu text: "id E N H" a line.
export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
recorded() { # driver output
    grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$1" | tr -d '",;' | awk '{ print $3, $4, $5, $6 }'
}
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t) }' ||
        { echo "FAILED: $1: got $2, want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }

# 1. The perfect survey: DIST, what the instrument shows, REC, the record.
out=$(run "${setup[@]}" "measure $(observe $E1 $N1 $H1)" "key F2" "sys double 81" "sys double 82" "sys double 83" \
    "key F3" "run 800" "${export_points[@]}")
near "shown E" "$(value "$out" 81)" $E1 0.002
near "shown N" "$(value "$out" 82)" $N1 0.002
near "shown H" "$(value "$out" 83)" $H1 0.002
point=$(recorded "$out" | grep '^1001 ')
check "point 1001 is recorded ($point)" test -n "$point"
read -r _ e n h <<< "$point"
near "recorded E" "${e:-0}" $E1 0.002
near "recorded N" "${n:-0}" $N1 0.002
near "recorded H" "${h:-0}" $H1 0.002
near "shown and recorded E agree" "${e:-0}" "$(value "$out" 81)" 0.0005
near "shown and recorded N agree" "${n:-0}" "$(value "$out" 82)" 0.0005

# 2. Scale factor 0.9996 in the EDM set-up (main menu settings, EDM): the
# scale dialog shows -400 ppm, exit applies it, the next point's horizontal
# distance is scaled by exactly that.
out=$(run "${setup[@]}" "key ESC" stack "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" widgets \
    "key F3" "key F4" "key F3" "run 1600" "sys double 522" "sys double 523" "sys double 524" "key ESC" stack \
    "key 1" "key 1 0 0 2 ENTER" "run 300" "measure $(observe $E1 $N1 $H1)" "key F2" "sys double 32" \
    "sys double 81" "sys double 82" "key F3" "run 800" "${export_points[@]}")
shown_ppm=$(grep -E '^1881 numeric' <<< "$out" | grep -oE '[-0-9]+"$' | tr -d '"')
check "the scale dialog shows -400 ($shown_ppm)" test "$shown_ppm" = "-400"
near "scale term" "$(value "$out" 524)" -400 1e-6
# The standard atmosphere of the manuals' formula is 0.1 ppm, shown as 0.
near "total ppm in force" "$(value "$out" 522)" -400 0.2
ppm=$(value "$out" 522)
point=$(recorded "$out" | grep '^1002 ')
check "point 1002 is recorded ($point)" test -n "$point"
read -r _ e n h <<< "$point"
hd=$(awk -v e="${e:-0}" -v n="${n:-0}" -v e0=$E0 -v n0=$N0 'BEGIN { printf "%.6f", sqrt((e - e0)^2 + (n - n0)^2) }')
near "recorded distance scaled by the ppm in force" "$hd" "$(awk -v p="$ppm" 'BEGIN { printf "%.6f", 250 * (1 + p * 1e-6) }')" 0.0001
near "shown and recorded E agree after scaling" "${e:-0}" "$(value "$out" 81)" 0.0005
near "shown and recorded N agree after scaling" "${n:-0}" "$(value "$out" 82)" 0.0005

# 3. Offsets in TAC, typed on the offset page: 0.500 along the sight, 0.250
# to the right, -0.100 in height for the next point; the record is the
# offset point.
OFF_E=2600100.000 OFF_N=1200050.000 OFF_H=449.000
offset_point=$(awk -v e0=$E0 -v n0=$N0 -v e=$OFF_E -v n=$OFF_N -v h=$OFF_H 'BEGIN {
    az = atan2(e - e0, n - n0)
    printf "%.4f %.4f %.4f", e + 0.5 * sin(az) + 0.25 * cos(az), n + 0.5 * cos(az) - 0.25 * sin(az), h - 0.1 }')
out=$(run "${setup[@]}" "key ESC ESC" "key 2 1" "key F1" "key 2 0 0 1 ENTER" "run 300" "sys short 204 5" \
    "key USER" "key DOWN" "key 0 . 5 ENTER" "run 300" "key 0 . 2 5 ENTER" "run 300" "key + 0 . 1 ENTER" "run 300" \
    widgets "key F2" \
    "sys short 168" "sys short 214" "measure $(observe $OFF_E $OFF_N $OFF_H)" "key REC1" "run 800" \
    "sys short 168" "${export_points[@]}")
check "the offsets are on for one point" grep -qxF 'short 214 = 1' <<< "$out"
check "and off after it" test "$(grep -c '^short 168 = ' <<< "$out")" -eq 2 -a "$(grep '^short 168 = ' <<< "$out" | tail -1)" = 'short 168 = 0'
point=$(recorded "$out" | grep '^2001 ')
check "point 2001 is recorded ($point)" test -n "$point"
read -r _ e n h <<< "$point"
read -r want_e want_n want_h <<< "$offset_point"
near "offset point E" "${e:-0}" "$want_e" 0.002
near "offset point N" "${n:-0}" "$want_n" 0.002
near "offset point H" "${h:-0}" "$want_h" 0.002

# 4. A failed measurement after a good distance: no distance is left, and
# the status of the distance is off.
out=$(run "${setup[@]}" "measure $(observe $E1 $N1 $H1)" "key F2" "sys short 160" "sys double 31" \
    "measure $(observe $E1 $N1 $H1 | awk '{ print $1, $2, $3, 0, 1292, $6 }')" "key F2" "run 2000" \
    "sys short 160" "sys double 31" "sys double 81")
check "the good distance is there first" grep -qxF 'short 160 = 1' <<< "$out"
check "the failed one leaves no distance" test "$(grep '^short 160 = ' <<< "$out" | tail -1)" = 'short 160 = 0'
slope=$(value "$out" 31)
check "no slope distance after it ($slope)" test "${slope%% *}" = inf

# 5. DIST, then the telescope turns (angles only), then REC: the record is
# the distance's point.
turned=$(observe $E1 $N1 $H1 | awk '{ print $1 + 0.5, $2 - 2, 0, 0, 0, $6 }')
out=$(run "${setup[@]}" "measure $(observe $E1 $N1 $H1)" "key F2" "measure $turned" "key F3" "run 800" \
    "${export_points[@]}")
point=$(recorded "$out" | grep '^1001 ')
check "point 1001 is recorded after turning ($point)" test -n "$point"
read -r _ e n h <<< "$point"
near "after turning, recorded E is the distance's" "${e:-0}" $E1 0.002
near "after turning, recorded N is the distance's" "${n:-0}" $N1 0.002
near "after turning, recorded H is the distance's" "${h:-0}" $H1 0.002

# The same in TAC (DIST is its second softkey, REC its third): the page
# shows the distance's point after the turn, and the observation sent to the
# PC has the distance's Hz and V.
out=$(run "${setup[@]}" "key ESC ESC" "key 2 1" "key F1" "run 500" "key 2 0 0 1 ENTER" "run 300" \
    "measure $(observe $E1 $N1 $H1)" "key F2" "run 500" "measure $turned" "key PAGE" widgets "key PAGE" "key F3" \
    "run 800" "${export_points[@]}")
check "TAC's page shows the distance's E after the turn" grep -qE '" *2600150\.000 m"$' <<< "$out"
check "TAC's page shows the distance's N after the turn" grep -qE '" *1199800\.000 m"$' <<< "$out"
# Pomu angles are ddd.mmssss.
degrees() { awk -v a="$1" 'BEGIN { d = int(a); m = int((a - d) * 100 + 1e-9); printf "%.6f", d + m / 60 + ((a - d) * 100 - m) * 100 / 3600 }'; }
read -r hz v <<< "$(grep -P '^serial> \t\t\d+,\t"2001",\t1,\t' <<< "$out" | tr -d '",;' | awk '{ print $5, $6 }')"
read -r want_hz want_v _ <<< "$(observe $E1 $N1 $H1)"
near "TAC records the distance's Hz after the turn" "$(degrees "${hz:-0}")" "$want_hz" 0.0003
near "TAC records the distance's V after the turn" "$(degrees "${v:-0}")" "$want_v" 0.0003

# And in stake-out on the design point 2, the prism held beside it: after
# the turn the page's height difference and the record are the distance's
# point's, not the new direction's, under the design point's id.
PE=2600120.600 PN=1200159.500 PH=452.600
turned_sto=$(observe $PE $PN $PH | awk '{ print $1 - 7, $2 + 1, 0, 0, 0, $6 }')
out=$(run "${setup[@]}" "key ESC ESC" "key 2 F2" "key F1" "run 1000" "measure $(observe $PE $PN $PH)" "key F1" \
    "run 300" "measure $turned_sto" "run 300" "key PAGE" widgets "key PAGE" widgets "key F2" "run 1000" \
    "${export_points[@]}")
for want in "4107 -0.100" "4110 -0.600" "4111 0.500"; do
    shown=$(grep -E "^${want% *} distance " <<< "$out" | tail -1)
    check "stake-out's difference ${want% *} is the distance's after the turn ($shown)" \
        grep -qE "\" *${want#* } m\"$" <<< "$shown"
done
# The last MEAS row of "2": the set-up's back sight on point 2, placed
# on its known point, comes first.
point=$(grep -P '^serial> \t\t\d+,\t"2",\t[0-9.]+,.*MEAS;$' <<< "$out" | tail -1 | tr -d '",;' |
    awk '{ print $4, $5, $6 }')
read -r e n h <<< "$point"
near "stake-out records the distance's E after the turn" "${e:-0}" $PE 0.002
near "stake-out records the distance's N after the turn" "${n:-0}" $PN 0.002
near "stake-out records the distance's H after the turn" "${h:-0}" $PH 0.002

# A point measured before any set-up: the job's stand-in orientation holds no
# reading, so the PC gets the point once and nothing under the target's id.
out=$(run "package $package" start "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "key 1" \
    "key 1 0 0 1 0 0 0 0 1 ENTER" "run 300" "measure 123.456 91.2 345.678 1 0 deg" "key F1" "run 800" \
    "${export_points[@]}")
check "the point before any set-up is exported" grep -qP '^serial> \t\t\d+,\t"100100001",\t1,\t' <<< "$out"
# The start-up station, JOB1 as the target is, has its FIX row: the
# number the SETUP names.
stn_no=$(sed -n 's/^serial> \t\tSTN_NO\t//p' <<< "$out")
check "no point or observation of the orientation target" \
    test "$(grep -P '^serial> \t\t\d+,\t"JOB1",\t(1,\t|-?\d+\.\d+,)' <<< "$out" | grep -vcP "^serial> \t\t$stn_no,.*FIX;$")" -eq 0
check "the start-up station's FIX row is the one the SETUP names ($stn_no)" \
    grep -qP "^serial> \t\t$stn_no,\t\"JOB1\",.*FIX;$" <<< "$out"

# 6. The calibrations with 20" collimation and 10" index error: both end
# with their result, kept as 934 and 946.
cal_face() { # calibration softkey: face I and face II pointings, accepted
    awk -v c=20 -v i=10 'BEGIN { pi = atan2(0, -1); s = pi / 648000; hz = 1.2; v = 98 * pi / 200
        printf "measure %.12f %.12f 0 1 0 rad\n", hz + c * s, v + i * s
        printf "measure %.12f %.12f 0 1 0 rad\n", hz + pi - c * s, 2 * pi - v + i * s }'
}
mapfile -t faces < <(cal_face)
for mode in F1 F2; do
    out=$(run "package $package" start "key 6" "key $mode" "sys short 122 0" "${faces[0]}" "key F1" \
        "sys short 122 1" "${faces[1]}" "key F1" stack widgets "key F1" stack "run 1000" "sys double 934" \
        "sys double 946")
    check "calibration $mode reaches its end display" grep -qxF 'MgrApplC|CalApplC 8120' <<< "$(tr '\n' '|' <<< "$out" | grep -o 'MgrApplC|CalApplC 8120')"
    if [ $mode = F1 ]; then
        near "collimation in arc seconds" "$(awk -v r="$(value "$out" 934)" 'BEGIN { print r * 648000 / atan2(0, -1) }')" 20 1
    else
        near "index error in arc seconds" "$(awk -v r="$(value "$out" 946)" 'BEGIN { print r * 648000 / atan2(0, -1) }')" 10 1
    fi
done

# 7. Stake-out on the design point 2, aimed at it perfectly: the direction,
# along and across the line, east and north read 0.
out=$(run "${setup[@]}" "key ESC ESC" "key 2 F2" "key F1" "run 1000" "measure $(observe $E2 $N2 $H2)" "key F1" \
    "run 300" "key PAGE" widgets "key PAGE" widgets)
for field in 4105 4108 4109 4110 4111; do
    shown=$(grep -E "^$field (distance|angle-difference) " <<< "$out" | tail -1)
    check "stake-out field $field reads 0 ($shown)" grep -qE '" *\+? *(0\.000 m|0°00'"'"'00")"$' <<< "$shown"
done

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
