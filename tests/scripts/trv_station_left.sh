#!/usr/bin/env bash
# What the traverse leaves to the next program: the station it stood on last.
# A traverse of one cycle from A (8800000000000001, back sight B ...02)
# through 11, 12 and 13 (truth in the millions, perfect sights computed here
# from it), then left in one of these ways (the first argument after the
# driver and the package):
# - esc_ended: ESC out after station A ended: the instrument stands on A;
# - esc_occupied: ESC out with station 11 occupied and its back sight
#   measured: it stands on 11;
# - stop: the instrument stopped and started halfway, after station A
#   ended: it stands on A;
# - loop: the loop A 11 12 13 A closed on B and adjusted (station 13's fore
#   sight 8 mm long, so the loop misses by it) and left by the exit
#   question: it stands on A where the job has it, not where the loop
#   carried it; the downloads in US survey feet;
# - open: an open traverse A 11 12 between known points, 12 known, closed on
#   13 and adjusted, left from the settings page: it stands on 12.
# After leaving: the stake-out records its station and measure & record a
# sight at Hz 45 deg, V 95 deg, SD 50 m; the point, the stake-out's station
# record (record code 11 through a received format) and the Pomu set-up
# (STN_ID, INST_HT) and FIX row name the station, its coordinates and its
# instrument height.
set -u
driver=$1
package=$2
how=$3
source "$(dirname "$0")/trv_stations.sh"

# The sight recorded after leaving, and the station each case leaves.
SIGHT='measure 45 95 50 1 0 deg'
PT=9000000000000045
case $how in
esc_ended)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; leave) ;;
esc_occupied)
    stn=11
    mapfile -t script < <(begin 01 02; station 01 02 11; openStation 11 01 12; printf '%s\n' "key ESC"; leave) ;;
stop)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; printf '%s\n' stop start) ;;
loop)
    stn=01
    mapfile -t script < <(begin 01 02; station 01 02 11; station 11 01 12; station 12 11 13; station 13 12 01 0.008
        station 01 13 02
        # Closed on the proposed final station and closing point, adjusted.
        printf '%s\n' "key 5" "key F3" "run 800" stack "key F2" "run 800" stack "key ESC" stack; leave
        printf '%s\n' "sys short 41 1") ;;
open)
    stn=12
    mapfile -t script < <(begin 01 02 12 13; station 01 02 11; station 11 01 12; station 12 11 13
        printf '%s\n' "key 5" "key F3" "run 800" stack "key F2" "run 800" stack "key ESC" stack
        # The settings' exit softkey asks the exit question.
        printf '%s\n' "key 1" "key F1" "run 300" stack "key F1" "run 300" stack) ;;
*)
    echo "unknown case $how"; exit 2 ;;
esac
# The station in force, the stake-out's start, then measure & record from
# the main menu; the job to the PC as Pomu text and through a format.
script+=(stack "sys string 912" "sys string 71" "sys double 84" "sys double 85" "sys double 86" "sys double 88"
    "sys double 87" "key ESC" "key 2 2" "key F1" "run 1000" "key ESC ESC" "run 500" "key ESC" stack
    "key 1" "key $(keys $PT)ENTER" "run 300" "$SIGHT" "key F1" "run 500" "key ESC" stack
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
mapfile -t -O ${#script[@]} script < <(downloadWith \
    "\$1711000\"R11,%s,%.4f,%.4f,%.4f,%.4f\"$(frtText 16)$(frtDistance 84)$(frtDistance 85)$(frtDistance 86)$(frtDistance 88)")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
value() { sed -n "s/^double $1 = //p" <<< "$out" | tail -1; }
# Where the station stands: the fixed point when the case ends on one, else
# the truth (the traverse carries it there to a tenth of a millimetre).
e0=${E[$stn]} n0=${N[$stn]} h0=${H[$stn]} hi=${HI[$stn]}
case $how in loop | open)
    check "closed and adjusted" eval 'grep -qx "TraverseApplC 12700" <<< "$out" && grep -qx "TraverseApplC 12730" <<< "$out"'
esac
check "912 names the station ($(sed -n 's/^string 912 = //p' <<< "$out"))" \
    test "$(sed -n 's/^string 912 = //p' <<< "$out")" = "$(id $stn)"
check "71 empty" grep -qx 'string 71 = ' <<< "$out"
near() { awk -v a="$1" -v b="$2" -v tol="${3:-0.0005}" 'BEGIN { d = a - b; exit !(d < tol && -d < tol) }'; }
check "84-86 the station ($(value 84) $(value 85) $(value 86) for $e0 $n0 $h0)" \
    eval 'near "$(value 84)" $e0 && near "$(value 85)" $n0 && near "$(value 86)" $h0'
check "88 its instrument height ($(value 88) for $hi)" near "$(value 88)" "$hi" 0.0000001
hr=$(value 87)
# The point the sight puts there, reduced as the README gives it.
read -r pe pn ph <<< "$(awk -v e0="$e0" -v n0="$n0" -v h0="$h0" -v hi="$hi" -v hr="$hr" 'BEGIN {
    pi = atan2(0, -1); R = 6378000; k = 0.13; hz = 45 * pi / 180; v = 95 * pi / 180; s = 50
    v1 = v - sin(v) * (1 - k) * s / 2 / R; dv = s * cos(v1); ad = dv < 0 ? -dv : dv
    hd = (sin(v1) < 0 ? -sin(v1) : sin(v1)) * s * (1 - dv / (ad + 2 * R))
    printf "%.6f %.6f %.6f", e0 + hd * sin(hz), n0 + hd * cos(hz), h0 + hi + dv - hr }')"
# Pomu lengths in the display unit: US survey feet in the loop.
ft=1
[ "$how" = loop ] && ft=$(awk 'BEGIN { printf "%.12f", 1200 / 3937 }')
pomuRow() { # id, class
    grep -P "^serial> \t\t\d+,\t\"$1\",.*\t$2;\$" <<< "$out" | tr -d '",;' |
        awk -v ft="$ft" '{ printf "%.4f %.4f %.4f\n", $4 * ft, $5 * ft, $6 * ft }'
}
read -r me mn mh <<< "$(pomuRow $PT MEAS | tail -1)"
check "the point from the station: Pomu $me $mn $mh for $pe $pn $ph" \
    eval 'near "${me:-x}" $pe 0.001 && near "${mn:-x}" $pn 0.001 && near "${mh:-x}" $ph 0.001'
check "the Pomu set-up names the station" grep -qxP "serial> \t\tSTN_ID\t\"$(id $stn)\"" <<< "$out"
ht=$(sed -n 's/^serial> \t\tINST_HT\t\(.*\);$/\1/p' <<< "$out" | tail -1)
check "with its instrument height ($ht)" near "$(awk -v h="${ht:-0}" -v ft="$ft" 'BEGIN { print h * ft }')" "$hi" 0.0001
read -r fe fn fh <<< "$(pomuRow "$(id $stn)" FIX | tail -1)"
check "its FIX row at the station ($fe $fn $fh)" \
    eval 'near "${fe:-x}" $e0 0.001 && near "${fn:-x}" $n0 0.001 && near "${fh:-x}" $h0 0.001'
rows=$(grep '^serial> R11,' <<< "$out" | sed 's/^serial> //')
check "the stake-out's station record names the station at its coordinates ($(tr '\n' '|' <<< "$rows"))" \
    frtLineAgrees "$rows" 11 "$(id $stn)" "$e0" "$n0" "$h0" "$hi"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
