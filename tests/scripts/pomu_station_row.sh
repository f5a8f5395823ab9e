#!/usr/bin/env bash
# The SETUP of a station that no set-up program recorded names its FIX row
# in the Pomu observation text: the station record stored with the job's
# first measurement is a station like any other. One case a run (the
# argument after the driver and the package):
# - traverse_left: an open traverse A 11 12 between known points (12 known),
#   closed on 13, adjusted and left on 12; then, from the main menu, measure
#   & record a sight at Hz 45 deg, V 95 deg, SD 50 m with no set
#   orientation;
# - new_job: a job made and the same sight measured at once, from the
#   start-up station.
# Each SETUP's STN_NO is the number of a FIX row in POINTS at the station's
# place, and a PC that reduces the text as the README says (the traverse's
# circle and the start-up circle hold no run: orientation 0) puts the point
# on its MEAS row.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"
source "$(dirname "$0")/pomu_pc.sh"

case $how in
traverse_left)
    mapfile -t script < <(begin 01 02 12 13; station 01 02 11; station 11 01 12; station 12 11 13
        printf '%s\n' "key 5" "key F3" "run 800" "key F2" "run 800" "key ESC"
        printf '%s\n' "key 1" "key F1" "run 300" "key F1" "run 300" "key ESC" "key ESC" "run 300") ;;
new_job)
    mapfile -t script < <(prepare) ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
mapfile -t -O ${#script[@]} script < <(stationInForce; recordLeftSight; pomuObservations)
out=$(run "${script[@]}")
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"

stn=$(sed -n 's/^string 912 = //p' <<< "$out" | tail -1)
e0=$(value 84) n0=$(value 85)
[ "$how" = traverse_left ] && check "the traverse leaves the instrument on 12 ($stn)" test "$stn" = "$(id 12)"
# Every SETUP: its STN_NO, its STN_ID, and the FIX row of that number.
setups=$(sed -n 's/^serial> //p' <<< "$out" | awk '
    function clean(s) { gsub(/[\t ";]/, "", s); return s }
    /^\t\t[0-9]+,.*,\tFIX;$/ { split($0, f, ","); fix[clean(f[1])] = clean(f[2]) " " clean(f[3]) " " clean(f[4]) }
    /^\t\tSTN_NO\t/ { no = $2 }
    /^\t\tSTN_ID\t/ { printf "%s %s %s\n", no, clean($2), (no in fix) ? fix[no] : "none" }')
check "the text has a SETUP ($(tr '\n' '|' <<< "$setups"))" test -n "$setups"
while read -r no id fixId fe fn; do
    check "SETUP $no ($id): STN_NO names the FIX row of $stn at $e0 $n0 (got $fixId $fe $fn)" \
        eval 'test "$id" = "$stn" -a "$fixId" = "$stn" && near "${fe:-x}" $e0 0.001 && near "${fn:-x}" $n0 0.001'
done <<< "$setups"
# The PC's point against the instrument's own MEAS row.
read -r me mn mh <<< "$(pomuRow $LEFT_PT MEAS | tail -1)"
read -r pe pn <<< "$(pcReduce <<< "$out" | awk -v id=$LEFT_PT '$2 == id { print $3, $4 }')"
check "the PC puts $LEFT_PT on its MEAS row ($pe $pn for $me $mn)" \
    eval 'near "${pe:-x}" "${me:-y}" 0.001 && near "${pn:-x}" "${mn:-y}" 0.001'
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
