#!/usr/bin/env bash
# The reference line and arc with offsets "Until changed", a station in the
# millions set up by keys. The line: the offsets set on base point 1's
# page, the page left to the line-or-arc choice and opened again, both base
# points recorded with ALL. The arc: the offsets set on its start point's
# page, start and end points recorded with ALL. Every point is recorded at
# its offset point to 1 mm and the offsets stay in force. A point page's id
# typed and taken with ENTER keeps the focus: DOWN reaches the reflector
# height.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
STN=2512500563470001
ALONG=1.25 ACROSS=-0.75 UP=0.40
PRISMS=("2512540.000 5634730.000 312.500" "2512470.000 5634760.000 305.250")
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "${station[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '
}
offsets=("key FNC 6" "run 300" "key DOWN $(ksKeys $ALONG) ENTER" "run 300" "key $(ksKeys ${ACROSS#-}) +" "key ENTER"
    "run 300" "key $(ksKeys $UP) ENTER" "run 300" "key RIGHT F2" "run 300")
PC=$(run "sys double 58" | sed -n 's/^double 58 = //p')
sightTo() { ksSight $ES $NS $HS $HI $HR "$1" "$2" "$3" 0 "$PC"; }
truth() { # E N H of the prism: its offset point
    awk -v e0=$ES -v n0=$NS -v e="$1" -v n="$2" -v h="$3" -v a=$ALONG -v c=$ACROSS -v u=$UP 'BEGIN {
        az = atan2(e - e0, n - n0)
        printf "%.3f %.3f %.3f", e + a * sin(az) + c * cos(az), n + a * cos(az) - c * sin(az), h + u }'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The E N H of the n-th point row recorded by the program.
rows() { grep -P '^serial> \t\t\d+,\t".*MEAS;$' <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f\n", $4, $5, $6 }'; }
near() { # got, want
    awk -v g="$1" -v w="$2" 'BEGIN { n = split(g, a, " "); split(w, b, " ")
        exit !(n == 3 && (a[1] - b[1]) ^ 2 < 1.1e-6 && (a[2] - b[2]) ^ 2 < 1.1e-6 && (a[3] - b[3]) ^ 2 < 1.1e-6) }'
}
all=("key F1" "run 800")

# The line: start (box 6450 records the station), LINE, offsets on base
# point 1, ESC to the choice, LINE again, both base points.
out=$(run "key 2 7 F1" "run 800" "key F1" "run 300" "${offsets[@]}" "key ESC" "run 300" "key F1" "run 300" \
    "$(sightTo ${PRISMS[0]})" "${all[@]}" "$(sightTo ${PRISMS[1]})" "${all[@]}" stack "sys short 168" \
    "key ESC" "run 300" "key F1" "run 300" "key ESC ESC ESC" "run 300" "${pomu[@]}")
mapfile -t got < <(rows "$out")
for i in 0 1; do
    check "line: base point $((i + 1)) at its offset point (${got[i]:-none}, truth $(truth ${PRISMS[i]}))" \
        near "${got[i]:-}" "$(truth ${PRISMS[i]})"
done
check "line: the definition reached with the offsets in force" \
    test "$(grep -E '^(RefLineApplC|short 168)' <<< "$out" | tr '\n' '|')" = 'RefLineApplC 5600|short 168 = 1|'

# The arc: ARC, the start point by line 4 of the methods, the offsets on its
# page, start and end points.
out=$(run "key 2 7 F1" "run 800" "key F2" "run 300" "key 4" "run 300" "${offsets[@]}" \
    "$(sightTo ${PRISMS[0]})" "${all[@]}" stack "$(sightTo ${PRISMS[1]})" "${all[@]}" "sys short 168" \
    "${pomu[@]}")
mapfile -t got < <(rows "$out")
check "arc: the start point recorded leads to the end point" grep -qx 'RefLineApplC 11810' <<< "$out"
for i in 0 1; do
    check "arc: point $((i + 1)) at its offset point (${got[i]:-none}, truth $(truth ${PRISMS[i]}))" \
        near "${got[i]:-}" "$(truth ${PRISMS[i]})"
done
check "arc: the offsets still in force" grep -qx 'short 168 = 1' <<< "$out"

# The focus on base point 1: ENTER keeps it on the id, DOWN the height.
mapfile -t typed < <(ksText BASEPOINT0000001; printf '%s\n' "key ENTER" "run 300")
out=$(run "key 2 7 F1" "run 800" "key F1" "run 300" "${typed[@]}" "key DOWN 1 . 7 3 4 ENTER" "run 300" "sys double 87" \
    widgets)
check "the typed id stays ($(grep -E '^5501 point-id' <<< "$out"))" \
    grep -qE '^5501 point-id .*"BASEPOINT0000001"$' <<< "$out"
check "the height typed after DOWN is the reflector height" grep -qx 'double 87 = 1.734' <<< "$out"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $((failures > 0))
