#!/usr/bin/env bash
# A PC that stops halfway through a Pomu text, with the receive time-out
# (short 210) at 5 s: the points receive and the code-list receive each end
# about 5 s after the last line with one @W127, the points stored before
# stay, the code list before stays whole, and the PC's next request and its
# next text are served in full. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_setups.sh"
eot=$(printf '\032')

head=("serial HEADER" "serial END HEADER" "serial DATABASE" "serial 	POINTS(PointID, East, North, Elevation)")
list() { # code
    printf '%s\n' "serial DEFINITIONS" "serial 	CODELIST" 'serial 		NAME	"Trees"' \
        "serial 		CODES(Code, Name, OBJTYPE, Shortcut)" "serial 		\"$1\",	\"t\",	POINT,	;"
}
mapfile -t tree < <(list TREE-2026; printf '%s\n' "serial 		END CODES" "serial 	END CODELIST" \
    "serial END DEFINITIONS" "serial $eot")
mapfile -t pine < <(list PINE-2026)

out=$(pomuRun "sys short 210 5" "serial FORM/SET/1" "serial JOB/SET/SITE1215/1" "serial JOB/SND/COORD/1" "${head[@]}" \
    'serial 		"P-2026-0001", 2512345.678, 5712345.678, 312.5;' "run 4900" "sys short 210" "run 200" \
    "sys short 210" stack "serial JOB/CONF" "sys short 210" \
    "serial JOB/SND/COORD/1" "${head[@]}" 'serial 		"P-2026-0002", 2512346.678, 5712346.678, 313.5;' \
    "serial 	END POINTS" "serial END DATABASE" "serial $eot" "sys short 210" \
    "serial CODE/SET/Trees/1" "serial CODE/SND/1" "${tree[@]}" "serial CODE/CONF" "sys short 210" \
    "serial CODE/SND/1" "${pine[@]}" "run 4900" "sys short 210" "run 200" "sys short 210" stack \
    "serial CODE/CONF" "serial CODE/RCV/1" "serial ?" "serial ?" "sys short 210" \
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

# What came before the first marker: the answers to the requests, then the
# five lines each answered, and nothing in the 4.9 s after them.
first=$(pomuSentAfter "$out" 0)
check "points: every line answered, nothing more in 4.9 s ($first)" \
    test "${first#*SITE1215,1,0,0|SITE1215,1,0,0|}" = '?|?|?|?|?|'
check "points: one refusal at 5 s ($(pomuSentAfter "$out" 1))" test "$(pomuSentAfter "$out" 1)" = '@W127|'
programs() { awk -v n="$2" '/^short 210 = / { m++; next } m == n && !/^serial> /' <<< "$1" | tr '\n' '|'; }
check "points: the program ended ($(programs "$out" 2))" test "$(programs "$out" 2)" = 'MgrApplC 11300|'
check "points: the next request is served with the point stored ($(pomuSentAfter "$out" 2))" \
    test "$(pomuSentAfter "$out" 2)" = 'SITE1215,1,1,0|'
check "points: the next text taken whole ($(pomuSentAfter "$out" 3))" \
    test "$(pomuSentAfter "$out" 3)" = 'SITE1215,1,1,0|?|?|?|?|?|?|?|SITE1215,1,2,0|'
check "code list: the first list taken ($(pomuSentAfter "$out" 4))" \
    test "$(pomuSentAfter "$out" 4)" = 'Trees,1,0|Trees,1,0|?|?|?|?|?|?|?|?|Trees,1,1|Trees,1,1|'
check "code list: every line answered, nothing more in 4.9 s ($(pomuSentAfter "$out" 5))" \
    test "$(pomuSentAfter "$out" 5)" = 'Trees,1,1|?|?|?|?|?|'
check "code list: one refusal at 5 s ($(pomuSentAfter "$out" 6))" test "$(pomuSentAfter "$out" 6)" = '@W127|'
check "code list: the program ended ($(programs "$out" 7))" test "$(programs "$out" 7)" = 'MgrApplC 11300|'
codes=$(pomuSentAfter "$out" 7)
check "code list: CODE/CONF served, the list before whole (${codes%%|*})" \
    test "${codes%%|*}" = 'Trees,1,1' -a -n "$(grep -F '"TREE-2026"' <<< "$out")" -a -z "$(grep -F '"PINE' <<< "$out")"
rows=$(grep -P '^serial> \t\t\d+,\t"P-2026-000' <<< "$out" | cut -f 4 | tr -d '",' | tr '\n' ' ')
check "download: both points ($rows)" test "$rows" = 'P-2026-0001 P-2026-0002 '
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
