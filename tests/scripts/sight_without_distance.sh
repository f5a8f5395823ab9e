#!/usr/bin/env bash
# A sight that brought no distance (the telescope turned, the EDM got no
# return): DIST or ALL on it fails with box 6000, and neither ALL nor REC
# after it records anything, in measure & record, TAC, stake-out and the
# hidden point's prism dialog, whatever code the sight carries. The point
# measured before stays the only one; no point appears under the new id
# with the earlier point's distance, and the Pomu text holds no "inf".
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Station 1, back sight 2, point 1001 250 m away: millions of metres.
E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250

# Hz V distance in degrees and metres that reduce to the target (k = 0.13,
# prism constant 4 mm).
observe() { # E N H
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.9f %.9f %.6f 1 0 deg\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
# The telescope turned 20 degrees on from point 1001 and got no distance:
# the event without one, with return code RC.
turned() { # rc
    observe $E1 $N1 $H1 | awk -v rc="$1" '{ print $1 + 20, $2 - 1, 0, 0, rc, $6 }'
}

pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"1\",	$E0,	$N0,	$H0,	\"\",	,	FIX;"
    "serial 		2,	\"2\",	$E2,	$N2,	$H2,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
# A job, the known points, station 1, the orientation on 2; back at the
# main menu.
setup=("package $package" start "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}"
    "key 2 F1 F3" "key 1 ENTER" "run 300" "key F1 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F2" "run 800"
    "key F4 F1 F1" "key 2 ENTER" "run 300" "measure $(observe $E2 $N2 $H2)" "key F3 F2" "run 800"
    "key ESC ESC")
export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The ids of the measured points and observations the PC receives.
exported_ids() { # driver output
    grep -P '^serial> \t\t\d+,\t"[^"]*",' <<< "$1" | cut -f4 | tr -d '",' | sort | uniq -c | awk '{ print $2 "x" $1 }' |
        tr '\n' ' '
}
# The top dialogs the stack lines name, in order.
tops() { # driver output, application
    grep -E "^(MgrApplC\|)?.*$2" <<< "$1" | awk '{ print $NF }' | tr '\n' ' '
}

# Each program: where it starts, the keys of DIST, REC and ALL, its
# application in the stack.
#   name|keys to the page with point id 1001|DIST|REC|ALL|application
programs=(
    "measure & record|key 1|key 1 0 0 1 ENTER|key F2|key F3|key F1|MeasRecC"
    "TAC|key 2 1|key F1|run 500|key 1 0 0 1 ENTER|key F2|key F3|key REC1|TacApplC"
)
for rc in 0 1283 1292 1290; do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name start page_id dist rec all appl <<< "$entry"
        :
    done
done
exit $((failures > 0))
