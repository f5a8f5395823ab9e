#!/usr/bin/env bash
# A distance ended over a stake-out page: DIST on the point, then the EDM
# set-up from the page's EDM softkey with the atmosphere's height changed
# (a new ppm), EXIT. Back on the page, every value of the distance shows
# dashes and its hints "---". COGO stake-out: REC refuses with box 6070 and
# sends no record 83 until the next DIST, whose REC sends it. Stake-out:
# REC records what the page shows, the staked point with angles only.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
# In the EDM set-up opened from a page: ATMOS, the height 500 m, OK, EXIT.
edm=("key F2" "key DOWN 5 0 0 ENTER" "run 300" "key F2" "key F3" "run 1500")
shown() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$2" | sed 's/^ *//'; }
dashed() { [ -n "$1" ] && ! grep -q '[0-9]' <<< "$1" && grep -q -- '---' <<< "$1"; }

# --- COGO stake-out: a traverse point from a typed point 1, as the COGO
# stake-out record script computes it.
E1=2512400.000 N1=5634600.000 H1=305.000
ES=2512500.000 NS=5634700.000
# The station and a back sight 380 m east of it, sent from the PC with the
# job; set station by keys and the orientation on the back sight (the
# simulator has no circle: the Hz posted is the bearing).
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS 310.000" "$BS"
    ksSetStation $STN 1.400 ${BS%% *} "$(ksSight $ES $NS 310.000 1.400 1.500 ${BS#* })")
read -r az sd <<< "$(awk -v e1=$E1 -v n1=$N1 -v es=$ES -v ns=$NS 'BEGIN { pi = atan2(0, -1)
    b = 63.4567 * pi / 200; de = e1 + 234.567 * sin(b) - es; dn = n1 + 234.567 * cos(b) - ns
    az = atan2(de, dn); if (az < 0) az += 2 * pi; hd = sqrt(de * de + dn * dn)
    printf "%.12f %.6f", az, hd / sin(97 * pi / 200) }')"
V=$(awk 'BEGIN { printf "%.12f", 97 * atan2(0, -1) / 200 }')
format=("serial FORM/SND/3")
while IFS= read -r line; do
    case $line in
    '$1710000'*) format+=("serial \$1783000\"R83,%s,%.4f\"011001011108100090") ;;
    '$1714000'* | '$1400000'*) ;;
    *) format+=("serial $line") ;;
    esac
done < "$(dirname "$0")/../../docs/examples/csv.frt"
cogo=("package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0"
    "sys short 40 0" "${station[@]}" "sys double 84" "sys double 85"
    "key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" "$(typed 7700000000000001)"
    "$(typed $E1)" "$(typed $N1)" "$(typed $H1)" "key F1" "run 800" "key DOWN" "$(typed 63.4567)"
    "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F2" "run 500" "key F2" "run 500"
    "sys short 40 2")
# DIST, the EDM set-up, the page; REC (second level), the stack; DIST
# again and REC; out to the job's download of record 83.
out=$(printf '%s\n' "${cogo[@]}" "key F4" "measure $az $V $sd 1 0 rad" "key F1" "run 800" "key PAGE" widgets \
    "key F2" "${edm[@]}" widgets "frame $work/cogo.pbm" "key F4 F2" stack "key F1" "run 300" "key F1" "run 800" \
    widgets "key F2" "run 800" "key ESC ESC ESC ESC ESC" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" \
    "run 3000" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
values() { grep -E "^$1 " <<< "$out" | grep -vE "^$1 text " | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | tr '\n' '|'; }
IFS='|' read -r d1 d2 d3 <<< "$(values 11236)"
IFS='|' read -r h1 h2 h3 <<< "$(values 11237)"
IFS='|' read -r a1 a2 a3 <<< "$(values 11239)"
IFS='|' read -r c1 c2 c3 <<< "$(values 11240)"
inForce=$(sed -n 's/^double 8[45] = //p' <<< "$out" | tr '\n' ' ')
check "COGO stake-out: the station set up is in force ($inForce)" \
    awk -v g="$inForce" -v e=$ES -v n=$NS 'BEGIN { split(g, a, " "); exit !(a[1] == e && a[2] == n) }'
check "COGO stake-out: DIST shows the distance to go ($d1) and dH ($h1)" grep -q '[0-9]' <<< "$d1$h1"
check "after the EDM set-up dHD shows dashes ($d2)" dashed "$d2"
check "and dH shows dashes ($h2)" dashed "$h2"
check "and their hints are \"---\" ($a2, $c2)" test "$a2|$c2" = "---|---"
check "REC without a new distance shows box 6070" grep -qE '^COGOApplC 11231 6070$' <<< "$out"
check "the next DIST shows its distance again ($d3, $h3, $a3, $c3)" grep -q '[0-9]' <<< "$d3$h3"
lines=$(grep -E '^serial> R83,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "only the REC after the new DIST is recorded ($lines)" test "$lines" = 'R83,7700000000000002,0.0000|'
check "the page after the EDM set-up is written" test -s "$work/cogo.pbm"

# --- Stake-out: point 815 typed (E 30, N 40, H 12.5) from the start-up
# station, DIST 1 m short of it; its second page, the EDM set-up (third
# softkey level), the page again; REC (first level) and the job's Zemf.
stake=("package $package" start "key 2" "key F2" "key F1" "run 1000" "key F4 F3" "key 8 1 5 ENTER" "run 400"
    "key 3 0 ENTER" "run 400" "key 4 0 ENTER" "run 400" "key 1 2 . 5 ENTER" "run 400" "key F1" "run 400")
out=$(printf '%s\n' "${stake[@]}" "measure 40.9666 100 49 1 0" "key F1" "run 800" "key PAGE" widgets \
    "key F4 F4 F3" "${edm[@]}" widgets "frame $work/stake.pbm" "key F4" "key F2" stack "run 1500" \
    "key ESC ESC ESC" "run 500" "key 4" "key F1" "run 3000" | "$driver" 2>> "$work/err.txt" |
    grep -v -E '^([#.]{280}|beep .*)$')
IFS='|' read -r d1 d2 <<< "$(values 4106)"
IFS='|' read -r h1 h2 <<< "$(values 4107)"
IFS='|' read -r a1 a2 <<< "$(values 4112)"
IFS='|' read -r c1 c2 <<< "$(values 4113)"
check "stake-out: DIST shows the distance to go ($d1, $a1) and the height ($h1, $c1)" \
    test "$d1|$a1|$h1|$c1" = "0.996 m|Away|12.600 m|Fill"
check "after the EDM set-up both show dashes ($d2, $h2)" dashed "$d2"
check "the height too" dashed "$h2"
check "and their hints are \"---\" ($a2, $c2)" test "$a2|$c2" = "---|---"
check "REC records the point the page shows: box 4310" grep -qE '^StakeOutApplC 4100 4310$' <<< "$out"
zemf=$(grep -E '^serial> \*11\.\.\.0 +815 ' <<< "$out")
check "with angles only: Hz and V, no distance ($zemf)" \
    test "$(grep -c ' 21\.\.\.2+0000000040\.96660 22\.\.\.2+0000000100\.00000 ' <<< "$zemf")|$(grep -c ' 31\.' <<< "$zemf")" = "1|0"
check "the page after the EDM set-up is written" test -s "$work/stake.pbm"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
