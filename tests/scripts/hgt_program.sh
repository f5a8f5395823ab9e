#!/usr/bin/env bash
# Height transfer from the third bar of the measure-and-record page: the
# station dialog over the target dialog (close drops an edited instrument
# height, set writes it), and a point recorded on the page chosen from the
# point list, measured and recorded, its result stored over a station that
# has a height already; driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The driver's output on page 600 with station S1 (E 1000, N 2000, H
# 299.95, instrument height 1.55) set up in TAC's set station, its
# coordinates typed; beeps and frames left out, joined by |. The point
# list then holds S1 first: DOWN chooses the recorded point.
mapfile -t station < <(stationTyped S1 1000 2000 299.95 1.55; tacDone)
# The reflector height 1.8 typed on measure & record's page.
mapfile -t reflector < <(reflectorHeight 1.8)
run() {
    printf '%s\n' "package $package" start "sys short 30 1" "sys short 76 0" "sys short 205 1" "${station[@]}" \
        "${reflector[@]}" "sys short 222 4" "key 1" "key 1 ENTER" "run 300" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "the page starts the program; the station dialog writes the instrument height only on set; ESC ends" \
    'MgrApplC|MeasRecC|HgtApplC 5020|MgrApplC|MeasRecC|HgtApplC 5020 5000|MgrApplC|MeasRecC|HgtApplC 5020|double 88 = 1.55|MgrApplC|MeasRecC|HgtApplC 5020|double 88 = 1.6|MgrApplC|MeasRecC 600|' \
    "key F4 F3" stack "key F4 F4 F1" stack "key 1 . 6 ENTER" "key F2" stack "sys double 88" \
    "key F1" "key 1 . 6 ENTER" "key F1" stack "sys double 88" "key ESC" stack
expect "a recorded point measured as target; storing over a station height offers the choice; new takes it" \
    'MgrApplC|MeasRecC|HgtApplC|PtSrchC 8300|MgrApplC|MeasRecC|HgtApplC 5020|MgrApplC|MeasRecC|HgtApplC 5100|MgrApplC|MeasRecC|HgtApplC 5180|MgrApplC|MeasRecC 600|double 86 = 299.950000003503|string 912 = S1|' \
    "measure 100 90 148.717 1 0" "key REC1" "key F4 F3" "key F4 F1" stack "key DOWN" "key F1" stack "key F4 F4 F4" \
    "measure 100 90 148.717 1 0" "key F1" stack \
    "run 1000" "key ENTER" "run 1000" stack "key F1" "run 2000" stack "sys double 86" "sys string 912"
expect "keeping the old height leaves 86 as it was" \
    'MgrApplC|MeasRecC|HgtApplC 5180|MgrApplC|MeasRecC 600|double 86 = 299.95|' \
    "measure 100 90 148.717 1 0" "key REC1" "key F4 F3" "key F4 F1" "key DOWN" "key F1" "key F4 F4 F4" \
    "measure 100 90 148.717 1 0" "key F1" "run 1000" "key ENTER" "run 1000" stack "key F2" "run 2000" stack \
    "sys double 86"
# Counted counter-clockwise, the result shows the reading's Hz as the
# target page does (90 degrees clockwise is 270 counted).
got=$(run "sys short 171 1" "measure 100 90 148.717 1 0" "key REC1" "key F4 F3" "key F4 F1" "key DOWN" "key F1" \
    "key F4 F4 F4" "measure 100 90 148.717 1 0" widgets "key F1" "run 1000" "key PAGE" widgets)
check "the target page and the result show Hz 270 degrees as counted" \
    test "$(grep -oE "(5057|5105) angle [0-9 ]+\" 270.00'00\"\"" <<< "${got//|/$'\n'}" | wc -l)" -eq 2
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
