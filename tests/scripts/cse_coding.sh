#!/usr/bin/env bash
# The coding program from the FNC menu of a running program (COGO's
# traverse input): a code typed in and added to the code list, found again
# by the next start, taken, recorded into the default job made for it,
# refused twice, and the keys it refuses; driven through the headless
# driver with the simulator's UI package and beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output from the traverse input on, beeps and frames left
# out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 2 9" "key F1 1 2" "$@" |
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

coding='MgrApplC|COGOApplC|CodingApplC 9000|'
back='MgrApplC|COGOApplC 11105|'
# FNC, line 7: coding; the code field has the focus; 1 2 ENTER types code
# 12 (ENTER counts once its long-press time is over).
add12=("key FNC 7" "key 1 2 ENTER" "run 500" "key F4 F3")

expect "FNC 7 opens the code selection over the program; ESC goes back" \
    "${coding}${back}" "key FNC 7" stack "key ESC" stack
expect "a typed code is added to a new code list (box 9185, template 1000) and the program ends" \
    "MgrApplC|COGOApplC|CodingApplC 9000 9185|${back}double 427 = 1000|" \
    "${add12[@]}" stack "run 800" stack "sys double 427"
expect "the next start finds it, take writes it into the values (box 9150)" \
    "${coding}MgrApplC|COGOApplC|CodingApplC 9000 9150|${back}string 41 = 12|" \
    "${add12[@]}" "run 800" "key FNC 7" stack "key F2" stack "run 800" stack "sys string 41"
expect "record makes the default job and confirms with box 9155" \
    "MgrApplC|COGOApplC|CodingApplC 9000 9155|${back}string 913 = JOB1|" \
    "${add12[@]}" "run 800" "key FNC 7 F4 F2" stack "run 800" stack "sys string 913"
expect "the same code is not added twice (box 9175) and the program stays" \
    "MgrApplC|COGOApplC|CodingApplC 9000 9175|${coding}" \
    "${add12[@]}" "run 800" "key FNC 7 F4 F3" stack "run 800" stack

click='beep 3500 100|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
refused=$(printf '%s\n' "package $package" "sys short 30 1" start "key 2 9" "key F1 1 2" "key FNC 7" \
    "sys short 30" "key USER MENU" stack | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' |
    sed -n '/^short 30 = /,$p' | tail -n +2 | tr '\n' '|')
check "USER and MENU give the alarm and leave the code selection as it was" \
    test "$refused" = "${click}${alarm}${click}${alarm}${coding}"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
