#!/usr/bin/env bash
# A side shot whose held distance belongs to another sight. From station
# ...01 (first station, back sight ...02 due north of it, both entered as
# fixed points, the station oriented on the back sight with Hz = 0, so the
# corrected Hz is the bearing), side shot ...77: Measure on point P1, the
# telescope turned to P2 with angles only, Record. The instrument then holds
# P1's distance and point under P2's angles: Record is refused with the
# alarm and "Invalid measurement in the record", nothing is stored and the
# id stays. P2 measured on its own, Record stores it with its own sight and
# point. The job's side shots, downloaded through a received format, hold
# that one record, on the truth computed here.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.552 HR=1.500
P1=(2512640.123 5634810.456 322.789) P2=(2512380.250 5634905.870 305.120)
S1=$(trueSight $E0 $N0 $H0 $HI $HR "${P1[@]}" 0)
S2=$(trueSight $E0 $N0 $H0 $HI $HR "${P2[@]}" 0)
read -r az2 v2 sd2 <<< "$S2"

# Every side shot of the job over the serial line, a line each:
# "R68,id,Hz gon,V gon,slope,horizontal,E,N,H".
downloadSideShots() {
    downloadWith "\$1768000\"R68,%s,%.6f,%.6f,%.4f,%.4f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 32)$(frtDistance 37)$(frtDistance 38)$(frtDistance 39)"
}

script=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0"
    "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 1 ENTER" "run 300" "key F4")
mapfile -t -O ${#script[@]} script < <(newPoint "$(id 01)" $E0 $N0 $H0; newPoint "$(id 02)" $E0 5634950.000 312.400)
script+=("key F4")
mapfile -t -O ${#script[@]} script < <(occupy 11 $HI)
# On the side-shot page the point id and the height lead to "Measure and
# record"; the other actions lie to its right, and after one of them the
# focus stands on "Exit".
script+=("key F4 F1" "key F2 F3" "key ESC" "key 4" stack
    "key $(keys "$(id 77)")ENTER" "run 300" "key $(keys $HR)ENTER" "run 300"
    "measure $S1 1 0 rad" "key RIGHT RIGHT ENTER" "run 300" stack
    "measure ${S2% *} 0 0 0 rad" "key LEFT LEFT ENTER" "run 300" stack widgets "key F1" "run 300" stack
    "measure $S2 1 0 rad" "key ENTER" "run 300" "key LEFT LEFT ENTER" "run 300" stack
    "key ESC" "key ESC" "key ESC" "key ESC")
mapfile -t -O ${#script[@]} script < <(downloadSideShots)

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
flow=$(grep -E '^(TraverseApplC|beep 32000)' <<< "$out" | tr '\n' '|')
check "Record with P1's distance under P2's angles: the alarm and box 12950, then back on the page ($flow)" \
    grep -q -F 'TraverseApplC 12652|TraverseApplC 12652|beep 32000 50|beep 32000 50|beep 32000 50|TraverseApplC 12652 12950|TraverseApplC 12652|TraverseApplC 12652|' <<< "$flow"
check "the box says why" test "$(sed -n 's/^1295[01] text .*"\(.*\)"$/\1/p' <<< "$out" | tr '\n' ' ')" = \
    'Invalid measurement in the record '
rows=$(grep '^serial> R68,' <<< "$out" | sed 's/^serial> //')
check "one side shot stored ($(tr '\n' '|' <<< "$rows"))" test "$(grep -c . <<< "$rows")" = 1
gon() { awk -v r="$1" 'BEGIN { printf "%.6f", r * 200 / atan2(0, -1) }'; }
hd2=$(awk -v e0=$E0 -v n0=$N0 -v e="${P2[0]}" -v n="${P2[1]}" 'BEGIN { printf "%.4f", sqrt((e - e0) ^ 2 + (n - n0) ^ 2) }')
check "P2 measured on its own: stored under its id with its own sight and point" \
    frtLineAgrees "$rows" 68 "$(id 77)" "$(gon "$az2")" "$(gon "$v2")" "$sd2" "$hd2" "${P2[@]}"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
