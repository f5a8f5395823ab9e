#!/usr/bin/env bash
# The road program in feet through the headless driver with the simulator's
# UI package, on an alignment uploaded over the serial line in the millions:
# a straight, a spiral, a curve of radius 250 m to the right, a spiral, a
# straight and a curve of 400 m to the left (coordinates computed from the
# geometry). Chainages typed in five elements (spiral, curve, spiral,
# straight, curve) are staked out with the prism on the stake point,
# recorded and downloaded under their own element names; the cross section
# shows dashes for the prism until a distance is measured in it, and the
# first prism's height difference as dashes; the station's chainage and
# the viewers' chainages are in feet.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/station_keys.sh"

keys() { sed 's/./& /g' <<< "$1"; }
up_alignment=("key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    'serial $0.000,0,99999999.999,5634700.0000,2512500.0000$'
    'serial $100.000,2,99999999.999,5634781.9152,2512557.3576$'
    'serial $140.000,1,250.0,5634814.0488,2512581.1594$'
    'serial $220.000,2,250.0,5634866.5707,2512641.0512$'
    'serial $260.000,0,99999999.999,5634885.9733,2512676.0173$'
    'serial $350.000,1,-400.0,5634927.5279,2512755.8497$'
    'serial $450.000,3,0.0,5634984.2505,2512837.8898$'
    "serial Upload Finish" "key F1")
# The station 60 m left of chainage 200 (on the outside of the curve), sent
# from the office into JOB1 and set up by keys (instrument height 1.4)
# before the road program, while the units are still metres.
mapfile -t station < <(tacJob; knownPoints "4000200000000001 2512588.7197 5634903.4102 310.000"
    stationByKeys 4000200000000001 1.4; tacDone)
# The sight from the station (instrument 1.4 m, reflector 1.5 m) to the
# prism at N E H.
prism() { # N, E, H
    echo "measure $(sightLine 2512588.7197 5634903.4102 310.000 1.4 1.5 "$2" "$1" "$3")"
}
# A chainage typed in feet, the prism put on its stake point, measured and
# recorded.
stake() { # chainage in feet, N, E, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "$(prism "$2" "$3" "$4")" "key F1" widgets "key F2" "run 500"
}

script() {
    printf '%s\n' "package $package" "sys short 30 1" start "${station[@]}" "sys short 41 1" "key 2" "key F4 F4 F4 F1" \
        "key F1 3" "run 800" "${up_alignment[@]}" "key ESC 2 1"
    stake 400 5634799.7693 2512570.0735 311.250
    stake 600 5634844.5969 2512611.1761 311.500
    stake 780 5634875.5349 2512656.3616 311.750
    stake 1000 5634906.6583 2512715.7561 312.000
    stake 1300 5634951.1983 2512795.5419 312.250
    # The cross section: opened with the last prism still in the target
    # values, the section typed at 1000 ft, two prisms measured across it.
    printf '%s\n' "key ESC 2" widgets "key PAGE" widgets "key PAGE" widgets "key PAGE PAGE" \
        "key $(keys 1000)ENTER" "run 300" "key UP" widgets "key PAGE" widgets "key PAGE PAGE PAGE" \
        "$(prism 5634911.0934 2512713.4475 311.800)" "key F1" widgets \
        "$(prism 5634901.3361 2512718.5264 312.150)" "key F1" \
        widgets "key F2" "run 500"
    # The viewers, then the stake-out results downloaded.
    printf '%s\n' "key ESC ESC 4 1" widgets "key ESC ESC 4 2" widgets \
        "key ESC ESC 3" "run 800" "key DOWN RIGHT F1" "run 10000"
}

out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
printf '%s\n' "$out" > "${ROD_FEET_OUT:-/dev/null}"
# The text field $2 showed in the $1-th page drawn with it; a list's whole
# entry where it was cut.
nth() {
    grep -v "^$2 text " <<< "$out" | sed -n "s/^$2 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" | sed 's/.*" cut "//; s/^ *//' | sed -n "$1p"
}
unset_value() { test -z "$(tr -d -- '- .ft' <<< "$1")"; }

names=$(sed -n 's/^serial> [0-9A-Za-z]*[+-][0-9A-Za-z]*,[^,]*,[^,]*,[^,]*,\(.*\)!$/\1/p' <<< "$out" | tr '\n' '|')
check "the five typed chainages are downloaded under their own element names ($names)" \
    test "$names" = 'Spiral|Curve|Spiral|Straight|Curve|'
for n in 1 2 3 4 5; do
    check "stake $n: the prism on the stake point, dLong and dTrans 0.00 ft ($(nth $n 15094), $(nth $n 15095))" \
        test "$(nth $n 15094)" = "0.00 ft" -a "$(nth $n 15095)" = "0.00 ft"
done
for f in 15073 15074 15075 15078 15079 15080; do
    check "the cross section opens with dashes in $f ($(nth 1 $f))" unset_value "$(nth 1 $f)"
done
check "the station's chainage in feet ($(nth 1 15077))" test "$(nth 1 15077)" = "656.17 ft"
check "the typed section is named by its element ($(nth 2 15082))" test "$(nth 2 15082)" = "Straight"
check "the typed section keeps dashes until measured ($(nth 2 15073))" unset_value "$(nth 2 15073)"
check "the first prism: offset -16.40 ft, dChainage 0.00 ft, dHeight dashes ($(nth 3 15073) $(nth 3 15074) \
$(nth 3 15075))" test "$(nth 3 15073)" = "-16.40 ft" -a "$(nth 3 15074)" = "0.00 ft" -a -z "$(tr -d -- '- .ft' <<< "$(nth 3 15075)")"
check "the second prism: offset 19.68 ft, dHeight 1.15 ft ($(nth 4 15073) $(nth 4 15075))" \
    test "$(nth 4 15073)" = "19.68 ft" -a "$(nth 4 15075)" = "1.15 ft"
check "the stake-out viewer's chainage in feet, whole ($(nth 1 15472))" test "$(nth 1 15472)" = "1300.00 ft"
check "the cross-section viewer's chainage in feet, whole ($(nth 1 15492))" test "$(nth 1 15492)" = "1000.00 ft"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
