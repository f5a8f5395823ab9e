#!/usr/bin/env bash
# COGO's point typed in by its coordinates while the job's measurement file
# is full. On a flash of five sectors: JOB1 with the known points 1 and 2
# (its fixed-point file) and set station on 1 oriented on 2; a spare job 3;
# JOB1 set again and filled with points until measure & record refuses the
# next (the spare job holds the last free block). In COGO's traverse, FIND
# on point 1 (the next point id, which no point has): not found, the job
# choice, ENTER: the new point's coordinates typed and stored. The point
# goes into JOB1's fixed-point file, which has room for it, once: its box
# and COGO's page with the point; the measurement file as it was; the next
# point id as it was.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"
source "$(dirname "$0")/full_job_fixtures.sh"
sectors=5

begin() {
    printf '%s\n' "${setup[@]}"
    new_job 3
    printf '%s\n' "key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC"
}
state() {
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" "sys string 11"
}
# COGO (program menu line 9), continue, the traverse; FIND on point 1; the
# not-found box gone, ENTER in the job choice; east 1000 and north 2000,
# STORE, its box gone.
entry=("key 2 9" "key F1" "key 1 2" "run 300" "key F2" "run 800" stack "key F2" "run 300" stack "key DOWN"
    "key 1 0 0 0" "key ENTER" "run 300" "key 2 0 0 0" "key ENTER" "run 300" "key F1" "run 300" stack "run 800" stack
    widgets)

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
mapfile -t before < <(fill $((${box:-1} - 1)); state)
out=$( { printf '%s\n' "${start[@]}" "${before[@]}" "${entry[@]}" "key ESC ESC ESC" "run 300"; state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
filled=$(part 1) stored=$(part 2)
conf() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -n 1; }
id=$(sed -n 's/^string 11 = //p' <<< "$filled")
stacks=$(sed '1,/^string 11 = /d' <<< "$filled" | grep -E '^(PtSrchC|COGOApplC)( [0-9]+)*$' | grep -v '^COGOApplC$' |
    tr '\n' '|')
check "not found, the job choice, the entry stored, COGO's traverse ($stacks)" \
    test "$stacks" = 'PtSrchC 8360|PtSrchC 8320|PtSrchC 8320 8390|COGOApplC 11105|'
check "the traverse's point 1 is the point typed in, $id" \
    grep -qE "^11106 point-id .*\" *$id\"$" <<< "$filled"
check "one fixed point more, the measurements as they were ($(conf "$filled") | $(conf "$stored"))" \
    test -n "$(conf "$filled")" -a "$(conf "$stored")" = "$(conf "$filled" | awk -F, '{ printf "%s,%s,%d,%s", $1, $2, $3 + 1, $4 }')"
check "the next point id as it was ($(grep '^string 11 = ' <<< "$stored"))" \
    test "$(grep '^string 11 = ' <<< "$stored")" = "string 11 = $id"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
