#!/usr/bin/env bash
# The station in force names the point whose coordinates it holds. The
# station id is JOB1 (the job's) before the traverse; the traverse of one
# cycle from A (...01) on B (...02) makes A the station as its settings are
# accepted, and the station measured towards 11 ends with point ...11 as the
# next station while the traverse runs: its id with no code, its reduced
# coordinates and the last station's instrument height. Left then, the
# traverse puts back the station it stood on last, A, and records it with
# the circle it leaves: one station record under ...01 at A's coordinates
# with A's instrument height, through a received format and in the Pomu
# download's FIX row; a stake-out continued from there finds it.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

# The job's station records over the serial line, a line each:
# "R11,id,E,N,H,hi".
mapfile -t stationRecords < <(downloadWith \
    "\$1711000\"R11,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 16)$(frtDistance 84)$(frtDistance 85)$(frtDistance 86)$(frtDistance 88)")

script=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0"
    "sys string 912")
mapfile -t -O ${#script[@]} script < <(traverseFromAOnB; occupy 11 1.552)
script+=("sys string 912" "sys string 71"
    "key 1 . 6 ENTER" "run 300" "measure $A_B_I 1 0 rad" "key REC1"
    "key 1 . 6 ENTER" "run 300" "measure $A_F_I 1 0 rad" "key REC1"
    "measure $A_F_II 1 0 rad" "key REC1" "measure $A_B_II 1 0 rad" "key REC1" "run 800" stack "key F1" stack
    "sys string 912" "sys string 71" "sys double 84" "sys double 85" "sys double 86" "sys double 88"
    "key ESC" "key ESC" "key F1" stack
    # Stake-out continued: the job holds the station already, recorded with
    # the traverse's circle at its end; then out again.
    "key 2" stack "key F1" stack "run 1000" "key ESC ESC ESC" "run 500" stack
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "${stationRecords[@]}")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
ids=$(sed -n 's/^string 912 = //p' <<< "$out" | tr '\n' '|')
check "912: the job's before the traverse, A once it is defined, 11 after the station ends ($ids)" \
    test "$ids" = "JOB1|$(id 01)|$(id 11)|"
codes=$(grep -c '^string 71 = $' <<< "$out")
check "71 empty with each station the traverse sets ($codes)" test "$codes" = 2
stacks=$(grep -E '^(TraverseApplC|StakeOutApplC|MgrApplC [0-9])' <<< "$out" | tr '\n' '|')
check "the station ends onto the menu; the stake-out finds its station recorded ($stacks)" \
    test "$stacks" = 'TraverseApplC 12900 12820|TraverseApplC 12410|MgrApplC 2500|StakeOutApplC 2400|StakeOutApplC 4100|MgrApplC 11300|'
value() { sed -n "s/^double $1 = //p" <<< "$out" | tail -1; }
read -r e n h <<< "$(awk -v e="$(value 84)" -v n="$(value 85)" -v h="$(value 86)" \
    'BEGIN { printf "%.4f %.4f %.4f", e, n, h }')"
check "84-86 hold point 11's reduced coordinates ($e $n $h)" test "$e $n" = "2512719.9998 5634760.0000"
check "88 the last station's instrument height ($(value 88))" test "$(value 88)" = 1.552
rows=$(grep '^serial> R11,' <<< "$out" | sed 's/^serial> //')
check "one station record ($(tr '\n' '|' <<< "$rows"))" test "$(grep -c . <<< "$rows")" = 1
# A, where the traverse left the instrument.
read -r e n h <<< "2512500.0000 5634700.0000 310.0000"
check "the station record names A at its coordinates" \
    frtLineAgrees "$rows" 11 "$(id 01)" "$e" "$n" "$h" 1.5520
fix=$(grep -P '^serial> \t\t\d+,\t".*",.*\tFIX;$' <<< "$out" | tr -d '",;' | awk '{ print $3, $4, $5, $6 }')
# The traverse's end records its circle under its back sight B, which the
# job holds no point of: the run's row has no FIX row, its Hz the bearing.
check "one Pomu FIX row, A's ($(tr '\n' '|' <<< "$fix"))" test "$(grep -c . <<< "$fix")" = 1
read -r fixId fixE fixN fixH <<< "$(grep "^$(id 01) " <<< "$fix" || echo x x x x)"
check "Pomu's other FIX row names A ($fixId)" test "$fixId" = "$(id 01)"
check "at its coordinates ($fixE $fixN $fixH)" test "$(awk -v e="$fixE" -v n="$fixN" -v h="$fixH" \
    'BEGIN { printf "%.4f %.4f %.4f", e, n, h }')" = "$e $n $h"
check "the Pomu set-up names A" grep -qxP "serial> \t\tSTN_ID\t\"$(id 01)\"" <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
