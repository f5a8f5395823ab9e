#!/usr/bin/env bash
# Construction's line points are sighted from the station zeroed for the
# line, which is no place of the job: their records keep the sights (Hz, V,
# slope distance, reflector height) and give no point, in the data manager,
# in a format's download and in Pomu; the points measured once the station
# is set up in the line system lie where they are. Every sight perfect,
# computed here from the true points (the instrument's reduction with
# k 0.13 and R 6378 km), prism constant 0.
# 1. A new line from A (0, 0, 0) to B (0, 60, 1.2) of its own system,
#    measured from an unknown station at (-25, 20, -1.1) with a circle
#    0.7 rad off; then the as-built points Q (4.7, 35.2, 0.85) and
#    R (-600, 900, 40).
# 2. The line given by two job points 71001 (1010, 2000, 100) and 71002
#    (1010, 2060, 101.2), sent by a PC, found by their ids and measured
#    from the job's station at (1000, 2000, 100); then the as-built point
#    Q (1014.7, 2035.2, 100.85). The job points stay as they came.
# 3. The line of 1. recorded to the interface: the same on the line to the
#    PC.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
declare -A E N H
HI=1.552 HR=1.5
setup=("package $package" "sys short 30 1" "sys short 76 0" start "sys double 58 0" "sys double 87 $HR")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# A measurement event from the station S (axis hi above it) to target t,
# the circle turned by c.
sight() { # t c
    local hz v sd
    read -r hz v sd <<< "$(trueSight "${E[S]}" "${N[S]}" "${H[S]}" "$HI" "$HR" "${E[$1]}" "${N[$1]}" "${H[$1]}" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" -v c="$2" 'BEGIN { pi = atan2(0, -1); hz -= c; while (hz < 0) hz += 2 * pi
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, sd }'
}
# Point id, slope distance, reflector height, E, N, H of each measurement.
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Line" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nline" "@Ds-" \
    "\$1710000\"M,%s,%.4f,%.4f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtDistance 31)$(frtDistance 87)$(frtDistance 81)$(frtDistance 82)$(frtDistance 83)"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
# Leaving construction to the main menu; the data manager's views of the
# job's records, newest first, each on its first and third page; the job in
# Pomu (observations and coordinates) and through the format.
downloads=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" "key 3 3" "run 300" "key F1" "run 300")
for _ in 1 2 3 4 5 6 7; do downloads+=("key LEFT" "run 300" widgets "key PAGE PAGE" widgets "key PAGE"); done
downloads+=("key ESC ESC ESC" "run 300" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"
    "serial ?" "serial ?" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

# The format's line of a point: the fields after the id, | after each line.
formatOf() { grep -E "^serial> M,$1," <<< "$out" | cut -d, -f3- | tr '\n' '|'; }
# The Pomu MEAS rows of a point: E N H, | after each row.
pomuOf() { grep -P "^serial> \t\t\d+,\t\"$1\",.*\tMEAS;$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' |
    sed 's/^ *$//' | tr '\n' '|'; }
# The Pomu SLOPE row of a point: Hz and V (DMS as ddd.mmss), slope
# distance, reflector height.
slopeOf() { sed -n '/\tSLOPE(/,/\tEND SLOPE/p' <<< "$out" | grep -P "^serial> \t\t\d+,\t\"$1\",\t" | head -1 |
    cut -f6-9 | tr -d ',' | tr '\t' ' '; }
# The coordinates the data manager shows for the measurement of a point.
shownOf() { awk -v id="$1" '/^7289 point-id / { cur = $0; sub(/^[^"]*" */, "", cur); sub(/"$/, "", cur) }
    /^729[678] coordinate / && cur == id { v = $0; sub(/^[^"]*" */, "", v); sub(/"$/, "", v); printf "%s|", v }' <<< "$out"; }
# The coordinates a format line, Pomu rows or the data manager give of a
# point, against the truth to the half millimetre.
onTruth() { # got (numbers between separators), E N H...
    local got=$1; shift
    awk -v g="$got" -v w="$*" 'BEGIN { gsub(/ m/, "", g); n = split(g, a, "[ ,|]+"); m = split(w, b, " ")
        k = 0; for (i = 1; i <= n; i++) if (a[i] != "") c[++k] = a[i]
        if (k != m) exit 1; for (i = 1; i <= m; i++) if ((c[i] - b[i]) ^ 2 > 0.0005 ^ 2) exit 1 }'
}
# A line point: its sight as posted (a measure line) in Pomu's SLOPE row,
# no coordinates in the format, Pomu's MEAS row or the data manager.
unplaced() { # id, measure line
    local got hz v sd
    got=$(formatOf "$1")
    check "line point $1: the format sends its distance and reflector height, no point ($got)" \
        awk -v g="$got" 'BEGIN { n = split(g, a, ","); exit !(n == 5 && a[1] > 9 && a[2] == 1.5 && a[3] a[4] a[5] == "|") }'
    got=$(pomuOf "$1")
    check "line point $1: Pomu's MEAS row holds no coordinates ($got)" test "$got" = '|'
    got=$(shownOf "$1")
    check "line point $1: the data manager shows none ($got)" test "$got" = '--------.--- m|--------.--- m|--------.--- m|'
    got=$(slopeOf "$1")
    read -r hz v sd <<< "$(cut -d' ' -f2-4 <<< "$2")"
    check "line point $1 keeps its sight in Pomu ($got)" awk -v g="$got" -v hz="$hz" -v v="$v" -v sd="$sd" '
        function dms(r,   d, m) { r *= 180 / atan2(0, -1); d = int(r); m = int((r - d) * 60)
            return d + m / 100 + ((r - d) * 60 - m) * 60 / 10000 }
        BEGIN { split(g, a, " ")
        exit !((a[1] - dms(hz)) ^ 2 < 1e-12 && (a[2] - dms(v)) ^ 2 < 1e-12 && (a[3] - sd) ^ 2 < 1e-12 && a[4] == 1.5) }'
}
# A point measured after the set-up: on its truth t in the format, Pomu and
# the data manager.
placed() { # id, t
    local got where
    for where in format pomu shown; do
        case $where in format) got=$(formatOf "$1" | cut -d, -f3-) ;; pomu) got=$(pomuOf "$1") ;; shown) got=$(shownOf "$1") ;; esac
        check "as-built point $1 ($where): on its truth ($got)" onTruth "$got" "${E[$2]} ${N[$2]} ${H[$2]}"
    done
}

# --- 1. a line of new points from an unknown station
E[S]=-25.000 N[S]=20.000 H[S]=-1.100
E[A]=0.000 N[A]=0.000 H[A]=0.000
E[B]=0.000 N[B]=60.000 H[B]=1.200
E[Q]=4.700 N[Q]=35.200 H[Q]=0.850
E[R]=-600.000 N[R]=900.000 H[R]=40.000
sightA=$(sight A 0.7)
sightB=$(sight B 0.7)
out=$(run "${setup[@]}" "key 2" "key F4 F4 F2" "run 200" "key F3" "key $(keys 4170001)ENTER" "$sightA" "key F1 F2" \
    "$sightB" "key F1 F2" "key F4 F1" "key $(keys 501)ENTER" "$(sight Q 0)" "key F1 F2" "$(sight R 0)" "key F1 F2" \
    "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.new"
unplaced 4170001 "$sightA"
unplaced 4170002 "$sightB"
placed 501 Q
placed 502 R

# --- 2. the line given by two job points, measured from the job's station
# The points as a PC sends them, into the job the set-up program makes,
# with the job's station 7000; set station on it by keys, the instrument
# height typed (no orientation: construction sets up its own system).
mapfile -t pomu < <(ksJob; ksKnown "71001 1010.000 2000.000 100.000" "71002 1010.000 2060.000 101.200" \
    "7000 1000.000 2000.000 100.000"; ksSetStation 7000 $HI)
# A line point taken from the job by its id: ENH, the id, FIND, the found
# point taken, OK.
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
E[S]=1000.000 N[S]=2000.000 H[S]=100.000
E[J1]=1010.000 N[J1]=2000.000 H[J1]=100.000
E[J2]=1010.000 N[J2]=2060.000 H[J2]=101.200
sightJ1=$(sight J1 0.3)
sightJ2=$(sight J2 0.3)
mapfile -t first < <(jobPoint 71001)
mapfile -t second < <(jobPoint 71002)
line=("${setup[@]}" "${pomu[@]}" "key 2" "key F4 F4 F2" "run 200" "key F3" "${first[@]}"
    "$sightJ1" "key F1 F2" "${second[@]}" "$sightJ2" "key F1 F2" stack "key F2" stack)
# The line's system: the job's moved to 71001, the line running north.
E[S]=-10.000 N[S]=0.000 H[S]=0.000
E[Q]=4.700 N[Q]=35.200 H[Q]=0.850
out=$(run "${line[@]}" "key F4 F1" "key $(keys 503)ENTER" "$(sight Q 0)" "key F1 F2" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.job"
check "the job points' line: its check, then the layout" \
    test "$(grep -E '^ConstructionApplC' <<< "$out" | tr '\n' '|')" = 'ConstructionApplC 9600|ConstructionApplC 9620|'
unplaced 71001 "$sightJ1"
unplaced 71002 "$sightJ2"
got=$(grep -P '^serial> \t\t\d+,\t"7100[12]",.*\tFIX;$' <<< "$out" | cut -f4-7 | tr -d ',"' | tr '\t' ' ' | tr '\n' '|')
check "the job points stay as they came ($got)" test "$got" = '71001 1010.000000 2000.000000 100.000000|71002 1010.000000 2060.000000 101.200000|'
placed 503 Q

# --- 3. the same line recorded to the interface (FNC, the settings' second
# page: "Record to" the interface, block names of coordinates): the lines
# of the line points carry their sights and no point, the as-built point's
# its point.
toPc=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key DOWN DOWN" "key RIGHT" "key F3"
    "run 1600")
E[S]=-25.000 N[S]=20.000 H[S]=-1.100
out=$(run "${setup[@]}" "key 2" "key F4 F4 F2" "run 200" "key F3" "${toPc[@]}" "key $(keys 4170001)ENTER" \
    "$sightA" "key F1 F2" "$sightB" "key F1 F2" "key F4 F1" "key $(keys 501)ENTER" "$(sight Q 0)" "key F1 F2")
# The words of the line sent for a point, by word number.
words() { grep -E "^serial> \*11\.\.\.0 +$1 " <<< "$out" | grep -oE ' [0-9]{2}\.\.\.' | tr -d ' .' | tr '\n' ' '; }
for p in 4170001 4170002; do
    check "line point $p goes to the interface with its sight, without a point ($(words $p))" test "$(words $p)" = '21 22 31 87 '
done
check "the as-built point with its point ($(words 501))" test "$(words 501)" = '21 22 31 81 82 83 87 '

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
