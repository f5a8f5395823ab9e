#!/usr/bin/env bash
# The rows a circle key, TAC's Hz entry and the manual orientation record
# are filed under an id the job holds no point under, even when the known
# points are numbered in sequence so that the back sight's id counted up is
# another known point; and a PC that reduces the Pomu observation text as
# the README says puts every later point where the instrument put it.
# One case a run (the third argument), from the table below.
# A station in the millions, known points 770000000011 to ...13 (the set-
# up's back sight is ...11, so ...12 and ...13 are taken), a ppm of +79,
# perfect sights; after the set-up and the key four points, two in face I
# and two in face II, 37 m to 860 m off. Each checks that the job holds,
# after the set-up's, one orientation only, under 770000000014, that no
# row of the text but the set-up's back sight carries a known point's id,
# and that the PC puts every point on its MEAS row (1 mm).
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=3512500.000 N0=6634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001
KNOWN=("$STATION $E0 $N0 $H0" "770000000011 3512880.120 6634655.430 312.450"
    "770000000012 3512470.500 6635210.880 305.870" "770000000013 3512180.600 6635020.410 301.330")
SETUP_BS=770000000011
FREE_ID=770000000014
POINTS=("880000000101 3512535.210 6634688.770 309.420 1" "880000000102 3512461.900 6634741.150 310.880 2"
    "880000000103 3513210.450 6635190.330 296.250 1" "880000000104 3511900.750 6634200.500 322.100 2")
AIM="3512620.330 6634905.120 307.640"

# Each case: the key; the face of the set-up and of the key's sight; Hz
# counted anticlockwise (1) or not; the angle unit (short 40: 0 gon,
# 2 DMS, 3 mil).
CASES=(
    "sethz_gon sethz 2 1 0 0" "hz0_mil hz0 1 2 1 3" "enthz_dms enthz 2 1 1 2" "tac_hz0_dms tac_hz0 1 2 0 2"
    "typed_hz_gon typed_hz 2 1 1 0" "typed_hz_mil typed_hz 1 2 0 3" "man_hz0_mil man_hz0 1 2 1 3"
    "man_set_gon man_set 2 1 1 0" "man_set_dms man_set 1 2 0 2"
)
row=
for c in "${CASES[@]}"; do [ "${c%% *}" = "$case" ] && row=$c; done
[ -n "$row" ] || { echo "FAILED: no case $case"; exit 1; }
read -r _ key setupFace keyFace ccw unit <<< "$row"
# The Hz a key types, as typed in the unit, and in radians as the surveyor
# means it.
case $unit in
0) TYPED=123.4567 TYPED_RAD=$(awk 'BEGIN { printf "%.15f", 123.4567 * atan2(0, -1) / 200 }') ;;
2) TYPED=111.2233 TYPED_RAD=$(awk 'BEGIN { printf "%.15f", (111 + 22 / 60 + 33 / 3600) * atan2(0, -1) / 180 }') ;;
3) TYPED=2195.60 TYPED_RAD=$(awk 'BEGIN { printf "%.15f", 2195.60 * atan2(0, -1) / 3200 }') ;;
esac

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'; }
known() { for point in "${KNOWN[@]}"; do [ "${point%% *}" = "$1" ] && echo "${point#* }"; done; }
# The turn of the circle from bearings (rad): 0 until a key sets it.
TURN=0
# The perfect sight to E N H in FACE on the circle as it is turned (the
# circle's own count, clockwise whatever the display counts), posted as the
# README says: face II at Hz + 180 degrees and V = 360 degrees - V.
sight() { # E N H face
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM $TURN | awk -v face="$4" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# A job with the known points, sent as Pomu text; the ppm, no prism
# constant; the angle unit and the Hz direction of the case.
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "sys short 40 $unit" "sys short 171 $ccw" "key 2 F1 F2 F2" \
        "run 900" "key ESC ESC" \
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
# The turn a key gives the circle when it sets the Hz of VALUE rad (as the
# display counts) on the sight of AIM in FACE.
turnOf() { # value, face
    awk -v e0=$E0 -v n0=$N0 -v aim="$AIM" -v value="$1" -v face="$2" -v ccw=$ccw 'BEGIN { pi = atan2(0, -1)
        split(aim, a, " "); az = atan2(a[1] - e0, a[2] - n0); if (face == 2) az += pi
        if (ccw == 1) value = 2 * pi - value
        t = az - value; while (t < 0) t += 2 * pi; while (t >= 2 * pi) t -= 2 * pi
        printf "%.12f", t }'
}
# Measure & record's page aimed in FACE, then the key on its second level of
# softkeys (SETHZ with the Hz typed and ENTER, HZ=0 confirmed, ENTHZ with the
# Hz typed and SET); back to the main menu.
mer_key() { # key, face
    printf '%s\n' "key 1" "run 300" "$(sight $AIM "$2")" "run 300" "key F4"
    case $1 in
    sethz) printf '%s\n' "key F1" "run 300" "key $(keys $TYPED) ENTER" "run 300" ;;
    hz0) printf '%s\n' "key F2" "run 300" "key F1" "run 300" ;;
    enthz) printf '%s\n' "key F3" "run 300" "key $(keys $TYPED) ENTER" "run 300" "key F1" "run 300" ;;
    esac
    printf '%s\n' "key F4 F4 F4" "key ESC" "run 300"
}
# TAC's page aimed in FACE, HZ=0 on its third level, confirmed.
tac_hz0() { # face
    printf '%s\n' "key 2 1" "key F1" "run 500" "$(sight $AIM "$1")" "run 300" "key F4 F4 F1" "run 300" "key F1" \
        "run 300" "key F4 F4" "key ESC ESC ESC" "run 300"
}
# TAC, -->, ORI, HZ: the target left on its proposal, the Hz typed, aimed in
# FACE, REC (angles only); back to the main menu.
typed_hz() { # face
    printf '%s\n' "key 2 F1" "key F4 F1 F2" "run 300" "$(sight $AIM "$1")" "run 300" "key DOWN DOWN" \
        "key $(keys $TYPED) ENTER" "run 300" "key F2" "run 800" "key ESC ESC ESC" "run 300"
}
# TAC, -->, ORI, POINT, -->, MAN., aimed in FACE: HZ=0 confirmed, or the Hz
# typed and SET; back to the main menu.
man_key() { # key, face
    printf '%s\n' "key 2 F1" "key F4 F1 F1" "run 300" "key F4 F2" "run 300" "$(sight $AIM "$2")" "run 300"
    case $1 in
    man_hz0) printf '%s\n' "key F1" "run 300" "key F1" "run 300" ;;
    man_set) printf '%s\n' "key $(keys $TYPED) ENTER" "run 300" "key F3" "run 800" ;;
    esac
    printf '%s\n' "key ESC ESC ESC ESC" "run 300"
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
# orientation through a format, with REQUESTS requests for its lines.
download() { # requests
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial FORM/SND/3"
    local line
    for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Norient" "#WR" "@Df-" \
        '$1719000"O,%s,%.6f"011001630108100658' "$(printf '\032')"; do
        echo "serial $line"
    done
    printf '%s\n' "serial JOB/RCV/OBSERV/1"
    for _ in $(seq "$1"); do echo "serial ?"; done
}
# Whether the format's download ran to its end: after its job line, the end
# of text (a request after it goes unanswered).
downloadEnded() { # output
    awk '/^serial> orient,/ { on = 1; next } on && /^serial> \032$/ { ended = 1 } END { exit !ended }' <<< "$1"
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


REDUCED=()
mapfile -t start < <(begin)
steps=$(set_station $setupFace
    case $key in
    sethz | hz0 | enthz) mer_key $key $keyFace ;;
    tac_hz0) tac_hz0 $keyFace ;;
    typed_hz) typed_hz $keyFace ;;
    man_hz0 | man_set) man_key $key $keyFace ;;
    esac)
mapfile -t steps <<< "$steps"
# The turn the surveyor meant: the key's Hz on the aim's true bearing.
case $key in
*hz0) meantTurn=$(turnOf 0 $keyFace) ;;
*) meantTurn=$(turnOf $TYPED_RAD $keyFace) ;;
esac
# The circle the instrument holds after the key: its reading on the aim
# (value 21, the circle's own count), which every later sight reads from.
# The points are sighted on that circle, as a real instrument's would be.
circle=$(run "${start[@]}" "${steps[@]}" "sys double 21" | sed -n 's/^double 21 = //p')
TURN=$(awk -v e0=$E0 -v n0=$N0 -v aim="$AIM" -v hz="$circle" -v face=$keyFace 'BEGIN { pi = atan2(0, -1)
    if (hz == "") { print "unread"; exit }
    split(aim, a, " "); t = atan2(a[1] - e0, a[2] - n0) + (face == 2 ? pi : 0) - hz
    while (t < 0) t += 2 * pi; while (t >= 2 * pi) t -= 2 * pi
    printf "%.12f", t }')
[ "$TURN" != unread ] || { echo "FAILED: the instrument's reading after the key (value 21) could not be read"; exit 1; }
mapfile -t points < <(measure_points)
# The format's download is asked for line after line up to its end, however
# many records the job holds: a run whose requests ran out before the end
# runs again with twice as many.
requests=16
mapfile -t pomu < <(download $requests)
out=$(run "${start[@]}" "${steps[@]}" "${points[@]}" "${pomu[@]}")
while ! downloadEnded "$out" && [ $requests -lt 1024 ]; do
    requests=$((requests * 2))
    mapfile -t pomu < <(download $requests)
    out=$(run "${start[@]}" "${steps[@]}" "${points[@]}" "${pomu[@]}")
done
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"

what="$case (set-up in face $setupFace, the key in face $keyFace$([ $ccw = 1 ] && echo ', Hz anticlockwise'))"
read -r placed far _ <<< "$(pcAgainst "$out")"
echo "$what: the PC placed $placed points, farthest $far m from their MEAS rows"
check "$what: the PC puts the ${#POINTS[@]} points on their MEAS rows" \
    awk -v n="$placed" -v want=${#POINTS[@]} -v d="$far" 'BEGIN { exit !(n == want && d <= 0.001) }'
check "$what: the download ran to its end ($requests requests)" downloadEnded "$out"
# The MEAS rows against the true points turned about the station by the
# turn the surveyor meant, whatever circle the instrument holds: a key that
# set another circle puts them elsewhere.
truth=$(grep -P '^serial> \t\t\d+,' <<< "$out" | sed 's/^serial> //' | tr -d '\t";' |
    awk -v pts="$(printf '%s,' "${POINTS[@]}")" -v e0=$E0 -v n0=$N0 -v turn=$meantTurn 'BEGIN { n = split(pts, p, ","); for (i = 1; i <= n; i++) if (p[i] != "") {
            split(p[i], q, " "); de = q[2] - e0; dn = q[3] - n0
            e[q[1]] = e0 + de * cos(turn) - dn * sin(turn); nn[q[1]] = n0 + de * sin(turn) + dn * cos(turn) } }
        { m = split($0, c, ",") } c[m] == "MEAS" && (c[2] in e) { k++; d = sqrt((c[3] - e[c[2]]) ^ 2 + (c[4] - nn[c[2]]) ^ 2)
            if (d > far) far = d }
        END { printf "%d %.4f", k, far }')
read -r onRows farTruth <<< "$truth"
echo "$what: $onRows MEAS rows, farthest $farTruth m from the points turned by the Hz the key was given"
check "$what: the MEAS rows are on the points turned by the Hz the key was given" \
    awk -v n="$onRows" -v want=${#POINTS[@]} -v d="$farTruth" 'BEGIN { exit !(n == want && d <= 0.001) }'
orientations=$(grep -E '^serial> O,' <<< "$out" | sed 's/^serial> O,//' | cut -d, -f1 | tr '\n' ' ')
check "$what: the job holds the set-up's orientation and then one under $FREE_ID (got $orientations)" \
    test "$(echo $orientations)" = "$SETUP_BS $FREE_ID"
# Every SLOPE row's id: the set-up's back sight once, the key's row under the
# free id, the points; none other.
slope=$(awk '/^serial> \tSLOPE\(/ { s = 1; next } /^serial> \tEND SLOPE/ { s = 0 }
    s && /^serial> \t\t[0-9]+,/ { split($0, f, ","); gsub(/[\t ";]/, "", f[2]); print f[2] }' <<< "$out" | sort | uniq -c |
    awk '{ printf "%s:%s ", $2, $1 }')
want="$(printf '%s\n' "$SETUP_BS:1" "$FREE_ID:1" $(printf '%s:1\n' $(printf '%s\n' "${POINTS[@]}" | cut -d' ' -f1)) |
    sort | tr '\n' ' ')"
check "$what: the text's rows are the back sight's, the key's under $FREE_ID and the points' (got $slope)" \
    test "$slope" = "$want"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
