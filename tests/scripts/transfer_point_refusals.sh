#!/usr/bin/env bash
# A PC that sends points the instrument could not give back as they came,
# one bad line at a time among good ones, each from a fresh simulator with
# the UI package: a coordinate that rounds to 1e11 at four places, a row
# with an East and no North (or the reverse), a point with an empty or a
# blank id, a header that would split the rows at the comment character,
# a linear unit the reader does not know. Each is refused on its own line
# (@W127), the good lines around it answered "?", and every download of the
# job (Pomu, Zemf, a format) carries exactly the points taken. The replies
# are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

# A format in slot 3 whose send line writes coordinates at four places, and
# the job A to receive into.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f"011001011208000081208000082'
    '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
withFormatJob "${format[@]}"
withDownloads 12
pomuRun() { # name, lines of the text...
    local name=$1; shift
    local lines=("${job[@]}" "serial FORM/SET/1" "sys short 136" "serial JOB/SND/COORD/1")
    for line in "$@"; do lines+=("serial $line"); done
    run "$name" "${lines[@]}" "serial $eot" "${downloads[@]}"
}
points4=("DATABASE" "	POINTS(PointID, East, North, Elevation)")
dbEnd=("	END POINTS" "END DATABASE")

# Coordinates, half positions and ids: each bad row refused on its line.
pomuRun rows "HEADER" "END HEADER" "${points4[@]}" \
    '		"G1", 2512345.678, 5712345.678, 312.5;' \
    '		"R1", 99999999999.99995, 5712345.678, 312.5;' \
    '		"R2", 99999999999.9999, -99999999999.9999, 312.5;' \
    '		"E1", 200.0, , 10.0;' \
    '		"V14", , 200.0, 10.0;' \
    '		"", 2512346.678, 5712346.678, 313.5;' \
    '		"   ", 2512346.678, 5712346.678, 313.5;' \
    '		"G2", 2512346.678, 5712346.678, 313.5;' "${dbEnd[@]}"
check "rows: each bad row refused ($(received rows))" test "$(received rows)" = \
    'serial> A,1,0,0|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> @W127|serial> ?|serial> @W127|serial> @W127|serial> @W127|serial> @W127|serial> ?|serial> ?|serial> ?|serial> A,1,3,0|'
check "rows: three points in each download ($(points rows))" test "$(points rows)" = "3 3 3"
check "rows: nothing of the refused ones goes out" test -z "$(grep -E 'R1|E1|V14' "$work/rows.txt")"
# Pomu and Zemf carry the largest coordinate taken as it came.
check "rows: the largest coordinate goes out whole" test "$(grep -cE \
    '(R2",	99999999999\.9998|R2 81...1\+99999999999\.9999 82...1-99999999999\.9999)' "$work/rows.txt")" -eq 2

# A separator that is the comment character: refused, the rows still read
# at ',' and stored.
pomuRun separator "HEADER" "	SEPARATOR ';'" "END HEADER" "${points4[@]}" \
    '		"G1", 2512345.678, 5712345.678, 312.5;' "${dbEnd[@]}"
check "separator: refused, the row taken ($(received separator))" test "$(received separator)" = \
    'serial> A,1,0,0|serial> ?|serial> @W127|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> A,1,1,0|'
check "separator: the point in each download ($(points separator))" test "$(points separator)" = "1 1 1"

# A unit the reader does not know: refused, and the rows with it, so that
# nothing is stored in metres that was sent in furlongs.
pomuRun furlong "HEADER" "	UNITS" "		LINEAR FURLONG" "	END UNITS" "END HEADER" "${points4[@]}" \
    '		"G1", 2512345.678, 5712345.678, 312.5;' "${dbEnd[@]}"
check "furlong: the unit and the row refused ($(received furlong))" test "$(received furlong)" = \
    'serial> A,1,0,0|serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|serial> A,1,0,0|'
check "furlong: no point in any download ($(points furlong))" test "$(points furlong)" = "0 0 0"

# Zemf: an id word of blanks is no id.
run zemf "${job[@]}" "serial FORM/SET/0" "sys short 136" "serial JOB/SND/COORD/1" \
    "serial 110001+000000P1 810001+00100.00 820001+00200.00 " \
    "serial 110001+        810001+00300.00 820001+00400.00 " \
    "serial *110001+                810001+000002512345.678 820001+000005712345.678 " \
    "serial $eot" "${downloads[@]}"
check "zemf: the blank ids refused ($(received zemf))" test "$(received zemf)" = \
    'serial> A,1,0,0|serial> ?|serial> @W127|serial> @W127|serial> A,1,1,0|'
check "zemf: one point in each download ($(points zemf))" test "$(points zemf)" = "1 1 1"

exit $failures
