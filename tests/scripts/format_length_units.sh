#!/usr/bin/env bash
# A stored format reads a length in the unit it writes it in. Formats whose
# coordinates go out in international or US feet (unit codes 21 and 22,
# code 00 under "#LF" or "#LS", code 00 under a feet display) and one in
# metres: the points are received in metres through slot 3, downloaded
# through slot 4 in its unit, that download is sent back, and downloaded
# again. The second download sends the same lines as the first, and the
# metres format gives the points back as they first came (the feet went
# out and came back to 1e-4 ft). The same with the data ids' "no rounding"
# flag (2): a value cut at its fourth place is cut as it was sent, not
# below it. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

frt=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x")
# The format of a unit: its data ids for E, N, H (class 2, type 8, the code
# given, the flag digit) and the unit line, if any.
unitFormat() { # name, code, unit line, flag
    local ids="208${2}${4}081208${2}${4}082208${2}${4}083" lines=("${frt[@]}" "%N$1" "// the line after the name is not read")
    [ -n "$3" ] && lines+=("$3")
    lines+=('$1400000"B"' '$1500000"E"' "\$1714000\"P,%s,%#.4f,%#.4f,%#.4f\"011001011$ids"
        "\$2114000\"P,%s,%lf,%lf,%lf\"011001011$ids")
    printf '%s\n' "${lines[@]}"
}
# Slot 3 in metres, slot 4 in the unit of the case; job A current.
setUp() { # code, unit line, flag
    local line
    printf '%s\n' "serial JOB/SET/A/1" "serial FORM/SND/3"
    while IFS= read -r line; do printf 'serial %s\n' "$line"; done < <(unitFormat metres 20 "" 0)
    printf '%s\n' "serial $(printf '\032')" "serial FORM/SND/4"
    while IFS= read -r line; do printf 'serial %s\n' "$line"; done < <(unitFormat unit "$1" "$2" "$3")
    printf '%s\n' "serial $(printf '\032')"
}
asks=("serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
download() { # slot
    printf '%s\n' "serial FORM/SET/$1" "serial JOB/RCV/COORD/1" "${asks[@]}"
}
# The receive through slot 4 is marked by reading the active format.
receive() { # slot, lines...
    local slot=$1; shift
    printf '%s\n' "serial FORM/SET/$slot"
    [ "$slot" = 4 ] && printf '%s\n' "sys short 136"
    printf '%s\n' "serial JOB/SND/COORD/1"
    printf 'serial %s\n' "$@"
    printf '%s\n' "serial $(printf '\032')"
}
metres=("P,PT-1,1000.0000,2000.0000,300.0000" "P,CTRL-2,2512345.6780,5634700.1230,312.4560"
    "P,NEG-3,-4512.3456,-0.0001,-12.0000")

# One unit: the points in metres, the unit's download sent back, and the
# three downloads kept: in the unit, again in the unit, in metres.
roundTrip() { # name, display unit (short 41), code, unit line[, flag]
    local name=$1 display=$2 code=$3 unit=$4 flag=${5:-0}
    local first
    mapfile -t first < <(printf '%s\n' "sys short 41 $display"; setUp "$code" "$unit" "$flag"; receive 3 "${metres[@]}"; download 4)
    run "$name-1" "${first[@]}"
    local sent
    mapfile -t sent < <(sed -n 's/^serial> \(P,.*\)$/\1/p' "$work/$name-1.txt")
    check "$name: the unit's download has the three points (${sent[*]})" test "${#sent[@]}" -eq 3
    run "$name-2" "${first[@]}" "$(receive 4 "${sent[@]}")" "$(download 4)" "$(download 3)"
    local points
    mapfile -t points < <(sed -n 's/^serial> \(P,.*\)$/\1/p' "$work/$name-2.txt")
    check "$name: the download sent back is taken, line by line ($(received "$name-2"))" \
        test "$(received "$name-2")" = "serial> A,1,0,0|serial> ?|serial> ?|serial> ?|serial> A,1,3,0|"
    check "$name: the second download sends the same lines (${points[*]:3:3})" \
        test "${points[*]:3:3}" = "${sent[*]}"
    check "$name: in metres the points are as they first came (${points[*]:6:3})" \
        test "${points[*]:6:3}" = "${metres[*]}"
}

roundTrip international 0 21 ""
roundTrip us 0 22 ""
roundTrip letter-f 0 00 "#LF"
roundTrip letter-s 0 00 "#LS"
roundTrip us-display 1 00 ""
roundTrip international-display 2 00 ""
roundTrip metres 2 20 ""
roundTrip us-cut 0 22 "" 2
roundTrip international-cut 0 21 "" 2
roundTrip metres-cut 2 20 "" 2
# The feet are what they should be: E 1000 m in international feet.
check "international: E 1000 m goes out as 3280.8399 ft" \
    grep -qx 'serial> P,PT-1,3280.8399,6561.6798,984.2520' "$work/international-1.txt"
check "us: E 1000 m goes out as 3280.8333 US ft" \
    grep -qx 'serial> P,PT-1,3280.8333,6561.6667,984.2500' "$work/us-1.txt"
check "metres: the format in metres sends the metres" \
    grep -qx 'serial> P,PT-1,1000.0000,2000.0000,300.0000' "$work/metres-1.txt"

exit $failures
