#!/usr/bin/env bash
# The settings page's pressure entries set the unit that every reader of it
# names the same way: each entry, accepted, gives short 43 its value, the
# EDM set-up's atmosphere dialog shows that unit beside the pressure, and a
# Pomu text names it in its header (a millibar is a hectopascal there).
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# A job for the Pomu text; the settings page's third page, its pressure
# entry (the last line) moved right i_steps times and accepted; the atmosphere dialog of the
# EDM set-up; the job's observations as Pomu text.
walk() { # steps
    local steps=("run 1")
    for ((i = 0; i < $1; i++)); do steps+=("key RIGHT"); done
    printf '%s\n' "package $package" start "key 2 F1 F2 F2" "run 900" "key ESC ESC" "key 5 1" "key F2 F2" \
        "key DOWN DOWN DOWN DOWN" "${steps[@]}" widgets "key F3" "run 1600" "sys short 43" "key 3" "key F2" widgets \
        "key ESC" "key ESC" "key ESC" "key ESC" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" |
        "$driver" 2>> "$work/err.txt"
}

while read -r steps entry value unit header; do
    out=$(walk "$steps")
    check "entry $entry is listed" grep -q "^1221 list .*\"$entry\"$" <<< "$out"
    check "$entry sets short 43 to $value" grep -qx "short 43 = $value" <<< "$out"
    check "the atmosphere dialog shows $unit" grep -q "^1867 string .*\"$unit *\"$" <<< "$out"
    check "the Pomu header names $header" grep -qx "serial> 		PRESS   $header" <<< "$out"
done <<'CASES'
0 hPa 0 hPa  HPA
1 mbar 2 mbar HPA
2 mmHg 1 mmHg MMHG
CASES
check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
