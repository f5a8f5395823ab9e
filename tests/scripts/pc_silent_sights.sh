#!/usr/bin/env bash
# Set orientation's back sight and free station's target measured with ALL
# while records go to the interface with the handshake on (communication
# page): a PC that does not answer within 3 s (box 6430) took no sight, and
# the sight is not counted: set orientation shows no "Another point?" and
# its Points/faces field stays "1/", ESC leaves without asking (no back
# sight measured, no orientation to keep); free station's Target/face field
# stays "1/" and the next ALL measures the face again without asking
# whether to replace it. The PC answering takes the sight as before. Driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

headless() { "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280})$'; }
handshake=("key 5 2" "key DOWN DOWN DOWN DOWN" "key RIGHT" "key F2" "run 1600" "key ESC" "run 300")
# The PC's part after a line went out: silence, then the box's OK; or its
# answer.
pc() { # silent|answers
    if [ "$1" = silent ]; then printf '%s\n' "run 3000" stack "key F1" "run 300"; else printf '%s\n' "serial OK" "run 300"; fi
}
read -r ea na ha <<< "2512531.214 5634744.870 311.402"
sorPage=("key 2 F1 F4 F1 F1" "key 2 ENTER" "run 300")
fstPage=("key 2 5 F1" "key 9 9 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F3" "run 300" "key 1 ENTER"
    "run 300" "key F2" "run 300" "key ENTER" "run 300")
sorSight="measure $(observe $E2 $N2 $H2)"
fstSight="measure $(sightLine $ea $na $ha $HI $HR $E0 $N0 $H0)"
# The fields of the page: Points/faces (2135) or Target/face (3762).
field() { grep -E '^(2135|3762) string ' <<< "$1" | sed 's/.*"\(.*\)"$/\1/; s/^ *//; s/ *$//' | tr '\n' '|'; }
stacks() { grep -E '^[A-Za-z]+ApplC( [0-9]+)*$' <<< "$1" | grep -vE '^(MgrApplC|TacApplC)$' | tr '\n' '|'; }
# A long beep after the line: the sight taken.
longBeep() { sed -n '/^serial> w$/,$p' <<< "$1" | grep -c '^beep 3500 300$'; }

while read -r program answer expectedStacks expectedFields expectedBeeps; do
    if [ $program = sor ]; then page=("${sorPage[@]}") sight=$sorSight; else page=("${fstPage[@]}") sight=$fstSight; fi
    # The sight, the PC's part, the page; then the end of the program (set
    # orientation: NO to another point, or ESC; free station: ALL again,
    # which the PC answers).
    then=()
    if [ $program = sor ]; then
        [ $answer = silent ] && then=("key ESC" "run 300" stack) || then=("key F2" "run 300" stack)
    else
        then=("$sight" "key F1" "run 300" stack "$(pc answers)" stack widgets)
    fi
    out=$(printf '%s\n' "package $package" "${start[@]:1}" "${handshake[@]}" "${page[@]}" \
        "$(settings interface standard)" "$sight" "key F1" "$(pc $answer)" stack widgets "${then[@]}" | headless)
    [ -n "${DUMP:-}" ] && echo "$out" > "$DUMP.$program.$answer"
    got=$(sed -n '/^serial> w$/,$p' <<< "$out")
    check "$program, PC $answer: the pages after the line ($(stacks "$got"))" test "$(stacks "$got")" = "${expectedStacks//_/ }"
    [ "$expectedFields" = _ ] && expectedFields=
    check "$program, PC $answer: the count field ($(field "$got"))" test "$(field "$got")" = "$expectedFields"
    check "$program, PC $answer: long beeps after the first line ($(longBeep "$got"))" test "$(longBeep "$got")" = "$expectedBeeps"
done <<'TABLE'
sor silent SetOrientationApplC_2130_6430|SetOrientationApplC_2130|TacApplC_2400| 1/| 0
sor answers SetOrientationApplC_2130_2270|SetOrientationApplC_2140| _ 1
fst silent FreeStationApplC_3760_6430|FreeStationApplC_3760|FreeStationApplC_3760|FreeStationApplC_3760| 1/|1/I| 1
fst answers FreeStationApplC_3760|FreeStationApplC_3760_5165|FreeStationApplC_3760| 1/I|1/I| 1
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
