#!/usr/bin/env bash
# Pomu rows the reader passes over are refused on their lines (@W127) and
# nothing of them is stored, while the good rows around them are taken: a
# POINTS table without its DATABASE line, rows standing in DATABASE without
# their POINTS line, CODES without their CODELIST, a CODELIST without its key
# line. A header that restates TERMINATOR ';' is taken. An ATTRIBUTES row
# whose code came only with an earlier list, or with no code at all, refuses
# the list (@E174) and the list before stays. The PC's JOB/CONF and CODE/CONF
# and the downloads show what was taken. Driven through the headless driver
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_setups.sh"
eot=$(printf '\032')

points="serial 	POINTS(PointID, East, North, Elevation)"
codes="serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
pointText=("serial HEADER" "serial 	TERMINATOR ';'" "serial END HEADER" "$points"
    'serial 		"LOST-1", 2512345.678, 5712345.678, 312.5;' 'serial A,1,0,0' "serial 	END POINTS"
    "serial DATABASE" 'serial 		"LOST-2", 2512345.678, 5712345.678, 312.5;' 'serial 		-1, 0, 0;' "$points"
    'serial 		"GOOD-1", 2512346.678, 5712346.678, 313.5;' "serial 	END POINTS" "serial END DATABASE"
    "serial DATABASE" "$points" 'serial 		"GOOD-2", 2512347.678, 5712347.678, 314.5;' "serial 	END POINTS"
    "serial END DATABASE" "serial $eot")
listText=("serial DEFINITIONS" "$codes" 'serial 		"LOST-A",	"l",	POINT,	;' "serial 		END CODES"
    "serial 	CODELIST" "$codes" 'serial 		"LOST-B",	"l",	POINT,	;' "serial 		END CODES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot")
goodList=("serial DEFINITIONS" "serial 	CODELIST" 'serial 		NAME	"Trees"' "$codes"
    'serial 		"TREE",	"t",	POINT,	;' "serial 		END CODES" "serial 	END CODELIST" "serial END DEFINITIONS"
    "serial $eot")
attributes() { # code of the attribute
    printf '%s\n' "serial DEFINITIONS" "serial 	CODELIST" 'serial 		NAME	"Trees"' "$codes" \
        'serial 		"WALL",	"w",	LINE,	;' "serial 		END CODES" \
        "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)" \
        "serial 		\"Kind\",	\"$1\",	\"oak\",	TEXT,	NO,	NO;" "serial 		END ATTRIBUTES" \
        "serial 	END CODELIST" "serial END DEFINITIONS" "serial c" "serial c"
}
mapfile -t earlier < <(attributes TREE)
mapfile -t empty < <(attributes '')

out=$(pomuRun "serial FORM/SET/1" "serial JOB/SET/SITE1215/1" "sys short 210" "serial JOB/SND/COORD/1" "${pointText[@]}" \
    "sys short 210" "serial JOB/CONF" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" \
    "serial CODE/SET/Trees/1" "serial CODE/SND/1" "${goodList[@]}" "sys short 210" \
    "serial CODE/SND/1" "${listText[@]}" "sys short 210" "serial CODE/SND/1" "${earlier[@]}" "sys short 210" \
    "serial CODE/SND/1" "${empty[@]}" "sys short 210" "serial CODE/CONF" "serial CODE/RCV/1" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "points: the passed-over rows refused, the header and the good rows taken ($(pomuSentAfter "$out" 1))" \
    test "$(pomuSentAfter "$out" 1)" = 'SITE1215,1,0,0|?|?|?|?|@W127|@W127|?|?|@W127|@W127|?|?|?|?|?|?|?|?|?|SITE1215,1,2,0|'
conf=$(pomuSentAfter "$out" 2)
check "points: JOB/CONF counts the two good points (${conf%%|*})" test "${conf%%|*}" = 'SITE1215,1,2,0'
rows=$(grep -P '^serial> \t\t\d+,\t"' <<< "$out" | cut -f 4 | tr -d '",' | tr '\n' ' ')
check "points: the download lists the good rows only ($rows)" test "$rows" = 'GOOD-1 GOOD-2 '
check "code list: the rows outside a list with its key line refused, the list kept ($(pomuSentAfter "$out" 3))" \
    test "$(pomuSentAfter "$out" 3)" = 'Trees,1,1|?|?|@W127|?|?|?|@W127|?|?|?|Trees,1,1|'
for n in 4 5; do
    replies=$(pomuSentAfter "$out" $n)
    check "code list: an attribute of a code not in the list refuses it ($replies)" \
        test "$replies" = 'Trees,1,1|?|?|?|?|?|?|?|@E174|?|?|'
done
conf=$(pomuSentAfter "$out" 6)
check "code list: CODE/CONF and the download show the list before (${conf%%|*})" \
    test "${conf%%|*}" = 'Trees,1,1' -a -n "$(grep -F 'serial> 		"TREE",' <<< "$out")" \
    -a -z "$(grep -E 'serial> 		"(LOST|WALL)' <<< "$out")"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
