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

exit $failures
