#!/usr/bin/env bash
# The keys that set the circle on the sight in view record it, and a PC
# that reduces the Pomu observation text as the README says puts every
# point where the instrument put it. One case a run (the third argument).
# A station in the millions, known points 380 to 510 m off, a ppm of +79,
# perfect sights; after the set-up and the key four points, in face I and
# face II, 37 m to 860 m off:
# - sethz_i_after_ii, hz0_i_after_ii, enthz_i_after_ii: set station with an
#   orientation in face II, then on measure & record's page SETHZ, HZ=0 or
#   ENTHZ aimed in face I;
# - hz0_ii_after_i, enthz_ii_after_i: set station in face I, then HZ=0 or
#   ENTHZ aimed in face II;
# - tac_hz0_ii_after_i: the same with TAC's HZ=0;
# - sor_hz0_left: set station in face II, then a set orientation whose
#   "Measure backsight" page sets HZ=0 aimed in face I, left at once;
# - sor_hz0_refused: set station in face I, then a set orientation with one
#   back sight recorded and another asked for: HZ=0 on the second's page
#   sounds the alarm and changes nothing (the circle, the job);
# - sor_left_after_ii: set station in face II, then a set orientation left
#   after one back sight in face I.
# Each checks that the PC puts every point on its MEAS row (1 mm), and that
# the job holds, after the key, no orientation but the key's own run.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001
# The station and the back sights; the last orients the set-ups, so that
# the id a key records under (the last target's counted up) is no known
# point.
KNOWN=("$STATION $E0 $N0 $H0" "770000000021 2512880.120 5634655.430 312.450"
    "770000000022 2512470.500 5635210.880 305.870" "770000000024 2512180.600 5635020.410 301.330")
SETUP_BS=770000000024
# The points measured after the key: id, E, N, H and the face of the sight.
POINTS=("880000000101 2512535.210 5634688.770 309.420 1" "880000000102 2512461.900 5634741.150 310.880 2"
    "880000000103 2513210.450 5635190.330 296.250 1" "880000000104 2511900.750 5634200.500 322.100 2")
# Where the key's sight is aimed.
AIM="2512620.330 5634905.120 307.640"

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'; }
known() { for point in "${KNOWN[@]}"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
# The turn of the circle from bearings (rad): 0 until a key sets it.
TURN=0
# The perfect sight to E N H in FACE on the circle as it is turned, posted
# as the README says: face II at Hz + 180 degrees and V = 360 degrees - V.
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM $TURN | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# A job with the known points, sent as Pomu text; the ppm, no prism
# constant, gon.
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "sys short 40 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
        "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS" \
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# Set station on the station with the instrument height, then an
# orientation on the set-up's back sight in FACE (TAC, STN, ..., -->, ORI,
# POINT, REC, no further point); back to the main menu.
set_station() { # face
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1" "key $(keys $SETUP_BS) ENTER" "run 300" \
        "$(sight $(known $SETUP_BS) "$1")" "key F3" "run 300" "key F2" "run 800" "key ESC ESC"
}
# The turn a key gives the circle when it sets VALUE gon on the sight of AIM
# in FACE.
turnOf() { # value, face
    awk -v e0=$E0 -v n0=$N0 -v aim="$AIM" -v value="$1" -v face="$2" 'BEGIN { pi = atan2(0, -1)
        split(aim, a, " "); az = atan2(a[1] - e0, a[2] - n0); if (face == 2) az += pi
        t = az - value * pi / 200; while (t < 0) t += 2 * pi; while (t >= 2 * pi) t -= 2 * pi
        printf "%.12f", t }'
}
# Measure & record's page aimed in FACE, then the key on its second level of
# softkeys (SETHZ with an Hz typed and ENTER, HZ=0 confirmed, ENTHZ with an
# Hz typed and SET); back to the main menu.
mer_key() { # key, face
    printf '%s\n' "key 1" "run 300" "$(sight $AIM "$2")" "run 300" "key F4"
    case $1 in
    sethz) printf '%s\n' "key F1" "run 300" "key 1 2 3 . 4 5 6 7 ENTER" "run 300" ;;
    hz0) printf '%s\n' "key F2" "run 300" "key F1" "run 300" ;;
    enthz) printf '%s\n' "key F3" "run 300" "key 2 1 0 . 1 2 3 4 ENTER" "run 300" "key F1" "run 300" ;;
    esac
    # The page keeps its level of softkeys: back to the first.
    printf '%s\n' "key F4 F4 F4" "key ESC" "run 300"
}
# TAC's page aimed in FACE, HZ=0 on its third level, confirmed.
tac_hz0() { # face
    printf '%s\n' "key 2 1" "key F1" "run 500" "$(sight $AIM "$1")" "run 300" "key F4 F4 F1" "run 300" "key F1" \
        "run 300" "key F4 F4" "key ESC ESC ESC" "run 300"
}
# A set orientation (TAC, -->, ORI, POINT) on back sight 21; on its
# "Measure backsight" page, aimed in FACE, HZ=0 on the second level,
# confirmed; the orientation left.
sor_hz0_left() { # face
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "key $(keys 770000000021) ENTER" "run 300" "$(sight $AIM "$1")" \
        "run 300" "key F4 F2" "run 300" "key F1" "run 300" "key ESC ESC ESC ESC" "run 300"
}
# A set orientation on back sight 21 recorded in face I, another point
# asked for, back sight 22 entered; on its page HZ=0 (the value 21 read
# before and after it); the orientation left.
sor_hz0_refused() {
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "key $(keys 770000000021) ENTER" "run 300" \
        "$(sight $(known 770000000021) 1)" "key F3" "run 300" "key F1" "run 300" \
        "key $(keys 770000000022) ENTER" "run 300" "$(sight $AIM 1)" "run 300" "sys short 30 1" "sys double 21" \
        "key F4 F2" "run 300" "sys double 21" "sys short 30 0" "key ESC" "run 300" "key F1" "run 300" \
        "key ESC ESC ESC" "run 300"
}
# A set orientation on back sight 21 measured with DIST and recorded in
# FACE, another point asked for, and the orientation left there.
sor_left() { # face
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "key $(keys 770000000021) ENTER" "run 300" \
        "$(sight $(known 770000000021) "$1")" "key F2" "run 300" "key F3" "run 300" "key F1" "run 300" \
        "key ESC ESC ESC" "run 300"
}
# MEAS from the main menu: the points, each sighted and recorded with ALL;
# then back to the main menu.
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
# The observation text, then each orientation result's target and Hz
# orientation through a format.
download() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial FORM/SND/3"
    local line
    for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Norient" "#WR" "@Df-" \
        '$1719000"O,%s,%.6f"011001630108100658' "$(printf '\032')"; do
        echo "serial $line"
    done
    printf '%s\n' "serial JOB/RCV/OBSERV/1"
    for _ in $(seq 12); do echo "serial ?"; done
}

# The farthest the PC puts a point from its MEAS row, and how many it
# placed; then the same for the back sights of REDUCED (a set orientation's
# left before SET) against their known points.
REDUCED=()
pcAgainst() { # output
    { echo "TEXT"; grep -P '^serial> \t\t\d+,' <<< "$1" | sed 's/^serial> //' | tr -d '\t";'; echo "PC"
        pcReduce <<< "$1"; } |
        awk -v ids="$(printf '%s\n' "${POINTS[@]}" | cut -d' ' -f1 | tr '\n' ,)" \
            -v left="$(printf '%s,' "${REDUCED[@]}")" '
        BEGIN { split(ids, p, ","); for (i in p) if (p[i] != "") want[p[i]] = 1
            split(left, l, ","); for (i in l) if (l[i] != "") bs[l[i]] = 1 }
        /^TEXT$/ { mode = 1; next } /^PC$/ { mode = 2; next }
        mode == 1 { n = split($0, c, ",") }
        mode == 1 && c[n] == "MEAS" && (c[2] in want) { mE[c[2]] = c[3]; mN[c[2]] = c[4]; next }
        mode == 1 && c[n] == "FIX" && (c[2] in bs) { mE[c[2]] = c[3]; mN[c[2]] = c[4]; next }
        mode == 2 && (($2 in want) || ($2 in bs)) { d = sqrt(($3 - mE[$2]) ^ 2 + ($4 - mN[$2]) ^ 2)
            if (!($2 in mE)) d = 1e9
            if ($2 in want) { k++; if (d > far) far = d } else { kb++; if (d > farBs) farBs = d } }
        END { printf "%d %.4f %d %.4f", k, far, kb, farBs }'
}

mapfile -t start < <(begin)
mapfile -t pomu < <(download)
# The ids of the orientations the job is to hold after the set-up's, in
# order; the key's records under the set-up's back sight counted up.
after=(770000000025)
# Each case: its steps; the circle after them turned as the key sets it.
case $case in
sethz_i_after_ii) steps=$(set_station 2; mer_key sethz 1); TURN=$(turnOf 123.4567 1) ;;
hz0_i_after_ii) steps=$(set_station 2; mer_key hz0 1); TURN=$(turnOf 0 1) ;;
enthz_i_after_ii) steps=$(set_station 2; mer_key enthz 1); TURN=$(turnOf 210.1234 1) ;;
hz0_ii_after_i) steps=$(set_station 1; mer_key hz0 2); TURN=$(turnOf 0 2) ;;
enthz_ii_after_i) steps=$(set_station 1; mer_key enthz 2); TURN=$(turnOf 210.1234 2) ;;
tac_hz0_ii_after_i) steps=$(set_station 1; tac_hz0 2); TURN=$(turnOf 0 2) ;;
sor_hz0_left) steps=$(set_station 2; sor_hz0_left 1); TURN=$(turnOf 0 1) ;;
sor_hz0_refused) steps=$(set_station 1; sor_hz0_refused); after=() ;;
sor_left_after_ii) steps=$(set_station 2; sor_left 1); after=(); REDUCED=(770000000021) ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
mapfile -t points < <(measure_points)
mapfile -t steps <<< "$steps"
out=$(run "${start[@]}" "${steps[@]}" "${points[@]}" "${pomu[@]}")
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"

read -r placed far placedBs farBs <<< "$(pcAgainst "$out")"
echo "$case: the PC placed $placed points, farthest $far m from their MEAS rows${REDUCED[*]:+; the left back sight $farBs m from its known point}"
check "$case: the PC puts the ${#POINTS[@]} points on their MEAS rows" \
    awk -v n="$placed" -v want=${#POINTS[@]} -v d="$far" 'BEGIN { exit !(n == want && d <= 0.001) }'
if [ ${#REDUCED[@]} -gt 0 ]; then
    check "$case: the PC puts the left back sight's row on its point" \
        awk -v n="$placedBs" -v want=${#REDUCED[@]} -v d="$farBs" 'BEGIN { exit !(n == want && d <= 0.001) }'
fi
orientations=$(grep -E '^serial> O,' <<< "$out" | sed 's/^serial> O,//' | cut -d, -f1 | tr '\n' ' ')
want="$SETUP_BS ${after[*]:-}"
check "$case: the job holds the set-up's orientation and then only ${after[*]:-none} (got $orientations)" \
    test "$(echo $orientations)" = "$(echo $want)"
if [ "$case" = sor_hz0_refused ]; then
    hz=$(sed -n 's/^double 21 = //p' <<< "$out" | tr '\n' ' ')
    read -r before afterKey <<< "$hz"
    check "$case: HZ=0 after a recorded back sight leaves the circle ($hz)" test -n "$before" -a "$before" = "$afterKey"
    check "$case: HZ=0 after a recorded back sight sounds the alarm" \
        awk '/^double 21 = / { n++ } n == 1 && /^beep / { found = 1 } END { exit !found }' <<< "$out"
fi
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
