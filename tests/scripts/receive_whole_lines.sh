#!/usr/bin/env bash
# A PC that sends coordinate lines the instrument could not give back as
# they came, one bad line at a time between two good ones, each from a
# fresh simulator with the UI package: a received format's line with
# characters glued to its last number ("0x10", "5.5.5", "312.5xyz",
# "3;DROP"), and an id or a code holding the end byte on the format, Zemf
# and CAD receives. Each is refused on its own line (@W127, the CAD NAK),
# the good lines around it taken, and every download of the job (Pomu,
# Zemf, the format) carries exactly the good points, the bad line's id
# nowhere. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

# A format in slot 3: its send line writes each point at four places, its
# receive lines read a point with a height, or with a code.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083'
    '$2114000"P,%s,%lf,%lf,%lf"011001011208200081208200082208200083'
    '$2114000"C,%s,%lf,%lf,%s"011001011208200081208200082011001620')
withFormatJob "${format[@]}"
withDownloads 8
receive() { # name, slot, lines...
    local name=$1 slot=$2; shift 2
    local lines=("${job[@]}" "serial FORM/SET/$slot" "sys short 136" "serial JOB/SND/COORD/1")
    for line in "$@"; do lines+=("serial $line"); done
    run "$name" "${lines[@]}" "serial $eot" "${downloads[@]}"
}
# Both good points went out in every download, and the bad one nowhere.
goodOnly() { # name, the bad line's id
    check "$1: two points in each download ($(points "$1"))" test "$(points "$1")" = "2 2 2"
    check "$1: the format download holds the good points as they came" test "$(grep -cxE \
        'serial> P,(G1,2512345\.6780,5712345\.6780,312\.5000|G2,2512346\.6780,5712346\.6780,-4\.2500)' \
        "$work/$1.txt")" -eq 2
    check "$1: nothing of $2 goes out" test "$(grep -c -- "$2" "$work/$1.txt")" -eq 0
}

good1='P,G1,2512345.678,5712345.678,312.5'
good2='P,G2,2512346.678,5712346.678,-4.25'
refused='serial> A,1,0,0|serial> ?|serial> @W127|serial> ?|serial> A,1,2,0|'
n=0
for bad in 'P,T4,2512345.678,5712345.678,0x10' 'P,T4,2512345.678,5712345.678,5.5.5' \
    'P,T4,2512345.678,5712345.678,312.5xyz' 'P,T4,2512345.678,5712345.678,3;DROP' \
    "P,SU${eot}B,2512345.678,5712345.678,312.5" "C,T4,2512345.678,5712345.678,TR${eot}EE"; do
    n=$((n + 1))
    receive "format$n" 3 "$good1" "$bad" "$good2"
    check "format$n: $bad refused on its line ($(received "format$n"))" test "$(received "format$n")" = "$refused"
    goodOnly "format$n" "$(cut -d, -f2 <<< "$bad" | tr -d "$eot" | cut -c1-2)"
done
# A wider line's columns after a separator or a blank stay taken.
receive wider 3 "$good1,extra" "$good2 extra"
check "wider: both taken ($(received wider))" test "$(received wider)" = \
    'serial> A,1,0,0|serial> ?|serial> ?|serial> A,1,2,0|'
goodOnly wider T4

# Zemf: the end byte in the id word, or in the code word 71.
zemf1='*110001+00000000000000G1 810001+000002512345.678 820001+000005712345.678 830001+000000000312.500 '
zemf2='*110001+00000000000000G2 810001+000002512346.678 820001+000005712346.678 830001-000000000004.250 '
n=0
for bad in "110001+0000SU${eot}B 810001+00001.00 820001+00002.00 " \
    "110001+000000T4 810001+00001.00 820001+00002.00 710001+00TR${eot}EEE "; do
    n=$((n + 1))
    receive "zemf$n" 0 "$zemf1" "$bad" "$zemf2"
    check "zemf$n: the end byte refused on its line ($(received "zemf$n"))" test "$(received "zemf$n")" = "$refused"
    goodOnly "zemf$n" "$([ $n = 1 ] && echo SU || echo T4)"
done

# CAD: a taken line is answered ACK, a refused one NAK.
receive cad 7 "$(cad 'G,G1,5712345.678,2512345.678,312.5,')" "$(cad "G,SU${eot}B,5712345.678,2512345.678,312.5,")" \
    "$(cad 'G,G2,5712346.678,2512346.678,-4.25,')" "Z,"
check "cad: the end byte refused on its line, the others taken ($(cadReplies cad))" \
    test "$(cadReplies cad)" = "ACK NAK ACK "
goodOnly cad SU

exit $failures
