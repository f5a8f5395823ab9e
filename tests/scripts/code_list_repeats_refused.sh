#!/usr/bin/env bash
# A received code list holds each code and each attribute of a code once.
# In Pomu text and in Zemf, "kerb" after "KERB" is answered @W127 and not
# taken; a Pomu ATTRIBUTES row naming an attribute its code already holds
# (the row's code in another case too) is answered @W127, the receive goes
# on and the code keeps its first value. A point recorded with KERB then
# goes out with one Height and one Material, through a format reading the
# code words and in Pomu's THEMINFO. Station 1 in the millions, oriented on
# 2. Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"
eot=$(printf '\032')

# The list "Kerbs" sent as Pomu text with a repeated code and repeated
# attributes; each line's reply follows it.
pomuList=("serial CODE/SET/Kerbs/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Kerbs"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' 'serial 		"kerb",	"Kerb again",	POINT,	;'
    "serial 		END CODES" "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;'
    'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;'
    'serial 		"Height",	"KERB",	"0.10",	TEXT,	NO,	NO;'
    'serial 		"Material",	"kerb",	"BASALT",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot")
replies() { grep -E '^serial> (\?|@W127)$' <<< "$1" | sed 's/^serial> //' | tr '\n' ' ' | sed 's/ $//'; }

plain() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
out=$(plain "${pomuList[@]}" "serial CODE/CONF")
# DEFINITIONS .. END DEFINITIONS: 15 lines, the 2nd code and the 3rd and
# 4th attribute rows refused.
check "Pomu: kerb and the repeated Height and Material rows are answered @W127 ($(replies "$out"))" \
    test "$(replies "$out")" = "? ? ? ? ? @W127 ? ? ? ? @W127 @W127 ? ? ?"
check "Pomu: the list holds one code" grep -qx 'serial> Kerbs,1,1' <<< "$out"

zemfList=("serial CODE/SET/Kerbs/1" "serial FORM/SET/0" "serial CODE/SND/1" "serial 410001+0000KERB 420001+00000.15 "
    "serial 410001+0000kerb 420001+00000.10 " "serial 410001+0000TREE " "serial $eot" "serial CODE/CONF")
out=$(plain "${zemfList[@]}")
check "Zemf: kerb answered @W127, KERB and TREE taken ($(replies "$out"))" test "$(replies "$out")" = "? @W127 ?"
check "Zemf: the list holds two codes" grep -qx 'serial> Kerbs,1,2' <<< "$out"

# KERB taken on measure & record's page and one point recorded; the format
# (M and C lines: id, code, two values) and Pomu's THEMINFO read back.
start=("${setup[@]}" "${pomuList[@]}" "${kerbFormat[@]}" "key 1" "key $(keys $ID) ENTER" "${takeCode[@]}"
    "measure $(observe 2512549.540 5634707.361 312.118)" "key REC1" "run 500" "key ESC" "run 300")
out=$(run "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.point"
check "the coded point carries one value of each attribute ($(formatted "$out"))" \
    test "$(formatted "$out")" = "C,$ID,KERB,0.15,GRANITE|M,$ID,KERB,0.15,GRANITE|"
got=$(grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$out" | cut -f6-7 | tr -d '\t' | tr '\n' '|')
check "THEMINFO: one Height, one Material ($got)" test "$got" = '"Height",	"0.15";|"Material",	"GRANITE";|' -o \
    "$got" = '"Height","0.15";|"Material","GRANITE";|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
