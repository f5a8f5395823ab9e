#!/usr/bin/env bash
# The instrument measures a sight's distance when a key asks for it, with
# what is in force then, and only that distance carries the turn to the
# offset point. In measure and record, in gon, from the start-up station
# (E 0, N 0, H 0, instrument height 1.400 m, reflector height 1.500 m):
# - the README's offsets ("Next point": Along 1, Across 2, Height 0.5) with
#   DIST before ALL: the page shows the telescope's Hz and V beside the
#   offset point; A1 is recorded there with the sight to it; then the page
#   reads the telescope again, A2 recorded with angles only holds it, and ALL
#   again on the same sight records the prism's point (the offsets ended);
# - offsets in force and angles only recorded first: the telescope's
#   direction, the offsets stay, the next ALL records the offset point;
# - DIST on one target, a sight with a distance posted on another, REC: the
#   DIST's point, as the page shows it; ALL then records the new target;
# - a sight posted while the EDM-mode box is up, then DIST: the new prism's
#   constant (34.4 mm) is in the distance;
# - the widgets line of the offset mark says "!" while it is drawn.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "sys short 40 0" "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The text of a widget as drawn (the Nth one shown, from 1), spaces trimmed.
shown() { # output, id, kind, n
    grep -E "^$2 $3 " <<< "$1" | sed -n "${4:-1}p" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//'
}
# The Pomu rows of a recorded point: coordinates "E N H" and the SLOPE row
# "Hz V SDist".
coords() { grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'; }
slope() { grep -P "^serial> \t\t\d+,\t\"$2\",\t1,\t" <<< "$1" | tr -d ',' | awk '{ print $5, $6, $7 }'; }
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
offsets=("key 1 FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" "run 300" "key F2"
    "run 300")
north=("measure 0 100 100 1 0")

# The README's offsets with DIST before ALL.
out=$(run "${offsets[@]}" "${north[@]}" "key F2" "run 300" widgets "key PAGE" widgets "key PAGE" "key F1" "run 800" \
    "sys short 168" widgets "key F3" "run 300" "key F1" "run 800" "${pomu[@]}")
check "SET: the mark is drawn (widgets: '$(shown "$out" 2 offset-mark)')" test "$(shown "$out" 2 offset-mark)" = "!"
check "DIST: the page's Hz and V are the telescope's ($(shown "$out" 329 angle), $(shown "$out" 330 angle))" \
    test "$(shown "$out" 329 angle)|$(shown "$out" 330 angle)" = "0.0000 g|100.0000 g"
point="$(shown "$out" 344 coordinate) $(shown "$out" 347 coordinate) $(shown "$out" 350 coordinate)"
check "DIST: the page's E, N, H are the offset point's ($point)" test "$point" = "2.000 m 101.004 m 0.401 m"
check "A1 recorded: the offsets ended and the mark is gone" \
    test "$(grep -x 'short 168 = .' <<< "$out")|$(shown "$out" 2 offset-mark 3)" = "short 168 = 0|"
check "after A1 the page reads the telescope ($(shown "$out" 329 angle 2), $(shown "$out" 330 angle 2))" \
    test "$(shown "$out" 329 angle 2)|$(shown "$out" 330 angle 2)" = "0.0000 g|100.0000 g"
check "A1 at the offset point ($(coords "$out" A1))" test "$(coords "$out" A1)" = "2.000 101.004 0.401"
check "A1's SLOPE row is the sight to it ($(slope "$out" A1))" \
    test "$(slope "$out" A1)" = "1.260419 99.684919 101.025037"
check "A2, angles only, holds the telescope's direction ($(slope "$out" A2))" \
    test "$(slope "$out" A2)" = "0.000000 100.000000 0.000000"
check "ALL again records the prism's point ($(coords "$out" A3))" test "$(coords "$out" A3)" = "0.000 100.004 -0.099"
check "A3's SLOPE row is the sight to the prism ($(slope "$out" A3))" \
    test "$(slope "$out" A3)" = "0.000000 100.000000 100.004000"

# Offsets in force, angles only recorded first.
out=$(run "${offsets[@]}" "${north[@]}" "key F3" "run 300" "sys short 168" widgets "key F1" "run 800" \
    "sys short 168" "${pomu[@]}")
check "REC of angles only: the offsets stay ($(grep -x 'short 168 = .' <<< "$out" | tr '\n' ' '))" \
    test "$(grep -x 'short 168 = .' <<< "$out" | tr '\n' ' ')" = "short 168 = 1 short 168 = 0 "
check "REC of angles only: the mark stays" test "$(shown "$out" 2 offset-mark)" = "!"
check "A1, angles only, holds the telescope's direction ($(slope "$out" A1))" \
    test "$(slope "$out" A1)" = "0.000000 100.000000 0.000000"
check "the next ALL records the offset point ($(coords "$out" A2))" test "$(coords "$out" A2)" = "2.000 101.004 0.401"

# DIST on one target, a sight with its distance on another, REC; ALL.
out=$(run "key 1" "${north[@]}" "key F2" "run 300" "measure 100 100 50 1 0" "key PAGE" widgets "key PAGE" "key F3" \
    "run 300" "key F1" "run 800" "${pomu[@]}")
point="$(shown "$out" 344 coordinate) $(shown "$out" 347 coordinate) $(shown "$out" 350 coordinate)"
check "the page still shows the DIST's point ($point)" test "$point" = "0.000 m 100.004 m -0.099 m"
check "REC records the DIST's point ($(coords "$out" A1))" test "$(coords "$out" A1)" = "0.000 100.004 -0.099"
check "ALL records the new target ($(coords "$out" A2))" test "$(coords "$out" A2)" = "50.004 0.000 -0.100"

# A sight posted while the EDM-mode box is up, then DIST and REC: the
# reflectorless mode's prism constant (34.4 mm, reflector height 0).
out=$(run "key 1" "key FNC 1" stack "${north[@]}" "run 2000" "sys double 58" "key F2" "run 300" "key F3" "run 300" \
    "${pomu[@]}")
check "the box was up when the sight came" grep -qx 'MeasRecC 300 4000 5930' <<< "$out"
check "the new prism's constant is in force" grep -qx 'double 58 = 0.0344' <<< "$out"
check "the distance carries it ($(slope "$out" A1))" test "$(slope "$out" A1)" = "0.000000 100.000000 100.034400"
check "the point carries it ($(coords "$out" A1))" test "$(coords "$out" A1)" = "0.000 100.034 1.401"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
