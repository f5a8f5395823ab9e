#!/usr/bin/env bash
# COGO's input records and the reference arc's records leave through an FRT
# format with lines for their codes (112-119 and 106-111), as a PC receives
# them. In one job: a COGO traverse from a typed point 1 (bearing 63.4567
# gon, 234.567 m) stored as a point; then an arc by centre, start and end
# (radius 150 m, coordinates in the millions) and a point on it staked by
# its arc length of 40 degrees, sighted exactly and recorded. The format
# names no instrument of the list, so that its data ids carry the four-digit
# words of these records; distances in metres, angles in gon.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
typed() { printf '%s\n' "key $(keys "$1")ENTER" "run 300"; }
declare -A E N H
HI=1.552 HR=1.5
E[S]=2512500.000 N[S]=5634700.000 H[S]=310.000
E[T]=2512400.000 N[T]=5634600.000 H[T]=305.000
onArc() { awk -v a="$1" 'BEGIN { pi = atan2(0, -1); printf "%.3f %.3f", 2512600 + 150 * sin(a * pi / 180), 5634800 + 150 * cos(a * pi / 180) }'; }
E[C]=2512600.000 N[C]=5634800.000 H[C]=312.000
read -r E[P1] N[P1] < <(onArc 200); H[P1]=311.000
read -r E[P2] N[P2] < <(onArc 290); H[P2]=313.000
read -r E[Q] N[Q] < <(onArc 240); H[Q]=312.000
STEP=$(awk 'BEGIN { printf "%.3f", 150 * atan2(0, -1) * 40 / 180 }')

# The exact sight from the station S to target t (no ppm in force).
sight() { # t
    echo "measure $(trueSight "${E[S]}" "${N[S]}" "${H[S]}" $HI $HR "${E[$1]}" "${N[$1]}" "${H[$1]}" 0) 1 0 rad"
}
# A point of the arc typed into the point search's coordinate entry.
newPoint() { printf '%s\n' "key F4 F1" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "${E[$1]}")ENTER" "run 300" \
    "key $(keys "${N[$1]}")ENTER" "run 300" "key $(keys "${H[$1]}")ENTER" "run 300" "key F1" "run 800" "run 1000"; }

script=("package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" start "sys short 130 0"
    "sys double 58 0" "sys short 40 0" "sys double 87 $HR")
# The station S and a back sight 380 m east of it, sent from the PC with
# the job; set station by keys with the instrument height and the
# orientation on the back sight (the simulator has no circle: the Hz posted
# is the bearing).
STN=1000000000000001 BS="1000000000000002 2512880.120 5634655.430 312.450"
mapfile -t -O ${#script[@]} script < <(ksJob; ksKnown "$STN ${E[S]} ${N[S]} ${H[S]}" "$BS"
    ksSetStation $STN $HI ${BS%% *} "$(ksSight "${E[S]}" "${N[S]}" "${H[S]}" $HI $HR ${BS#* })")
# COGO, traverse: point 1 typed, bearing and distance, CALC, STORE, END;
# NEW and out to the main menu.
script+=("key 2 9" "run 500" "key F1" "key 1 2" "run 500" "key F4 F1" "run 500" "$(typed 7700000000000001)"
    "$(typed "${E[T]}")" "$(typed "${N[T]}")" "$(typed "${H[T]}")" "key F1" "run 800" "key DOWN" "$(typed 63.4567)"
    "$(typed 234.567)" "key F2" "run 500" "$(typed 7700000000000002)" "key F1" "run 500" "key F3" "run 500"
    "key ESC" "key F1" "key ESC" "key ESC" "key ESC" "key ESC" "key ESC" stack)
# Reference arc by centre, start and end; STAKE by arc length, CONT; the
# point sighted, DIST and REC; out to the main menu.
script+=("key 2 7" "key F1" "run 800" "key F2" "key 3")
mapfile -t -O ${#script[@]} script < <(newPoint C; newPoint P1; newPoint P2)
script+=("key F3" "key F2" "key DOWN DOWN" "key $(keys "$STEP")ENTER" "run 300" "key F1" "$(sight Q)" "key F2"
    "run 300" "key F3" "run 500" "run 2000" "key ESC" "key ESC" "key ESC" "key ESC" "key F1" "run 300"
    "key ESC" "key ESC" "key ESC" "key ESC" stack)
# The program again, an arc by centre and radius (125.5 m): NEW, and out to
# the main menu.
script+=("key 2 7" "key F1" "run 800" "key F2" "key 1")
mapfile -t -O ${#script[@]} script < <(newPoint C)
script+=("$(typed 125.5)" "key F1" "run 300" "key F1" "run 300" "key ESC" "key ESC" "key ESC" "key ESC" stack)

# The format: a line for each of the codes, texts as they come, distances
# in metres (unit 20) and angles in gon (unit 11) with four decimals. The
# line after the name line names the format and is not read: a comment.
txt() { frtText "$1"; }
dst() { frtDistance "$1"; }
ang() { printf '1081100%04d' "$1"; }
format=("@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrecords"
    "// COGO inputs and reference arc records" "@Ds"
    "\$17A6000\"R106,%.4f\"$(dst 1726)"
    "\$17A7000\"R107,%s,%s,%s,%.4f\"$(txt 104)$(txt 3)$(txt 4)$(dst 1726)"
    "\$17A8000\"R108,%s,%.4f,%.4f,%.4f\"$(txt 277)$(dst 1727)$(dst 1728)$(dst 75)"
    "\$17A9000\"R109,%s,%s,%.4f,%.4f,%.4f\"$(txt 277)$(txt 1729)$(dst 1629)$(dst 1728)$(dst 75)"
    "\$17AA000\"R110,%s,%s,%.4f,%.4f,%.4f\"$(txt 277)$(txt 1729)$(dst 1730)$(dst 1728)$(dst 75)"
    "\$17AB000\"R111,%s,%s,%.4f,%.4f,%.4f\"$(txt 277)$(txt 1729)$(ang 489)$(dst 1728)$(dst 75)"
    "\$17AC000\"R112,%s,%.4f,%.4f,%.4f\"$(txt 1734)$(ang 1735)$(dst 1739)$(dst 1740)"
    "\$17AD000\"R113,%s,%s,%.4f,%.4f\"$(txt 1741)$(txt 1742)$(ang 1743)$(ang 1747)"
    "\$17AE000\"R114,%s,%s,%.4f,%.4f\"$(txt 1741)$(txt 1742)$(ang 1743)$(dst 1752)"
    "\$17AF000\"R115,%s,%s,%.4f,%.4f\"$(txt 1741)$(txt 1742)$(dst 1751)$(dst 1752)"
    "\$17AG000\"R116,%s,%s,%s,%s\"$(txt 1741)$(txt 1742)$(txt 1753)$(txt 1754)"
    "\$17AH000\"R117,%s,%s,%s\"$(txt 1741)$(txt 1742)$(txt 1753)"
    "\$17AI000\"R118,%s,%s,%.4f,%.4f\"$(txt 1741)$(txt 1742)$(dst 1755)$(dst 1740)"
    "\$17AJ000\"R119,%s,%s,%s,%.4f\"$(txt 1741)$(txt 1742)$(txt 1756)$(dst 1739)")
script+=("serial FORM/SND/3")
for line in "${format[@]}"; do script+=("serial $line"); done
script+=("serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" widgets "key F1" "run 3000")

out=$(printf '%s\n' "${script[@]}" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "COGO and the arc end on the main menu ($(grep -E '^MgrApplC ' <<< "$out" | tr '\n' ' '))" \
    test "$(grep -cx 'MgrApplC 11300' <<< "$out")" -ge 2
check "the format is taken whole, no line refused" grep -qx 'serial> records,3,2,1' <<< "$out"
check "no line of it refused ($(grep -c '^serial> @W127$' <<< "$out"))" test "$(grep -c '^serial> @W' <<< "$out")" = 0
check "and chosen for the download" grep -qE '^7753 list .*"records"$' <<< "$out"
lines=$(grep -E '^serial> R1[01][0-9],' <<< "$out" | sed 's/^serial> //')
got=$(tr '\n' '|' <<< "$lines")
# The line of a code against the values wanted; one line agrees.
agrees() { frtLineAgrees "$lines" "$@"; }
check "the traverse's inputs: point 1, bearing and distance as typed, no offset ($got)" \
    agrees 112 7700000000000001 63.4567 234.567 0.0
# The radius is the one from the centre to the start as typed (to the mm).
radius=$(awk -v e="${E[P1]}" -v n="${N[P1]}" -v ec="${E[C]}" -v nc="${N[C]}" \
    'BEGIN { printf "%.4f", sqrt((e - ec) ^ 2 + (n - nc) ^ 2) }')
check "the arc: centre, start and end as taken, radius $radius ($got)" agrees 107 A1 A2 A3 "$radius"
# The staked point's record: the point, the distribution, its step of 40
# degrees of arc and the wanted chainage and offset on the arc.
check "the staked point: its step, chainage and offset ($got)" \
    agrees 109 A4 'Rest last' "$STEP" "$STEP" 0.0
check "the arc by centre and radius: its radius as typed ($got)" agrees 106 125.5
check "and its result: the centre, the start made from it, no end ($got)" agrees 107 A5 A6 '' 125.5
check "each record once, in the order recorded ($got)" \
    test "$(cut -d, -f1 <<< "$lines" | tr '\n' ' ')" = 'R112 R107 R109 R106 R107 '
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
