#!/usr/bin/env bash
# A script may end, or say `stop`, while the onboard software waits in a
# receive of its own for the next line: the import of a Pomu text, the peer's
# closing lines after a refused code list, the road upload, a coordinate
# receive without time-out, a remote list half read, the data manager's
# download under way. The driver then stops the onboard software as `stop`
# does and ends with status 0; after a `stop` a `start` finds the main menu.
# A hang shows as the time-out's status 124.
set -u
driver=$1
package=$2
source "$(dirname "$0")/../scripts/check.sh"

codeList=("serial FORM/SET/1" "serial CODE/SET/Road/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Road"'
    "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    "serial 		\"Kind\",	\"LATE\",	\"x\",	TEXT,	NO,	NO;" "serial 		END ATTRIBUTES"
    "serial 		CODES(Code, Name, OBJTYPE, Shortcut)" "serial 		\"LATE\",	\"l\",	POINT,	;" "serial 		END CODES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial c")
# Each case: a name, then the lines that leave the onboard software waiting;
# the cases are separated by "--".
cases=(
    pomu_import "serial FORM/SET/1" "serial JOB/SET/A/1" "serial JOB/SND/COORD/1" "serial HEADER" --
    closing_lines "${codeList[@]}" --
    road_upload "sys short 30 1" "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "key LEFT" "key F1" "key F1" "run 800"
        "serial &P1,1000,2000,,TREE&" --
    coordinates_no_timeout "sys short 210 0" "serial JOB/SET/A/1" "serial JOB/SND/COORD/1"
        "serial 110001+000000P1 810001+00100.00 820001+00200.00 " --
    job_list "serial JOB/SET/A/1" "serial JOB/CONF/LIST" "serial ?" --
    download "sys short 30 1" "key 3 1 F1" "key 1 2 ENTER" "run 500" "key F2" "run 800" "key ESC ESC" "key 4" "key F1" --
)

ends() { # name, how the script is given (file|stdin), script lines...
    local name=$1 how=$2; shift 2
    printf '%s\n' "package $package" start "sys short 209 1" "$@" > "$work/$name.in"
    local status
    if [ "$how" = file ]; then
        timeout 60 "$driver" "$work/$name.in" > "$work/$name.out" 2> "$work/$name.err"
    else
        timeout 60 "$driver" < "$work/$name.in" > "$work/$name.out" 2> "$work/$name.err"
    fi
    status=$?
    check "$name ($how): ends with status 0, not $status" test "$status" -eq 0
    check "$name ($how): no errors ($(head -c 300 "$work/$name.err"))" test ! -s "$work/$name.err"
}

lines=()
for word in "${cases[@]}"; do
    if [ "$word" != -- ]; then lines+=("$word"); continue; fi
    name=${lines[0]}
    ends "$name" file "${lines[@]:1}"
    ends "$name" stdin "${lines[@]:1}" stack
    check "$name: the receive was still waiting at the script's end" \
        test "$(tail -1 "$work/$name.out")" != "MgrApplC 11300"
    ends "$name.restart" file "${lines[@]:1}" stop start stack
    check "$name: a start after the stop finds the main menu ($(tail -1 "$work/$name.restart.out"))" \
        test "$(tail -1 "$work/$name.restart.out")" = "MgrApplC 11300"
    lines=()
done

# A bad last line still fails the script after the stop.
printf '%s\n' "package $package" start "sys short 209 1" "serial FORM/SET/1" "serial JOB/SET/A/1" \
    "serial JOB/SND/COORD/1" "serial HEADER" nonsense > "$work/bad_line.in"
timeout 60 "$driver" "$work/bad_line.in" > /dev/null 2> "$work/bad_line.err"
status=$?
check "a bad line mid-receive: status 1, not $status" test "$status" -eq 1
check "a bad line mid-receive: reported with its number" grep -q '^line 8: unknown command' "$work/bad_line.err"

# The import that the end stopped refuses the text once, as on silence:
# its first line answered, then the refusal and nothing after it.
check "pomu_import: the text is refused once" \
    test "$(grep '^serial> ' "$work/pomu_import.out" | tail -3 | tr '\n' '|')" = 'serial> A,1,0,0|serial> ?|serial> @W127|'
exit $failures
