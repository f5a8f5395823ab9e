#!/usr/bin/env bash
# Receives over the serial line that must not lose or misplace what they
# carry, each from a fresh simulator with the UI package: a format receive
# ended early leaves the formerly active format in use, a coordinate line
# with a blank-padded point id stores that id, a stored format's lines are
# each read on their own, and the receive time-out of one request does not
# end a later list; a job made over the serial line is the one set station
# works in; ids over 16 characters and dropped Pomu rows are refused on
# their lines, a Pomu row too long to read and Zemf lines sent as Pomu too;
# a Zemf point keeps its code; the format erase empties the slots that are
# not protected. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
source "$(dirname "$0")/station_keys.sh"
eot=$(printf '\032')

# The lines from the first one equal to $2 on.
from() { # name, line
    grep -n -xF -- "$2" "$work/$1.txt" | tail -1 | cut -d: -f1 | { read -r n; tail -n +"${n:-999999}" "$work/$1.txt"; }
}
expectFrom() { # name, first line, expected lines...
    local name=$1 first=$2; shift 2
    local got want
    got=$(from "$name" "$first")
    want=$(printf '%s\n' "$first" "$@")
    check "$name: got [$got]" test "$got" = "$want"
}

# A format of send and receive lines in slot 3, made active, and job A
# holding the point P1.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.3f,%#.3f"011001011208000081208000082'
    '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
setup=("serial JOB/SET/A/1" "serial JOB/SND/COORD/1" "serial 110001+000000P1 810001+00100.00 820001+00200.00 "
    "serial $eot" "serial FORM/SND/3")
for line in "${format[@]}"; do setup+=("serial $line"); done
setup+=("serial $eot")
sendJob=("serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")

# A format receive ended after its first line, by the peer's "c" or by an
# abort: the job goes out in the format that was active before it.
run cancelled "${setup[@]}" "serial FORM/SND/4" "serial @t:FRT" "serial c" "sys short 136" "${sendJob[@]}"
expectFrom cancelled 'serial> ,4,0,0' 'serial> ?' 'serial> ?' 'short 136 = 3' 'serial> A,1,1,0' 'serial> B' \
    'serial> P,P1,100.000,200.000' 'serial> E' "serial> $eot"
run aborted "${setup[@]}" "serial FORM/SND/4" "serial @t:FRT" "serial @i:Melko" "key ESC" "serial @v:1.00" \
    "sys short 136" "${sendJob[@]}"
expectFrom aborted 'serial> ,4,0,0' 'serial> ?' 'serial> ?' 'serial> @W127' 'short 136 = 3' 'serial> A,1,1,0' \
    'serial> B' 'serial> P,P1,100.000,200.000' 'serial> E' "serial> $eot"

# A Zemf coordinate line whose point id is padded with blanks stores that
# id; a line with a word cut short is refused and stores nothing.
run padded "${setup[@]}" "serial FORM/SET/0" "serial JOB/SND/COORD/1" \
    "serial 110001+      P5 810001+00001.00 820001+00002.00 " \
    "serial 110001+000000P6 810001+00003.00 820001+00004.00" "serial $eot" "serial FORM/SET/3" "${sendJob[@]}"
expectFrom padded 'serial> Zemf,0,1,3' 'serial> A,1,0,0' 'serial> ?' 'serial> @W127' 'serial> A,1,1,0' \
    'serial> test,3,2,3' 'serial> A,1,1,0' 'serial> B' 'serial> P,P5,1.000,2.000' 'serial> E' "serial> $eot"

# Through the format's receive line: a trailing blank does not make the
# next line fail, and a line that matches nothing is refused.
run frtlines "${setup[@]}" "serial JOB/SND/COORD/1" "serial P,Q1,1.5,2.5 " "serial P,Q2,3.5,4.5" "serial nothing" \
    "serial $eot" "${sendJob[@]}" "serial ?"
expectFrom frtlines 'serial> test,3,2,3' 'serial> A,1,0,0' 'serial> ?' 'serial> ?' 'serial> @W127' \
    'serial> A,1,2,0' 'serial> A,1,2,0' 'serial> B' 'serial> P,Q1,1.500,2.500' 'serial> P,Q2,3.500,4.500' \
    'serial> E' "serial> $eot"

# An id longer than 16 characters is refused with reply 4 and the receive
# goes on; a height point (words 11 and 83) goes out again without E and N,
# in Zemf and through the format alike.
run longid "${setup[@]}" "serial FORM/SET/0" "serial JOB/SND/COORD/1" \
    "serial *110001 CTRL-10000000001 810001+000002512345.678 820001+000005712345.678 " \
    "serial *110001CTRL-100000000017 810001+000002512400.001 820001+000005712299.999 " \
    "serial *110001 HEIGHT-PT-000007 830001+000000000311.250 " "serial $eot" \
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial FORM/SET/3" "${sendJob[@]}"
expectFrom longid 'serial> Zemf,0,1,3' 'serial> A,1,0,0' 'serial> ?' 'serial> @E174' 'serial> ?' 'serial> A,1,2,0' \
    'serial> A,1,2,0' 'serial> *11...0 CTRL-10000000001 81...1+00002512345.6780 82...1+00005712345.6780 ' \
    'serial> *11...0 HEIGHT-PT-000007 83...1+00000000311.2500 ' "serial> $eot" 'serial> test,3,2,3' \
    'serial> A,1,2,0' 'serial> B' 'serial> P,CTRL-10000000001,2512345.678,5712345.678' 'serial> P,HEIGHT-PT-000007,,' \
    'serial> E' "serial> $eot"

# A Pomu text: each dropped row is refused on its line (on the last line
# of a row over two), a 17-character id gets reply 4, the rows around them
# are stored.
pomu=("HEADER" "END HEADER" "DATABASE" "	POINTS(PointID, East, North, Elevation)"
    '		"CTRL-10000000001", 2512345.678, 5712345.678, 312.5;'
    '		"CTRL-100000000017", 2512400.001, 5712299.999, 310.0;' '		"P3", 1, x, 3;' '		"P4", 1, 2, 3'
    '		"P5", 4,' '		5, x;' '		"P6", 5432118.2584996, 5712345.1, 9;' "	END POINTS" "END DATABASE")
pomuRun=("serial JOB/SET/A/1" "serial FORM/SET/1" "serial JOB/SND/COORD/1")
for line in "${pomu[@]}"; do pomuRun+=("serial $line"); done
pomuRun+=("serial $eot" "serial FORM/SND/3")
for line in "${format[@]}"; do pomuRun+=("serial $line"); done
pomuRun+=("serial $eot" "${sendJob[@]}")
run pomurows "${pomuRun[@]}"
expectFrom pomurows 'serial> Pomu,1,1,3' 'serial> A,1,0,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> @E174' 'serial> @W127' 'serial> @W127' 'serial> ?' 'serial> @W127' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> A,1,2,0' 'serial> ,3,0,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> test,3,2,3' 'serial> A,1,2,0' 'serial> B' \
    'serial> P,CTRL-10000000001,2512345.678,5712345.678' \
    'serial> P,P6,5432118.258,5712345.100' 'serial> E' "serial> $eot"

# A Pomu row over 192 characters is refused on its own line; the rows after
# it are stored and the job line at the end counts them.
longRow=$'\t\t"CTRL-10000000002", 2512345.'$(printf '6%.0s' {1..142})', 5712345.678, 312.5;'
longRun=("serial JOB/SET/A/1" "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial END HEADER"
    "serial DATABASE" "serial 	POINTS(PointID, East, North, Elevation)"
    'serial 		"CTRL-10000000001", 2512345.678, 5712345.678, 312.5;' "serial $longRow"
    'serial 		"CTRL-10000000003", 2512400.001, 5712299.999, 310.0;' "serial 	END POINTS" "serial END DATABASE"
    "serial $eot" "serial JOB/CONF")
run pomulong "${longRun[@]}"
expectFrom pomulong 'serial> Pomu,1,1,3' 'serial> A,1,0,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> @W127' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> A,1,2,0' 'serial> A,1,2,0'

# Zemf lines sent while Pomu is expected: each refused, and the end too,
# where the job line would say they arrived.
run pomuzemf "serial JOB/SET/A/1" "serial FORM/SET/1" "serial JOB/SND/COORD/1" \
    "serial 110001+000000P1 810001+00100.00 820001+00200.00 " "serial 110001+000000P2 810001+00300.00 820001+00400.00 " \
    "serial $eot" "serial JOB/CONF"
expectFrom pomuzemf 'serial> Pomu,1,1,3' 'serial> A,1,0,0' 'serial> @W127' 'serial> @W127' 'serial> @W127' \
    'serial> A,1,0,0'

# A known point sent in Zemf keeps its code: the Pomu download carries it.
run zemfcode "serial JOB/SET/A/1" "serial FORM/SET/0" "serial JOB/SND/COORD/1" \
    "serial *110001+000000000BS-1001 710001+0000KERB-STONE-A 810001+000002512345.678 820001+000005712345.678 " \
    "serial $eot" "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?"
check "zemfcode: the code goes out again ($(grep -F 'BS-1001' "$work/zemfcode.txt"))" \
    grep -qE '"BS-1001",.*2512345\.678.*5712345\.678.*"KERB-STONE-A"' "$work/zemfcode.txt"

# The format erase empties the slots FORM/ERASE/n could erase: the
# protected slot keeps its format, and the erased active one gives way to
# Zemf, in which the job then goes out.
protect=("serial FORM/SND/2")
for line in "${format[@]}"; do protect+=("serial $line"); done
protect+=("serial $eot" "serial FORM/SET/2/1")
run formerase "${setup[@]}" "${protect[@]}" "serial FORM/SET/3" "serial FORM/CONF/ERASE" "sys short 136" \
    "serial FORM/CONF/LIST" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?"
expectFrom formerase 'serial> test,3,2,3' 'serial> ?' 'short 136 = 0' 'serial> Zemf,0,1,3' 'serial> Pomu,1,1,3' \
    'serial> test,2,1,3' 'serial> ,3,0,0' 'serial> ,4,0,0' 'serial> ,5,0,0' "serial> $eot" 'serial> A,1,1,0' \
    'serial> *11...0               P1 81...1+00000000100.0000 82...1+00000000200.0000 ' "serial> $eot"

# A code list received in Pomu with codes of 12 and 16 characters: they
# arrive whole, a 17-character one is refused on its row, and the last line
# reports the list as stored, as CODE/CONF does next. After ERASE/CODE the
# next list received does not bring the erased list's name back.
codes=("serial DEFINITIONS" "serial 	CODELIST" 'serial 		NAME	"Kerbs"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB-STONE-A",	"Kerb stone",	POINT,	;' 'serial 		"BOUNDARY-STONE16",	"Boundary stone",	POINT,	;'
    'serial 		"BOUNDARY-STONE-17",	"Too long",	POINT,	;' "serial 		END CODES" "serial 	END CODELIST"
    "serial END DEFINITIONS" "serial $eot")
run pomucodes "serial CODE/SET/Kerbs/1" "serial FORM/SET/1" "serial CODE/SND/1" "${codes[@]}" "serial CODE/CONF" \
    "serial CODE/RCV/1" "serial ?" "serial ERASE/CODE" "serial CODE/SND/1" "${codes[@]}" "serial CODE/CONF"
expect pomucodes 'serial> Kerbs,1,0' 'serial> Pomu,1,1,3' 'serial> Kerbs,1,0' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> ?' 'serial> ?' 'serial> @W127' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> Kerbs,1,2' \
    'serial> Kerbs,1,2' 'serial> Kerbs,1,2' 'serial> HEADER' 'serial> 	VERSION 1.20' 'serial> 	SYSTEM	""' \
    'serial> END HEADER' 'serial> DEFINITIONS' 'serial> 	CODELIST' 'serial> 		NAME	"Kerbs"' \
    'serial> 		CODES(Code, Name, OBJTYPE, Shortcut)' \
    'serial> 		"KERB-STONE-A",	"Kerb stone",	POINT,	;' 'serial> 		"BOUNDARY-STONE16",	"Boundary stone",	POINT,	;' \
    'serial> 		END CODES' 'serial> 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)' \
    'serial> 		END ATTRIBUTES' 'serial> 	END CODELIST' 'serial> END DEFINITIONS' "serial> $eot" 'serial> ?' \
    'serial> ,1,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> @W127' \
    'serial> ?' 'serial> ?' 'serial> ?' 'serial> ,1,2' 'serial> ,1,2'

# The time-out armed by a transfer ends with it: a list started later (the
# lists have none) answers its next '?' after that transfer's phase.
run listafter "sys short 210 5" "${setup[@]}" "${sendJob[@]}" "run 3000" "serial FORM/CONF/LIST" "run 4000" \
    "serial ?" "run 6000" "serial ?"
expectFrom listafter 'serial> Zemf,0,1,3' 'serial> Pomu,1,1,3' 'serial> ,2,0,0'

# A job made over the serial line, its points received, is the job that
# set station works in: the station step completes it rather than switching
# to the default job, and finds the received station point there (P1
# typed, FIND).
mapfile -t typedP1 < <(typedId P1)
run setstation "serial JOB/SET/SITE/1" "serial JOB/SND/COORD/1" \
    "serial 110001+000000P1 810001+00100.00 820001+00200.00 " "serial $eot" "key 2" "key F4 F4 F4 F2" "key F3" \
    "sys string 913" "${typedP1[@]}" "key F1" "key ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" "key F2" "run 800" \
    "sys double 84" "sys double 85" "sys string 913"
grep -E '^(string|double) ' "$work/setstation.out" > "$work/setstation.values"
check "setstation: the station from the received job ($(tr '\n' '|' < "$work/setstation.values"))" \
    test "$(tr '\n' '|' < "$work/setstation.values")" = 'string 913 = SITE|double 84 = 100|double 85 = 200|string 913 = SITE|'

exit $failures
