#!/usr/bin/env bash
# The instrument's own Pomu download goes back in as it came out: points
# received from a PC with ids of 16 characters of quotes and backslashes,
# codes of 16 backslashes (both escaped to 32 by the writer) and coordinates
# at the edge of the range make the longest rows the writer sends. Downloaded
# in metres and in US feet (328083333333.333008 ft for 99999999999.9999 m),
# each download sent back is taken line by line and stores the same points,
# whose next download is the same; a row over 192 characters slipped into
# the text is refused on its own line. Driven through the headless driver
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_setups.sh"
eot=$(printf '\032')

# Its POINTS rows without their record numbers.
rows() { grep -P '^\t\t\d+,\t"' <<< "$1" | grep -v 'ZENITH;$' | sed 's/^\t\t[0-9]*,//'; }
escape() { sed 's/[\\"]/\\&/g' <<< "$1"; }

q16=$(printf '%.0s"' {1..16})
b16=$(printf '%.0s\\' {1..16})
mixed='"\"\"\"\"\"\"\"\'
[ ${#q16} = 16 ] && [ ${#b16} = 16 ] && [ ${#mixed} = 16 ] || { echo "FAILED: the ids are not 16 characters"; exit 1; }
ids=("$q16" "$b16" "$mixed" 'KERB-2026-0001')
coords=('99999999999.9999, -99999999999.9999, -99999999999.9999'
    '-99999999999.9999, 99999999999.9999, 99999999999.9999'
    '-12345678901.2345, 98765432109.8765, -4567.8912'
    '2512340.125, 5712340.25, 312.375')
# What a PC sends: each row on two lines (a row goes on after a separator),
# short enough for any reader.
text=("serial HEADER" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointID, East, North, Elevation, Code)")
for i in "${!ids[@]}"; do
    text+=("serial 		\"$(escape "${ids[$i]}")\", ${coords[$i]%%,*},"
        "serial 		${coords[$i]#*, }, \"$(escape "$b16")\";")
done
text+=("serial 	END POINTS" "serial END DATABASE" "serial $eot")
send=("serial FORM/SET/1" "serial JOB/SET/SITE1215/1" "serial JOB/SND/COORD/1")
fetch=("serial JOB/RCV/COORD/1" "serial ?" "serial ?")
# A row of 193 characters: an easting with a long tail of zeros.
long=$(printf '\t\t9,\t"LONG-1",\t1.%0153d,\t2.0,\t3.0,\t"",\t\t,\tFIX;' 0)
[ ${#long} = 193 ] || { echo "FAILED: the long row has ${#long} characters"; exit 1; }

# The edge of the range as each unit writes it.
names=(metres "US feet" "international feet")
edges=(99999999999.999893 328083333333.333008 328083989501.311951)
for unit in 0 1 2; do
    name=${names[$unit]}
    first=$(pomuRun "sys short 41 $unit" "${send[@]}" "${text[@]}" "${fetch[@]}")
    sent1=$(pomuDownload "$first")
    longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n }' <<< "$sent1")
    # The download sent back, the long row after its first POINTS row.
    mapfile -t back < <(awk -v long="$long" '{ print } /^\t\t[0-9]+,\t"/ && !done { print long; done = 1 }' \
        <<< "$sent1" | sed 's/^/serial /')
    second=$(pomuRun "sys short 41 $unit" "${send[@]}" "${back[@]}" "${fetch[@]}")
    sent2=$(pomuDownload "$second")
    [ -n "${DEBUG_OUT:-}" ] && printf '%s\n----\n%s\n' "$first" "$second" > "$DEBUG_OUT.$unit"

    check "$name: four rows in the first download" test "$(rows "$sent1" | wc -l)" = 4
    check "$name: the download's longest line is over the old 130 characters and at most 192 ($longest)" \
        test "$longest" -gt 130 -a "$longest" -le 192
    # Every line sent back is answered "?" (the end byte by the job line),
    # the long row alone @W127, and the job then holds the four points.
    replies=$(sed -n '/^serial> HEADER$/q; s/^serial> //p' <<< "$second" | tr '\n' '|')
    n=${#back[@]}
    want="Pomu,1,1,3|SITE1215,1,0,0|SITE1215,1,0,0|"
    for ((i = 0; i < n - 1; i++)); do
        [ "${back[$i]}" = "serial $long" ] && want+="@W127|" || want+="?|"
    done
    want+="SITE1215,1,4,0|SITE1215,1,4,0|"
    check "$name: every line taken back, the row of 193 characters refused alone ($replies)" \
        test "$replies" = "$want"
    check "$name: the second download lists the points of the first ($(rows "$sent2" | tr '\t' ' ' | tr '\n' '|'))" \
        test "$(rows "$sent1")" = "$(rows "$sent2")" -a -n "$(rows "$sent2")"
    for id in "${ids[@]}"; do
        check "$name: id $id goes out escaped with its code" \
            grep -qF "	\"$(escape "$id")\",	" <<< "$(rows "$sent2")"
    done
    check "$name: the long row stored nothing" test -z "$(grep -F LONG-1 <<< "$sent2")"
    edge=$(grep -oF "${edges[$unit]}" <<< "$sent2" | wc -l)
    check "$name: the edge of the range goes out as ${edges[$unit]}, six times ($edge)" test "$edge" = 6
done

# A text in links (0.66 international feet) is stored in metres; a number
# above 1e11 links is taken while its metres stay inside the range.
links=("serial HEADER" "serial 	UNITS" "serial 		LINEAR LINKS" "serial 	END UNITS" "serial END HEADER"
    "serial DATABASE" "serial 	POINTS(PointID, East, North, Elevation)"
    'serial 		"L1", 497096953789.8, 100.0, 12345.5;' 'serial 		"L2", 1000000.0, -497096953789.0, 0.0;'
    "serial 	END POINTS" "serial END DATABASE" "serial $eot")
out=$(pomuRun "${send[@]}" "${links[@]}" "${fetch[@]}")
got=$(rows "$(pomuDownload "$out")" | cut -f 2-5 | tr '\t' ' ' | tr '\n' '|')
check "links: both points stored in metres ($got)" \
    test "$got" = '"L1", 99999999999.986496, 20.116800, 2483.519544,|"L2", 201168.000000, -99999999999.825562, 0.000000,|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
