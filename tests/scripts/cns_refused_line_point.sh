#!/usr/bin/env bash
# An end point whose target is the start point's forms no line: box 9745,
# and nothing of it reaches the job. The start point A1 taken at Hz 0,
# 20 m (DIST, REC); then, for the end, DIST with the telescope still on A1,
# turned to Hz 50 with angles only, REC: the box, the end point's page
# again, and no A2 in the job. The end point then taken on its own target
# (Hz 100, 20 m, DIST, REC) is recorded once, under A2, and the line is set
# up. The job's measurements read back in Pomu.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
start=("package $package" start "sys short 40 0" "key 2 F4 F4 F2" "run 200" "key F3" "run 300"
    "measure 0 100 20 1 0" "key F1" "run 800" "key F2" "run 800")
refused=("measure 0 100 20 1 0" "key F1" "run 800" "measure 50 100 0 0 0" "key F2" "run 800" stack "run 2000" stack)
taken=("measure 100 100 20 1 0" "key F1" "run 800" "key F2" "run 800" stack)
pomu=("key ESC" "run 300" "key F1" "run 300" "key ESC ESC" "run 300" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1"
    "serial ?" "serial ?")
# The Pomu SLOPE rows of a point: Hz, V, slope distance, | after each.
slopeOf() { sed -n '/\tSLOPE(/,/\tEND SLOPE/p' <<< "$out" | grep -P "^serial> \t\t\d+,\t\"$1\",\t" |
    cut -f6-8 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//' | tr '\n' '|'; }
stacks() { grep -E '^ConstructionApplC' <<< "$out" | tr '\n' '|'; }

out=$(run "${start[@]}" "${refused[@]}" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.refused"
check "the box over the end point's page, then the page again ($(stacks))" \
    test "$(stacks)" = 'ConstructionApplC 9540 9745|ConstructionApplC 9540|'
check "the start point recorded ($(slopeOf A1))" test "$(slopeOf A1)" = '0.000000 100.000000 20.004000|'
check "no end point recorded ($(slopeOf A2))" test -z "$(slopeOf A2)"
check "no measurement of the end point in Pomu" test -z "$(grep -P '^serial> \t\t\d+,\t"A2",' <<< "$out")"

out=$(run "${start[@]}" "${refused[@]}" "${taken[@]}" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.taken"
check "the end point on its own target sets the line up ($(stacks))" \
    test "$(stacks | awk -F'|' '{ print $3 }')" = 'ConstructionApplC 9620'
check "the end point recorded once, under the id proposed, with its own sight ($(slopeOf A2))" \
    test "$(slopeOf A2)" = '100.000000 100.000000 20.004000|'
check "the start point recorded once ($(slopeOf A1))" test "$(slopeOf A1)" = '0.000000 100.000000 20.004000|'

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
