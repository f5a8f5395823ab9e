#!/usr/bin/env bash
# A code with attributes taken in the coding program goes with the one point
# recorded after it: downloaded through an FRT format that prints the code
# words on every measurement line, the three points recorded after it
# without a code print none, as the data manager and Pomu give them none.
# Driven through the headless driver with the simulator's UI package;
# station in the millions, point ids of 12 characters.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
eot=$(printf '\032')

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# The code list: KERB with its height and material.
codes=("serial CODE/SET/Kerbs/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Kerbs"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' "serial 		END CODES"
    "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;'
    'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot")
# A format whose measurement and code lines print the point id and the code
# words 41 to 43, "-" where a word holds nothing; it goes into slot 3.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-"
    '$1710000"M,%s,%s,%s,%s"011001011011001041011001042011001043'
    '$1712000"C,%s,%s,%s,%s"011001011011001041011001042011001043')
sendFormat=("serial FORM/SND/3")
for line in "${format[@]}"; do sendFormat+=("serial $line"); done
sendFormat+=("serial $eot")

# Station KERB-STN-001 in the job SITE0417, then from the measure page:
# the code taken in the coding program (FNC 7, TAKE), and four points
# recorded with REC.
survey=("serial JOB/SET/SITE0417/1" "${codes[@]}" "sys string 912 KERB-STN-001" "sys double 84 2745120.355"
    "sys double 85 1254330.871" "sys double 86 412.604" "sys string 11 KERB-NE-0417" "key 1"
    "key FNC 7" "key F2" "run 800"
    "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500"
    "measure 70.1200 91.0010 51.402 1 0" "key REC1" "run 500"
    "measure 77.8310 90.7741 54.916 1 0" "key REC1" "run 500"
    "measure 85.0022 90.5003 58.133 1 0" "key REC1" "run 500"
    "key ESC" "run 300")

out=$(run "${survey[@]}" "${sendFormat[@]}" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" "serial ?" "serial ?")
lines=$(grep -E '^serial> [MC],' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "the code goes with its point, the three after it print none ($lines)" \
    test "$lines" = "C,KERB-NE-0417,KERB,0.15,GRANITE|M,KERB-NE-0417,KERB,0.15,GRANITE|M,KERB-NE-0418,-,-,-|M,KERB-NE-0419,-,-,-|M,KERB-NE-0420,-,-,-|"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
