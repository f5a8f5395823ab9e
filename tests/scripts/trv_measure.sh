#!/usr/bin/env bash
# A traverse station measured end to end through the headless driver with
# the simulator's UI package: the traverse of two cycles defined in the
# settings (first station 1, back sight 2), station 1 occupied with fore
# sight 3, oriented on its back sight, two side shots taken from it (the
# second on a new visit, numbered on from the stored first one), then
# measured with the record key on posted measurements: B and
# P1 in face I, the change-face box closed by the face-II measurement, P1
# and B in face II, the next-cycle box; left and entered again, the second
# cycle goes on from the observations stored in the job; the station ends
# with its reduced fore sight as the next station.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The station 1 and its back sight 2, known points sent from the office
# into JOB1 (set as the job in TAC's job list).
mapfile -t known < <(tacJob; knownPoints "1 1000 1800 52" "2 950 2000 50")
# Each field entry is accepted by ENTER, which the instrument reports once
# the key is up; the station and the back sight are found in the job and
# taken from the point search (OK).
setup=(
    "package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0"
    "${known[@]}" "key 2" "key F4 F4 F4 F2" "key F1"
    # Settings: two cycles, accept turns the page, first station and back sight.
    "key 1" "key UP" "key 2 ENTER" "run 300" "key F4"
    "key 1 ENTER" "run 300" "key F1" "key 2 ENTER" "run 300" "key F1" "key F4"
    # Occupy: fore sight 3, instrument height 1.55.
    "key 2" "key DOWN DOWN DOWN" "key 3 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" "key F4"
)
# Hz, V and slope distance as the instrument posts them, in radians.
B_I_1='6.038226036599954 1.580283550927644 206.1645'
P1_I_1='1.892571121875595 1.561028613729824 158.1235'
P1_II_1='5.034115294097267 4.722200326681056 158.1215'
B_II_1='2.896604294189296 4.702925996935991 206.1655'
B_I_2='6.038216340326332 1.580288399064456 206.1655'
P1_I_2='1.892580818149217 1.561009221182580 158.1225'
P1_II_2='5.034120142234078 4.722205174817868 158.1235'
B_II_2='2.896599446052485 4.702930845072802 206.1645'
post() { echo "measure $1 1 0 rad"; }

walk=(
    "key 3" stack "sys double 21"
    # Oriented on the back sight to read 0; two side shots from the station,
    # the second on a new visit, numbered on from the first one stored.
    "key F4 F1" stack "key F2 F3" stack widgets "key ESC"
    "key 4" stack "key 7 ENTER" "run 300" "key 1 . 7 ENTER" "run 300" "measure 1.0 1.5 50 1 0 rad"
    "key ENTER" "run 300" stack "key ESC" "key 4" "key DOWN DOWN RIGHT ENTER" "run 300" stack "key ESC"
    "key 3" stack
    # No reflector height yet: refused.
    "key REC1" stack "run 2000" stack
    "key 1 . 6 ENTER" "run 300" "$(post "$B_I_1")" "key REC1" stack
    "key 1 . 6 ENTER" "run 300" "$(post "$P1_I_1")" "key REC1" stack
    "$(post "$P1_II_1")" stack "key REC1"
    "$(post "$B_II_1")" "key REC1" stack "run 800" stack
    # Left after the first round and entered again.
    "key ESC" stack "key 3" stack
    "$(post "$B_I_2")" "key REC1" "$(post "$P1_I_2")" "key REC1" stack
    "$(post "$P1_II_2")" "key REC1" "$(post "$B_II_2")" "key REC1" stack
    "key F1" stack
    "sys double 84" "sys double 85" "sys double 86" "sys double 424" "sys double 425" "sys double 429"
)

out=$(printf '%s\n' "${setup[@]}" "${walk[@]}" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
stacks=$(grep '^TraverseApplC' <<< "$out" | tr '\n' '|')
expected='TraverseApplC 12900|TraverseApplC 12955|TraverseApplC 12900|TraverseApplC 12652|TraverseApplC 12652|'
expected+='TraverseApplC 12652|TraverseApplC 12900|TraverseApplC 12900 13015|TraverseApplC 12900|TraverseApplC 12900|'
expected+='TraverseApplC 12900 12870|TraverseApplC 12900|TraverseApplC 12900 12830|TraverseApplC 12900|'
expected+='TraverseApplC 12410|TraverseApplC 12900|TraverseApplC 12900 12870|TraverseApplC 12900 12820|'
expected+='TraverseApplC 12410|'
if [ "$stacks" != "$expected" ]; then
    echo "FAILED: the sequence: B I, P1 I, change face, P1 II, B II, next cycle; again after leaving; the end"
    echo "  expected: $expected"; echo "  got:      $stacks"
    failures=$((failures + 1))
fi

value() { sed -n "s/^double $1 = //p" <<< "$out" | tail -n 1; }
near() { # value, expected, tolerance
    awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { d = v - e; if (d < 0) d = -d; exit !(v != "" && d <= t) }'
}
check "loading turns the circle to the back sight's azimuth" near "$(sed -n 's/^double 21 = //p' <<< "$out" | head -n 1)" 6.038206644052716 1e-9
# E and N from the horizontal distance as the record of the sight reduces it.
check "the next station is the reduced fore sight (E)" near "$(value 84)" 1150.001060 1e-6
check "the next station is the reduced fore sight (N)" near "$(value 85)" 1749.999243 1e-6
check "the next station is the reduced fore sight (H)" near "$(value 86)" 53.500586 1e-6
check "the finished station is the next back sight" \
    test "$(value 424) $(value 425) $(value 429)" = "1000 1800 52"
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
check "the record key without a reflector height gives the alarm" \
    grep -q -F "TraverseApplC 12900|beep 3500 100|${alarm}MgrApplC|TraverseApplC 12900 13015|" <<< "$(tr '\n' '|' <<< "$out")"
check "orienting makes the back sight read 0" grep -q '^12905 angle .*"   0°00'"'"'00""$' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
