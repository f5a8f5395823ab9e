#!/usr/bin/env bash
# Remote height with the remote point aimed a little aside of its reference,
# as a surveyor aims at a roof edge or a pit plumb over or under the pole.
# The remote point is the point on the reference's vertical, and one
# observation is one point: the page's East, North and Pt height, the data
# manager, the Zemf download, the Pomu text (its MEAS row, and its SLOPE
# row reduced by a PC as the README says), a format in metres and in feet,
# the CSV, and, with records to the interface, the line sent to the PC,
# which is word for word the job's own line and whose Hz, V and slope
# distance a PC reduces to its words 81 and 82.
# Three walks: in face I aimed 0.02 gon right at a point 21 m above the
# reference's ground; set up and measured in face II, aimed 0.655 gon left
# at a point 3.25 m under it; the reference in face I and the telescope
# transited to face II, 0.3 gon right. A station in the millions set up by
# keys on a Pomu upload and a back sight; perfect sights from the true
# points (k 0.13), no prism constant; the lines with their coordinates
# (short 135, the display setting).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"

E0=2745120.355 N0=5254330.871 H0=212.604 HI=1.562
STATION=2026.0417.0001
BS="2026.0417.0002 2745420.117 5254612.402 225.330"
# The reference's ground point (reflector height 1.500, as the instrument
# has it) and the remote point's id.
ER=2745180.250 NR=5254390.100 HG=214.875 HR=1.500
REF=2026.0417.0181 REMOTE=2026.0417.0182

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The perfect sight to E N H with the reflector height given, in FACE (face
# II at Hz + 200 gon and V = 400 gon - V), the Hz turned by ASIDE gon.
sight() { # E N H hr face aside distance(1: measured, 0: aimed)
    planSight $E0 $N0 $H0 $HI "$4" "$1" "$2" "$3" 0 | awk -v face="$5" -v aside="$6" -v dist="$7" '{
        pi = atan2(0, -1); hz = $1 + aside * pi / 200; v = $2
        if (face == 2) { hz += pi; v = 2 * pi - v }
        while (hz >= 2 * pi) hz -= 2 * pi; while (hz < 0) hz += 2 * pi
        printf "measure %.12f %.12f %.6f %d 0 rad\n", hz, v, dist ? $3 : 0, dist }'
}
# A job with the station and the back sight, set up by keys in FACE.
setup() { # face
    local id e n h
    read -r id e n h <<< "$BS"
    printf '%s\n' "package $package" start "sys double 58 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" \
        "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	UNITS" "serial 		ANGULAR DMS" \
        "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE" \
        "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)" \
        "serial 		1,	\"$STATION\",	$E0,	$N0,	$H0,	\"STN\",	,	FIX;" \
        "serial 		2,	\"$id\",	$e,	$n,	$h,	\"BS\",	,	FIX;" \
        "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')" \
        "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" "key $(keys $HI) ENTER" \
        "run 300" "key F2" "run 800" "key F4 F1 F1" "key $(keys "$id") ENTER" "run 300" \
        "$(sight "$e" "$n" "$h" $HR "$1" 0 1)" "key F3 F2" "run 800" "key ESC ESC" "sys short 135 1"
}
# Remote height (PROG 6, start): the reference measured with ALL in a face,
# the telescope turned to the remote point in a face, the page's three
# pages, REC; out to the main menu. With records to the interface (FNC
# settings) before.
remote() { # reference face, remote face, aside, height, interface
    printf '%s\n' "key 2 6" "key F1"
    [ "$5" = 1 ] && printf '%s\n' "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN RIGHT F3" "run 1600"
    printf '%s\n' "key $(keys $REF) ENTER" "run 300" "$(sight $ER $NR $HG $HR "$1" 0 1)" "key F1" "run 900" \
        "$(sight $ER $NR "$4" 0 "$2" "$3" 0)" widgets "key PAGE" widgets "key PAGE" widgets "key PAGE" "key F1" \
        "run 1000" "key ESC F1 ESC ESC" "run 300"
}
# The data manager's last measurement, its third page; the Zemf download;
# the Pomu text; a format of words 11, 21, 81-83 in the instrument's unit,
# in metres and in US feet; the CSV of the docs' example.
readers() {
    printf '%s\n' "key 3 3" "run 300" "key F1" "run 300" "key LEFT" widgets "key PAGE" widgets "key PAGE" widgets \
        "key ESC ESC ESC" "run 300" \
        "serial FORM/SET/0" "serial JOB/RCV/OBSERV/1"
    for i in $(seq 12); do echo "serial ?"; done
    printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial FORM/SND/3"
    local line
    for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nplace" "#WR" "@Ds" \
        '$1710000"F,%s,%.5f,%.4f,%.4f,%.4f"011001011108010021208000081208000082208000083' "$(printf '\032')"; do
        echo "serial $line"
    done
    printf '%s\n' "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "run 300" "sys short 41 1" \
        "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "run 300" "sys short 41 0" "serial FORM/SND/3"
    while IFS= read -r line; do echo "serial $line"; done < "$(dirname "$0")/../../docs/examples/csv.frt"
    printf '%s\n' "serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "run 300"
}

# The remote point's coordinates as the output names them, in metres:
# "E N H".
page() { # output
    local id
    for id in 5279 5280 5275; do
        grep -a "^$id coordinate " <<< "$1" | head -1 | sed 's/^[^"]*"//; s/ m"$//; s/ //g'
    done | tr '\n' ' '
}
zemfLine() { grep -a "^serial> \*11\.\.\.0 *$REMOTE " <<< "$1" | head -1 | sed 's/^serial> //; s/ *$//'; }
word() { # line, word id: the value as a number
    awk -v id="$2" '{ for (i = 1; i <= NF; i++) if (index($i, id "...") == 1) { printf "%.6f", substr($i, 7); exit } }' <<< "$1"
}
zemf() { local l; l=$(zemfLine "$1"); echo "$(word "$l" 81) $(word "$l" 82) $(word "$l" 83)"; }
measRow() { grep -aP "^serial> \t\t\d+,\t\"$REMOTE\"," <<< "$1" | grep 'MEAS;' | head -1 | awk -F'\t' '{ printf "%s %s %s", $5, $6, $7 }' | tr -d ','; }
pcRow() { pcReduce <<< "$1" | awk -v id="$REMOTE" '$2 == id { printf "%s %s", $3, $4; exit }'; }
formatRow() { # output, n-th F line (1 metres, 2 feet): E N H in metres
    grep -a "^serial> F,$REMOTE," <<< "$1" | sed -n "${2}p" | awk -F, -v f="$3" '{ printf "%.4f %.4f %.4f", $4 * f, $5 * f, $6 * f }'
}
csvRow() { grep -a "^serial> $REMOTE," <<< "$1" | head -1 | awk -F, '{ printf "%s %s %s", $2, $3, $4 }'; }
dmRow() { # the data manager's third page: E N H
    sed -n '/^dialog 7280 page 3\/3/,/^7298 coordinate/p' <<< "$1" | grep ' coordinate ' | sed 's/^[^"]*"//; s/ m"$//; s/ //g' | tr '\n' ' '
}
near() { # "E N H" want, "E N H" got, tolerance in metres (H not compared when got has two)
    awk -v w="$1" -v g="$2" -v t="$3" 'BEGIN { nw = split(w, a, " "); ng = split(g, b, " ")
        if (ng < 2) exit 1
        for (i = 1; i <= ng && i <= nw; i++) if (b[i] == "" || (a[i] - b[i]) ^ 2 > t * t) exit 1 }'
}
# A PC's reduction of the line's Hz (gon), V (gon) and slope distance from
# the station, the circle oriented in the face given (a sight in the other
# face turned by half a circle): "E N".
lineReduced() { # line, face of the orientation
    awk -v hz="$(word "$1" 21)" -v v="$(word "$1" 22)" -v sd="$(word "$1" 31)" -v e0=$E0 -v n0=$N0 -v face="$2" 'BEGIN {
        pi = atan2(0, -1); R = 6378000; g = pi / 200; hz *= g; v *= g
        if ((v > pi) != (face == 2)) hz += pi
        vr = v - cos(pi / 2 - v) * (1 - 0.13) * sd / 2 / R; dv = cos(vr) * sd
        hd = (sin(vr) < 0 ? -sin(vr) : sin(vr)) * sd * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        printf "%.4f %.4f", e0 + sin(hz) * hd, n0 + cos(hz) * hd }'
}

FEET=0.3048006096012192
# The faces of the set-up, the reference and the remote point, how far
# aside the remote point was aimed, its height.
for walk in "1 1 1 0.02 235.875" "2 2 2 -0.655 211.625" "1 1 2 0.3 229.410"; do
    read -r face refFace remoteFace aside height <<< "$walk"
    what="set up in face $face, reference in $refFace, remote in $remoteFace $aside gon aside, at $height"
    truth="$ER $NR $height"
    mapfile -t start < <(setup "$face")
    mapfile -t job < <(remote "$refFace" "$remoteFace" "$aside" "$height" 0)
    mapfile -t sent < <(remote "$refFace" "$remoteFace" "$aside" "$height" 1)
    mapfile -t read < <(readers)
    out=$(run "${start[@]}" "${job[@]}" "${read[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$face$refFace$remoteFace.job"
    shown=$(page "$out")
    echo "$what: page $shown; data manager $(dmRow "$out"); Zemf $(zemf "$out"); MEAS $(measRow "$out");" \
        "PC $(pcRow "$out"); format m $(formatRow "$out" 1 1); ft $(formatRow "$out" 2 $FEET); CSV $(csvRow "$out")"
    check "$what: the page shows the point plumb over the reference ($shown)" near "$truth" "$shown" 0.0005
    check "$what: the data manager ($(dmRow "$out"))" near "$truth" "$(dmRow "$out")" 0.0005
    check "$what: the Zemf download ($(zemf "$out"))" near "$truth" "$(zemf "$out")" 0.0005
    check "$what: the Pomu MEAS row ($(measRow "$out"))" near "$truth" "$(measRow "$out")" 0.0005
    check "$what: a PC reducing the SLOPE row ($(pcRow "$out"))" near "$truth" "$(pcRow "$out")" 0.0005
    check "$what: the format in metres ($(formatRow "$out" 1 1))" near "$truth" "$(formatRow "$out" 1 1)" 0.0005
    check "$what: the format in feet ($(formatRow "$out" 2 $FEET))" near "$truth" "$(formatRow "$out" 2 $FEET)" 0.0005
    check "$what: the CSV ($(csvRow "$out"))" near "$truth" "$(csvRow "$out")" 0.0005

    iface=$(run "${start[@]}" "${sent[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$iface" > "$DEBUG_OUT.$face$refFace$remoteFace.iface"
    line=$(zemfLine "$iface")
    check "$what: the line to the PC is the job's line word for word ('$line' / '$(zemfLine "$out")')" \
        test -n "$line" -a "$line" = "$(zemfLine "$out")"
    check "$what: the line names the point ($(word "$line" 81) $(word "$line" 82) $(word "$line" 83))" \
        near "$truth" "$(word "$line" 81) $(word "$line" 82) $(word "$line" 83)" 0.0005
    check "$what: a PC reduces the line's Hz, V and slope distance to its point ($(lineReduced "$line" $face))" \
        near "$(word "$line" 81) $(word "$line" 82)" "$(lineReduced "$line" $face)" 0.0005
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
