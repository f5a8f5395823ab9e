#!/usr/bin/env bash
# A job made current after the set-up, and the points measured there: the
# job takes the orientation run that set the circle, as it stands in the
# set-up's job, so that a PC reducing the job's own observation text finds
# its back sight. One case a run (the third argument), on a station in the
# millions, a ppm of +79, perfect sights 37 m to 860 m long in both faces:
# - new_job: set station and an orientation on one back sight in face II in
#   JOB1, then a new job, 2, made and set from TAC's job list, and the
#   points measured there;
# - earlier_job: set station and an orientation on a back sight in face I
#   in JOB1 and a point; then job 2 made and set, the known points sent
#   there, set station on the same point again and an orientation on two
#   other back sights in face II; then JOB1 set again from the job list and
#   the points measured there;
# - free_station, free_station_mixed: a free station on three known points
#   in JOB1, every target in face II, or in faces I, II and I; then job 2
#   made and set from TAC's job list, and the points measured there. Job 2
#   holds the free station's block as JOB1 does: its targets' MEAS and FIX
#   rows, its station's FIX row, its Zemf and CSV lines are JOB1's.
# Each checks that the Pomu text of the job the points went to holds the
# run: the back sights' FIX rows with their coordinates and their SLOPE
# rows as the set-up's job sends them; and that a PC reducing the text as
# the README says (pomu_pc.sh) puts every point on its MEAS row and on its
# truth (1 mm).
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001 FST_STATION=1000200030004009
KNOWN=("$STATION $E0 $N0 $H0" "770000000021 2512880.120 5634655.430 312.450"
    "770000000022 2512470.500 5635210.880 305.870" "770000000023 2512140.330 5634390.260 318.200")
POINTS=("880000000101 2512535.210 5634688.770 309.420 1" "880000000102 2512461.900 5634741.150 310.880 2"
    "880000000103 2513210.450 5635190.330 296.250 1" "880000000104 2511900.750 5634200.500 322.100 2")
BETWEEN="880000000100 2512620.330 5634905.120 307.640 1"

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
known() { for point in "${KNOWN[@]}"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
# The perfect sight from the station to E N H in FACE (1 or 2): face II at
# Hz + 180 degrees and V = 360 degrees - V.
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# The known points into job N, sent as Pomu text.
send_known() { # n
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/$1" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# JOB1 made from TAC's job list (SET takes the name it proposes), the ppm,
# no prism constant, and the known points.
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    send_known 1
}
# A new job from TAC's job list: NEW, its name typed, STORE; it is current.
new_job() { # name
    printf '%s\n' "key 2 F1 F2 F1" "run 300" "key $(keys "$1") ENTER" "run 300" "key F1" "run 900" "key ESC ESC"
}
# A job set from TAC's job list: the list turned to it, SET.
set_job() { # keys
    printf '%s\n' "key 2 F1 F2" "run 300" "key $1" "run 300" "key F2" "run 900" "key ESC ESC"
}
# Set station on the station with the instrument height, then an
# orientation on the back sights in FACE (TAC's -->, ORI, POINT), each
# measured and recorded, then SET; back to the main menu.
set_station() { # face, ids...
    local face=$1; shift
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1"
    local i=0
    for id in "$@"; do
        i=$((i + 1))
        printf '%s\n' "key $(keys "$id") ENTER" "run 300" "$(sight $(known "$id") "$face")" "key F3" "run 300"
        if [ $i -lt $# ]; then printf "%s\n" "key F1" "run 300"; else printf "%s\n" "key F2" "run 800"; fi
    done
    [ $# -gt 1 ] && printf '%s\n' "key F3" "run 800"
    echo "key ESC ESC"
}
# A free station FST_STATION with the instrument height on the known points
# TARGETS, each found in the job and measured with ALL in its face (FACES,
# in the targets' order); STORE; back to the main menu.
free_station() {
    printf '%s\n' "key 2 5 F1" "key $(keys $FST_STATION) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" "key F3" \
        "run 300"
    local i
    for i in "${!TARGETS[@]}"; do
        [ "$i" = 0 ] || echo "key F4 F1"
        printf '%s\n' "key $(keys "${TARGETS[$i]}") ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300" \
            "$(sight $(known "${TARGETS[$i]}") "${FACES[$i]}")" "key F1" "run 800"
    done
    printf '%s\n' "key F3" "run 300" "key F4" "run 800" "key ESC"
}
# MEAS from the main menu: each point sighted and recorded with ALL.
measure() { # points...
    local id e n h face
    read -r id e n h face <<< "$1"
    printf '%s\n' "key 1" "key $(keys "$id") ENTER" "run 300"
    for point in "$@"; do
        read -r id e n h face <<< "$point"
        sight "$e" "$n" "$h" "$face"
        echo "key F1"
    done
    echo "key ESC"
}
# Job N's observation text, after a marker.
download() { # n
    printf '%s\n' "sys short 210" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/$1" "serial ?" "serial ?"
}

# Job N in Zemf lines, a line for each "?"; the transfer leaves job N
# current.
zemf() { # n
    printf '%s\n' "sys short 210" "serial FORM/SET/0" "serial JOB/RCV/OBSERV/$1"
    for _ in $(seq 40); do echo "serial ?"; done
}
# Every job (DNLD's Job "*") through docs/examples/csv.frt, stored as format
# 3 as the README says: DNLD, down to Format, RIGHT to CSV, SEND.
csv() {
    printf '%s\n' "sys short 210" "serial FORM/SND/3"
    sed 's/^/serial /' "$(dirname "$0")/../../docs/examples/csv.frt"
    printf '%s\n' "key 4 DOWN DOWN RIGHT F1" "run 3000" "key ESC"
}

case $case in
new_job)
    BS=(770000000021)
    steps=("$(set_station 2 "${BS[@]}")" "$(new_job 2)" "$(measure "${POINTS[@]}")")
    pointsJob=2 pointsName=2 setupJob=1 placed=("${POINTS[@]}") ;;
earlier_job)
    BS=(770000000022 770000000023)
    steps=("$(set_station 1 770000000021)" "$(measure "$BETWEEN")" "$(new_job 2)" "$(send_known 2)"
        "$(set_station 2 "${BS[@]}")" "$(set_job RIGHT)" "$(measure "${POINTS[@]}")")
    pointsJob=1 pointsName=JOB1 setupJob=2 placed=("$BETWEEN" "${POINTS[@]}") ;;
free_station | free_station_mixed)
    TARGETS=(770000000021 770000000022 770000000023) BS=("${TARGETS[@]}")
    if [ $case = free_station ]; then FACES=(2 2 2); else FACES=(1 2 1); fi
    steps=("$(free_station)" "$(new_job 2)" "$(measure "${POINTS[@]}")")
    pointsJob=2 pointsName=2 setupJob=1 placed=("${POINTS[@]}") ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
mapfile -t start < <(begin)
mapfile -t walk <<< "$(printf '%s\n' "${steps[@]}")"
mapfile -t texts < <(download $pointsJob; download $setupJob; [ -z "${TARGETS:-}" ] || { zemf $pointsJob; zemf $setupJob; csv; })
out=$(run "${start[@]}" "${walk[@]}" "${texts[@]}")
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
# The text of the n-th download (1: the points' job, 2: the set-up's; a free
# station's Zemf lines of the same, 3 and 4, and the CSV of every job, 5).
text() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
points=$(text 1)
setup=$(text 2)
check "the points' job answers with its line" grep -qx "serial> $pointsName,$pointsJob,.*" <<< "$points"

# The run: each back sight's FIX row with its coordinates, and its SLOPE row
# as the set-up's job has it (all but the record number and the CfgNo, which
# each text numbers for itself).
rows() { # text, id
    sed -n 's/^serial> //p' <<< "$1" | awk -F, -v id="\"$2\"" '/^\tSLOPE\(/ { s = 1; next } /^\tEND SLOPE/ { s = 0 }
        s && $2 ~ id { $1 = ""; $3 = ""; print }'
}
for id in "${BS[@]}"; do
    read -r e n h <<< "$(known "$id")"
    check "the points' job has the FIX row of back sight $id" \
        grep -qP "^serial> \t\t\d+,\t\"$id\",\t${e//./\\.}0*,\t${n//./\\.}0*,\t${h//./\\.}0*,.*FIX;$" <<< "$points"
    own=$(rows "$points" "$id")
    theirs=$(rows "$setup" "$id")
    check "back sight $id has its SLOPE row in the points' job, as in the set-up's ($own | $theirs)" \
        test -n "$own" -a "$own" = "$theirs"
done

# The free station's records go out of the points' job as out of its own:
# its targets' MEAS rows and its station's FIX row in the text, their Zemf
# and CSV lines.
if [ -n "${TARGETS:-}" ]; then
    points_of() { # text, id
        sed -n 's/^serial> //p' <<< "$1" | awk -F, -v id="\"$2\"" '$2 ~ id && /(MEAS|FIX);$/ { $1 = ""; print }'
    }
    for id in "${TARGETS[@]}" $FST_STATION; do
        own=$(points_of "$points" "$id")
        theirs=$(points_of "$setup" "$id")
        check "point $id has its rows in the points' job, as in the set-up's ($own | $theirs)" \
            test -n "$own" -a "$own" = "$theirs"
    done
    zemf_lines() { # n-th download
        text "$1" | grep -E '^serial> \*11' | grep -v -E "^serial> \*11\.\.\.0 +880000000"
    }
    own=$(zemf_lines 3)
    theirs=$(zemf_lines 4)
    check "the free station's Zemf lines from the points' job are those of the set-up's ($own | $theirs)" \
        test "$(wc -l <<< "$own")" = ${#TARGETS[@]} -a "$own" = "$theirs"
    # JOB1's lines, then job 2's.
    lines=$(text 5 | grep -E '^serial> 77000000002[0-9],')
    own=$(tail -n +$((${#TARGETS[@]} + 1)) <<< "$lines")
    theirs=$(head -n ${#TARGETS[@]} <<< "$lines")
    check "the free station's CSV lines from the points' job are those of the set-up's ($own | $theirs)" \
        test "$(wc -l <<< "$lines")" = $((2 * ${#TARGETS[@]})) -a "$own" = "$theirs"
fi

# A PC reducing the text: every point on its MEAS row and on its truth.
result=$( { echo "TRUTH"; printf '%s\n' "${placed[@]}"; echo "TEXT"
    grep -P '^serial> \t\t\d+,.*MEAS;$' <<< "$points" | sed 's/^serial> //' | tr -d '\t";'; echo "PC"
    pcReduce <<< "$points"; } | awk '
    function dist(e1, n1, e2, n2) { return sqrt((e1 - e2) ^ 2 + (n1 - n2) ^ 2) }
    /^TRUTH$/ { mode = 1; next } /^TEXT$/ { mode = 2; next } /^PC$/ { mode = 3; next }
    mode == 1 { tE[$1] = $2; tN[$1] = $3; next }
    mode == 2 { split($0, c, ","); mE[c[2]] = c[3]; mN[c[2]] = c[4]; next }
    mode == 3 && $5 == "PT" && ($2 in tE) { p++
        d = dist($3, $4, tE[$2], tN[$2]); if (d > truth) truth = d
        d = ($2 in mE) ? dist($3, $4, mE[$2], mN[$2]) : 1e9; if (d > meas) meas = d }
    END { printf "%d %.4f %.4f", p, meas, truth }')
read -r p meas truth <<< "$result"
echo "$case: the PC places $p points, farthest $meas m from their MEAS rows and $truth m from their truth"
check "the PC places the ${#placed[@]} points on their MEAS rows and their truth (placed $p, $meas m, $truth m)" \
    awk -v p="$p" -v want=${#placed[@]} -v m="$meas" -v t="$truth" 'BEGIN { exit !(p == want && m <= 0.001 && t <= 0.001) }'

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
