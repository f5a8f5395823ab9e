#!/usr/bin/env bash
# A road alignment whose last spiral (radius -300 m at chainage 260, to a
# straight at 320) ends on an end record of radius 0, as a PC writes an end
# point: before, the upload was acknowledged and the stake-out then showed
# dashes for dLong, dTrans and the prism's chainage and offset in the
# spiral and in the reverse curve before it. The end radius 0 now reads as
# 99999999.999: prisms put on their true places at chainages 230 to 320
# (computed from the geometry) show their chainage and offset, and the
# same as under an end record of 99999999.999. A spiral that starts at
# radius 0 shows box 15275 and no values. Driven through the headless driver
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/station_keys.sh"

keys() { sed 's/./& /g' <<< "$1"; }
# A straight, a curve of 250 m to the right, a reverse curve of 300 m to the
# left, a spiral out of it to a straight; the end record's radius given.
upload() { # end radius, radius of the spiral's record
    printf '%s\n' "key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800" \
        'serial $0.000,0,99999999.999,5634700.0000,2512500.0000$' \
        'serial $100.000,1,250.0,5634793.9373,2512534.2898$' \
        'serial $180.000,1,-300.0,5634863.4593,2512573.1775$' \
        "serial \$260.000,2,$2,5634932.0092,2512613.9584\$" \
        "serial \$320.000,3,$1,5634988.6158,2512633.7700\$" \
        "serial Upload Finish" stack "key F1"
}
# The station 40 m right of chainage 250, sent from the office into JOB1 and
# set up by keys (instrument height 1.4) before the road program.
mapfile -t station < <(tacJob; knownPoints "4000200000000002 2512660.0000 5634900.0000 310.000"
    stationByKeys 4000200000000002 1.4; tacDone)
prism() { # N, E, H
    echo "measure $(sightLine 2512660.0000 5634900.0000 310.000 1.4 1.5 "$2" "$1" "$3")"
}
# The stake point typed on the centre line, the prism measured where it
# truly lies at an offset from it; the first page (dLong, dTrans) and the
# third (the prism's chainage and offset, dChainage), then back to the first.
stake() { # chainage, N, E
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "$(prism "$2" "$3" 311.000)" "key F1" stack widgets \
        "key PAGE PAGE" widgets "key PAGE PAGE"
}
# Chainage, offset (right positive) and the prism's true N, E.
points=("230 -2.5 5634906.2565 2512598.6350" "230 3.0 5634903.6036 2512603.4529"
    "270 -2.5 5634942.1776 2512615.4095" "300 4.0 5634968.3140 2512631.5292"
    "319 -1.5 5634988.1095 2512632.0398" "320 2.0 5634988.0183 2512635.6787")

walk() { # end radius, spiral's radius
    {
        printf '%s\n' "package $package" "sys short 30 1" start "${station[@]}" "key 2" "key F4 F4 F4 F1" "key F1 3" \
            "run 800"
        upload "$1" "$2"
        printf '%s\n' "key ESC 2 1"
        local p
        for p in "${points[@]}"; do
            read -r c o n e <<< "$p"
            stake "$c" "$n" "$e"
        done
        printf '%s\n' stack
    } | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}
# The text field $2 showed in the $1-th page drawn with it.
nth() { # n, field, output
    grep -v "^$2 text " <<< "$3" | sed -n "s/^$2 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" | sed 's/^ *//' | sed -n "$1p"
}

zero=$(walk 0 -300.0)
straight=$(walk 99999999.999 -300.0)
check "the upload ends with the transfer finished" grep -q 'RodApplC 15060 15315' <<< "$zero"
n=0
for p in "${points[@]}"; do
    n=$((n + 1))
    read -r c o _ <<< "$p"
    printf -v chainage '%.3f m' "$c"
    printf -v offset '%.3f m' "$o"
    check "chainage $c, offset $o: dChainage 0.000 m ($(nth $n 15099 "$zero"))" test "$(nth $n 15099 "$zero")" = "0.000 m"
    check "chainage $c: the prism's chainage $chainage ($(nth $n 15097 "$zero"))" test "$(nth $n 15097 "$zero")" = "$chainage"
    check "chainage $c: the prism's offset $offset ($(nth $n 15098 "$zero"))" test "$(nth $n 15098 "$zero")" = "$offset"
    for f in 15094 15095 15097 15098 15099; do
        check "chainage $c: field $f as under 99999999.999 ($(nth $n $f "$zero") / $(nth $n $f "$straight"))" \
            test "$(nth $n $f "$zero")" = "$(nth $n $f "$straight")"
    done
done
check "no box in the walks" test -z "$(grep -E 'RodApplC .* 15275' <<< "$zero$straight")"

# A spiral record of radius 0: the invalid-input box, no values.
bad=$(walk 0 0)
check "a spiral from radius 0 shows box 15275" grep -qE 'RodApplC .* 15275' <<< "$bad"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
