#!/usr/bin/env bash
# The area with offsets "Until changed": a station in the millions set up by
# keys, the offsets set from the corner page's FNC menu, three corners
# recorded with ALL, the volume page and its height page opened and left
# between the second and the third. Every corner is recorded at its offset point (the prism's
# place moved along and across its sight and up) to 1 mm, the offsets stay
# in force to the end and the mark is drawn. A corner id of 16 characters
# typed and taken with ENTER stays in the field through the coding page and
# the FNC menu opened and left, and the corner is recorded under it; DOWN
# after it reaches the reflector height.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
STN=2512500563470001
ALONG=1.25 ACROSS=-0.75 UP=0.40
# The prisms at the corners (the offsets move each to its corner).
PRISMS=("2512540.000 5634730.000 312.500" "2512470.000 5634760.000 305.250" "2512455.000 5634690.000 318.000")
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
setup=("package $package" "sys short 30 1" "sys short 76 0" start "${station[@]}")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The offsets from the corner page's FNC menu: along, across, height, the
# mode turned to "Until changed", SET.
offsets=("key FNC 6" "run 300" "key DOWN $(ksKeys $ALONG) ENTER" "run 300" "key $(ksKeys ${ACROSS#-}) +" "key ENTER"
    "run 300" "key $(ksKeys $UP) ENTER" "run 300" "key RIGHT F2" "run 300")
# The prism constant in force is taken out of the distances posted.
PC=$(run "package $package" start "sys double 58" | sed -n 's/^double 58 = //p')
sightTo() { ksSight $ES $NS $HS $HI $HR "$1" "$2" "$3" 0 "$PC"; }
# The offset point of a prism: along its sight, across to the right of it, up.
truth() { # E N H
    awk -v e0=$ES -v n0=$NS -v e="$1" -v n="$2" -v h="$3" -v a=$ALONG -v c=$ACROSS -v u=$UP 'BEGIN {
        az = atan2(e - e0, n - n0)
        printf "%.3f %.3f %.3f", e + a * sin(az) + c * cos(az), n + a * cos(az) - c * sin(az), h + u }'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
row() { # output, id: E N H of its MEAS row
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'
}
mark() { # output: the 5 x 17 pixels right of the first line of the last frame
    grep -E '^[#.]{280}$' <<< "$1" | tail -160 | sed -n '4,20p' | cut -c 276-280 | tr -d '\n'
}
blank=$(printf '.%.0s' $(seq 85))

out=$(run "${setup[@]}" "key 2 4 F1" "run 300" "${offsets[@]}" "$(sightTo ${PRISMS[0]})" "key F1" "run 800" \
    "$(sightTo ${PRISMS[1]})" "key F1" "run 800" "key F4 F3" "run 300" "key F2" "run 300" "key ESC" "run 300" "key ESC" "run 300" \
    "$(sightTo ${PRISMS[2]})" "key F1" "run 800" "sys short 168" frame "key ESC F1" "run 300" "key ESC" "${pomu[@]}")
for i in 0 1 2; do
    want=$(truth ${PRISMS[i]})
    got=$(row "$out" A$((i + 1)))
    check "corner $((i + 1)) at its offset point ($got, truth $want)" \
        awk -v g="$got" -v w="$want" 'BEGIN { n = split(g, a, " "); split(w, b, " ")
            exit !(n == 3 && (a[1] - b[1]) ^ 2 < 1.1e-6 && (a[2] - b[2]) ^ 2 < 1.1e-6 && (a[3] - b[3]) ^ 2 < 1.1e-6) }'
done
check "the offsets still in force after the third corner" grep -qx 'short 168 = 1' <<< "$out"
check "and the corner page draws the mark" test "$(mark "$out")" != "$blank"

# The typed id through the pages on top.
ID=AREACORNER000017
mapfile -t typed < <(ksText $ID; printf '%s\n' "key ENTER" "run 300")
field() { grep -E '^4902 point-id ' <<< "$1" | tail -1 | sed 's/.*"\(.*\)"$/\1/' | tr -d ' '; }
out=$(run "${setup[@]}" "key 2 4 F1" "run 300" "${typed[@]}" "key FNC 5" "run 300" "key ESC" "run 300" widgets \
    "key FNC" "run 300" "key ESC" "run 300" widgets "$(sightTo ${PRISMS[0]})" "key F1" "run 800" widgets \
    "key ESC F1" "run 300" "key ESC" "${pomu[@]}")
check "the typed id in the field after coding and the FNC menu ($(grep -E '^4902 point-id ' <<< "$out" | head -2 | tr '\n' '|'))" \
    test "$(grep -E '^4902 point-id ' <<< "$out" | head -2 | sed 's/.*"\(.*\)"$/\1/' | tr -d ' ' | tr '\n' ' ')" = "$ID $ID "
check "the corner recorded under it" test -n "$(row "$out" $ID)"
check "the next id proposed after it ($(field "$out"))" test "$(field "$out")" = AREACORNER000018
# ENTER keeps the focus on the id; DOWN reaches the reflector height.
out=$(run "${setup[@]}" "key 2 4 F1" "run 300" "${typed[@]}" "key DOWN 1 . 7 3 4 ENTER" "run 300" "sys double 87" widgets)
check "the id stays after ENTER and DOWN ($(field "$out"))" test "$(field "$out")" = $ID
check "the height typed after DOWN is the reflector height" grep -qx 'double 87 = 1.734' <<< "$out"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $((failures > 0))
