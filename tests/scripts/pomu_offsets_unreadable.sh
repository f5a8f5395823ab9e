#!/usr/bin/env bash
# A Pomu text whose HEADER gives an offset (OFFSETS, a key line EAST, NORTH
# or ELEVATION) that cannot be read: a stray letter, a word, a number beyond
# a double. Such a line used to be answered "?" and passed over, and every
# point after it was stored without the offset the PC sent (2000.25 m off in
# N for NORTH 2000.25x), the text ending with the job's line as if all went
# well. The line gets @W127, and so does every POINTS row after it, as after
# a LINEAR line that names no unit: nothing is stored. An offset that can be
# read is still added to the points after it. The replies are the "serial>"
# lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

t=$(printf '\t')
# The lines of a text whose OFFSETS part holds the given key line.
pomuText() { # offset line
    local line
    for line in "HEADER" "${t}VERSION 1.20" "${t}OFFSETS" "${t}${t}$1" "${t}END OFFSETS" "END HEADER" "DATABASE" \
        "${t}POINTS(PointNo, PointID, East, North, Elevation, Code)" \
        "${t}${t}1,${t}\"CTRL-POINT-0001\",${t}2512340.125,${t}5632700.250,${t}310.375,${t}\"\";" \
        "${t}${t}2,${t}\"CTRL-POINT-0002\",${t}2512350.500,${t}5632710.750,${t}311.000,${t}\"\";" \
        "${t}END POINTS" "END DATABASE"; do
        printf 'serial %s\n' "$line"
    done
    printf 'serial \032\n'
}
receive() { # name, offset line
    local lines=()
    mapfile -t lines < <(pomuText "$2")
    run "$1" "serial JOB/SET/A/1" "serial FORM/SET/1" "sys short 136" "serial JOB/SND/COORD/1" "${lines[@]}" \
        "serial JOB/RCV/COORD/1" "serial ?" "serial ?"
}

# Three key lines before the offset, the offset, then END OFFSETS, END
# HEADER, DATABASE, the table header, the two rows, the closing lines.
refused='serial> A,1,0,0|serial> ?|serial> ?|serial> ?|serial> @W127|serial> ?|serial> ?|serial> ?|serial> ?|'
refused+='serial> @W127|serial> @W127|serial> ?|serial> ?|serial> A,1,0,0|'
n=0
for offset in "NORTH 2000.25x" "NORTH abc" "ELEVATION 1e309" "EAST -1e400" "NORTH"; do
    n=$((n + 1))
    receive "bad$n" "$offset"
    check "bad$n ($offset): the offset and both rows refused, nothing stored ($(received "bad$n"))" \
        test "$(received "bad$n")" = "$refused"
    check "bad$n ($offset): the download holds no point" test "$(grep -c 'CTRL-POINT' "$work/bad$n.txt")" -eq 0
done

receive good "NORTH 2000.25"
check "good: every line taken, both points stored ($(received good))" \
    test "$(received good)" = "$(sed 's/@W127/?/g; s/A,1,0,0|$/A,1,2,0|/' <<< "$refused")"
check "good: the points went in 2000.25 m further north" test "$(grep -cE \
    '"CTRL-POINT-0001",	2512340\.125000,	5634700\.500000,	310\.375000,|"CTRL-POINT-0002",	2512350\.500000,	5634711\.000000,	311\.000000,' \
    "$work/good.txt")" -eq 2

exit $failures
