#!/usr/bin/env bash
# Remote height under a ppm: an atmosphere of 28 degrees C and 955 hPa and a
# scale factor of 0.9996 set in the EDM set-up, no prism constant, a
# station with coordinates in the millions and a reference of 16
# characters, sighted steeply. The reference recorded by ALL reaches the
# Pomu text at its true coordinates (the ppm in them, the slope distance
# before it) and as measure & record records the same sight. A reference
# sight that brought no distance (every code the simulator offers): DIST
# and ALL show box 6000, REC box 6070, and nothing is recorded, with the
# reflector and without.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# HR is the start-up reflector height.
ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
# The true reference point, 48 m away and 31 m above the station.
ET=2512533.125 NT=5634734.875 HT=339.250
ID=REHREFERENCE0001 STN=2512500563470001
# The station from the PC, set up by keys with the instrument height, after
# the EDM set-up.
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
mapfile -t typedId < <(ksText $ID; printf '%s\n' "key ENTER" "run 300")
setup=("package $package" "sys short 30 1" "sys short 76 0" "sys short 219 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC" "${station[@]}")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
out=$(run "${setup[@]}" "sys double 523" "sys double 524")
ppm=$(awk -v p="$(value "$out" 523)" -v q="$(value "$out" 524)" 'BEGIN { printf "%.9f", p + q }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'

# Hz, V in rad and the slope distance before the ppm that reduce to the
# point (k = 0.13).
observe() { # E N H
    awk -v e0=$ES -v n0=$NS -v h0=$HS -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm="$ppm" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.12f %.12f %.6f", az, v, sd / (1 + ppm * 1e-6) }'
}
read -r hz v sd <<< "$(observe $ET $NT $HT)"
check "the sight is steep (V $v rad below 70 gon)" awk -v v="$v" 'BEGIN { exit !(v < 70 * atan2(0, -1) / 200) }'

export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The reference's row in the Pomu text: east, north, height.
measured_row() { # driver output
    grep -P "^serial> \t\t\d+,\t\"$ID\"," <<< "$1" | grep 'MEAS;' | cut -f5-7 | tr -d ',' | tr '\t\n' '  '
}
slope_row() { # driver output
    grep -P "^serial> \t\t\d+,\t\"$ID\",\t1," <<< "$1" | cut -f8 | tr -d ',' | tr '\n' ' '
}
boxes() { grep -oE ' (6000|6070)$' <<< "$1" | tr -d ' ' | tr '\n' ' '; }
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" "key ESC" "key F1" "run 300")

reh=$(run "${setup[@]}" "key 2 6 F1" "run 500" "${typedId[@]}" "measure $hz $v $sd 1 0 rad" "key F1" "run 800" stack \
    "${leave[@]}" "${export_points[@]}")
mer=$(run "${setup[@]}" "key 1" "run 300" "${typedId[@]}" "measure $hz $v $sd 1 0 rad" "key F1" "run 800" "key ESC" \
    "run 300" "${export_points[@]}")
check "ALL on the reference leads on to the remote point" test "$(grep -c '^RehApplC 5270$' <<< "$reh")" -ge 1
got=$(measured_row "$reh")
# The height is left to the comparison with measure & record: the
# instrument's height difference takes the slope distance before the ppm.
check "the reference recorded at its true east and north ($got)" \
    awk -v g="$got" -v e=$ET -v n=$NT 'BEGIN { split(g, a, " ")
        exit !((a[1] - e) ^ 2 < 1e-6 && (a[2] - n) ^ 2 < 1e-6) }'
check "remote height records the reference as measure & record records the sight ($got / $(measured_row "$mer"))" \
    awk -v g="$got" -v m="$(measured_row "$mer")" 'BEGIN { split(g, a, " "); split(m, b, " ")
        exit !(length(g) > 0 && (a[1] - b[1]) ^ 2 < 2.5e-7 && (a[2] - b[2]) ^ 2 < 2.5e-7 && (a[3] - b[3]) ^ 2 < 2.5e-7) }'
check "the recorded slope distance is the measured one, before the ppm ($(slope_row "$reh"))" \
    awk -v g="$(slope_row "$reh")" -v s="$sd" 'BEGIN { exit !((g - s) ^ 2 < 2.5e-7) }'

# The reference sighted without a distance after a good one.
for rc in 0 1283 1290 1292; do
    at_sight=() want=""
    [ $rc = 1292 ] && at_sight=(stack "key F1") want="6000 "
    out=$(run "${setup[@]}" "key 2 6 F1" "run 500" "${typedId[@]}" "measure $hz $v $sd 1 0 rad" "key F3" "run 500" \
        "measure $hz 0.9 0 0 $rc rad" "run 300" "${at_sight[@]}" "key F3" "run 300" stack "key F1" \
        "key F2" "run 300" stack "key F1" "key F1" "run 300" stack "key F1" "run 300" stack "${leave[@]}" \
        "${export_points[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$rc"
    check "code $rc: DIST and ALL show box 6000, REC box 6070 ($(boxes "$out"))" \
        test "$(boxes "$out")" = "${want}6000 6070 6000 "
    check "code $rc: the reference stays on its page" test "$(grep -c '^RehApplC 5270' <<< "$out")" -eq 0
    check "code $rc: nothing recorded" test -z "$(measured_row "$out")"
done
# The same on the reference without a reflector (the second page).
out=$(run "${setup[@]}" "key 2 6 F1" "run 500" "${typedId[@]}" "key F4 F1" "run 300" "measure $hz $v $sd 1 0 rad" \
    "key F3" "run 500" "measure $hz 0.9 0 0 1290 rad" "key F3" "run 300" stack "key F1" "key F2" "run 300" stack "key F1" "${leave[@]}" \
    "${export_points[@]}")
check "without a reflector, code 1290: DIST shows box 6000, REC box 6070 ($(boxes "$out"))" \
    test "$(boxes "$out")" = "6000 6070 "
check "without a reflector, code 1290: nothing recorded" test -z "$(measured_row "$out")"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
