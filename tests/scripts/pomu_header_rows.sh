#!/usr/bin/env bash
# A Pomu text with rows (lines that start with a quote, a digit or a sign)
# placed directly inside HEADER, and inside its UNITS and PROJECT parts and
# a CODELIST, where only key lines stand. Such a row is in no table: it
# used to be answered "?" as if taken and was stored nowhere. Each gets
# @W127, the key lines around it keep "?", and the rows of the POINTS
# table after it are taken as before; the job holds those points only.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

t=$(printf '\t')
text=("HEADER" "${t}VERSION 1.20" "${t}\"ROW-IN-HEADER-1\",${t}2512345.678,${t}5712345.678,${t}312.5;"
    "${t}1,${t}\"ROW-IN-HEADER-2\",${t}2512345.678,${t}5712345.678;" "${t}-7, 1, 2;" "${t}+7, 1, 2;"
    "${t}UNITS" "${t}${t}LINEAR  METRE" "${t}${t}\"ROW-IN-UNITS\", 1, 2, 3;" "${t}END UNITS"
    "${t}PROJECT" "${t}${t}NAME${t}\"SITE\"" "${t}${t}2, \"ROW-IN-PROJECT\", 1, 2, 3;" "${t}END PROJECT"
    "${t}SYSTEM${t}\"PC\"" "END HEADER"
    "DEFINITIONS" "${t}CODELIST" "${t}${t}NAME${t}\"L\"" "${t}${t}\"ROW-IN-CODELIST\", \"x\";" "${t}END CODELIST"
    "END DEFINITIONS"
    "DATABASE" "${t}POINTS(PointNo, PointID, East, North, Elevation, Code)"
    "${t}${t}1,${t}\"CTRL-POINT-0001\",${t}2512340.125,${t}5712340.250,${t}310.375,${t}\"\";"
    "${t}${t}2,${t}\"CTRL-POINT-0002\",${t}2512350.500,${t}5712360.750,${t}311.000,${t}\"\";"
    "${t}END POINTS" "END DATABASE")
lines=()
for line in "${text[@]}"; do lines+=("serial $line"); done
run header "serial JOB/SET/A/1" "serial FORM/SET/1" "sys short 136" "serial JOB/SND/COORD/1" "${lines[@]}" \
    "serial $(printf '\032')" "serial JOB/RCV/COORD/1" "serial ?" "serial ?"

# One reply a line: "?" for a key line, a keyword and a table row taken,
# @W127 for each row out of place (sixth and seventh of HEADER's lines
# among them, the signs).
want='serial> A,1,0,0|serial> ?|serial> ?|serial> @W127|serial> @W127|serial> @W127|serial> @W127|'
want+='serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|serial> ?|'
want+='serial> ?|serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|'
want+='serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> A,1,2,0|'
check "header: each row out of place refused on its line, the rest taken ($(received header))" \
    test "$(received header)" = "$want"
check "header: the job holds the two points of the table and no other" \
    test "$(grep -cE '^serial> 		[0-9]+,	"CTRL-POINT-000[12]",' "$work/header.txt")" -eq 2
check "header: nothing of the refused rows goes out" test "$(grep -c 'ROW-IN' "$work/header.txt")" -eq 0

exit $failures
