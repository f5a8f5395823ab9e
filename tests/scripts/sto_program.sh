#!/usr/bin/env bash
# The stake-out program from the program menu: the start dialog and the box
# that tells the recorded station, the compute dialog and the keys it
# refuses, a target typed in the coordinate entry, a distance measured and
# recorded with the long beep and the confirmation, a recording to the
# interface, and ESC out; driven through the headless driver with
# the simulator's UI package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting, opening the program menu and starting
# the stake-out (its softkey on the first level), joined by |; frames left
# out.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F2" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | sed '1,3d' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

click='beep 3500 100|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
clicks() { local key; for key in "$@"; do printf '%s' "$click"; done; }
compute='MgrApplC|StakeOutApplC 4100|'
# Continuing, past the box of the recorded station.
start=("key F1" "run 1000")

expect "continuing records the station, shows box 6450, then the compute dialog" \
    "${click}MgrApplC|StakeOutApplC 2400 6450|${compute}" "key F1" stack "run 1000" stack
expect "MENU in the compute dialog gives the alarm and nothing else" \
    "${click}${click}${alarm}${compute}" "${start[@]}" "key MENU" stack
expect "ESC leads from the compute dialog to the start dialog and from there out of the program" \
    "${click}$(clicks ESC)MgrApplC|StakeOutApplC 2400|${click}MgrApplC 2500|" \
    "${start[@]}" "key ESC" stack "key ESC" stack

# H 12.5 typed in the coordinate entry and taken: the target DEFAULT.
typed=("key F4 F3" "key DOWN DOWN DOWN" "key 1 2 . 5 ENTER" "run 400" "key F1")
expect "a height alone typed in the entry is taken, and the compute dialog is back" \
    "${click}$(clicks F4 F3)MgrApplC|StakeOutApplC 4450|$(clicks DOWN DOWN DOWN 1 2 . 5 ENTER F1)${compute}" \
    "${start[@]}" "key F4 F3" stack "key DOWN DOWN DOWN" "key 1 2 . 5 ENTER" "run 400" "key F1" stack
expect "a measured distance recorded: the long beep and box 4310, which closes by itself" \
    "${click}$(clicks F4 F3 DOWN DOWN DOWN 1 2 . 5 ENTER F1 F1 F2)beep 3500 300|MgrApplC|StakeOutApplC 4100 4310|${compute}" \
    "${start[@]}" "${typed[@]}" "measure 100 100 20 1 0" "key F1" "key F2" stack "run 1000" stack
# The line carries the target's id; the ppm in force and the prism constant
# (51) and the heights stand in for the coordinates while short 135 is 0.
line='serial> *11...0          DEFAULT 21...2+0000000100.00000 22...2+0000000100.00000 31...1+00000000020.0040 51...0        +0000+004 87...1+00000000001.5000 88...1+00000000001.4000 |'
expect "recording to the interface sends the measurement line under the target's id, the long beep and box 4310" \
    "${click}$(clicks F4 F3 DOWN DOWN DOWN 1 2 . 5 ENTER F1 F1 F2)${line}beep 3500 300|MgrApplC|StakeOutApplC 4100 4310|${compute}" \
    "${start[@]}" "${typed[@]}" "measure 100 100 20 1 0" "key F1" "sys short 76 1" "sys short 75 0" "key F2" stack \
    "run 1000" stack
# A target typed with an id keeps it: the line goes out under 815, and one
# typed without keeps DEFAULT (above).
got=$(run "${start[@]}" "key F4 F3" "key 8 1 5 ENTER" "run 400" "key DOWN DOWN" "key 1 2 . 5 ENTER" "run 400" \
    "key F1" "measure 100 100 20 1 0" "key F1" "sys short 76 1" "sys short 75 0" "key F2" "run 1000")
check "a target typed with the id 815 is sent under that id" grep -q 'serial> \*11\.\.\.0 *815 21\.\.\.' <<< "$got"
check "nothing of it goes out as DEFAULT" test "$(grep -c DEFAULT <<< "$got")" = 0
expect "the target view opens from the compute dialog, and ENTER leads back" \
    "${click}$(clicks F4 F4 F2)MgrApplC|StakeOutApplC 4400|${click}${compute}" \
    "${start[@]}" "key F4 F4 F2" stack "key ENTER" "run 400" stack
# A negative distance typed in the manual entry: one alarm, the form stays
# showing 0 (REC there is refused with the alarm, as in every entry); ESC
# leaves without a stake-out point or any other record of the typed id.
id=7700000042180001
got=$(run "${start[@]}" "key F4 F4 F1" "run 300" "key $(sed 's/./& /g' <<< $id) ENTER" "run 500" \
    "key 1 0 0 . 3 0 1 5 ENTER" "run 500" "key + 1 2 . 5 ENTER" "run 500" stack widgets "key REC1" "key ESC" \
    "run 500" stack "key ESC ESC" "run 500" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" \
    "serial ?" "serial ?")
check "a negative distance sounds one alarm and keeps the entry" \
    grep -qF "$(clicks + 1 2 . 5 ENTER)${alarm}MgrApplC|StakeOutApplC 4200|" <<< "$got"
check "the entry shows the distance as 0" grep -qE '\|4203 distance [^|]*" +0\.000 m"\|' <<< "$got"
check "ESC then leads back to the compute dialog" grep -qF "${compute}" <<< "$got"
check "the job went out" grep -qF 'serial> END DATABASE|' <<< "$got"
check "and nothing in it names the typed id" test "$(grep -oP "\t\"$id\"" <<< "$got" | wc -l)" = 0
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
