#!/usr/bin/env bash
# A PC that sends one value the instrument cannot give back, or stops a
# transfer, or asks for something in the middle of one: each from a fresh
# simulator with the UI package. A coordinate of 1e308 or of 20 digits is
# refused on its line on the Pomu, Zemf and format receives and every
# download of the job stays whole; an aborted code receive keeps its list;
# a Pomu code holding the end byte is refused; a receive by job number into
# a full flash erases nothing; a request sent in the middle of a download
# ends it and is served. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

# A format of send and receive lines in slot 3 (as the transfer receives
# script has it) and the job A to receive into.
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.3f,%#.3f"011001011208000081208000082'
    '$2114000"P,%s,%lf,%lf"011001011208200081208200082')
job=("serial JOB/SET/A/1" "serial FORM/SND/3")
for line in "${format[@]}"; do job+=("serial $line"); done
job+=("serial $eot")
# The job's points out in Pomu, in Zemf and through the format.
downloads=("serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?"
    "serial FORM/SET/0" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial FORM/SET/3" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
big=12345678901234567890
# The replies from the last one equal to $2 on.
expectFrom() { # name, first line, expected lines...
    local name=$1 first=$2; shift 2
    local got want
    got=$(grep -n -xF -- "$first" "$work/$name.txt" | tail -1 | cut -d: -f1 |
        { read -r n; tail -n +"${n:-999999}" "$work/$name.txt"; })
    want=$(printf '%s\n' "$first" "$@")
    check "$name: got [$got]" test "$got" = "$want"
}

# Out of range among good points, on each receive path: each refused on
# its line, the good ones stored and counted, every download whole (two
# points each way, nothing of a refused one).
pomu=("HEADER" "END HEADER" "DATABASE" "	POINTS(PointID, East, North, Elevation, Code)"
    '		"CTRL-10000000001", 2512345.678, 5712345.678, 312.5, "KERB";'
    '		"CTRL-10000000002", 1e308, 5712345.678, 312.5, "KERB";'
    "		\"CTRL-10000000003\", 2512345.678, $big, 312.5, \"KERB\";"
    '		"CTRL-10000000004", 2512346.678, 5712346.678, 313.5, "KERB";' "	END POINTS" "END DATABASE")
pomuRun=("${job[@]}" "serial FORM/SET/1" "serial JOB/SND/COORD/1")
for line in "${pomu[@]}"; do pomuRun+=("serial $line"); done
pomuRun+=("serial $eot")
zemfRun=("${job[@]}" "serial FORM/SET/0" "serial JOB/SND/COORD/1"
    "serial *110001 CTRL-10000000001 810001+000002512345.678 820001+000005712345.678 "
    "serial *110001 CTRL-10000000002 810001+000000000001e308 820001+000005712345.678 "
    "serial *110001 CTRL-10000000003 810001+000002512345.678 820001-1234567890123456 "
    "serial *110001 CTRL-10000000004 810001+000002512346.678 820001+000005712346.678 " "serial $eot")
frtRun=("${job[@]}" "serial FORM/SET/3" "serial JOB/SND/COORD/1" "serial P,CTRL-10000000001,2512345.678,5712345.678"
    "serial P,CTRL-10000000002,1e308,2.5" "serial P,CTRL-10000000003,1.5,$big"
    "serial P,CTRL-10000000004,2512346.678,5712346.678" "serial $eot")
# The replies of the job's own lines: the job line, one reply a line of the
# text, the job line that counts what was stored.
received() { # name
    awk '/^serial> A,1,0,0$/ { text = ""; on = 1 } on { text = text $0 "|" }
         on && /^serial> A,1,[1-9][0-9]*,0$/ { print text; exit }' "$work/$1.txt"
}
run pomu "${pomuRun[@]}" "${downloads[@]}"
check "pomu: each out of range refused ($(received pomu))" test "$(received pomu)" = \
    'serial> A,1,0,0|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> @W127|serial> @W127|serial> ?|serial> ?|serial> ?|serial> A,1,2,0|'
run zemf "${zemfRun[@]}" "${downloads[@]}"
check "zemf: each out of range refused ($(received zemf))" test "$(received zemf)" = \
    'serial> A,1,0,0|serial> ?|serial> @W127|serial> @W127|serial> ?|serial> A,1,2,0|'
run frt "${frtRun[@]}" "${downloads[@]}"
check "frt: each out of range refused ($(received frt))" test "$(received frt)" = \
    'serial> A,1,0,0|serial> ?|serial> @W127|serial> @W127|serial> ?|serial> A,1,2,0|'
for name in pomu zemf frt; do
    # Pomu, Zemf and the format, each with both points whole.
    check "$name: both points in every download" test "$(grep -cE \
        '(CTRL-10000000001.*2512345\.678.*5712345\.678|CTRL-10000000004.*2512346\.678.*5712346\.678)' \
        "$work/$name.txt")" -eq 6
    check "$name: nothing of the refused ones goes out" test -z "$(grep 'CTRL-1000000000[23]' "$work/$name.txt")"
    check "$name: every download ends" test "$(grep -c "^serial> $eot\$" "$work/$name.txt")" -ge 3
done

# ESC in a code receive on a list of two codes keeps the list: CODE/CONF
# gives its name and 2, RCV/CODE sends both, and the next receive is taken.
codes=("serial CODE/SET/Trees/1" "serial CODE/SND/1" "serial 410001+0000TREE " "serial 410001+00000OAK "
    "serial $eot")
run codeesc "${codes[@]}" "serial CODE/SND/1" "serial 410001+0000PINE " "key ESC" "serial 410001+000BIRCH " \
    "serial CODE/CONF" "serial CODE/RCV/1" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial CODE/SND/1" "serial 410001+0000PINE " "serial $eot" "serial CODE/CONF"
expect codeesc 'serial> Trees,1,0' 'serial> Trees,1,0' 'serial> ?' 'serial> ?' 'serial> Trees,1,2' \
    'serial> Trees,1,2' 'serial> ?' 'serial> @W127' 'serial> Trees,1,2' 'serial> Trees,1,2' 'serial> TREE' \
    'serial> OAK' "serial> $eot" 'serial> Trees,1,2' 'serial> ?' 'serial> Trees,1,1' 'serial> Trees,1,1'

# A Pomu code holding the end byte is refused on its row; the list takes
# the others.
run pomucode "serial FORM/SET/1" "serial CODE/SET/Trees/1" "serial CODE/SND/1" "serial DEFINITIONS" \
    "serial 	CODELIST" "serial 		NAME	\"Trees\"" "serial 		CODES(Code, Name, OBJTYPE, Shortcut)" \
    "serial 		\"TREE\",	\"Tree\",	POINT,	7;" "serial 		\"OA${eot}K\",	\"Oak\",	POINT,	8;" \
    "serial 		END CODES" "serial 	END CODELIST" "serial END DEFINITIONS" "serial $eot" "serial CODE/CONF"
expect pomucode 'serial> Pomu,1,1,3' 'serial> Trees,1,0' 'serial> Trees,1,0' 'serial> ?' 'serial> ?' 'serial> ?' \
    'serial> ?' 'serial> ?' 'serial> @W127' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> Trees,1,1' 'serial> Trees,1,1'

# A receive by job number into a flash so full that no point could be
# stored answers reply 4 before it erases anything, and opens no dialog:
# the job keeps its known points.
full=("serial JOB/SET/A/1" "serial JOB/SND/COORD/1")
for ((i = 1000; i <= 1700; i++)); do
    full+=("serial *110001 CTRL-$(printf '%011d' $i) 810001+000002512345.678 820001+000005712345.678 ")
done
full+=("serial $eot" "serial JOB/CONF" "serial JOB/SND/COORD/1" stack
    "serial 110001+000000P3 810001+00100.00 820001+00200.00 " "serial JOB/CONF")
printf '%s\n' "package $package" start "sys short 209 1" "${full[@]}" stop |
    "$driver" --flash-sectors 2 > "$work/full.out" 2> "$work/full.err"
got=$(grep -E '^(serial> A|serial> @|JobRcvCrdC|MgrApplC)' "$work/full.out" | uniq -c | awk '{ $1 = $1 } 1' |
    tail -5 | tr '\n' '|')
check "full: refused before the erase, the points kept ($got)" test "$got" = \
    '2 serial> A,1,681,0|1 serial> @E174|1 MgrApplC 11300|1 serial> @W127|1 serial> A,1,681,0|'
check "full: no script errors" test ! -s "$work/full.err"

# A request sent in the middle of a download ends it with no reply of its
# own and is served: JOB/CONF in a coordinate download, JOB/ERASE/1 in a
# measurement download, JOB/CONF after the end of the text.
survey=("sys short 30 0")
while IFS= read -r line; do survey+=("$line"); done < <(sed -n '/^start/,/^# 4\./p' \
    "$(dirname "$0")/../../docs/examples/first-survey.txt" | grep -v -e '^#' -e '^start' -e '^package')
survey+=("key ESC ESC 1" "key 1 0 0 1 ENTER" "run 300" "measure 10.5 80.25 10.125 1 0 deg" "key F1"
    "measure 20.5 81.25 11.125 1 0 deg" "key F1" "key ESC ESC" "serial FORM/SET/0")
run requests "${survey[@]}" "serial JOB/RCV/COORD/1" "serial ?" "serial JOB/CONF" stack \
    "serial JOB/RCV/OBSERV/1" "serial ?" "serial JOB/ERASE/1" stack "serial JOB/SET/A/1" \
    "serial JOB/RCV/COORD/1" "serial ?" "serial JOB/CONF" stack
grep -E '^(MgrApplC|Job)' "$work/requests.out" >> "$work/requests.txt"
expectFrom requests 'serial> Zemf,0,1,3' 'serial> JOB1,1,2,7' \
    'serial> *11...0                1 81...1+00000001000.0000 82...1+00000002000.0000 83...1+00000000100.0000 ' \
    'serial> JOB1,1,2,7' 'serial> JOB1,1,2,7' 'serial> \x16' 'serial> ,1,0,0' 'serial> A,1,0,0' 'serial> A,1,0,0' \
    "serial> $eot" 'serial> A,1,0,0' 'MgrApplC 11300' 'MgrApplC 11300' 'MgrApplC 11300'

exit $failures
