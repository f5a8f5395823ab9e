#!/usr/bin/env bash
# Each orientation run stands alone in a block of the Pomu observation text,
# right after an empty block of its station, whatever rows come before or
# after it; a PC that reduces the text as the README says puts every point
# on the instrument's own MEAS row. A station in the millions, known points
# 380 to 510 m off, a ppm of -29, perfect sights; one case a run (the third
# argument):
# - sto_after_sor: set station, set orientation on one back sight in face
#   I, then at once stake-out of a design point, staked 5 cm off it, then
#   points;
# - sto_after_fst: a free station on four targets in face I, then at once
#   the stake-out, then points;
# - sto_own_start: set station and its orientation from stake-out's own
#   start dialog, then at once the stake-out from it, then points;
# - sto_no_ori: set station with no orientation, then the stake-out, then
#   points;
# - typed_hz_all: set station oriented in face II, then set station on
#   another point and a typed Hz in face I recorded with ALL, then points;
# - rec_first: set station oriented in face II, then set station on another
#   point with no orientation, a point recorded with REC (angles only) on
#   measure & record's page first, then points.
# - ori_left: set station oriented in face II, then a set orientation on
#   another back sight measured in face I and recorded, and left without
#   its SET, then points;
# - fst_left: the same set-up, then a free station's two targets measured
#   and the free station left without storing, then points;
# - ori_left_then_set: set station oriented in face II, a set orientation
#   on another back sight measured in face I and left without its SET, then
#   at once a set orientation on a third back sight in face II set, then
#   points: the left sight stays a row before the run's empty block;
# - fst_left_then_fst: the same set-up, a free station left after two
#   targets, then at once a free station on four targets stored, then
#   points: the left targets stay rows of the station before;
# - fst_first_left_then_fst: in a job without a station, a free station
#   left after two targets, then a free station on four targets stored,
#   then points: the left targets have no station of the text, so they have
#   no METEO row, and the stored free station has the row of the
#   corrections they share.
# Each checks the blocks the text holds (a run alone after an empty block
# of its station), that every SETUP's STN_NO names a FIX row at its
# station's place, and that the PC puts every point and the staked point on
# its MEAS row and its truth.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

HI=1.550 HR=1.500 PPM=-29
STATION=1000200030004001 OTHER=1000200030004003 FREE=1000200030004002
# The known points: the stations and the back sights (and free-station
# targets); the free station's truth is the station's place.
KNOWN=("$STATION 2512500.000 5634700.000 310.000" "$OTHER 2512760.440 5634520.180 314.250"
    "770000000021 2512880.120 5634655.430 312.450" "770000000022 2512470.500 5635210.880 305.870"
    "770000000023 2512140.330 5634390.260 318.200" "770000000024 2512180.600 5635020.410 301.330")
DESIGN="660000000031 2512310.250 5634980.770 306.420"
# The points measured last: id, E, N, H and the face of the sight.
POINTS=("880000000101 2512535.210 5634688.770 309.420 1" "880000000102 2512461.900 5634741.150 310.880 2"
    "880000000103 2513210.450 5635190.330 296.250 1" "880000000104 2511900.750 5634200.500 322.100 2")
# The angles-only point, and the typed Hz's target (no known point).
ANGLES="880000000099 2512620.330 5634905.120 307.640 1"
TYPED=990000000555
BS=(770000000021 770000000022 770000000023 770000000024)

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
known() {
    [ "$1" = $FREE ] && set -- $STATION
    for point in "${KNOWN[@]}" "$DESIGN"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done
}
# The station the sights are taken from (its place), set by at().
at() { read -r SE SN SH <<< "$(known "$1")"; }
at $STATION
# The perfect sight from the station to E N H in FACE (1 or 2): face II at
# Hz + 180 degrees and V = 360 degrees - V.
sight() { # E N H face
    planSight $SE $SN $SH $HI $HR "$1" "$2" "$3" $PPM | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# A job with the known points and the design point (the last point the job
# received), sent as Pomu text; the ppm and no prism constant.
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
        "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS" \
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}" "$DESIGN"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# From a start dialog: STN on the station with the instrument height; then
# (-->, ORI, POINT) the back sight measured in FACE and recorded, SET.
stn() { # id
    printf '%s\n' "key F3" "key $(keys "$1") ENTER" "run 300" "key F1 ENTER" "run 300" "key $(keys $HI) ENTER" \
        "run 300" "key F2" "run 800"
}
ori() { # face, back sight
    printf '%s\n' "key F4 F1 F1" "key $(keys "$2") ENTER" "run 300" "$(sight $(known "$2") "$1")" "key F3" "run 300" \
        "key F2" "run 800"
}
# Set station from TAC's start dialog, oriented on a back sight in FACE or
# not oriented; back to the main menu.
set_station() { # id [face back sight]
    printf '%s\n' "key 2 F1"
    stn "$1"
    [ $# -gt 1 ] && ori "$2" "$3"
    printf '%s\n' "key ESC ESC"
}
# An orientation by a typed Hz (TAC, ORI, HZ) on a target without
# coordinates at E N H: sighted in FACE, its bearing typed (degrees,
# minutes, seconds), recorded with ALL.
typed_hz_all() { # face, E, N, H
    local bearing
    bearing=$(awk -v e="$2" -v n="$3" -v e0=$SE -v n0=$SN 'BEGIN { pi = atan2(0, -1)
        a = atan2(e - e0, n - n0) * 180 / pi; if (a < 0) a += 360
        s = int(a * 3600 + 0.5); printf "%d.%02d%02d", int(s / 3600), int(s % 3600 / 60), s % 60 }')
    printf '%s\n' "key 2 F1" "key F4 F1" "key F2" "key $(keys $TYPED) ENTER" "run 300" "key DOWN" "run 300" \
        "$(sight "$2" "$3" "$4" "$1")" "run 300" "key $(keys "$bearing") ENTER" "run 300" "key F1" "run 800" \
        "key ESC ESC"
}
# The stake-out's compute dialog on the design point: staked 5 cm east of
# it in face I and recorded with ALL under its id; out to the main menu.
staked() {
    local id e n h
    read -r id e n h <<< "$DESIGN"
    printf '%s\n' "$(sight "$(awk -v e="$e" 'BEGIN { printf "%.3f", e + 0.05 }')" "$n" "$h" 1)" "key F3" "run 1000" \
        "key ESC ESC ESC" "run 500"
}
stake_out() { printf '%s\n' "key 2 F2" "key F1" "run 1000"; staked; }
# Stake-out's start dialog: STN and ORI there, then (-->, START) the
# stake-out.
stake_out_own_start() { # face, back sight
    printf '%s\n' "key 2 F2"
    stn $STATION
    ori "$1" "$2"
    printf '%s\n' "key F4 F1" "run 1000"
    staked
}
# Free station's targets, each found in the job and measured with ALL in
# face I.
free_station_targets() { # ids...
    printf '%s\n' "key 2 5 F1" "key $(keys $FREE) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" "key F3" "run 300"
    local first=1
    for id in "$@"; do
        [ $first = 1 ] || echo "key F4 F1"
        first=0
        printf '%s\n' "key $(keys "$id") ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300" \
            "$(sight $(known "$id") 1)" "key F1" "run 800"
    done
}
# The free station on the targets; STORE; back to the main menu.
free_station() { # ids...
    free_station_targets "$@"
    printf '%s\n' "key F3" "run 300" "key F4" "run 800" "key ESC"
}
# Measure & record from the main menu: the angles-only point recorded with
# REC when asked, then the points, each recorded with ALL.
measure_points() { # [rec]
    printf '%s\n' "key 1"
    # After a free station left without storing, measure & record opens on
    # its start dialog: START.
    [ "$case" = fst_left ] && printf '%s\n' "run 300" "key F1" "run 300"
    local id e n h face
    if [ "${1:-}" = rec ]; then
        read -r id e n h face <<< "$ANGLES"
        printf '%s\n' "key $(keys "$id") ENTER" "run 300" "$(sight "$e" "$n" "$h" "$face")" "key F3" "run 500"
    fi
    printf '%s\n' "key $(keys 880000000101) ENTER" "run 300"
    for point in "${POINTS[@]}"; do
        read -r id e n h face <<< "$point"
        sight "$e" "$n" "$h" "$face"
        echo "key F1"
    done
    printf '%s\n' "key ESC"
}
# A set orientation from TAC's start dialog on a back sight measured in
# FACE and recorded, then left: YES to another point, ESC out to the main
# menu without SET.
ori_left() { # face, back sight
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "key $(keys "$2") ENTER" "run 300" "$(sight $(known "$2") "$1")" \
        "key F3" "run 300" "key F1" "run 300"
    for _ in 1 2 3 4; do printf '%s\n' "key ESC" "run 300"; done
}
# A set orientation from TAC's start dialog on a back sight measured in
# FACE, recorded and SET; back to the main menu.
set_orientation() { # face, back sight
    printf '%s\n' "key 2 F1"
    ori "$1" "$2"
    printf '%s\n' "key ESC ESC"
}
# The free station on the targets, then left without storing (YES to the
# leave question), out to the main menu.
free_station_left() { # ids...
    free_station_targets "$@"
    printf '%s\n' "key ESC" "run 300" "key F1" "run 500"
    for _ in 1 2 3; do printf '%s\n' "key ESC" "run 300"; done
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

steps=()
add() { mapfile -t -O ${#steps[@]} steps < <("$@"); }
add begin
# Each case: its steps and the blocks the text holds, a block per "/", a
# letter per row: B a back sight or target, T the typed Hz, S the staked
# row, R the angles-only row, P a point.
case $case in
sto_after_sor) add set_station $STATION 1 ${BS[0]}; add stake_out; layout="/B/SPPPP" ;;
sto_after_fst) at $FREE; add free_station "${BS[@]}"; add stake_out; layout="/BBBBB/SPPPP" ;;
sto_own_start) add stake_out_own_start 1 ${BS[1]}; layout="/B/SPPPP" ;;
sto_no_ori) add set_station $STATION; add stake_out; layout="SPPPP" ;;
typed_hz_all)
    add set_station $STATION 2 ${BS[0]}; at $OTHER; add set_station $OTHER
    add typed_hz_all 1 $(known ${BS[2]}); layout="/B|/T/PPPP" ;;
rec_first)
    add set_station $STATION 2 ${BS[0]}; at $OTHER; add set_station $OTHER; layout="/B|RPPPP" ;;
ori_left) add set_station $STATION 2 ${BS[0]}; add ori_left 1 ${BS[1]}; layout="/B/BPPPP" ;;
fst_left) add set_station $STATION 2 ${BS[0]}; add free_station_left ${BS[1]} ${BS[2]}; layout="/B/BBPPPP" ;;
ori_left_then_set)
    add set_station $STATION 2 ${BS[0]}; add ori_left 1 ${BS[1]}; add set_orientation 2 ${BS[2]}
    layout="/B/B//B/PPPP" ;;
fst_left_then_fst)
    # Leaving it ends on the programs menu: one more ESC to the main menu.
    add set_station $STATION 2 ${BS[0]}; add free_station_left ${BS[1]} ${BS[2]}; steps+=("key ESC" "run 300")
    at $FREE; add free_station "${BS[@]}"; layout="/B/BB|/BBBBB/PPPP" ;;
fst_first_left_then_fst)
    at $FREE; add free_station_left ${BS[1]} ${BS[2]}; steps+=("key ESC" "run 300")
    add free_station "${BS[@]}"; layout="/BBBBB/PPPP" ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
if [ "$case" = rec_first ]; then add measure_points rec; else add measure_points; fi
steps+=("${pomu[@]}")
out=$(run "${steps[@]}")
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
text=$(sed -n 's/^serial> //p' <<< "$out")
check "$case: the text went out" grep -q '^END THEODOLITE' <<< "$text"

# The blocks: a "|" between stations, a "/" between blocks of a station.
got=$(awk -v bs="${BS[*]}" -v design="${DESIGN%% *}" -v angles="${ANGLES%% *}" -v typed=$TYPED '
    function clean(s) { gsub(/[\t ";]/, "", s); return s }
    BEGIN { n = split(bs, b, " "); for (i = 1; i <= n; i++) isBs[b[i]] = 1 }
    /^\t\tSTN_NO\t/ { if (blocks++) out = out ($2 == last ? "/" : "|"); last = $2 }
    /^\tSLOPE\(/ { slope = 1; next } /^\tEND SLOPE/ { slope = 0 }
    slope { split($0, f, ","); id = clean(f[2])
        out = out (id in isBs ? "B" : id == design ? "S" : id == angles ? "R" : id == typed ? "T" : "P") }
    END { print out }' <<< "$text")
check "$case: the blocks are $layout (got $got)" test "$got" = "$layout"

# Every SETUP's STN_NO names a FIX row at its station's place.
while read -r no id fixE fixN; do
    read -r e n _ <<< "$(known "$id")"
    check "$case: SETUP $no ($id) names a FIX row at $e $n (got $fixE $fixN)" \
        awk -v e="$e" -v n="$n" -v fe="$fixE" -v fn="$fixN" \
            'BEGIN { exit !(fe != "" && (fe - e) ^ 2 + (fn - n) ^ 2 <= 0.001 ^ 2) }'
done < <(awk '
    function clean(s) { gsub(/[\t ";]/, "", s); return s }
    /^\t\t[0-9]+,.*,\tFIX;$/ { split($0, f, ","); fix[clean(f[1])] = clean(f[3]) " " clean(f[4]) }
    /^\t\tSTN_NO\t/ { no = $2 }
    /^\t\tSTN_ID\t/ { printf "%s %s %s\n", no, clean($2), fix[no] }' <<< "$text")

# The PC's points against their MEAS rows and their truth: the four points
# and the staked one, 5 cm east of its design point.
truth=$(printf '%s\n' "${POINTS[@]}"
    read -r id e n h <<< "$DESIGN"; awk -v id="$id" -v e="$e" -v n="$n" 'BEGIN { printf "%s %.3f %s\n", id, e + 0.05, n }')
want=4
case $case in sto_*) want=5 ;; esac
result=$( { echo "TRUTH"; echo "$truth"; echo "TEXT"; tr -d '\t";' <<< "$text" | grep -E '^[0-9]+,'; echo "PC"
    pcReduce <<< "$out"; } | awk '
    function dist(e1, n1, e2, n2) { return sqrt((e1 - e2) ^ 2 + (n1 - n2) ^ 2) }
    /^TRUTH$/ { mode = 1; next } /^TEXT$/ { mode = 2; next } /^PC$/ { mode = 3; next }
    mode == 1 { tE[$1] = $2; tN[$1] = $3; next }
    mode == 2 { k = split($0, c, ",") }
    mode == 2 && c[k] == "MEAS" && c[3] != "" { mE[c[2]] = c[3]; mN[c[2]] = c[4]; next }
    mode == 3 && ($2 in tE) { p++
        d = ($2 in mE) ? dist($3, $4, mE[$2], mN[$2]) : 1e9; if (d > meas) meas = d
        d = dist($3, $4, tE[$2], tN[$2]); if (d > truth) truth = d }
    END { printf "%d %.4f %.4f\n", p, meas, truth }')
read -r placed meas truth <<< "$result"
echo "$case: the PC placed $placed points, farthest $meas m off their MEAS rows and $truth m off their truth"
check "$case: the PC places the $want points ($placed)" test "$placed" = "$want"
check "$case: every point on its MEAS row within 1 mm (farthest $meas)" \
    awk -v d="$meas" 'BEGIN { exit !(d <= 0.001) }'
check "$case: every point on its truth within 1 mm (farthest $truth)" \
    awk -v d="$truth" 'BEGIN { exit !(d <= 0.001) }'
# Every METEO row names a station of SETUP; after a free station left first
# in the job, the free station stored has the row of the corrections their
# sights share.
read -r meteoNos setupNos <<< "$(awk '
    /^\tELEMENTS\(/ { el = 1; next } /^\tEND ELEMENTS/ { el = 0 }
    el { split($0, f, ","); no = f[1]; gsub(/[\t ]/, "", no); meteo = meteo no "," }
    /^\t\tSTN_NO\t/ { if (!($2 in seen)) setups = setups $2 ","; seen[$2] = 1 }
    END { print meteo, setups }' <<< "$text")"
check "$case: every METEO row ($meteoNos) names a SETUP STN_NO ($setupNos)" \
    awk -v m="$meteoNos" -v s="$setupNos" 'BEGIN { n = split(m, a, ","); if (n < 2) exit 1
        for (i = 1; i < n; i++) if (index("," s, "," a[i] ",") == 0) exit 1 }'
if [ "$case" = fst_first_left_then_fst ]; then
    free=$(awk -v id="\"$FREE\"" '/^\t\tSTN_NO\t/ { no = $2 } /^\t\tSTN_ID\t/ && $2 == id { print no; exit }' <<< "$text")
    check "$case: the stored free station ($free) has a METEO row ($meteoNos)" \
        eval 'test -n "$free" && [[ ,$meteoNos == *,$free,* ]]'
fi
# A left free station's sights were taken from a place the text does not
# hold: the PC places none of them as a point of the station before.
if [[ $case == fst_left* ]]; then
    left=$(pcReduce <<< "$out" | awk -v a="${BS[1]}" -v b="${BS[2]}" '$5 == "PT" && ($2 == a || $2 == b)' | wc -l)
    check "$case: no sight of the left free station placed as a point ($left)" test "$left" = 0
fi
check "$case: the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
