#!/usr/bin/env bash
# Set-ups whose every sight is in face II, then points in both faces, on the
# README's first survey (station 1, back sight 2, instrument height 1.550):
# - set orientation on its one back sight posted in face II (Hz + 180
#   degrees, V = 360 degrees - V), and a free station whose three targets
#   are all in face II: the points measured after them, in face I and in
#   face II, 35 m and 2.5 km from the station, go out in the Pomu text on
#   their truth; a face-I sight shows its Hz half a circle on, as on an
#   instrument whose circle was set in face II;
# - the same set-ups in face I, and a face-I set-up after a face-II one:
#   the same points.
# Every sight is perfect, computed here from the true coordinates with the
# instrument's own reduction (prism constant 4 mm, 0 ppm, k 0.13, the
# earth's curvature).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

E0=1000.000 N0=2000.000 H0=100.000 HI=1.550 HR=1.500 PRISM=0.004
# The points measured after each set-up: id, E, N, H and the face of the sight.
POINTS=(
    "101 1033.3884 1989.1514 101.153 1"
    "102 992.994 1957.908 99.246 2"
    "103 2767.767 3767.767 112.500 1"
    "104 -1200.000 900.000 95.000 2"
)

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The perfect sight from the station to E N H in FACE (1 or 2), as a
# `measure` line in radians.
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" 0 | awk -v face="$4" -v k=$PRISM '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 - k }'
}

# A job with the known points: the station 1, the back sight 2 and the
# free station's targets 11 to 13, sent as Pomu text.
KNOWN=("1 $E0 $N0 $H0" "2 1040.000 2030.000 101.250" "11 1085.230 2121.840 102.510" "12 1150.660 1960.120 98.775"
    "13 955.410 1890.330 105.020")
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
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
known() { for point in "${KNOWN[@]}"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
# Set station on 1 with the instrument height, then the orientation on the
# back sight 2 in FACE: ORI, POINT, REC, NO; back to the main menu.
orientation() { # face
    printf '%s\n' "key 2 F1 F3" "key 1 ENTER" "run 300" "key F1 ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" \
        "key F2" "run 800" "key F4 F1 F1" "key 2 ENTER" "run 300" "$(sight $(known 2) "$1")" "key F3 F2" "run 800" \
        "key ESC ESC"
}
# Free station 9001 with the instrument height on the targets 11 to 13, each
# found in the job and measured with ALL in FACE; STORE; back to the main menu.
free_station() { # face
    printf '%s\n' "key 2 5 F1" "key 9 0 0 1 ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" "key F3" "run 300"
    for id in 11 12 13; do
        [ $id = 11 ] || echo "key F4 F1"
        printf '%s\n' "key $(keys $id) ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300" \
            "$(sight $(known $id) "$1")" "key F1" "run 800"
    done
    printf '%s\n' "key F3" "run 300" "key F4" "run 800" "key ESC"
}
# MEAS from the main menu: the points, ids from FIRST on, each sighted and
# recorded with ALL; the first one's Hz as the page shows it; then the job
# as Pomu text.
measure_points() { # first id
    printf '%s\n' "key 1" "key $(keys "$1") ENTER" "run 300"
    local id e n h face first=1
    for point in "${POINTS[@]}"; do
        read -r id e n h face <<< "$point"
        sight "$e" "$n" "$h" "$face"
        if [ $first = 1 ]; then echo widgets; first=0; fi
        echo "key F1"
    done
    printf '%s\n' "key ESC" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"
}
# The Pomu MEAS rows of the points from FIRST on lie on their truth.
on_truth() { # what, output, first id
    local what=$1 out=$2 offset=$(($3 - 101))
    local rows; rows=$(grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$out" | tr -d '",;' | awk '{ print $3, $4, $5, $6 }')
    local point id e n h face got
    for point in "${POINTS[@]}"; do
        read -r id e n h face <<< "$point"
        id=$((id + offset))
        got=$(awk -v id=$id '$1 == id { print $2, $3, $4 }' <<< "$rows" | tail -1)
        check "$what: $id (face $face) on its truth $e $n $h (Pomu: ${got:-none})" awk -v got="$got" \
            -v want="$e $n $h" 'BEGIN { if (split(got, g, " ") != 3) exit 1; split(want, w, " ")
                for (i = 1; i <= 3; i++) { d = g[i] - w[i]; if (d < 0) d = -d; if (d > 0.0005) exit 1 } }'
    done
}
shown_hz() { grep -E '^329 angle ' <<< "$1" | head -1 | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//'; }
mapfile -t start < <(begin)

for face in 2 1; do
    mapfile -t steps < <(orientation $face)
    mapfile -t points < <(measure_points 101)
    out=$(run "${start[@]}" "${steps[@]}" "sys short 121" "${points[@]}")
    check "orientation in face $face: 121 = $((face - 1))" grep -qxF "short 121 = $((face - 1))" <<< "$out"
    on_truth "orientation in face $face" "$out" 101
    # 101 lies at 108 degrees from the station: in face I it reads so after
    # a face-I set-up, half a circle on after a face-II one.
    want=$([ $face = 2 ] && echo "288°00'00\"" || echo "108°00'00\"")
    check "orientation in face $face: 101 in face I shows Hz $want ($(shown_hz "$out"))" \
        test "$(shown_hz "$out")" = "$want"

    mapfile -t steps < <(free_station $face)
    out=$(run "${start[@]}" "${steps[@]}" "sys short 121" "sys double 84" "sys double 85" "${points[@]}")
    check "free station in face $face: 121 = $((face - 1))" grep -qxF "short 121 = $((face - 1))" <<< "$out"
    check "free station in face $face: on the station ($(grep -E '^double 8[45] ' <<< "$out" | tr '\n' ' '))" \
        awk '/^double 84 = / { e = $4 } /^double 85 = / { n = $4 }
            END { exit !((e - 1000) ^ 2 < 1e-8 && (n - 2000) ^ 2 < 1e-8) }' <<< "$out"
    on_truth "free station in face $face" "$out" 101
done

# A face-I set-up after a face-II one: its points as after a face-I set-up,
# 121 back at 0; the same for the free station.
mapfile -t points < <(measure_points 201)
mapfile -t steps < <(orientation 2; orientation 1)
out=$(run "${start[@]}" "${steps[@]}" "sys short 121" "${points[@]}")
check "orientation in face I after one in face II: 121 = 0" grep -qxF "short 121 = 0" <<< "$out"
on_truth "orientation in face I after one in face II" "$out" 201
mapfile -t steps < <(free_station 2; free_station 1)
out=$(run "${start[@]}" "${steps[@]}" "sys short 121" "${points[@]}")
check "free station in face I after one in face II: 121 = 0" grep -qxF "short 121 = 0" <<< "$out"
on_truth "free station in face I after one in face II" "$out" 201

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
