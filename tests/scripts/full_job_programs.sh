#!/usr/bin/env bash
# Programs recording into a full job. On a flash of five sectors: JOB1, job 2
# and a spare job 3; job 2 filled with points until not one more fits (the
# spare job holds the last free block). Each case then records in its
# program: the storing-failed box, job 2's count in JOB/CONF/LIST and its
# Pomu observation text unchanged, the point id not advanced and the program
# where it was; then the data manager deletes the spare job and the same
# keys record whole: the count grows and the point goes out once.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
sectors=5

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
headless() { "$driver" --flash-sectors $sectors 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
new_job() { printf '%s\n' "key 2 F1 F2 F1" "run 300" "key $(keys "$1") ENTER" "run 300" "key F1" "run 900" "key ESC ESC"; }
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    new_job 2
    new_job 3
    printf '%s\n' "key 2 F1 F2" "run 300" "key RIGHT RIGHT" "run 300" "key F2" "run 900" "key ESC ESC"
}
fill() { # n
    printf '%s\n' "key 1" "key $(keys 1001) ENTER" "run 300"
    local i
    for ((i = 1; i <= $1; i++)); do
        printf '%s\n' "measure $((i * 7 % 360)).5 $((80 + i % 20)).25 $((10 + i % 50)).125 1 0 deg" "key F1" stack
    done
    echo "key ESC"
}
state() {
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?" "serial ?" "sys string 11"
}
# Each case: the id it records, the stack of its refusal, the keys from the
# main menu to the recording (the id typed), the key that records.
case $case in
meas)
    ID=4071001 refusal='MeasRecC 300 6040|MeasRecC 300|'
    keys=("key 1" "key $(keys $ID) ENTER" "run 300" "measure 10 90 10 1 0 deg") record=("key F1") ;;
remote_height)
    ID=40710050001 refusal='RehApplC 5200 6040|RehApplC 5200|'
    keys=("key 2 6" "key F1" "key $(keys $ID) ENTER" "run 300" "measure 0 90 20 1 0") record=("key F1") ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac

mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "job 2 fills up within 1500 points" test -n "$box"
out=$( { printf '%s\n' "${start[@]}"; fill $((${box:-1} - 1)); state; printf '%s\n' "${keys[@]}" "${record[@]}" stack \
    "key F1" stack "key ESC ESC ESC ESC"; state
    printf '%s\n' "key 3 1 RIGHT F2" "key F1" "run 800" "key ESC ESC ESC" "${keys[@]}" "${record[@]}" stack "key ESC ESC ESC ESC"
    state; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1) refused=$(part 2) after=$(part 3)
conf() { grep -E '^serial> 2,2,[0-9]+,[0-9]+$' <<< "$1" | head -n 1; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> 2,2,/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
got=$(sed '1,/^string 11 = /d' <<< "$before" | grep -E '^[A-Za-z]+C( [0-9]+)*$' | grep -v '^MgrApplC$' | tr '\n' '|')
check "$case: the box, F1 closes it and the program stays ($got)" test "$got" = "$refusal"
check "$case: job 2's count unchanged ($(conf "$before") | $(conf "$refused"))" \
    test -n "$(conf "$before")" -a "$(conf "$before")" = "$(conf "$refused")"
check "$case: job 2's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
check "$case: the id $ID neither in the text nor advanced" \
    test -z "$(grep "\"$ID\"" <<< "$(text "$refused")")" -a "$(grep '^string 11 = ' <<< "$refused")" = "string 11 = $ID"
check "$case: with room, job 2's count grew" test "$(conf "$after")" != "$(conf "$refused")"
check "$case: with room, the point goes out once" \
    test "$(grep -cP "^serial> \t\t\d+,\t\"$ID\",.*MEAS;$" <<< "$(text "$after")")" = 1
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
