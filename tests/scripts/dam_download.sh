#!/usr/bin/env bash
# The data download from the main menu: a job made in the data manager is
# sent in the Zemf format by the send dialog opened on top of the download,
# which is active again when the sending is over; ESC ends the data manager
# with the current job as it was. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Job 12 made in the data manager, then out to the main menu.
job12=("key 3 1 F1" "key 1 2 ENTER" "run 500" "key F2" "run 800" "key ESC ESC")
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "${job12[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*|MgrApplC)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "entry 4 opens the download with value 203 at 0; ESC ends the data manager" \
    'DamApplC 7750|short 203 = 0|MgrApplC 11300|string 913 = 12|' \
    "sys short 203 4" "key 4" stack "sys short 203" "key ESC" stack "sys string 913"
got=$(run "key 4" "key F1" stack "run 3000" stack)
check "send opens the measurement send dialog on top of the download" \
    grep -q '|DamApplC 7750 8500|' <<< "$got"
check "the job goes out on the serial line" grep -q 'serial> ' <<< "$(tr '|' '\n' <<< "$got")"
check "the download is active again once the send dialog closed itself" \
    grep -q '|DamApplC 7750|$' <<< "$got"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
