#!/usr/bin/env bash
# Free station walked as a surveyor does it, under a ppm of -143, with
# perfect sights computed here from true points in the millions: two targets
# measured with ALL; the third sighted while the instrument still measured a
# distance a little beside it, the telescope then turned onto it with angles
# only (the event flags no distance) and recorded with REC; then the station
# computed and stored. The third target's observation is stored without a
# distance, as measure & record stores REC without one: its page, the data
# manager, Pomu (SDist 0, no coordinates), Zemf (no word 31) and a received
# format (empty fields) show none, while the two targets measured with ALL
# keep theirs everywhere. The station comes out at the true point.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/fst_walk.sh"
source "$(dirname "$0")/pomu_setups.sh"

mapfile -t t1 < <(target $ID1 $E1 $N1 $H1; all $E1 $N1 $H1)
mapfile -t t2 < <(target $ID2 $E2 $N2 $H2; all $E2 $N2 $H2)
read -r hz3 v3 sd3 <<< "$(sight $E3 $N3 $H3)"
# The third: a distance 0.4 mrad beside the target measured with DIST (on
# the bar's second level), the telescope turned
# onto it with angles only, REC; its page (the last distance) before and
# after.
mapfile -t t3 < <(target $ID3 $E3 $N3 $H3)
t3+=("measure $(awk -v h=$hz3 'BEGIN { printf "%.12f", h - 0.0004 }') $v3 $sd3 1 0 rad" "key F4 F2" "run 800" "key F4 F4"
    "measure $hz3 $v3 0 0 0 rad" "key PAGE" widgets "key F2" "run 800" widgets "key PAGE")

# The data manager's newest record of each id, stepped back to the
# target's own measurement (the second target's orientation observation and
# back sight are newer), both its pages.
manager=()
for entry in $ID1:0 $ID2:2 $ID3:0; do
    manager+=("key 3 3" "key $(keys ${entry%:*}) ENTER" "run 300" "key F1" "run 300")
    for ((i = 0; i < ${entry#*:}; i++)); do manager+=("key LEFT" "run 300"); done
    manager+=(widgets "key PAGE" widgets "key ESC ESC")
done
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
zemf=("sys short 135 0" "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC ESC")
# A format of our own for the measurements: id, SD, HD, dH, E, N, H.
format=("serial FORM/SND/3")
while IFS= read -r line; do
    case $line in
    '$1710000'*) format+=("serial \$1710000\"R10,%s,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f\"011001011208000031208000032208000033208000081208000082208000083") ;;
    '$1714000'* | '$1400000'*) ;;
    *) format+=("serial $line") ;;
    esac
done < "$(dirname "$0")/../../docs/examples/csv.frt"

out=$(run "${start[@]}" "${t1[@]}" "key F4 F1" "${t2[@]}" "key PAGE" widgets "key PAGE" "key F4 F1" "${t3[@]}" \
    "key F3" "key F4" "run 800" stack "sys double 84" "sys double 85" "sys double 86" "key ESC" "${manager[@]}" \
    "${pomu[@]}" "${zemf[@]}" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "the station is stored and the program ends" grep -qx 'MgrApplC 2500' <<< "$out"
near "station E" "$(value "$out" 84)" $E0 0.001
near "station N" "$(value "$out" 85)" $N0 0.001
near "station H" "$(value "$out" 86)" $H0 0.001

# The measure page's slope distance, horizontal distance and height
# difference after the second target's ALL, before and after the REC.
page=$(grep -E '^37(10|12|15) distance ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -s ' ' | tr '\n' '|')
IFS='|' read -r -a shown <<< "$page"
read -r hz2 v2 sd2 <<< "$(sight $E2 $N2 $H2)"
near "page after ALL on the second target: its slope distance" "${shown[0]% m}" $sd2 0.0005
near "page before REC: the distance beside the third target" "${shown[3]% m}" $sd3 0.0005
check "page after REC: no distance left as the third target's (${shown[*]:6:3})" \
    test "${shown[*]:6:3}" = ' ----.--- m  ----.--- m  ----.--- m'

# The data manager: slope distance, horizontal distance and height
# difference of each target's measurement.
dm=$(grep -E '^(7289 point-id|729[345] distance) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -s ' ' | paste -d '|' - - - -)
for n in 1 2 3; do
    id=ID$n e=E$n nn=N$n h=H$n
    row=$(grep -F " ${!id}|" <<< "$dm")
    IFS='|' read -r _ sd hd dh <<< "$row"
    read -r _ _ want <<< "$(sight ${!e} ${!nn} ${!h})"
    if [ $n = 3 ]; then
        check "data manager, ${!id}: no SD, HD or dH ($row)" test "$sd|$hd|$dh" = ' ----.--- m| ----.--- m| ----.--- m'
    else
        near "data manager, ${!id}: SD" "${sd% m}" $want 0.0005
        check "data manager, ${!id}: HD and dH shown ($row)" test "${hd% m}" != ' ----.---' -a "${dh% m}" != ' ----.---'
    fi
done

# Pomu: the SLOPE row's SDist and the MEAS row's coordinates; Zemf: word
# 31; the format: SD, HD, dH, E, N, H.
for n in 1 2 3; do
    id=ID$n e=E$n nn=N$n h=H$n
    read -r _ _ want <<< "$(sight ${!e} ${!nn} ${!h})"
    slope=$(grep -P "^serial> \t\t\d+,\t\"${!id}\",\t1,\t" <<< "$out" | head -1 | cut -f 8 | tr -d ',\t')
    meas=$(grep -P "^serial> \t\t\d+,\t\"${!id}\",.*\tMEAS;$" <<< "$out" | head -1 | cut -f 5-7 | tr -d ' \t')
    zemf31=$(grep -E "^serial> \*11\.\.\.0 +${!id} " <<< "$out" | grep -oE ' 31\.\.\.[0-9]\+[0-9.]+' | sed 's/.*+//')
    frt=$(grep -E "^serial> R10,${!id}," <<< "$out" | sed 's/^serial> //')
    if [ $n = 3 ]; then
        check "Pomu, ${!id}: SDist 0 ($slope)" test "$slope" = 0.000000
        check "Pomu, ${!id}: no coordinates ($meas)" test "$meas" = ',,,'
        check "Zemf, ${!id}: the line without word 31 ($zemf31)" \
            test -z "$zemf31" -a -n "$(grep -E "^serial> \*11\.\.\.0 +${!id} " <<< "$out")"
        check "format, ${!id}: empty fields ($frt)" test "$frt" = "R10,${!id},,,,,,"
    else
        near "Pomu, ${!id}: SDist" "$slope" $want 0.000001
        IFS=',' read -r pe pn ph _ <<< "$meas"
        near "Pomu, ${!id}: E" "$pe" ${!e} 0.001
        near "Pomu, ${!id}: N" "$pn" ${!nn} 0.001
        near "Pomu, ${!id}: H" "$ph" ${!h} 0.001
        near "Zemf, ${!id}: word 31" "$zemf31" $want 0.00005
        IFS=',' read -r _ _ fsd _ _ fe fn fh <<< "$frt"
        near "format, ${!id}: SD" "$fsd" $want 0.00005
        near "format, ${!id}: E" "$fe" ${!e} 0.001
        near "format, ${!id}: N" "$fn" ${!nn} 0.001
        near "format, ${!id}: H" "$fh" ${!h} 0.001
    fi
done
# METEO names the free station's set-up, as its SETUP does.
setup=$(pomuSetupNames "$out" | grep -F ":$STN" | tail -1)
check "Pomu: METEO names the free station's set-up $setup ($(pomuMeteoNames "$out" | tr '\n' ' '))" \
    pomuMeteoNamesSetup "$out" "$setup"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
