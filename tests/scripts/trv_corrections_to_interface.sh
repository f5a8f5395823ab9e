#!/usr/bin/env bash
# The traverse keeps its observations in the job while records go to the
# interface, and with them the corrections they were measured under. A
# point recorded into the job first leaves the corrections of no ppm there.
# The scale factor 0.9996 (a ppm of -400) is then put in force in the EDM set-up
# while "Record to" says interface, so that no corrections record reaches
# the job then; the traverse from A on B is started, "Record to" switched
# to the interface inside it (FNC, SETUP), and station A measured towards
# 11 with perfect sights before that ppm. The job then holds a corrections
# record of the new ppm before the observations, and the traverse's
# closure takes it: the leg's length is the true 228.035 m, not 91 mm
# short.
set -u
driver=$1
package=$2
source "$(dirname "$0")/trv_common.sh"

ppm=-400
# A sight of trv_common with its slope distance before a ppm of $ppm.
before() { awk -v s="$1" -v p="$ppm" 'BEGIN { split(s, a, " "); printf "%s %s %.4f", a[1], a[2], a[3] / (1 + p * 1e-6) }'; }
# On the settings page's second page, "Record to" switched; SAVE.
switchRecordTo() { printf '%s\n' "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F3" "run 1600"; }
# The job's corrections (the ppm's two parts) and traverse observations
# through a received format, a line each.
format=("@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrows" "@Ds"
    "\$1718000\"R18,%.1f,%.1f\"$(printf '20800000%03d' 523)$(printf '20800000%03d' 524)"
    "\$1767000\"R67,%s,%s,%.4f\"$(frtText 11)$(frtText 40)$(frtDistance 31)")

script=("package $package" "sys short 30 1" "sys short 205 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0")
mapfile -t -O ${#script[@]} script < <(
    printf '%s\n' "key 1" "measure 100 90 12.345 1 0" "key REC1" "run 500" "key ESC"
    echo "key 5 1"; switchRecordTo; echo "key ESC"
    printf '%s\n' "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3" "key F4" "key F3" "run 1600" \
        "key ESC" "key ESC"
    echo "key 5 1"; switchRecordTo; echo "key ESC"
    traverseFromAOnB; printf '%s\n' "key FNC" "key F4 F4 F4 F4"; switchRecordTo; echo "sys short 76"; occupy 11 1.552)
script+=("key 1 . 6 ENTER" "run 300" "measure $(before "$A_B_I") 1 0 rad" "key REC1" "key 1 . 7 ENTER" "run 300"
    "measure $(before "$A_F_I") 1 0 rad" "key REC1" "measure $(before "$A_F_II") 1 0 rad" "key REC1"
    "measure $(before "$A_B_II") 1 0 rad" "key REC1" "run 800" "key F1" "key 5" "key F3" "run 800" widgets
    "key ESC" "key ESC" "key ESC" "key ESC" "serial FORM/SND/3")
for line in "${format[@]}"; do script+=("serial $line"); done
script+=("serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

out=$(run "${script[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "the traverse measured with records to the interface" grep -q '^short 76 = 1$' <<< "$out"
rows=$(grep -E '^serial> R(18|67),' <<< "$out" | sed 's/^serial> //' | cut -d, -f1-3 | uniq | tr '\n' '|')
check "the job: the corrections of the new ppm right before the observations ($rows)" \
    test "$rows" = "R18,0.0,0.0|R18,0.0,-400.0|R67,$(id 02),AngleVal|R67,$(id 11),AngleVal|R67,$(id 02),AngleVal|R67,$(id 02),AngleDiff|R67,$(id 11),AngleDiff|"
length=$(sed -n 's/^12704 distance [0-9 ]*"\s*\(.*\)"$/\1/p' <<< "$out")
check "the closure takes the leg's length under the new ppm ($length)" test "$length" = "228.035 m"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
