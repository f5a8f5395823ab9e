#!/usr/bin/env bash
# A new job opened after the set-up keeps the orientation in force: station
# 41700001 set on its known point, the orientation taken on the back sight
# 41700002 at an azimuth of 53 07'48" (0.927295 rad), one point recorded in
# the set-up's job SITE0417, then one in the new job SITE0418 made by the
# PC, then one more back in SITE0417. The orientation value stays, the new
# job's orientation holds the azimuth in force and the first job holds one
# orientation only. Driven through the headless driver with the simulator's
# UI package; coordinates in the millions.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
eot=$(printf '\032')

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g' <<< "$1"; }

STATION=41700001 BACKSIGHT=41700002 AZIMUTH=0.927295218
# The known points as the PC sends them in Pomu: the back sight 400 m east
# and 300 m north of the station.
known=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER"
    "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"$STATION\",	2745120.355,	1254330.871,	412.604,	\"\",	,	FIX;"
    "serial 		2,	\"$BACKSIGHT\",	2745520.355,	1254630.871,	415.000,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial ")
# Set station on its known point (PROG, TAC, STN, FIND, height), then the
# orientation on the back sight (-->, ORI, POINT), aimed at it and recorded.
setup=("serial JOB/SET/SITE0417/1" "${known[@]}" "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300"
    "key F1 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F2" "run 800"
    "key F4 F1 F1" "key $(keys $BACKSIGHT) ENTER" "run 300" "measure 53.130102 89.6215 500.012 1 0 deg"
    "key F3 F2" "run 800" "sys double 426" "key ESC ESC")
# MEAS, the point measured and recorded with ALL, back to the main menu.
point() { printf '%s\n' "key 1" "measure $1 89.2014 152.314 1 0 deg" "key F1" "run 500" "key ESC" "run 300"; }
mapfile -t first < <(point 116.5611)
mapfile -t second < <(point 98.3342)
mapfile -t third < <(point 131.0457)
# A format that prints each orientation's target and Hz orientation (rad).
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Norient" "#WR" "@Df-"
    '$1719000"O,%s,%.6f"011001630108100658')
sendFormat=("serial FORM/SND/3")
for line in "${format[@]}"; do sendFormat+=("serial $line"); done
sendFormat+=("serial $eot")
# The PC fetches job n's observations.
download() { printf "%s\n" "serial JOB/RCV/OBSERV/$1"; for _ in $(seq 12); do echo "serial ?"; done; }
mapfile -t download1 < <(download 1)
mapfile -t download2 < <(download 2)

# The PC makes the new job 2 and later sets job 1 again.
out=$(run "${setup[@]}" "${first[@]}" "serial JOB/SET/SITE0418/2" "${second[@]}" "sys double 426" \
    "serial JOB/SET/1" "${third[@]}" "sys double 426" "${sendFormat[@]}" "${download1[@]}" "${download2[@]}")
check "the PC makes job 2" grep -qx 'serial> SITE0418,2,0,0' <<< "$out"
check "no request is refused" test "$(grep -c -x 'serial> @E174' <<< "$out")" -eq 0
values=$(grep '^double 426 = ' <<< "$out" | cut -d' ' -f4 | tr '\n' ' ')
check "the orientation set on the back sight stays through both jobs ($values)" \
    awk -v v="$values" -v a="$AZIMUTH" 'BEGIN { n = split(v, x, " "); ok = n == 3
        for (i = 1; i <= n; i++) ok = ok && (x[i] - a < 1e-6 && a - x[i] < 1e-6); exit !ok }'
lines=$(grep -E '^serial> O,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "SITE0417 holds one orientation, SITE0418 the one in force ($lines)" \
    test "$lines" = "O,$BACKSIGHT,${AZIMUTH:0:8}|O,$BACKSIGHT,${AZIMUTH:0:8}|"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
