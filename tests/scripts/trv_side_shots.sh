#!/usr/bin/env bash
# Side shots of a traverse as a surveyor takes them, and what a PC receives
# of them. The page's actions are lines of its form, worded for what they
# do, none where a softkey stands (the page has no softkey bar, and the
# F-keys do nothing there); ENTER on "Measure and record" records one side
# shot and hands the focus back to the point id, so that a second ENTER
# stores nothing. The station is oriented on a back sight due north with
# Hz = 0, so the traverse's Hz correction is 0, and the angles are shown in
# decimal degrees. The side shot's line (record code 68) sends Hz as the
# line of a measurement of the same sight (record code 10) does: counted
# counter-clockwise 319.392465, clockwise 40.607535.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

SIGHT='measure 40.607535 95 123.456 1 0 deg'
# The traverse's first station 1 and its back sight 2, due north of it, sent
# from the office into JOB1 and taken from the point search in the
# traverse's settings.
setup() { # Hz counted counter-clockwise (1) or clockwise (0)
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0" \
        "sys short 40 1" "sys short 171 $1"
    tacJob; knownPoints "1 1000 1800 52" "2 1000 2000 50"
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" \
        "key 1" "key UP" "key 2 ENTER" "run 300" "key F4" \
        "key 1 ENTER" "run 300" "key F1" "key 2 ENTER" "run 300" "key F1" "key F4" \
        "key 2" "key DOWN DOWN DOWN" "key 3 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" "key F4" \
        "key 3" "key F4 F1" "key F2 F3" "key ESC"
}
# Word 11 and word 21 in decimal degrees of the measurements (10) and the
# side shots (68), after the CSV example's header.
format=("serial FORM/SND/3")
while IFS= read -r line; do
    case $line in
    '$1710000'*) format+=("serial \$1710000\"R10,%s,%.6f\"011001011108130021"
        "serial \$1768000\"R68,%s,%.6f\"011001011108130021") ;;
    '$1714000'* | '$1400000'*) ;;
    *) format+=("serial $line") ;;
    esac
done < "$(dirname "$0")/../../docs/examples/csv.frt"

walk() { # Hz direction
    setup "$1"
    printf '%s\n' "key 4" stack widgets "key F1 F2 F3 F4" stack \
        "key 7 7 ENTER" "run 300" "key 1 . 5 ENTER" "run 300" "$SIGHT" "key ENTER" "run 800" stack "key ENTER" \
        "run 300" stack "key ESC" "key ESC" "key ESC" "key ESC" "key F1" "key ESC" stack \
        "key 1" "key 5 5 ENTER" "run 300" "$SIGHT" "key F1" "run 800" "key ESC" \
        "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}
run() { walk "$1" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

out=$(run 1)
buttons=$(grep -E '^1266[3-6] ' <<< "$out" | head -n 4)
check "the four actions are buttons worded for what they do ($buttons)" test \
    "$(sed -E 's/^([0-9]+) button .*"(.*)"$/\1=\2/' <<< "$buttons" | tr '\n' '|')" = \
    '12663=Measure and record|12664=Record|12665=Measure|12666=Exit|'
check "each stands above the softkey row ($buttons)" \
    awk '$3 >= 118 { bad = 1 } END { exit bad || NR != 4 }' <<< "$buttons"
# The page's widgets before the first key: each button a line of its own,
# at the line's start, where no softkey stands.
page=$(sed -n '/^dialog 12652 page 1/,/^1266[6] /p' <<< "$out" | head -n 40)
check "each on a line of its own from the line's start" awk '
    /^dialog/ { next } { rows[$4]++ } $2 == "button" { y[$1] = $4; if ($3 != 0) bad = 1 }
    END { for (b in y) if (rows[y[b]] != 1) bad = 1; exit bad }' <<< "$page"
stacks=$(grep '^TraverseApplC' <<< "$out" | tr '\n' '|')
check "F1 to F4 leave the page as it is; ENTER records, a second ENTER does not ($stacks)" \
    test "$stacks" = 'TraverseApplC 12652|TraverseApplC 12652|TraverseApplC 12652|TraverseApplC 12652|'
lines=$(grep -E '^serial> R(10|68),' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "counter-clockwise: one side shot, sent as counted, as its measurement ($lines)" \
    test "$lines" = 'R68,77,319.392465|R10,55,319.392465|'

out=$(run 0)
lines=$(grep -E '^serial> R(10|68),' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "clockwise: both as read ($lines)" test "$lines" = 'R68,77,40.607535|R10,55,40.607535|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
