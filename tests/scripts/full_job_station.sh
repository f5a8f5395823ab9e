#!/usr/bin/env bash
# Set station into a job with no room for its station record. On a flash of
# five sectors: JOB1, job 2 with the known station and a spare job 3 (the
# spare job holds the last free block); job 2 filled with points until a
# point is refused. Set station over the known station then answers the
# height page's SET with the storing-failed box and stays on the height
# page: job 2's count and Pomu text, and the station, instrument height and
# reflector height in force are as before. With the spare job deleted, set
# station stores its station once and puts it in force.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/full_job_fixtures.sh"

sectors=5
E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.720 PPM=79
STATION=1000200030004001
KNOWN=("$STATION $E0 $N0 $H0")

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
send_known() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/2" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# TAC's job list opens on the current job: job 2 once the known station
# went into it.
set_job() { printf '%s\n' "key 2 F1 F2" "run 300" "key F2" "run 900" "key ESC ESC"; }
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    new_job 2
    new_job 3
    send_known
}
# Job 2 set, MEAS from point 1001: N points measured and recorded with ALL.
fill() { # n
    set_job
    printf '%s\n' "key 1" "key $(keys 1001) ENTER" "run 300"
    local i
    for ((i = 1; i <= $1; i++)); do
        printf '%s\n' "measure $((i * 7 % 360)).5 $((80 + i % 20)).25 $((10 + i % 50)).125 1 0 deg" "key F1" stack
    done
}
# Set station from the main menu (TAC, STN): the station found, the
# instrument height typed, SET; the stack after it.
setStation() { # id hi
    printf '%s\n' "key 2 F1 F3" "key $(keys "$1") ENTER" "run 300" "key F1" "run 300" "key ENTER" "run 300" "key $(keys "$2") ENTER" \
        "run 300" "key F2" "run 800" stack
}
mapfile -t station < <(setStation $STATION $HI)
# What is in force and job 2's count and observation text, after a marker.
state() {
    printf '%s\n' "sys short 210" "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" \
        "sys double 87" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?" "serial ?"
}

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "job 2 fills up within 1500 points" test -n "$box"
# The fill up to the refused point; its box closed; out to the main menu.
mapfile -t full < <(fill "${box:-1}"; printf '%s\n' "key F1" "run 300" "key ESC" "run 300" "key ESC ESC")
mapfile -t walk < <(printf '%s\n' "${full[@]}")
out=$( { printf '%s\n' "${start[@]}" "${walk[@]}"; state; printf '%s\n' "${station[@]}" "key F1" stack "key ESC ESC ESC"
    state
    # The spare job deleted in the data manager, then set station again.
    printf '%s\n' "key 3 1 RIGHT" "key F2" stack "key F1" "run 800" "key ESC ESC ESC" "${station[@]}" "key ESC ESC"
    state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1)
refused=$(part 2)
after=$(part 3)
inForce() { grep -E '^(string 912|double (84|85|86|87|88)) = ' <<< "$1" | tr '\n' '|'; }
conf() { grep -E '^serial> [^\t]*,[0-9]+,[0-9]+,[0-9]+$' <<< "$1" | sed -n 1,4p; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> 2,2,[01],/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }

got=$(grep -E '^SetStationApplC' <<< "$before" | tr '\n' '|')
check "SET with no room: the storing-failed box over the height page, which stays ($got)" \
    test "$got" = 'SetStationApplC 3020 6040|SetStationApplC 3020|'
check "nothing put in force ($(inForce "$before") -> $(inForce "$refused"))" \
    test "$(inForce "$before")" = "$(inForce "$refused")"
check "the station typed is not in force" test -z "$(grep -x "double 88 = 1.72" <<< "$refused")"
check "job 2's count unchanged" test "$(conf "$before")" = "$(conf "$refused")"
check "job 2's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
check "job 2's text does not name the station" test -z "$(grep -F "\"$STATION\"" <<< "$(text "$refused")")"

got=$(sed '1,/^double 87 = /d' <<< "$refused" | grep -E '^(DamApplC|SetStationApplC|TacApplC)' | sed -n '1,3p' |
    tr '\n' '|')
check "with the spare job deleted, SET confirms and ends ($got)" \
    test -z "$(grep -E 'SetStationApplC 3020' <<< "$got")"
check "the station in force ($(inForce "$after"))" grep -qx "string 912 = $STATION" <<< "$after"
check "the instrument height in force" grep -qE "^double 88 = 1\.72(0*)$" <<< "$after"
check "the station once in job 2's text" \
    test "$(grep -cE "^serial> \s+STN_ID\s+\"$STATION\"$" <<< "$(text "$after")")" = 1
check "job 2's count grew by the station" test "$(conf "$after" | grep '^serial> 2,')" != "$(conf "$before" | grep '^serial> 2,')"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
