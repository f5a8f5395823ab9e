#!/usr/bin/env bash
# Measure and record from the main menu: the page of the layout setting,
# a record key answered by a measurement (the point id advances), the
# layout softkeys and the view state the program leaves behind; driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting with the given settings, beeps and
# frames left out, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | tr '\n' '|'
}
# The point id typed on the measuring page as it opens.
typedId=("key 2 0 2 6 1 2 1 5 0 0 0 0 0 1 0 1 ENTER" "run 300")
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "layout setting 3 opens page 500, 7 opens page 300" \
    'MgrApplC|MeasRecC 500|MgrApplC|MeasRecC 300|' \
    "sys short 222 3" start "key 1" stack "key ESC" "sys short 222 7" "key 1" stack
expect "the record key with a measurement records and advances the point id" \
    'MgrApplC|MeasRecC 300|string 11 = 2026121500000102|' \
    "sys short 222 1" start "key 1" "${typedId[@]}" "measure 100 90 12.345 1 0" "key REC1" stack "sys string 11"
expect "with 205 = 2 the record key measures only" \
    'string 11 = 2026121500000101|' \
    "sys short 222 1" "sys short 205 2" start "key 1" "${typedId[@]}" "measure 100 90 12.345 1 0" "key REC1" "sys string 11"
expect "softkey 600 switches the page and stores layout 4" \
    'MgrApplC|MeasRecC 600|short 222 = 4|' \
    "sys short 222 1" start "key 1" "key F4 F4 F4 F1" stack "sys short 222"
# The second page's bar: after the measuring level, the programs and the
# instrument settings, one softkey each; on 600 the Hz level that the
# programs take on the first page.
while read -r layout keys opened; do
    expect "layout $layout, second page, ${keys//_/ } opens $opened" \
        "MgrApplC|$opened|" "sys short 222 $layout" start "key 1" "key PAGE" "key ${keys//_/ }" stack
done <<'TABLE'
1 F4_F1 MeasRecC|TacApplC 2400
1 F4_F4_F1 MeasRecC 300 2000
1 F4_F4_F2 MeasRecC 300 2020
1 F4_F4_F3 MeasRecC 300 2040
1 F4_F4_F4_F1 MeasRecC 300 2050
1 F4_F4_F4_F2 MeasRecC|EdmSetupApplC 1800
1 F4_F4_F4_F3 MeasRecC 300 2070
4 F4_F1 MeasRecC 600 730
4 F4_F4_F4_F3 MeasRecC 600 2070
TABLE

views=$(run "sys short 222 4" start "key 1" "key PAGE" "key ESC" "sys string 79" "key 1" stack)
check "ending the program leaves the page's view state in string 79 and the next start opens page 600" \
    grep -q -E '^string 79 = 0258[^|]*\|MgrApplC\|MeasRecC 600\|$' <<< "$views"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
