#!/usr/bin/env bash
# The EDM set-up over set orientation's Hz entry: leaving by its exit
# softkey applies a normalised EDM mode after the notice box, ESC without a
# change leaves at once, the signal display beeps in the rhythm of the
# signal, the frequency display shows its digits. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The reflector height typed on measure & record's page.
mapfile -t reflector < <(reflectorHeight 1.5)
# The driver's output once the EDM set-up is open over the Hz entry of set
# orientation; frames left out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 0" start "sys short 30 0" "sys short 130 1" "${reflector[@]}" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Traverse, ORI, the Hz entry, and its EDM softkey.
mapfile -t station < <(stationAt ST 2512500.000 5634700.000 310.000 1.550)
open=("key 2" "key F4 F4 F4 F2" "${station[@]}" "key F4" "key F1" "key F2" "key F3")
sor='MgrApplC|TraverseApplC|SetOrientationApplC'

expect "the EDM softkey starts the set-up on its settings dialog" \
    "${sor}|EdmSetupApplC 1800|" "${open[@]}" stack
expect "mode 8 measures as 5: the exit softkey applies it after the notice box" \
    "${sor}|EdmSetupApplC 1800 1950|${sor} 2210|short 161 = 5|" \
    "sys short 161 8" "${open[@]}" "key F3" "run 1000" stack "run 500" stack "sys short 161"
expect "ESC without a change leaves at once and applies nothing" \
    "${sor} 2210|short 161 = 1|" \
    "sys short 161 1" "${open[@]}" "key ESC" stack "sys short 161"
# With the beeper off (short 30 = 0) only the aiming beep sounds: keys are silent.
expect "a weak signal beeps once a second, and the display goes back to the settings" \
    "${sor}|EdmSetupApplC 1890|beep 3500 100|${sor}|EdmSetupApplC 1800|" \
    "sys short 161 1" "sys double 528 10" "${open[@]}" "key F4 F1" stack "run 1000" "key F1" stack
expect "the frequency display shows the frequency" \
    "${sor}|EdmSetupApplC 1970|" \
    "sys double 529 12345" "${open[@]}" "key F4 F3" stack

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
