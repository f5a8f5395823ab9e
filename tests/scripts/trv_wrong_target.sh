#!/usr/bin/env bash
# The back sight B aimed in face II while the fore sight 11 is due, taken
# with DIST then REC (dist) or with ALL (all): box 12835, and the job keeps
# nothing of it. The fore sight and the back sight then taken in face II end
# the station without the box of an existing observation, and the job's
# traverse observations hold each sight once, under its own id: read right
# after the refusal, and after the station's end.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

case $how in
dist) take() { printf '%s\n' "key F3" "run 800" "key F2" "run 800"; } ;;
all) take() { printf '%s\n' "key F1" "run 800"; } ;;
*) echo "unknown case $how"; exit 2 ;;
esac
distRec() { printf '%s\n' "key F3" "run 800" "key F2" "run 800"; }
# Up to the refusal and its box closed; the job is read then, the program
# left, and again after the station measured on.
refused() {
    begin 01 02; openStation 01 02 11
    printf '%s\n' "key $(keys "${HR[11]}")ENTER" "run 300" "measure $(sight 01 11 1) 1 0 rad"; distRec
    printf '%s\n' "measure $(sight 01 02 2) 1 0 rad"; take
    printf '%s\n' stack "key F1" "run 300" stack
}
mapfile -t script < <(refused; printf '%s\n' "key ESC"; leave; printf '%s\n' "key ESC"; downloadObservations)
first=$(run "${script[@]}")
mapfile -t script < <(refused; printf '%s\n' "measure $(sight 01 11 2) 1 0 rad"; distRec
    printf '%s\n' stack "measure $(sight 01 02 2) 1 0 rad"; distRec
    printf '%s\n' stack "key F1" "run 300"; downloadObservations)
out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$first$out" > "$DEBUG_OUT"
stacks=$(grep '^TraverseApplC' <<< "$out" | tr '\n' '|')
check "the wrong target's box, the page on the fore sight, the page after it, the station's end ($stacks)" \
    test "$stacks" = "TraverseApplC 12900 12835|TraverseApplC 12900|TraverseApplC 12900|TraverseApplC 12900 12820|"
now=$(grep '^serial> R67,' <<< "$first" | sed 's/^serial> //')
check "right after the refusal, B in face I and 11 in face I only ($(grep -c ',AngleVal,' <<< "$now"))" \
    test "$(grep -c ',AngleVal,' <<< "$now")" = 2
rows=$(grep '^serial> R67,' <<< "$out" | sed 's/^serial> //')
gon() { awk -v r="$1" 'BEGIN { printf "%.6f", r * 200 / atan2(0, -1) }'; }
raw() { grep -c "^R67,$(id "$1"),AngleVal,$(gon "$(cut -d' ' -f1 <<< "$(sight 01 "$2" "$3")")")," <<< "$rows"; }
check "B in face II not under the fore sight's id ($(raw 11 02 2))" test "$(raw 11 02 2)" = 0
check "each sight once under its own id ($(raw 02 02 1) $(raw 11 11 1) $(raw 11 11 2) $(raw 02 02 2))" \
    test "$(raw 02 02 1) $(raw 11 11 1) $(raw 11 11 2) $(raw 02 02 2)" = "1 1 1 1"
check "four raw observations ($(grep -c ',AngleVal,' <<< "$rows"))" test "$(grep -c ',AngleVal,' <<< "$rows")" = 4
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
