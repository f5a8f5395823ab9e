#!/usr/bin/env bash
# Set-ups in either face one after another, and what a PC computes from the
# Pomu observation text after them, one case a run (the third argument). A
# station in the millions, known points 380 to 510 m off, a ppm of +79,
# perfect sights; after the first set-up a point, after the last four, in
# face I and face II, 37 m to 860 m off:
# - sor_ii_after_ii: set station and an orientation in face II, then a set
#   orientation on three back sights in face II;
# - sor_i_after_ii: the same, then one back sight in face I;
# - sor_ii_after_i: set station in face I, then three back sights in face
#   II (the text in gon and international feet);
# - sor_ii_after_ii_mil: as sor_ii_after_ii, the text in mil and
#   international feet;
# - sor_ii_after_fst_ii: a free station on four targets in face II, then a
#   set orientation on one back sight in face II;
# - sor_i_after_i: set station in face I, then two back sights in face I;
# - fst_ii: a free station on four targets in face II;
# - fst_i_after_fst_ii: that free station, then one on three targets in
#   face I;
# - fst_i_after_i: set station in face I, then a free station in face I;
# - htr_sor_ii, htr_sor_i: set station with a height transfer on a tower
#   from its height dialog (face I), then a set orientation on one back
#   sight in face II or face I;
# - sor_touching: set station in face I, then set orientations in face II
#   and in face I, each right after the one before;
# - fst_ii_sor_i: a free station in face II and right after it a set
#   orientation in face I;
# - typed_hz_ii: set station in face I, the point, then an orientation by a
#   typed Hz on a target without coordinates in face II;
# - typed_hz_i_all: set station in face II, the point, then a typed Hz in
#   face I recorded with its distance;
# - station_again: set station in face II, the point, then set station
#   again on the same station without an orientation;
# - sto_after_sor: set station in face II, the point, then stake-out of a
#   design point, staked 8 cm off it in face II and recorded under its id.
# Each checks that every back sight's and target's MEAS row in POINTS lies
# on its FIX row, that each orientation run stands alone in a SETUP block
# right after an empty block of its station, and that a PC that reduces
# each block as the README says (pomu_pc.sh) puts the run rows on their
# FIX rows and every point on its truth; and that every line of the Zemf download and of a
# format printing words 11, 21 and 81 to 83 carries the Hz of its SLOPE row
# and the E, N, H of its MEAS row.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001
FREE_STATION=1000200030004002
# The known points: the station, the back sights (and free-station targets).
KNOWN=("$STATION $E0 $N0 $H0" "770000000021 2512880.120 5634655.430 312.450"
    "770000000022 2512470.500 5635210.880 305.870" "770000000023 2512140.330 5634390.260 318.200"
    "770000000024 2512180.600 5635020.410 301.330")
# The points measured after the set-ups: id, E, N, H and the face of the sight.
POINTS=("880000000101 2512535.210 5634688.770 309.420 1" "880000000102 2512461.900 5634741.150 310.880 2"
    "880000000103 2513210.450 5635190.330 296.250 1" "880000000104 2511900.750 5634200.500 322.100 2")
# The point measured after the first set-up, in face I.
BETWEEN="880000000100 2512620.330 5634905.120 307.640 1"
# The tower of the height transfer, and a design point for stake-out.
TOWER="770000000077 2512780.579 5634905.110 395.876"
DESIGN="660000000031 2512310.250 5634980.770 306.420"
# Points, besides the five, that a case places: id, E, N, H.
EXTRA=()

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
known() { for point in "${KNOWN[@]}" "$TOWER" "$DESIGN"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
# The perfect sight from the station to E N H in FACE (1 or 2), posted as
# the README says: face II at Hz + 180 degrees and V = 360 degrees - V.
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# A job with the known points, sent as Pomu text; the ppm and no prism
# constant.
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
        "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS" \
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}" "$TOWER" "$DESIGN"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# The back sights of an orientation from TAC's softkeys (-->, ORI, POINT),
# each sighted in FACE, its distance measured with DIST and recorded with
# REC, then SET; back to the main menu.
backsights() { # face, ids...
    local face=$1; shift
    echo "key F4 F1 F1"
    local i=0
    for id in "$@"; do
        i=$((i + 1))
        printf '%s\n' "key $(keys "$id") ENTER" "run 300" "$(sight $(known "$id") "$face")" "key F2" "run 300" \
            "key F3" "run 300"
        if [ $i -lt $# ]; then printf "%s\n" "key F1" "run 300"; else printf "%s\n" "key F2" "run 800"; fi
    done
    [ $# -gt 1 ] && printf '%s\n' "key F3" "run 800"
    echo "key ESC ESC"
}
# Set station on the station with the instrument height, then an
# orientation on the back sights in FACE; with no back sights, back to the
# main menu with the circle as it was.
set_station() { # face, ids...
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800"
    if [ $# -gt 1 ]; then backsights "$@"; else echo "key ESC ESC"; fi
}
# A set orientation with the station in force.
set_orientation() { # face, ids...
    echo "key 2 F1"
    backsights "$@"
}
# Set station on the station with the instrument height, a height transfer
# on the tower from its height dialog (found in the job, measured in face I
# with ALL, stored, NEW height), which commits the station; then an
# orientation on the back sights in FACE.
set_station_transfer() { # face, ids...
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F3" "run 300" "key $(keys ${TOWER%% *}) ENTER" "run 300" "key F4 F2" \
        "run 300" "key F1" "run 300" "key F4 F4 F4" "$(sight $(known ${TOWER%% *}) 1)" "key F1" "run 800" "key ENTER" \
        "run 300" "key F1" "run 800"
    backsights "$@"
}
# An orientation by a typed Hz (TAC, ORI, HZ): the target ID, sighted in
# FACE, its bearing typed (degrees, minutes, seconds), recorded with REC
# (angles only) or, with a sixth argument F1, with ALL.
typed_hz() { # face, id, E, N, H [record key]
    local bearing
    bearing=$(awk -v e="$3" -v n="$4" -v e0=$E0 -v n0=$N0 'BEGIN { pi = atan2(0, -1)
        a = atan2(e - e0, n - n0) * 180 / pi; if (a < 0) a += 360
        s = int(a * 3600 + 0.5); printf "%d.%02d%02d", int(s / 3600), int(s % 3600 / 60), s % 60 }')
    printf '%s\n' "key 2 F1" "key F4 F1" "key F2" "key $(keys "$2") ENTER" "run 300" "key DOWN" "run 300" \
        "$(sight "$3" "$4" "$5" "$1")" "run 300" "key $(keys "$bearing") ENTER" "run 300" "key ${6:-F2}" "run 800" "key ESC ESC"
}
# Stake-out of the design point (the last point the job received), staked
# 8 cm east of it in FACE and recorded with ALL under its id.
stake_out() { # face
    local id e n h
    read -r id e n h <<< "$DESIGN"
    printf '%s\n' "key 2 F2" "key F1" "run 1000" "$(sight "$(awk -v e="$e" 'BEGIN { printf "%.3f", e + 0.08 }')" "$n" "$h" "$1")" \
        "key F3" "run 1000" "key ESC ESC ESC" "run 500"
}
# Free station on the targets, each found in the job and measured with ALL
# in FACE; STORE; back to the main menu.
free_station() { # face, ids...
    local face=$1; shift
    printf '%s\n' "key 2 5 F1" "key $(keys $FREE_STATION) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" \
        "key F3" "run 300"
    local first=1
    for id in "$@"; do
        [ $first = 1 ] || echo "key F4 F1"
        first=0
        printf '%s\n' "key $(keys "$id") ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300" \
            "$(sight $(known "$id") "$face")" "key F1" "run 800"
    done
    printf '%s\n' "key F3" "run 300" "key F4" "run 800" "key ESC"
}
# MEAS from the main menu: the points, each sighted and recorded with ALL;
# then the job as Pomu text.
measure_points() {
    printf '%s\n' "key 1" "key $(keys 880000000101) ENTER" "run 300"
    local id e n h face
    for point in "${POINTS[@]}"; do
        read -r id e n h face <<< "$point"
        sight "$e" "$n" "$h" "$face"
        echo "key F1"
    done
    printf '%s\n' "key ESC"
}
# One point after the first set-up, from the main menu.
measure_between() {
    local id e n h face
    read -r id e n h face <<< "$BETWEEN"
    printf '%s\n' "key 1" "key $(keys "$id") ENTER" "run 300" "$(sight "$e" "$n" "$h" "$face")" "key F1" "key ESC"
}
# The observation text, then the job in Zemf (coordinates in the line) and
# through a format of our own: id, Hz in the display's unit, E, N, H.
download() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "sys short 135 1" \
        "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC" "serial FORM/SND/3"
    local line
    for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nhz" "#WR" "@Ds" \
        '$1710000"F,%s,%.5f,%.4f,%.4f,%.4f"011001011108010021208000081208000082208000083' "$(printf '\032')"; do
        echo "serial $line"
    done
    printf '%s\n' "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}

# What a case's text gives: the farthest any back sight's or target's MEAS
# row lies from its FIX row (a row without coordinates counts as unplaced),
# the farthest the PC puts a back-sight or target row from its FIX row and a
# point from its truth (in the text's unit; FACTOR from metres to it), and
# how many points the PC placed.
verify() { # what, output, factor from metres
    local what=$1 out=$2 factor=$3
    local result; result=$( { echo "TRUTH"; printf '%s\n' "${POINTS[@]}" "$BETWEEN" "${EXTRA[@]}"; echo "TEXT"
        grep -P '^serial> \t\t\d+,' <<< "$out" | sed 's/^serial> //' | tr -d '\t";'; echo "PC"
        pcReduce <<< "$out"; } |
        awk -v f="$factor" -v bs="$(printf '%s ' "${KNOWN[@]:1}" "$TOWER" | awk '{ for (i = 1; i <= NF; i += 4) printf "%s,", $i }')" '
        function dist(e1, n1, e2, n2) { return sqrt((e1 - e2) ^ 2 + (n1 - n2) ^ 2) }
        BEGIN { split(bs, b, ","); for (i in b) isBs[b[i]] = 1 }
        /^TRUTH$/ { mode = 1; next } /^TEXT$/ { mode = 2; next } /^PC$/ { mode = 3; next }
        mode == 1 { tE[$1] = $2 * f; tN[$1] = $3 * f; next }
        mode == 2 { n = split($0, c, ",") }
        mode == 2 && c[n] == "FIX" { fE[c[2]] = c[3]; fN[c[2]] = c[4]; next }
        mode == 2 && c[n] == "MEAS" && (c[2] in isBs) { m++
            if (c[3] == "") unplaced++; else { mId[m] = c[2]; mE[m] = c[3]; mN[m] = c[4] }
            next }
        mode == 3 && $5 == "ORI" { o++; d = dist($3, $4, fE[$2], fN[$2]); if (d > ori) ori = d; next }
        mode == 3 && $5 == "PT" && ($2 in tE) { p++; d = dist($3, $4, tE[$2], tN[$2]); if (d > pt) pt = d }
        END {
            for (k in mId) { d = dist(mE[k], mN[k], fE[mId[k]], fN[mId[k]]); if (d > meas) meas = d }
            printf "%d %d %.4f %d %.4f %d %.4f\n", m, unplaced, meas, o, ori, p, pt }')
    local m unplaced meas o ori p pt
    read -r m unplaced meas o ori p pt <<< "$result"
    local tol; tol=$(awk -v f="$factor" 'BEGIN { print 0.001 * f }')
    echo "$what: known points' MEAS rows $m ($unplaced without coordinates), farthest $meas off;" \
        "PC: back-sight and target rows $o, farthest $ori off; points $p, farthest $pt off"
    check "$what: every back sight's and target's MEAS row on its FIX row ($m rows, $unplaced unplaced, farthest $meas)" \
        awk -v n="$m" -v u="$unplaced" -v d="$meas" -v t="$tol" 'BEGIN { exit !(n > 0 && u == 0 && d <= t) }'
    check "$what: the PC puts every back-sight and target row on its FIX row ($o rows, farthest $ori)" \
        awk -v n="$o" -v d="$ori" -v t="$tol" 'BEGIN { exit !(n > 0 && d <= t) }'
    check "$what: the PC puts the $((5 + ${#EXTRA[@]})) points on their truth ($p placed, farthest $pt)" \
        awk -v n="$p" -v want=$((5 + ${#EXTRA[@]})) -v d="$pt" -v t="$tol" 'BEGIN { exit !(n == want && d <= t) }'
    # The SETUP blocks, the runs (a block right after an empty block of its
    # STN_NO, holding back sights or targets alone, ApplType 105 or a FIX
    # row, or a typed Hz alone, no FIX row), and the stations. A block after
    # an empty one of its STN_NO that holds anything else counts as no run.
    local blocks; blocks=$(sed -n 's/^serial> //p' <<< "$out" | tr -d '\t";' | awk -F, '
        function ended() { if (run && rows > 0 && (typed == 0 || rows == 1)) runs++ }
        $NF == "FIX" { fix[$2] = 1 }
        /^STN_NO/ { ended(); n++; stn[$0] = 1; run = n > 1 && $0 == last && rows == 0; last = $0
            rows = 0; typed = 0 }
        /^SLOPE\(/ { slope = 1; next } /^END SLOPE/ { slope = 0 }
        slope { rows++; if ($10 != 105 && !($2 in fix)) typed++ }
        END { ended(); for (k in stn) s++; printf "%d %d %d", n, runs, s }')
    local nBlocks nRuns nStations; read -r nBlocks nRuns nStations <<< "$blocks"
    check "$what: $BLOCKS SETUP blocks, $RUNS runs alone after an empty block, $STATIONS stations (got $blocks)" \
        test "$nBlocks $nRuns $nStations" = "$BLOCKS $RUNS $STATIONS"
    # Zemf (Hz in gon, metres) and the format (Hz and lengths in the
    # text's units): each line's Hz is that of a SLOPE row of its id, and its E N H
    # those of a MEAS row of its id.
    local lines; lines=$(sed -n 's/^serial> //p' <<< "$out" | tr -d '\t";' | awk -F, -v f="$factor" '
        function gon(x,   d, m) {
            if (angular == "DEGS") return x * 400 / 360
            if (angular == "USER") return x / perGon
            if (angular != "DMS") return x
            d = int(x); m = int((x - d) * 100 + 1e-9)
            return (d + m / 60 + ((x - d) * 100 - m) * 100 / 3600) * 400 / 360 }
        function near(a, b, t) { return (a - b) ^ 2 <= t * t }
        function hzOf(id, h, unit,   k) {
            for (k = 1; k <= nHz[id]; k++) if (near(unit == "gon" ? gon(hz[id, k]) : hz[id, k], h, 2e-5)) return 1
            return 0 }
        function placeOf(id, e, n, h, g,   k) {
            for (k = 1; k <= nPt[id]; k++) if (near(pE[id, k] / g, e, 2e-4) && near(pN[id, k] / g, n, 2e-4) &&
                near(pH[id, k] / g, h, 2e-4)) return 1
            return 0 }
        /^ANGULAR/ { split($0, u, " "); angular = u[2]; perGon = u[3] }
        $NF == "MEAS" && $3 != "" { k = ++nPt[$2]; pE[$2, k] = $3; pN[$2, k] = $4; pH[$2, k] = $5 }
        /^SLOPE\(/ { slope = 1; next } /^END SLOPE/ { slope = 0 }
        slope && NF == 11 { hz[$2, ++nHz[$2]] = $4 }
        function word(line, n) { return match(line, " " n "[.][.][.][0-9][^ ]+") ? substr(line, RSTART + 7, RLENGTH - 7) + 0 : "" }
        /^\*11/ { nz++; id = substr($0, 8, 17); gsub(/ /, "", id)
            if (!hzOf(id, word($0, 21), "gon") || !placeOf(id, word($0, 81), word($0, 82), word($0, 83), f)) {
                bad++; print "Zemf:", $0 > "/dev/stderr" } }
        /^F,/ { nf++; if (!hzOf($2, $3, "") || !placeOf($2, $4, $5, $6, 1)) { bad++; print "format:", $0 > "/dev/stderr" } }
        END { printf "%d %d %d", nz, nf, bad }' 2>> "$work/lines.txt")
    local nZemf nFormat bad; read -r nZemf nFormat bad <<< "$lines"
    check "$what: every Zemf ($nZemf) and format ($nFormat) line with its SLOPE row's Hz and its MEAS row's E N H ($bad differ: $(tr '\n' '|' < "$work/lines.txt"))" \
        test "$nZemf" -gt 0 -a "$nFormat" -gt 0 -a "$bad" = 0
}

mapfile -t start < <(begin)
mapfile -t between < <(measure_between)
mapfile -t points < <(measure_points)
mapfile -t pomu < <(download)
BS=(770000000021 770000000022 770000000023)
TARGETS=(770000000021 770000000022 770000000023 770000000024)
units=()
factor=1
# Each case: the set-ups before the point measured between them and after
# it (or both before it, where they touch), then the SETUP blocks the text
# holds, the runs alone after an empty block, and the stations.
order=between
case $case in
sor_ii_after_ii) first=$(set_station 2 ${BS[0]}); then=$(set_orientation 2 "${BS[@]}"); expect="6 2 1" ;;
sor_i_after_ii) first=$(set_station 2 ${BS[0]}); then=$(set_orientation 1 ${BS[1]}); expect="6 2 1" ;;
sor_ii_after_i)
    first=$(set_station 1 ${BS[0]}); then=$(set_orientation 2 ${BS[2]} ${BS[0]} ${BS[1]}); expect="6 2 1"
    units=("sys short 40 0" "sys short 41 2"); factor=$(awk 'BEGIN { printf "%.12f", 1 / 0.3048 }') ;;
sor_ii_after_ii_mil)
    first=$(set_station 2 ${BS[0]}); then=$(set_orientation 2 "${BS[@]}"); expect="6 2 1"
    units=("sys short 40 3" "sys short 41 2"); factor=$(awk 'BEGIN { printf "%.12f", 1 / 0.3048 }') ;;
sor_ii_after_fst_ii) first=$(free_station 2 "${TARGETS[@]}"); then=$(set_orientation 2 ${BS[1]}); expect="6 2 1" ;;
sor_i_after_i) first=$(set_station 1 ${BS[0]}); then=$(set_orientation 1 ${BS[1]} ${BS[2]}); expect="6 2 1" ;;
fst_ii) first=$(free_station 2 "${TARGETS[@]}"); then=; expect="3 1 1" ;;
fst_i_after_fst_ii)
    first=$(free_station 2 "${TARGETS[@]}"); then=$(free_station 1 ${TARGETS[1]} ${TARGETS[2]} ${TARGETS[3]})
    expect="6 2 2" ;;
fst_i_after_i) first=$(set_station 1 ${BS[0]}); then=$(free_station 1 "${TARGETS[@]}"); expect="6 2 2" ;;
htr_sor_ii) first=$(set_station_transfer 2 ${BS[1]}); then=; expect="4 1 1"; EXTRA=("$TOWER") ;;
htr_sor_i) first=$(set_station_transfer 1 ${BS[1]}); then=; expect="4 1 1"; EXTRA=("$TOWER") ;;
sor_touching)
    first=$(set_station 1 ${BS[0]}); then=$(set_orientation 2 ${BS[1]}; set_orientation 1 ${BS[2]})
    order=after; expect="7 3 1" ;;
fst_ii_sor_i) first=$(free_station 2 "${TARGETS[@]}"); then=$(set_orientation 1 ${BS[2]}); order=after; expect="5 2 1" ;;
typed_hz_ii)
    first=$(set_station 1 ${BS[0]}); then=$(typed_hz 2 990000000555 $(known ${BS[2]})); expect="6 2 1" ;;
typed_hz_i_all)
    first=$(set_station 2 ${BS[0]}); then=$(typed_hz 1 990000000555 $(known ${BS[2]}) F1); expect="6 2 1" ;;
station_again) first=$(set_station 2 ${BS[0]}); then=$(set_station 1); expect="4 1 2" ;;
sto_after_sor)
    first=$(set_station 2 ${BS[0]}); then=$(stake_out 2); expect="3 1 1"
    read -r id e n h <<< "$DESIGN"; EXTRA=("$id $(awk -v e="$e" 'BEGIN { printf "%.3f", e + 0.08 }') $n $h") ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
read -r BLOCKS RUNS STATIONS <<< "$expect"
mapfile -t first <<< "$first"
steps=("${first[@]}")
[ "$order" = after ] || steps+=("${between[@]}")
if [ -n "$then" ]; then mapfile -t then <<< "$then"; steps+=("${then[@]}"); fi
[ "$order" = after ] && steps+=("${between[@]}")
[ -n "${DUMP:-}" ] && run "${start[@]}" "${steps[@]}" "${points[@]}" "${units[@]}" "${pomu[@]}" > "$DUMP"
verify "$case" "$(run "${start[@]}" "${steps[@]}" "${points[@]}" "${units[@]}" "${pomu[@]}")" "$factor"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
