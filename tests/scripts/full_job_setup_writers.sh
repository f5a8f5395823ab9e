#!/usr/bin/env bash
# Set-up writers into a job with no room, or room for part, of their
# recording. On a flash of
# five sectors: JOB1, job 2 and a spare job 3 (the spare job holds the last
# free block); job 2 filled with points until a point is refused. Each case
# walks one writer into the full job, checks the refusal leaves the job and
# what is in force as they were, then has the data manager delete the spare
# job and walks it again.
#   station_page  measure & record's station page: STORE answers with the
#                 storing-failed box over the page, which stays; with room,
#                 the station is stored once and put in force.
#   sst_code_part set station from stake-out's start dialog, KERB pending
#                 from the page, job 2 with room for one measured point
#                 more (a code record fits, the code and the station do
#                 not): SET answers with the box over the height page,
#                 which stays, and neither the code nor the station goes
#                 in; KERB stays pending. With room, both go in, once.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/full_job_fixtures.sh"

sectors=5
PPM=79
STATION=1000200030004077 CODE=12 HI=1.650 E=2512600.125 N=5634800.250 H=311.375
# The code list "Site" sent from the office.
codeList=("serial CODE/SET/Site/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Site"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' 'serial 		"TREE",	"Single tree",	POINT,	;'
    "serial 		END CODES" "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;' 'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;'
    'serial 		"Species",	"TREE",	"OAK",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $(printf '\032')")
# The known station sent into job 2 from the office.
KNOWN=1000200030004001 E0=2512500.000 N0=5634700.000 H0=310.000

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
send_known() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/2" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)" \
        "serial 		1,	\"$KNOWN\",	$E0,	$N0,	$H0,	\"\",	,	FIX;" \
        "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# TAC's job list opens on the current job: job 2 once the known station
# went into it.
set_job() { printf '%s\n' "key 2 F1 F2" "run 300" "key F2" "run 900" "key ESC ESC"; }
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    new_job 2
    new_job 3
    printf '%s\n' "${codeList[@]}"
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
# What is in force and job 2's count and observation text, after a marker.
state() {
    printf '%s\n' "sys short 210" "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" \
        "sys double 87" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?" "serial ?"
}
make_room() { printf '%s\n' "key 3 1 RIGHT" "key F2" stack "key F1" "run 800" "key ESC ESC ESC"; }

# Each case: its walk into the full job from the main menu, ending back on
# it ($refuse), and the same walk once room is made ($store).
case $case in
station_page)
    page=("key 1" "key F4 F4 F4 F2" "run 300" "key $(keys $STATION) ENTER" "run 300" "key $(keys $CODE) ENTER"
        "key $(keys $HI) ENTER" "key $(keys $E) ENTER" "key $(keys $N) ENTER" "key $(keys $H) ENTER" "key F2" "run 800"
        stack)
    # MEAS opens again on the softkey level it was left on: F4 brings it
    # back to the first before leaving.
    refuse=("${page[@]}" "key F1" "run 300" stack "key ESC" "run 300" "key F4" "key ESC ESC")
    store=("${page[@]}" "key ESC ESC")
    room=0 typed=$STATION hi=1.65 records=1
    ;;
sst_code_part)
    # Stake-out's page takes KERB (FNC 7); its start dialog's STN sets the
    # known station up with the instrument height typed.
    walk=("key 2 F2" "run 300" "key F1" "run 1000" "key FNC 7" "run 500" "key F2" "run 800" "key ESC" "run 300"
        "key F3" "run 300" "key $(keys $KNOWN) ENTER" "run 300" "key F1" "run 300" "key ENTER" "run 300"
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" stack)
    refuse=("${walk[@]}" "key F1" "run 300" stack "sys string 41" "key ESC ESC ESC" "run 300" "key ESC ESC")
    store=("${walk[@]}" "key ESC ESC")
    # The code's attributes, the code and the station.
    room=1 typed=$KNOWN hi=1.65 records=3
    ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "job 2 fills up within 1500 points" test -n "$box"
# The fill up to the refused point; its box closed; out to the main menu.
mapfile -t full < <(fill $((${box:-1} - room)); printf '%s\n' "key F1" "run 300" "key ESC" "run 300" "key ESC ESC")
out=$( { printf '%s\n' "${start[@]}" "${full[@]}"; state; printf '%s\n' "${refuse[@]}"; state
    make_room; printf '%s\n' "${store[@]}"; state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1)
refused=$(part 2)
after=$(part 3)
inForce() { grep -E '^(string 912|double (84|85|86|87|88)) = ' <<< "$1" | tr '\n' '|'; }
conf() { grep -E '^serial> [^\t]*,[0-9]+,[0-9]+,[0-9]+$' <<< "$1" | sed -n 1,4p; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> 2,2,[01],/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
stacks() { grep -E '^(MeasRecC|DamApplC|TacApplC|StakeOutApplC|SetStationApplC)' <<< "$1" | tr '\n' '|'; }

case $case in
station_page)
    got=$(stacks "$before")
    check "STORE with no room: the storing-failed box over the station page, which stays ($got)" \
        test "$got" = 'MeasRecC 300 700 6040|MeasRecC 300 700|'
    ;;
sst_code_part)
    got=$(stacks "$before")
    check "SET with no room for the code and the station: the box over the height page, which stays ($got)" \
        test "$got" = 'StakeOutApplC|SetStationApplC 3020 6040|StakeOutApplC|SetStationApplC 3020|'
    check "KERB still pending" grep -qx "string 41 = KERB" <<< "$before"
    ;;
esac
check "nothing put in force ($(inForce "$before") -> $(inForce "$refused"))" \
    test "$(inForce "$before")" = "$(inForce "$refused")"
check "the station typed is not in force" test -z "$(grep -x "string 912 = $typed" <<< "$refused")"
check "job 2's count unchanged" test "$(conf "$before")" = "$(conf "$refused")"
check "job 2's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
stationRows() { grep -cE "^serial> \s+STN_ID\s+\"$typed\"$" <<< "$(text "$1")"; }
check "job 2's text has no station row for it" test "$(stationRows "$refused")" = 0

got=$(stacks "$refused" | sed 's/^DamApplC[^|]*|//')
case $case in
station_page)
    check "with the spare job deleted, STORE closes the station page ($got)" test "$got" = 'MeasRecC 300|'
    got=$(inForce "$after")
    check "the station in force ($got)" \
        test "$got" = "string 912 = $STATION|double 84 = 2512600.125|double 85 = 5634800.25|double 86 = 311.375|double 88 = 1.65|$(grep -E '^double 87 = ' <<< "$refused")|"
    ;;
sst_code_part)
    check "with the spare job deleted, SET confirms and ends ($got)" test "$got" = 'StakeOutApplC 2400|'
    check "the known station in force ($(inForce "$after"))" \
        test "$(inForce "$after")" = "string 912 = $KNOWN|double 84 = 2512500|double 85 = 5634700|double 86 = 310|double 88 = $hi|$(grep -E '^double 87 = ' <<< "$refused")|"
    ;;
esac
check "the station once in job 2's text" test "$(stationRows "$after")" = 1
count() { conf "$1" | grep -m1 '^serial> 2,' | sed 's/.*,//'; }
check "job 2's count grew by the recording, $records records ($(count "$before") -> $(count "$after"))" \
    test "$(count "$after")" = $(($(count "$before") + records))
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
