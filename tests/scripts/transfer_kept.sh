#!/usr/bin/env bash
# What a receive refuses costs nothing that was there, each from a fresh
# simulator with the UI package: a code list whose every line is refused
# leaves the list whole, and a repeated or empty code is refused on its
# line; a format line refused in the middle of a format leaves no trace,
# so the format downloads the same lines every time it is loaded; a text
# that never reaches its name line is refused and the format before it
# stays in use; a request sent while a Pomu receive that failed waits for
# its closing lines is answered. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

# A list of two codes, then a receive of lines it refuses every one of:
# the receive ends refused and the list downloads whole. Then a receive
# with a repeated and an empty code takes the one code it can.
list=("serial CODE/SET/Trees/1" "serial CODE/SND/1" "serial 410001+0000TREE " "serial 410001+00000OAK "
    "serial $eot")
download=("serial CODE/RCV/1" "serial ?" "serial ?" "serial ?")
run codes "${list[@]}" "serial CODE/SND/1" "serial 420001+00000OAK " "serial nothing" "serial 410001+         " \
    "serial $eot" "serial CODE/CONF" "${download[@]}" \
    "serial CODE/SND/1" "serial 410001+0000PINE " "serial 410001+0000PINE " "serial 410001+         " \
    "serial $eot" "serial CODE/CONF"
expect codes 'serial> Trees,1,0' 'serial> Trees,1,0' 'serial> ?' 'serial> ?' 'serial> Trees,1,2' \
    'serial> Trees,1,2' 'serial> @W127' 'serial> @W127' 'serial> @W127' 'serial> @W127' 'serial> Trees,1,2' \
    'serial> Trees,1,2' 'serial> TREE' 'serial> OAK' "serial> $eot" \
    'serial> Trees,1,2' 'serial> ?' 'serial> @W127' 'serial> @W127' 'serial> Trees,1,1' 'serial> Trees,1,1'

# The same in Pomu: a CODES table whose rows are all refused keeps the
# list; a repeated and an empty code are refused on their rows.
pomuCodes() { # rows...
    local lines=("serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
        'serial 		NAME "New"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)")
    local row
    for row in "$@"; do lines+=("serial 		$row"); done
    lines+=("serial 		END CODES" "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot"
        "serial CODE/CONF")
    printf '%s\n' "${lines[@]}"
}
mapfile -t refused < <(pomuCodes '"", "e", POINT, 7;' '"", "f", POINT, 8;')
mapfile -t some < <(pomuCodes '"PINE", "p", POINT, 7;' '"PINE", "q", POINT, 8;' '"", "e", POINT, 9;')
run pomucodes "${list[@]}" "${refused[@]}" "${some[@]}"
expect pomucodes 'serial> Trees,1,0' 'serial> Trees,1,0' 'serial> ?' 'serial> ?' 'serial> Trees,1,2' \
    'serial> Pomu,1,1,3' 'serial> Trees,1,2' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> @W127' \
    'serial> @W127' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> @W127' 'serial> Trees,1,2' \
    'serial> Pomu,1,1,3' 'serial> Trees,1,2' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> @W127' 'serial> @W127' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> Trees,1,1' 'serial> Trees,1,1'

# A format of send and receive lines with two lines it refuses among them
# (a data line whose ids break off, a line holding a control byte), a job
# of two points, and its download through the format: as received, after
# another format was used, and after a text without its name line was
# refused over it.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"'
    '$1714000"P,%s,%#.3f"01100101120800008X' "@Df${eot}none" '$1500000"E"'
    '$1714000"P,%s,%#.3f,%#.3f"011001011208000081208000082'
    '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
lines=("serial JOB/SET/A/1" "serial FORM/SND/3")
for line in "${format[@]}"; do lines+=("serial $line"); done
lines+=("serial $eot" "serial FORM/SET/3" "serial JOB/SND/COORD/1" "serial P,Q1,1.5,2.5" "serial P,Q2,3.5,4.5"
    "serial $eot")
coords=("serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
lines+=("${coords[@]}" "serial FORM/SET/0" "${coords[@]}" "serial FORM/SET/3" "${coords[@]}"
    "serial FORM/SND/3" "serial @t:FRT" "serial @i:Melko" "serial $eot" "${coords[@]}" "serial FORM/CONF/LIST"
    "serial ?" "serial ?" "serial ?")
run format "${lines[@]}"
replies=$(sed -n '/^serial> ,3,0,0$/,/^serial> test,3,2,3$/p' "$work/format.txt" | tr '\n' '|')
taken() { printf 'serial> ?|%.0s' $(seq "$1"); }
check "format: the two lines refused ($replies)" test "$replies" = \
    "serial> ,3,0,0|$(taken 11)serial> @W127|serial> @W127|$(taken 3)serial> test,3,2,3|"
count=$(grep -c -xF "serial> P,Q1,1.500,2.500" "$work/format.txt")
check "format: three downloads through the format, each whole ($count)" test "$count" -eq 3
check "format: each download the same" test "$(grep -A5 -xF 'serial> A,1,2,0' "$work/format.txt" |
    grep -B1 -A4 -xF 'serial> B' | grep -v -e '^--$' | sort | uniq -c | awk '{ print $1 }' | sort -u)" = 3
check "format: nothing of a refused line goes out" test -z "$(grep -e 'none' -e '^serial> P,Q[12],[0-9.]*$' \
    "$work/format.txt")"
check "format: a text without its name is refused, the format before it in use" grep -q -F \
    "|serial> test,3,2,3|serial> ?|serial> ?|serial> @W127|serial> A,1,2,0|serial> B|serial> P,Q1,1.500,2.500|" \
    <(tr '\n' '|' < "$work/format.txt")
check "format: the slot keeps its format" test "$(tail -n 1 "$work/format.txt")" = 'serial> test,3,2,3'

# A Pomu code list of more codes than a list holds: reply 4 at the code
# too many, and then a request the PC sends instead of the closing lines
# is served.
big=("serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST" 'serial 		NAME "Big"'
    "serial 		CODES(Code, Name, OBJTYPE, Shortcut)")
for ((i = 1; i <= 201; i++)); do big+=("serial 		\"C$i\", \"c\", POINT, ;"); done
big+=("serial 		END CODES" "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot" "serial JOB/CONF" stack
    "serial c")
run big "serial JOB/SET/A/1" "${big[@]}"
got=$(grep -v -x 'serial> ?' "$work/big.txt" | tail -4 | tr '\n' '|')
check "big: reply 4, then JOB/CONF is answered ($got)" test "$got" = \
    'serial> ,1,0|serial> @E174|serial> A,1,0,0|serial> @W127|'
check "big: the root, not the transfer, is left" grep -q -x 'MgrApplC 11300' "$work/big.out"

exit $failures
