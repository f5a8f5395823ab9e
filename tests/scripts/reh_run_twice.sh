#!/usr/bin/env bash
# Remote height run twice: a reference of 16 characters and two remote
# points, the program left to its start dialog (ESC, YES) and started again
# (START). The second run proposes the id after the last one recorded, for
# its reference and its remote points, so that no id is recorded twice in
# the job; the same after the program was left to the menu and started
# anew from the program menu. A reference page's id typed and taken with ENTER keeps the focus:
# DOWN reaches the reflector height, whose typed value is taken as such.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
STN=2512500563470001 ID=REHREFERENCE0001
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
mapfile -t typedId < <(ksText $ID; printf '%s\n' "key ENTER" "run 300")
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "${station[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
PC=$(run "sys double 58" | sed -n 's/^double 58 = //p')
sightTo() { ksSight $ES $NS $HS $HI $HR "$1" "$2" "$3" 0 "$PC"; }
reference=$(sightTo 2512530.000 5634740.000 305.000)
# The remote point: the reference's direction, the telescope raised.
remote() { awk -v s="$reference" -v dv="$1" 'BEGIN { split(s, a, " "); printf "measure %s %.12f 0 0 0 rad", a[2], a[3] - dv }'; }
# Two remote points recorded (REC and its box) from the remote page.
remotes=("$(remote 0.10)" "key F1" "run 1000" "$(remote 0.20)" "key F1" "run 1000")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The ids of the job's point rows, as the Pomu text lists them.
ids() { grep -P '^serial> \t\t\d+,\t"' <<< "$1" | grep -E 'MEAS;$' | cut -f4 | tr -d '",' | sort; }

out=$(run "key 2 6 F1" "run 300" "${typedId[@]}" "$reference" "key F1" "run 800" "${remotes[@]}" \
    "key ESC" "run 300" "key F1" "run 300" "key F1" "run 300" "sys string 11" "$reference" "key F1" "run 800" \
    "${remotes[@]}" "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" \
    "key 6 F1" "run 300" "$reference" "key F1" "run 800" "${remotes[@]}" "key ESC" "run 300" "key F1" "run 300" \
    "key ESC" "run 300" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "the second run proposes the id after the last recorded ($(sed -n 's/^string 11 = //p' <<< "$out"))" \
    grep -qx 'string 11 = REHREFERENCE0004' <<< "$out"
check "nine points recorded ($(ids "$out" | tr '\n' ' '))" test "$(ids "$out" | wc -l)" -eq 9
check "no id recorded twice ($(ids "$out" | uniq -d | tr '\n' ' '))" test -z "$(ids "$out" | uniq -d)"

# The focus: ENTER keeps it on the id, DOWN reaches the reflector height.
out=$(run "key 2 6 F1" "run 300" "${typedId[@]}" "key DOWN 1 . 7 3 4 ENTER" "run 300" "sys string 11" "sys double 87" \
    widgets)
check "the typed id stays the id ($(sed -n 's/^string 11 = //p' <<< "$out"))" grep -qx "string 11 = $ID" <<< "$out"
check "the height typed after DOWN is the reflector height" grep -qx 'double 87 = 1.734' <<< "$out"
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $((failures > 0))
