#!/usr/bin/env bash
# Remote height from the program menu: the start dialog and back out by
# ESC, then a reference measured and recorded, two remote points recorded
# with advancing ids while the reflector height is 0, and the leave
# question answered both ways; driven through the headless driver.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# The driver's output after program 6 of the menu was started with the
# start-up reflector height 1.5, beeps and frames left out, joined by |.
run() {
    printf '%s\n' "package $package" start "sys short 30 1" "sys short 76 0" "key 2 6" "$@" |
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

expect "the start softkey opens the reference; ESC goes back to the start, a second ESC to the menu" \
    'MgrApplC|RehApplC 2400|MgrApplC|RehApplC 5200|MgrApplC|RehApplC 2400|MgrApplC 2500|' \
    stack "key F1" stack "key ESC" stack "key ESC" stack
# The reference's id, R1, typed on its page.
mapfile -t refId < <(ksText R1; printf '%s\n' "key ENTER" "run 300")
expect "reference and remote points recorded; the leave question kept, then confirmed" \
    'MgrApplC|RehApplC 5270|string 11 = R2|double 87 = 0|string 11 = R3|string 11 = R4|MgrApplC|RehApplC 5270 6580|MgrApplC|RehApplC 5270|MgrApplC|RehApplC 2400|double 87 = 1.5|' \
    "key F1" "${refId[@]}" "measure 0 90 20 1 0" "key F1" stack "sys string 11" "sys double 87" \
    "measure 0 80 20 1 0" "key F1" "run 1000" "sys string 11" "measure 0 85 20 1 0" "key F1" "run 1000" \
    "sys string 11" "key ESC" stack "key F2" stack "key ESC" "key F1" stack "sys double 87"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
