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

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
# The EDM set-up from the page: ATMOS, the height 500 m, OK, EXIT.
edm=("key F2" "key DOWN 5 0 0 ENTER" "run 300" "key F2" "key F3" "run 1500")
shown() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$2" | sed 's/^ *//'; }
dashed() { [ -n "$1" ] && ! grep -q '[0-9]' <<< "$1" && grep -q -- '---' <<< "$1"; }

# --- COGO stake-out: a traverse point from a typed point 1, as the COGO
# stake-out record script computes it.
E1=2512400.000 N1=5634600.000 H1=305.000
ES=2512500.000 NS=5634700.000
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
    "sys short 40 0" "sys double 84 $ES" "sys double 85 $NS" "sys double 86 310.000"
    "key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" "$(typed 7700000000000001)"
    "$(typed $E1)" "$(typed $N1)" "$(typed $H1)" "key F1" "run 800" "key DOWN" "$(typed 63.4567)"
    "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F2" "run 500" "key F2" "run 500"
    "sys short 40 2")
# DIST, the EDM set-up, the page; REC (second level), the stack; DIST
# again and REC; out to the job's download of record 83.
out=$(printf '%s\n' "${cogo[@]}" "key F4" "measure $az $V $sd 1 0 rad" "key F1" "run 800" widgets "key F4" \
    "${edm[@]}" stack widgets "frame $work/cogo.pbm" "key F4 F2" stack "run 800" "key F1" "run 800" widgets \
    "key F2" "run 800" "key ESC ESC ESC ESC ESC" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" \
    "run 3000" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
after=$(sed -n '/^MgrApplC|*$/,$p' <<< "$out")
dists=$(grep -E '^11236 ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | tr '\n' '|')
dhs=$(grep -E '^11237 ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | tr '\n' '|')
hints=$(grep -E '^1123[9] |^11240 ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/; s/^ +//' | tr '\n' '|')
IFS='|' read -r d1 d2 d3 <<< "$dists"
IFS='|' read -r h1 h2 h3 <<< "$dhs"
check "COGO stake-out: DIST shows the distance to go ($d1) and dH ($h1)" grep -q '[0-9]' <<< "$d1$h1"
check "after the EDM set-up dHD shows dashes ($d2)" dashed "$d2"
check "and dH shows dashes ($h2)" dashed "$h2"
check "and their hints are \"---\" ($hints)" grep -q -- '---|---|' <<< "$(sed -n '3,4p' <<< "$(tr '|' '\n' <<< "$hints")" | tr '\n' '|')"
check "REC without a new distance shows box 6070" grep -qE '^COGOApplC [0-9 ]* 11231 6070$' <<< "$out"
check "the next DIST shows its distance again ($d3, $h3)" grep -q '[0-9]' <<< "$d3$h3"
lines=$(grep -E '^serial> R83,' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "only the REC after the new DIST is recorded ($lines)" test "$lines" = 'R83,7700000000000002,0.0000|'
check "the page after the EDM set-up is written" test -s "$work/cogo.pbm"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
