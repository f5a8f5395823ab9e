#!/usr/bin/env bash
# An area of 59071 square feet under a height difference of 8.242 ft, in US
# survey feet with three decimals: the area program's result box names no
# record (it shows also when nothing is written), and the data manager's
# area record shows the volume of 486856.088 f3 with its whole unit, as the
# area program does; Volume 2 has the same room. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
quoted() { grep -v "^$1 text " <<< "$2" | sed -n "s/^$1 [a-z-]* [0-9 ]*\"\([^\"]*\)\".*\$/\1/p" | tail -1 |
    sed 's/^ *//'; }

# Three corners by ALL, the volume's two heights, back to the area page and
# its result (RSLT, with the box); the program left, the data manager's last
# record and its second page.
out=$(run "serial JOB/SET/SITE0417/1" "sys short 41 1" "sys short 219 1" "key 2 4 F1" "run 500" \
    "measure 0 90 60 1 0" "key F1" "run 500" "measure 100 90 75 1 0" "key F1" "run 500" "measure 200 90 90 1 0" \
    "key F1" "run 500" "key F4 F3" "run 500" "key F2" "run 300" "measure 200 104 20 1 0" "key F1" "run 500" \
    "measure 0 96 20 1 0" "key F1" "run 500" widgets "key F1" "run 300" "key F4 F1" stack widgets "run 1000" \
    "key F1" "run 300" "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" "key ESC" "run 300" "key 3 3" \
    "key F1" "key PAGE" widgets)
printf '%s\n' "$out" > "${ARE_VOLUME_UNIT_OUT:-/dev/null}"
volume=$(quoted 4964 "$out")
check "the area program's volume in cubic feet ($volume)" test "$volume" = "486856.088 f3"
check "the result box is up" grep -q '^AreaC .* 4975$' <<< "$out"
box=$(sed -n 's/^4975 text [0-9 ]*"\(.*\)"$/\1/p' <<< "$out")
check "its text names no record ($box)" test "$box" = "Area result"
check "the data manager's Volume whole, as the program showed it ($(quoted 7424 "$out"))" \
    test "$(quoted 7424 "$out")" = "$volume"
check "Volume 2 has the room of sixteen characters" grep -qE '^7427 string [0-9]+ [0-9]+ 176 ' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
