#!/usr/bin/env bash
# Free station from the program menu: the start dialog, the set-up and the
# target dialog; three targets entered through the point search's
# coordinate entry and measured in face I (REC after each sight: angles
# only, so the first target orients), the station computed, stored and set,
# and the program ended. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after the program is started with the free-station
# settings; frames and beeps left out, joined by |.
run() {
    printf '%s\n' "package $package" start \
        "sys double 538 0.13" "sys double 523 0" "sys double 524 0" "sys double 58 0" "sys short 225 0" \
        "key 2 5" "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
# A target typed in the target dialog (its reflector height typed too, when
# given), its point stored by the point search's coordinate entry, then
# measured in face I and recorded.
target() { # id, reflector height or -, E, N, H, Hz, V, slope distance
    local id=$1 hr=$2 e=$3 n=$4 h=$5
    shift 5
    printf '%s\n' "key $(keys "$id") ENTER" "run 300"
    [ "$hr" = - ] || printf '%s\n' "key $(keys "$hr") ENTER" "run 300"
    printf '%s\n' "key F3" "key DOWN" "key $(keys "$e") ENTER" "run 300" \
        "key $(keys "$n") ENTER" "run 300" "key $(keys "$h") ENTER" "run 300" "key F1" "run 800" stack \
        "sys short 160 1" "measure $* 1 0 rad" "key F2"
}
# The first target's reflector height, 1.8, is typed in its dialog and
# stays for the others.
mapfile -t t1 < <(target 11 1.8 1085.23 2121.84 302.51 0.260406407 1.552246664 148.71706)
mapfile -t t2 < <(target 12 - 1150.66 1960.12 298.775 1.479563570 1.577062938 155.85184)
mapfile -t t3 < <(target 13 - 955.41 1890.33 305.02 3.177761449 1.526319199 118.50553)
fst='MgrApplC|FreeStationApplC'
# The set-up as the surveyor types it: station 1, instrument height 1.55.
setUp=("key 1 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300")

expect "entry 2506 shows the start dialog; records to the interface give box 6410 and it stays" \
    "${fst} 3720|${fst} 3720 6410|${fst} 3720|" stack "sys short 76 1" "key F1" stack "key F2" stack
expect "the start softkey opens the set-up, which goes on to the target dialog; ESC there back to the set-up" \
    "${fst} 3730|${fst} 3600|${fst} 3730|" "key F1" stack "key F3" stack "key ESC" stack
expect "three targets measured, the station computed, stored after 800 ms and set under the typed id and instrument height; the program ends" \
    "${fst} 3760|${fst} 3760|${fst} 3760|${fst} 3800|${fst} 3880|MgrApplC 2500|double 84 = 999.999999995098|double 85 = 1999.99999997362|double 86 = 300.000000018818|double 426 = 0.610406406857404|string 72 = 11|double 21 = 3.5277614488574|short 121 = 0|string 912 = 1|double 88 = 1.55|double 87 = 1.8|" \
    "key F1" "${setUp[@]}" "key F3" "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t3[@]}" "key F3" stack "key F4" stack \
    "run 800" stack "sys double 84" "sys double 85" "sys double 86" "sys double 426" "sys string 72" \
    "sys double 21" "sys short 121" "sys string 912" "sys double 88" "sys double 87"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
