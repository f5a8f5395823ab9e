#!/usr/bin/env bash
# The in-place distance editor on the measure page's reflector height, with
# the fixed-format editors chosen: typed through to the last decimal, a
# further digit is refused with the alarm and the height stays; the arrows
# then move on and digits go in again, and ENTER takes the height. In metres
# and in feet; driven through the headless driver with beeping on.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output joined by |, the reflector height's widget line cut
# to the text it shows; the callers keep the beeps, the heights and value 87.
walk() {
    printf '%s\n' "package $package" "sys short 30 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | sed 's/^340 distance .*"\(.*\)"$/\1/' |
        tr '\n' '|'
}
click='beep 3500 100|'
alarm='beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|'
clicks() { local n; for n in $(seq "$1"); do printf '%s' "$click"; done; }
# Start, the fixed-format editors, the measure page, down to R.ht and the
# edit begun on its first digit.
open=(start "editors fixed" "key 1" "run 500" "key DOWN" "run 100" "key RIGHT" "run 100")
# The long beep of the page opening.
filter='beep 3500 300|'

got=$(walk "${open[@]}" "key 1 2 3 4" widgets "key 9" widgets "key 5" widgets "key RIGHT 7" widgets \
    "key ENTER" "run 500" "sys double 87" | tr '|' '\n' | grep -E '^(beep|double)| (m|ft)$' | tr '\n' '|')
expected="${filter}$(clicks 3)$(clicks 4)     1.234 m|${click}${alarm}     1.234 m|${click}${alarm}     1.234 m|$(clicks 2)    71.234 m|${click}double 87 = 71.234|"
check "metres: 1.234, then 9 and 5 refused with the alarm, RIGHT wraps to the left end, 7 goes in, ENTER takes 71.234" \
    test "$got" = "$expected"
[ "$got" = "$expected" ] || { echo "  expected: $expected"; echo "  got:      $got"; }

got=$(walk "sys short 41 1" "${open[@]}" "key 5 1 2" widgets "key 9" widgets "key ENTER" "run 500" "sys double 87" |
    tr '|' '\n' | grep -E '^(beep|double)| (m|ft)$' | tr '\n' '|')
expected="${filter}$(clicks 3)$(clicks 3)     5.12 ft|${click}${alarm}     5.12 ft|${click}double 87 = 1.56057912115824|"
check "feet: 5.12, then 9 refused with the alarm, ENTER takes 5.12 ft" test "$got" = "$expected"
[ "$got" = "$expected" ] || { echo "  expected: $expected"; echo "  got:      $got"; }

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
