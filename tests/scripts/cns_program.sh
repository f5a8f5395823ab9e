#!/usr/bin/env bash
# The construction program from the program menu: its start timer and start
# dialog, a new line measured from two points, the layout it opens, MENU
# refused, leaving with the question and the job's set-up given back, and
# the stored line continued after a new start; driven through the headless driver with the simulator's UI
# package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# The driver's output after starting, opening the program menu and starting
# the construction (its softkey on the third level), joined by |; frames
# and the start's own beeps left out.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F4 F4 F2" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | sed '1,5d' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

click='beep 3500 100|'
long='beep 3500 300|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
# A new line: P at Hz 0 and at Hz 100 gon, 10 m each, measured and recorded.
line=("run 200" "key F3" "measure 0 100 10 1 0" "key F1 F2" "measure 100 100 10 1 0" "key F1 F2")
lineBeeps="${click}${click}${click}${long}${click}${click}${long}"

expect "the program waits for its start timer, then shows its start dialog" \
    "MgrApplC|ConstructionApplC|MgrApplC|ConstructionApplC 9500|" stack "run 200" stack
expect "a new line: start point, end point, then the layout" \
    "${click}MgrApplC|ConstructionApplC 9520|${click}${click}${long}MgrApplC|ConstructionApplC 9540|${click}${click}${long}MgrApplC|ConstructionApplC 9620|" \
    "run 200" "key F3" stack "measure 0 100 10 1 0" "key F1 F2" stack "measure 100 100 10 1 0" "key F1 F2" stack
expect "MENU in the layout gives the alarm; ESC asks, and its first softkey leaves" \
    "${lineBeeps}${click}${alarm}${click}MgrApplC|ConstructionApplC 9620 9700|${click}MgrApplC 2500|" \
    "${line[@]}" "key MENU" "key ESC" stack "key F1" stack
expect "the stored line is continued after a new start: the layout at once" \
    "${lineBeeps}${click}${click}$(printf '%s' "$click" "$click" "$click")${click}MgrApplC|ConstructionApplC 9620|" \
    "${line[@]}" "key ESC F1" "key F4 F4 F2" "run 200" "key F4" stack
# The job's set-up: station 2024000000000117 and a back sight sent from the
# PC, set station by keys with its instrument height and the orientation
# on the back sight (prism constant 4 mm) before the program starts; the
# new line is measured from a construction station, and leaving from the
# layout gives the job's station back. Its output begins after the set-up
# (the read of short 30 marks it) and the keys that start the program.
BS="2024000000000118 2457012.870 5679133.040 318.120"
mapfile -t setUp < <(ksJob; ksKnown "2024000000000117 2456789.123 5678901.456 312.345" "$BS"
    ksSetStation 2024000000000117 1.562 ${BS%% *} \
        "$(ksSight 2456789.123 5678901.456 312.345 1.562 1.500 ${BS#* } 0 0.004)")
got=$(printf '%s\n' "package $package" "sys short 30 1" start "${setUp[@]}" "sys short 30" "key 2" "key F4 F4 F2" \
    "run 200" "key F3" "sys string 912" "measure 0 100 10 1 0" "key F1 F2" "measure 100 100 10 1 0" \
    "key F1 F2" "sys string 912" "key ESC F1" stack "sys string 912" "sys double 84" "sys double 85" "sys double 86" \
    "sys double 88" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | sed '1,/^short 30 = 1$/d' |
    sed '1,4d' | tr '\n' '|')
wanted="${click}string 912 = const_A1|${click}${click}${long}${click}${click}${long}string 912 = const_A2|${click}${click}MgrApplC 2500|string 912 = 2024000000000117|double 84 = 2456789.123|double 85 = 5678901.456|double 86 = 312.345|double 88 = 1.562|"
check "a line of new points: measured under a construction station id, left with the job's set-up back" \
    test "$got" = "$wanted"
[ "$got" = "$wanted" ] || { echo "  expected: $wanted"; echo "  got:      $got"; }
# Under a ppm (12 - 400) the line points' HDs are before it and their
# coordinates carry it: two level sights of 100 m at Hz 0 and 100 gon put the
# construction station 100 m x the factor / sqrt 2 off the line and along it.
got=$(printf '%s\n' "package $package" "sys short 30 1" start "sys short 130 0" "sys double 58 0" "sys double 523 12" \
    "sys double 524 -400" "key 2" "key F4 F4 F2" "${line[@]/10 1 0/100 1 0}" "sys double 84" "sys double 85" |
    "$driver" 2>> "$work/err.txt" | sed -n 's/^double 8[45] = //p' | tr '\n' ' ')
check "under a ppm the construction station is the true one ($got)" awk -v g="$got" 'BEGIN {
    split(g, a, " "); t = 100 * (1 + (12 - 400) * 1e-6) / sqrt(2); d1 = a[1] - t; d2 = a[2] - t
    exit !(d1 * d1 <= 1e-8 && d2 * d2 <= 1e-8) }'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
