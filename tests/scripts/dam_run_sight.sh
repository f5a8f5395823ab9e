#!/usr/bin/env bash
# The data manager keeps a sight an orientation in force rests on. A
# station in the millions, known points, a ppm of +79, perfect sights; set
# station oriented on a back sight in face II, then four points (face I and
# II) with ALL. One case a run (the third argument):
# - back_sight: DEL of the set-up's back sight;
# - key_row: after the set-up HZ=0 on measure & record's page in face I,
#   then the points; DEL of the key's row;
# - typed_hz: after the set-up TAC's HZ typed on a target without
#   coordinates in face I, then the points; DEL of its row;
# - left_before_set: after the set-up a set orientation left after one
#   back sight in face I, then the points; DEL of that back sight, which
#   goes.
# The data manager's measurement view is stepped back from the last record
# to the sight, DEL, YES: box 7025 and the record kept (the
# sight still in the Pomu text), or deleted; a PC that reduces the text as
# the README says puts every point on its MEAS row (1 mm).
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001
KNOWN=("$STATION $E0 $N0 $H0" "770000000021 2512880.120 5634655.430 312.450"
    "770000000024 2512180.600 5635020.410 301.330")
SETUP_BS=770000000024
POINTS=("880000000101 2512535.210 5634688.770 309.420 1" "880000000102 2512461.900 5634741.150 310.880 2"
    "880000000103 2513210.450 5635190.330 296.250 1" "880000000104 2511900.750 5634200.500 322.100 2")
AIM="2512620.330 5634905.120 307.640"

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'; }
known() { for point in "${KNOWN[@]}"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
TURN=0
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM $TURN | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
turnOf() { # value, face
    awk -v e0=$E0 -v n0=$N0 -v aim="$AIM" -v value="$1" -v face="$2" 'BEGIN { pi = atan2(0, -1)
        split(aim, a, " "); az = atan2(a[1] - e0, a[2] - n0); if (face == 2) az += pi
        t = az - value * pi / 200; while (t < 0) t += 2 * pi; while (t >= 2 * pi) t -= 2 * pi
        printf "%.12f", t }'
}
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
set_station() { # face
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1" "key $(keys $SETUP_BS) ENTER" "run 300" \
        "$(sight $(known $SETUP_BS) "$1")" "key F3" "run 300" "key F2" "run 800" "key ESC ESC"
}
# HZ=0 on measure & record's page aimed in face I.
mer_hz0() {
    printf '%s\n' "key 1" "run 300" "$(sight $AIM 1)" "run 300" "key F4" "key F2" "run 300" "key F1" "run 300" \
        "key F4 F4 F4" "key ESC" "run 300"
}
# TAC, ORI, HZ on a target of its own id without coordinates, aimed in
# face I, its bearing typed (gon), REC.
tac_hz() {
    local bearing
    bearing=$(awk -v aim="$AIM" -v e0=$E0 -v n0=$N0 'BEGIN { pi = atan2(0, -1); split(aim, a, " ")
        g = atan2(a[1] - e0, a[2] - n0) * 200 / pi; if (g < 0) g += 400; printf "%.4f", g }')
    printf '%s\n' "key 2 F1" "key F4 F1" "key F2" "key $(keys 990000000555) ENTER" "run 300" "key DOWN" "run 300" \
        "$(sight $AIM 1)" "run 300" "key $(keys "$bearing") ENTER" "run 300" "key F2" "run 800" "key ESC ESC"
}
# A set orientation on back sight 21 recorded in face I, another point
# asked for, and the orientation left there.
sor_left() {
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "key $(keys 770000000021) ENTER" "run 300" \
        "$(sight $(known 770000000021) 1)" "key F3" "run 300" "key F1" "run 300" "key ESC ESC ESC" "run 300"
}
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
# The data manager's measurement view on the last record, LEFT n times,
# DEL, YES; the view's id and the stack; back to the main menu.
deleteBack() { # n
    printf '%s\n' "key 3 3" "key F1"
    for ((i = 0; i < $1; ++i)); do echo "key LEFT"; done
    printf '%s\n' widgets "key F3" "key F1" stack "run 900" "key ESC ESC ESC" "run 300"
}
shown() { grep -E '^7289 point-id' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/' | tail -1; }
download() { printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?"; }
# The farthest the PC puts a point from its MEAS row, and how many it placed.
pcAgainst() {
    { echo "TEXT"; grep -P '^serial> \t\t\d+,' <<< "$1" | sed 's/^serial> //' | tr -d '\t";'; echo "PC"
        pcReduce <<< "$1"; } |
        awk -v ids="$(printf '%s\n' "${POINTS[@]}" | cut -d' ' -f1 | tr '\n' ,)" '
        BEGIN { split(ids, p, ","); for (i in p) if (p[i] != "") want[p[i]] = 1 }
        /^TEXT$/ { mode = 1; next } /^PC$/ { mode = 2; next }
        mode == 1 { n = split($0, c, ",") }
        mode == 1 && c[n] == "MEAS" && (c[2] in want) { mE[c[2]] = c[3]; mN[c[2]] = c[4]; next }
        mode == 2 && ($2 in want) { d = sqrt(($3 - mE[$2]) ^ 2 + ($4 - mN[$2]) ^ 2); if (!($2 in mE)) d = 1e9
            k++; if (d > far) far = d }
        END { printf "%d %.4f", k, far }'
}

# Each case: the steps after the set-up, the sight's id and how far back
# from the last record it lies, and whether it is to stay.
case $case in
back_sight) extra=""; target=$SETUP_BS; back=6; kept=1 ;;
key_row) extra=$(mer_hz0); TURN=$(turnOf 0 1); target=770000000025; back=5; kept=1 ;;
typed_hz) extra=$(tac_hz); target=990000000555; back=5; kept=1 ;;
left_before_set) extra=$(sor_left); target=770000000021; back=4; kept=0 ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
mapfile -t start < <(begin; set_station 2)
mapfile -t steps <<< "$extra"
mapfile -t points < <(measure_points)
mapfile -t del < <(deleteBack $back)
mapfile -t pomu < <(download)
out=$(run "${start[@]}" "${steps[@]}" "${points[@]}" "${del[@]}" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "$case: the view shows the sight $target ($(shown "$out"))" test "$(shown "$out")" = "$target"
rows=$(grep -cP "^serial> \t\t\d+,\t\"$target\",.*;$" <<< "$(sed -n '/SLOPE(/,/END SLOPE/p' <<< "$out")")
if [ $kept = 1 ]; then
    check "$case: DEL refused with box 7025 over the view" grep -qx "DamApplC 7280 7025" <<< "$out"
    check "$case: the sight's row stays in the text ($rows)" test "$rows" = 1
else
    check "$case: DEL deletes the sight of the orientation left (no box 7025)" \
        eval '! grep -q " 7025$" <<< "$out"'
    check "$case: the sight's row is gone from the text ($rows)" test "$rows" = 0
fi
read -r placed far <<< "$(pcAgainst "$out")"
check "$case: the PC puts the ${#POINTS[@]} points on their MEAS rows ($placed placed, farthest $far m)" \
    eval 'test "$placed" = ${#POINTS[@]} && awk -v f="$far" "BEGIN { exit !(f <= 0.001) }"'
check "$case: the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
