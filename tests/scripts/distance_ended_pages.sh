#!/usr/bin/env bash
# A distance ended over a page by the EDM set-up (opened from the page's
# EDM softkey, the atmosphere's height changed, EXIT): free station's
# measure page, height transfer's target page and COGO's measure-a-point
# show dashes for every value of it when they come back, and REC records
# what they show: free station the target's face with angles only, height
# transfer and COGO their refusals (box 6070, box 11102). A target free
# station recorded with its distance stays shown.
set -u
driver=$1
package=$2
source "$(dirname "$0")/fst_walk.sh"
source "$(dirname "$0")/pomu_setups.sh"

# In the EDM set-up opened from a page: ATMOS, the height 500 m, OK, EXIT.
edm=("key F2" "key DOWN 5 0 0 ENTER" "run 300" "key F2" "key F3" "run 1500")
values() { grep -E "^$1 " <<< "$2" | grep -vE "^$1 text " | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | tr '\n' '|'; }
dashed() { [ -n "$1" ] && ! grep -q '[0-9]' <<< "$1" && grep -q -- '---' <<< "$1"; }

# --- Free station: the first target, DIST (second softkey level), the EDM
# set-up (third level); its second page; REC.
mapfile -t t1 < <(target $ID1 $E1 $N1 $H1)
out=$(run "${start[@]}" "${t1[@]}" "measure $(sight $E1 $N1 $H1) 1 0 rad" "key F4 F2" "run 800" "key F4 F1" \
    "${edm[@]}" "key PAGE" widgets "key F2" "run 800" widgets "key PAGE" widgets)
IFS='|' read -r sd1 sd2 <<< "$(values 3710 "$out")"
IFS='|' read -r hd1 hd2 <<< "$(values 3712 "$out")"
IFS='|' read -r dh1 dh2 <<< "$(values 3715 "$out")"
check "free station: after the EDM set-up the distances show dashes ($sd1, $hd1, $dh1)" \
    eval 'dashed "$sd1" && dashed "$hd1" && dashed "$dh1"'
check "REC records the face with angles only: face I measured, still no distance ($sd2, $(values 3762 "$out"))" \
    eval 'dashed "$sd2" && grep -q "1/I " <<< "$(values 3762 "$out")"'
# ALL records the target with its distance: the EDM set-up leaves it shown.
out=$(run "${start[@]}" "${t1[@]}" "measure $(sight $E1 $N1 $H1) 1 0 rad" "key F1" "run 800" \
    "key F4 F4 F1" "${edm[@]}" "key PAGE" widgets)
check "a target recorded with ALL stays shown after the EDM set-up ($(values 3710 "$out"))" \
    grep -qE '^[0-9]+\.[0-9]{3} m\|$' <<< "$(values 3710 "$out")"

# --- Height transfer, as its refusal script sets it up: the first target
# found, its sight and DIST, the EDM set-up (third level); its second page;
# REC (first level).
E0=3718281.828 N0=4141592.654 H0=212.345 HOLD=202.345 HI=1.575 HR=1.650 PPM=-121
IDS=(2026121510000101) ES=(3718350.125) NS=(4141650.250) HS=(205.678)
observe() { # E N H
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" -v ppm=$PPM '
    BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.10f %.10f %.6f 1 0 rad\n", az, v, sd }'
}
pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR GON" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"${IDS[0]}\",	${ES[0]},	${NS[0]},	${HS[0]},	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
out=$(run "package $package" "sys short 30 0" "sys short 205 1" "sys short 41 0" start "sys short 130 0" \
    "sys double 58 0" "sys short 76 0" "sys short 171 0" "sys double 87 $HR" "sys double 522 $PPM" \
    "sys double 523 $PPM" "sys double 524 0" "sys double 84 $E0" "sys double 85 $N0" "sys double 86 $HOLD" \
    "sys double 88 $HI" "sys short 222 4" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}" "key 1" \
    "key F4 F3" "run 300" "key $(keys "${IDS[0]}") ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300" \
    "key F4 F4 F4" "measure $(observe "${ES[0]}" "${NS[0]}" "${HS[0]}")" "key F3" "run 800" "key PAGE" widgets \
    "key PAGE PAGE PAGE" "key F4 F4 F3" "${edm[@]}" "key PAGE" widgets "key PAGE PAGE PAGE" "key F4 F4" "key F2" \
    "run 500" stack)
for field in 5050 5051 5052 5053 5054 5055; do
    IFS='|' read -r before after <<< "$(values $field "$out")"
    check "height transfer: $field shows $before after DIST, dashes after the EDM set-up ($after)" \
        eval 'grep -q "[0-9]" <<< "$before" && dashed "$after"'
done
check "REC then refuses with box 6070" grep -qx 'HgtApplC 5020 6070' <<< "$out"

# --- COGO: the traverse's point 1 measured (MEAS on its page), DIST
# (second level), the EDM set-up (first level), REC (second level).
out=$(run "package $package" start "key 2 9" "key F1" "key 1 2" "key F1" "measure 0 100 25 1 0" "key F4 F1" \
    "run 800" widgets "key F4" "key F2" "${edm[@]}" widgets "key F4 F2" "run 300" stack)
IFS='|' read -r before after <<< "$(values 11053 "$out")"
check "COGO measure: the horizontal distance of DIST ($before), dashes after the EDM set-up ($after)" \
    eval 'test "$before" = "25.004 m" && dashed "$after"'
check "REC then asks for a distance first (box 11102)" grep -qx 'COGOApplC 11048 11102' <<< "$out"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
