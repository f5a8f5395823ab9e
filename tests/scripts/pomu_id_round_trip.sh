#!/usr/bin/env bash
# Point ids and codes holding a double quote, a backslash or a comma go
# through Pomu and come back as they were: a job received with them is
# downloaded, the download is sent back as a receive (every line taken) and
# downloaded again, and both downloads list the same points under the same
# ids, codes and coordinates. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_setups.sh"
eot=$(printf '\032')

# Its POINTS rows without their record numbers.
rows() { grep -P '^\t\t\d+,\t"' <<< "$1" | sed 's/^\t\t[0-9]*,//'; }

ids=('"Q"' 'A"B' 'A\B' 'A,B' '\"' 'KERB-2026-0001')
escape() { sed 's/[\\"]/\\&/g' <<< "$1"; }
text=("serial HEADER" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)")
for i in "${!ids[@]}"; do
    id=$(escape "${ids[$i]}")
    text+=("serial 		$((i + 1)),	\"$id\",	$((2512340 + i)).125,	5712340.250,	312.375,	\"$id\",	,	FIX;")
done
text+=("serial 	END POINTS" "serial END DATABASE" "serial $eot")
send=("serial FORM/SET/1" "serial JOB/SET/SITE1215/1" "serial JOB/SND/COORD/1")
fetch=("serial JOB/RCV/COORD/1" "serial ?" "serial ?")

first=$(pomuRun "${send[@]}" "${text[@]}" "${fetch[@]}")
sent1=$(pomuDownload "$first")
mapfile -t back < <(sed 's/^/serial /' <<< "$sent1")
second=$(pomuRun "${send[@]}" "${back[@]}" "${fetch[@]}")
sent2=$(pomuDownload "$second")
[ -n "${DEBUG_OUT:-}" ] && printf '%s\n----\n%s\n' "$first" "$second" > "$DEBUG_OUT"

# Every line of the download sent back is answered "?" (the end byte by the
# job line), and the job then holds the six points.
replies=$(sed -n '/^serial> HEADER$/q; s/^serial> //p' <<< "$second" | tr '\n' '|')
want="Pomu,1,1,3|SITE1215,1,0,0|SITE1215,1,0,0|$(printf '?|%.0s' $(seq 2 ${#back[@]}))SITE1215,1,6,0|SITE1215,1,6,0|"
check "the download sent back: every line taken ($replies)" test "$replies" = "$want"
check "six rows in the first download" test "$(rows "$sent1" | wc -l)" = 6
check "the second download lists the points of the first ($(rows "$sent2" | tr '\t' ' ' | tr '\n' '|'))" \
    test "$(rows "$sent1")" = "$(rows "$sent2")" -a -n "$(rows "$sent2")"
for id in "${ids[@]}"; do
    e=$(escape "$id")
    check "id $id goes out escaped, as id and code" grep -qF "	\"$e\",	" <<< "$(rows "$sent2")"
done
check "an id without quote or backslash goes out as it is" grep -qF '	"KERB-2026-0001",	' <<< "$sent1"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
