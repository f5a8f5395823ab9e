#!/usr/bin/env bash
# The simulator's UI package as the headless driver loads it: every shared
# box and the level box show their layout, each its own.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
frame() { # script lines -> the last frame printed
    printf '%s\n' "package $package" start "$@" frame | "$driver" 2> "$work/err.txt" | grep -E '^[#.]{280}$' | tail -n 160
}
dark() { tr -cd '#' | wc -c; }

waiting=$(frame "show 200")
check "the package loads without complaint" test ! -s "$work/err.txt"
declare -A seen
for id in 6000 6010 6020 6030 6040 6450 6530 6590 5900 5970 6560 6570 6200 6240 6250 6260 2300 15275 4770 4780 8200 8220 8230 11096 7080; do
    shown=$(frame "show $id")
    check "box $id is in the package" test "$shown" != "$waiting"
    check "box $id has text" test "$(dark <<< "$shown")" -gt 100
    for other in "${!seen[@]}"; do
        check "boxes $id and $other differ" test "$shown" != "${seen[$other]}"
    done
    seen[$id]=$shown
done
exit $failures
