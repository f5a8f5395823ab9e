#!/usr/bin/env bash
# The I/O applications served over the serial line, each check from a fresh
# simulator with the UI package: the format, job and code-list lists, the
# coordinate receive into a new job, a format text received and used to send
# the points back, the receive time-out, the Pomu texts and the code list
# received and sent. The replies are the "serial>" lines.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')
stackTop() { # name: the applications on the stack at the last "stack"
    grep -E '^[A-Za-z]+ ?[0-9 ]*$' "$work/$1.out" | tail -1
}

run formlist "serial FORM/CONF/LIST" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" stack
expect formlist 'serial> Zemf,0,1,3' 'serial> Pomu,1,1,3' 'serial> ,2,0,0' 'serial> ,3,0,0' 'serial> ,4,0,0' \
    'serial> ,5,0,0' "serial> $eot"
check "formlist: the end byte ended it ($(stackTop formlist))" test "$(stackTop formlist)" = "MgrApplC 11300"

point="110001+000000P1 810001+00100.00 820001+00200.00 "
run sndcoord "sys short 173 1" "sys short 188" "sys short 173" "serial SND/COORD" "sys short 188" "sys short 173" "serial $point" \
    "serial c" "sys short 188" "sys short 173" "serial JOB/CONF" "sys short 136"
expect sndcoord 'short 188 = 0' 'short 173 = 1' 'serial> ?' 'short 188 = 1' 'short 173 = 0' 'serial> ?' 'serial> ?' \
    'short 188 = 0' 'short 173 = 1' 'serial> DEFAULT,1,1,0' 'short 136 = 0'

format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.3f,%#.3f"011001011208000081208000082')
formatLines=()
for line in "${format[@]}"; do formatLines+=("serial $line"); done
frtSteps=("serial FORM/SET/0" "serial JOB/SET/A/1" "serial JOB/SND/COORD/1" "serial $point" "serial $eot"
    "serial FORM/SND/3" "${formatLines[@]}" "serial $eot" "sys short 136"
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
run frt "${frtSteps[@]}"
questions=()
for _ in "${format[@]}"; do questions+=('serial> ?'); done
expect frt 'serial> Zemf,0,1,3' 'serial> A,1,0,0' 'serial> A,1,0,0' 'serial> ?' 'serial> A,1,1,0' 'serial> ,3,0,0' \
    "${questions[@]}" 'serial> test,3,2,1' 'short 136 = 3' 'serial> A,1,1,0' 'serial> B' 'serial> P,P1,100.000,200.000' \
    'serial> E' "serial> $eot"

run timeout "sys short 210 5" "serial FORM/SET/0" "serial JOB/SET/A/1" "serial JOB/RCV/COORD/1" "run 5000" stack
expect timeout 'serial> Zemf,0,1,3' 'serial> A,1,0,0' 'serial> A,1,0,0' 'serial> @W127'
check "timeout: the application ended ($(stackTop timeout))" test "$(stackTop timeout)" = "MgrApplC 11300"
run notimeout "sys short 210 0" "serial FORM/SET/0" "serial JOB/SET/A/1" "serial JOB/RCV/COORD/1" "run 5000" stack
expect notimeout 'serial> Zemf,0,1,3' 'serial> A,1,0,0' 'serial> A,1,0,0'
check "notimeout: the application stays ($(stackTop notimeout))" test "$(stackTop notimeout)" != "MgrApplC 11300"

run pomu "${frtSteps[@]}" "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" stack \
    "serial RCV/OBSERV" "sys short 136" "sys short 135"
grep -A200 'serial> Pomu,1,1,3' "$work/pomu.txt" > "$work/pomu.tail"
check "pomu: the job line first ($(sed -n 2p "$work/pomu.tail"))" test "$(sed -n 2p "$work/pomu.tail")" = 'serial> A,1,1,0'
for line in 'serial> HEADER' 'serial> END HEADER' 'serial> DATABASE' 'serial> 	END POINTS' 'serial> END DATABASE' \
    'serial> THEODOLITE' 'serial> 	END INSTRUMENTS' 'serial> END THEODOLITE' "serial> $eot"; do
    check "pomu: sends '$line'" grep -qxF "$line" "$work/pomu.tail"
done
check "pomu: a row for P1 ending FIX" grep -qE '"P1".*	FIX;$' "$work/pomu.tail"
check "pomu: RCV/OBSERV makes Zemf active with digit 1" \
    test "$(tail -2 "$work/pomu.tail" | tr '\n' ' ')" = 'short 136 = 0 short 135 = 1 '
# Its first answer is reply 0; the job holds no measurement to send after it.
check "pomu: RCV/OBSERV answers ? first" test "$(tail -4 "$work/pomu.tail" | head -1)" = 'serial> ?'


# The observations as Pomu text: header, points, meteo and theodolite parts.
run pomuobs "${frtSteps[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" stack
grep -A200 'serial> Pomu,1,1,3' "$work/pomuobs.txt" > "$work/pomuobs.tail"
check "pomuobs: the job line first" test "$(sed -n 2p "$work/pomuobs.tail")" = 'serial> A,1,1,0'
for line in 'serial> HEADER' 'serial> DATABASE' 'serial> METEO' 'serial> END METEO' 'serial> THEODOLITE' \
    'serial> END THEODOLITE' "serial> $eot"; do
    check "pomuobs: sends '$line'" grep -qxF "$line" "$work/pomuobs.tail"
done
check "pomuobs: the next ? ended it ($(stackTop pomuobs))" test "$(stackTop pomuobs)" = "MgrApplC 11300"

code=("serial 410001+0000TREE " "serial 410001+00000OAK " "serial 410001+0000PINE ")
run codes "serial CODE/SET/Road/1" "serial SND/CODE" "${code[@]}" "serial $eot" "serial CODE/CONF" "sys double 427" \
    "serial CODE/CONF/LIST" "serial ?" "serial RCV/CODE" "serial ?" "serial ?" "serial ?"
expect codes 'serial> Road,1,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> Road,1,3' \
    'double 427 = 5000' 'serial> Road,1,3' "serial> $eot" 'serial> ?' 'serial> TREE' 'serial> OAK' 'serial> PINE' \
    "serial> $eot"

# A list received whole keeps the name it was set up under, also when its
# name record lands where the replaced name stood.
run onecode "serial CODE/SET/Road/1" "serial SND/CODE" "serial 410001+0000TREE " "serial $eot" "serial CODE/CONF"
expect onecode 'serial> Road,1,0' 'serial> ?' 'serial> ?' 'serial> ?' 'serial> Road,1,1'

run joblist "serial JOB/SET/A/1" "serial JOB/SET/B/2" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" \
    "serial ?" "serial ?" stack
check "joblist: A then B" test "$(sed -n 3,4p "$work/joblist.txt" | tr '\n' '|')" = 'serial> A,1,0,0|serial> B,2,0,0|'
check "joblist: the end byte" grep -qxF "serial> $eot" "$work/joblist.txt"
check "joblist: no number of 26 or above" test -z "$(grep -E '^serial> ,(2[6-9]|[3-9][0-9]),' "$work/joblist.txt")"
check "joblist: free numbers listed" grep -qxF 'serial> ,3,0,0' "$work/joblist.txt"
check "joblist: ended ($(stackTop joblist))" test "$(stackTop joblist)" = "MgrApplC 11300"

exit $failures
