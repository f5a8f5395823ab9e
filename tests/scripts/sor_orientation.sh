#!/usr/bin/env bash
# Set orientation over the traverse's start dialog: backsight points entered
# through the point search's coordinate entry, measured and recorded, the
# orientation set at once (one point) or from the results (two points); a
# point stored before is found in the job; ESC leaves. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

E0=2512500.000 N0=5634700.000 H0=310.000
# The station ST set in the traverse's start dialog (STN, ST typed, a new
# point through the coordinate entry, instrument height 1.550).
mapfile -t station < <(stationAt ST $E0 $N0 $H0 1.550)
# The driver's output after the traverse's start dialog is open with the
# station ST set; frames left out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 0" start "key 2" "key F4 F4 F4 F2" "${station[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

start='MgrApplC|TraverseApplC 12400|'
sor='MgrApplC|TraverseApplC|SetOrientationApplC'
# ORI (second softkey level), then the backsight points.
ori=("key F4" "key F1" "key F1")
# ORI again: the start dialog's softkeys stayed on their second level.
oriAgain=("key F1" "key F1")
# A new backsight point ID at E, N through the coordinate entry (second
# softkey level of 2100); ENTER ends an edit once its long-press time has run out.
newPoint() { printf '%s\n' "key F4 F1" "key $1 ENTER" "run 300" "key $2 ENTER" "run 300" "key $3 ENTER" "run 300" \
    "key F1" "run 800"; }
# Aimed at Hz (rad) in face I, 100 m off, level.
aim() { printf '%s\n' "measure $1 1.5707963267949 100 1 0 rad"; }
spaced() { sed 's/./& /g; s/ $//' <<< "$1"; }
mapfile -t east < <(newPoint 1 "$(spaced 2512600)" "$(spaced 5634700)")
mapfile -t north < <(newPoint 2 "$(spaced 2512500)" "$(spaced 5634800)")
mapfile -t aimEast < <(aim 1.5707963267949)
mapfile -t aimNorth < <(aim 0)

expect "ORI opens the method choice, its first softkey the backsight entry, ESC there ends the program" \
    "${sor} 2190|${sor} 2100|${start}" "key F4" "key F1" stack "key F1" stack "key ESC" stack
expect "one backsight point: measured, recorded, no further point, the box and 800 ms later the orientation set" \
    "${sor} 2130|${sor} 2130 2270|${sor} 2140|${start}double 426 = 1.5707963267949|string 72 = 1|" \
    "${ori[@]}" "${east[@]}" stack "${aimEast[@]}" "key F3" stack "key F2" stack "run 800" stack \
    "sys double 426" "sys string 72"
expect "a second run finds the stored point in the job and measures it at once; ESC with nothing measured ends" \
    "${sor} 2130|${start}" \
    "${ori[@]}" "${east[@]}" "${aimEast[@]}" "key F3" "key F2" "run 800" \
    "${oriAgain[@]}" "key 1 ENTER" "run 300" stack "key ESC" stack
expect "two points lead to the results, whose SET stores and sets the orientation" \
    "${sor} 2220|${sor} 2240|${sor} 2220|${sor} 2140|${start}" \
    "${ori[@]}" "${east[@]}" "${aimEast[@]}" "key F3" "key F1" "${north[@]}" "${aimNorth[@]}" "key F3" "key F2" \
    stack "key F1" stack "key F1" stack "key F3" stack "run 800" stack

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
