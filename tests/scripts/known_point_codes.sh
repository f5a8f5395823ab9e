#!/usr/bin/env bash
# A known point's code in and out: a Pomu POINTS text received with codes
# stores a code of 16 characters with its point and refuses the row of a
# longer one with @W127; the data manager shows the stored code; the Zemf
# download of the known points sends it in word 71. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
tab=$'\t'
{
    printf '%s\n' "package $package" start "sys short 209 1" "serial JOB/SET/SITE_A/1" "serial FORM/SET/1" \
        "serial JOB/SND/COORD/1" "serial HEADER" "serial END HEADER" "serial DATABASE" \
        "serial ${tab}POINTS(PointID, East, North, Elevation, Code)" \
        "serial ${tab}${tab}\"BM-01\", 2745120.355, 1254330.871, 412.604, \"BOUNDARY-STONE16\";" \
        "serial ${tab}${tab}\"BM-02\", 2745180.120, 1254402.507, 413.250, \"BOUNDARY-STONE-17\";" \
        "serial ${tab}END POINTS" "serial END DATABASE" "serial "$'\032' "run 1000" \
        "key ESC" "key ESC" "key 3" "key 2" "run 500" "key PAGE" widgets "key ESC" "key ESC" "key ESC" "run 500" \
        "sys short 136 0" "key 4" "key DOWN RIGHT" "key F1" "run 3000"
} | "$driver" > "$work/out.txt" 2> "$work/err.txt"

replies=$(sed -n 's/^serial> //p' "$work/out.txt" | head -12 | tr '\n' '|')
check "the 16-character code's row is taken, the 17-character one refused with @W127, one point stored: $replies" \
    test "$replies" = 'SITE_A,1,0,0|Pomu,1,1,3|SITE_A,1,0,0|?|?|?|?|?|@W127|?|?|SITE_A,1,1,0|'
check "the data manager shows the point's code" \
    grep -qxF '7148 string 96 84 176 24 24 "BOUNDARY-STONE16"' "$work/out.txt"
check "the Zemf download sends the code in word 71" grep -qxF \
    'serial> *11...0            BM-01 81...1+00002745120.3550 82...1+00001254330.8710 83...1+00000000412.6040 71...0 BOUNDARY-STONE16 ' \
    "$work/out.txt"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
