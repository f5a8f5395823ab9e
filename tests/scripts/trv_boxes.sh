#!/usr/bin/env bash
# The traverse's boxes in the simulator's UI package as the headless driver
# shows them: each is there with its own text, and the boxes that carry
# number fields show them.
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
for id in 12760 12770 12775 12780 12785 12790 12795 12810 12815 12820 12825 12830 12835 12840 12975 12848 \
          12852 12982 12859 12862 12865 12870 12800 12805 12875 12880 12885 12890 12895 12920 12925 12930 \
          12935 12940 12945 12950 12965 12970 12989 12995 12999 13003 13007 13010 13015; do
    shown=$(frame "show $id")
    check "box $id is in the package" test "$shown" != "$waiting"
    check "box $id has text" test "$(dark <<< "$shown")" -gt 100
    for other in "${!seen[@]}"; do
        check "boxes $id and $other differ" test "$shown" != "${seen[$other]}"
    done
    seen[$id]=$shown
done
# The tolerance boxes have more lines than the plain ones.
check "the 2C box shows its fields" test "$(dark <<< "${seen[12840]}")" -gt "$(dark <<< "${seen[12848]}")"
exit $failures
