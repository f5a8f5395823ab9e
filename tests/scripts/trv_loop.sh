#!/usr/bin/env bash
# A closed loop of six stations through the headless driver with the
# simulator's UI package, as a surveyor walks it: start point A
# (8800000000000001) with back sight B (8800000000000002), entered as new
# fixed points in the millions, then 11, 12, 13, 14 and A again, which the
# program proposes after 14 and which closes the loop on B. The observations
# are computed from true coordinates (k 0.13, R 6372 km), one cycle, both
# faces, with two faults put in: station 11's fore-sight distance 12 mm long
# and station 13's angle 10" off. Closing gives both misclosures, the
# adjustment spreads them (angle evenly, coordinates by the compass rule on
# the stored millimetres), the result page walks every station under its own
# id, and the adjusted points go out over the serial line.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

keys() { sed 's/./& /g' <<< "$1"; }
id() { echo "88000000000000$1"; }
# A point id that is no fixed point opens the search's job choice after its
# notice; its second softkey enters the point by E, N, H, the first stores it.
newPoint() { # id, E, N, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "$2")ENTER" \
        "run 300" "key $(keys "$3")ENTER" "run 300" "key $(keys "$4")ENTER" "run 300" "key F1" "run 800"
}
# Occupied towards the fore sight with its instrument height, then measured:
# back sight and fore sight in face I with their reflector heights, fore
# sight and back sight in face II. Each observation is "Hz V slope" in rad.
station() { # station, fore sight, hi, hr back, hr fore, B I, F I, F II, B II
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$2")")ENTER" "run 300" \
        "key $(keys "$3")ENTER" "run 300" "key F4" stack \
        "key 3" "key $(keys "$4")ENTER" "run 300" "measure $6 1 0 rad" "key REC1" \
        "key $(keys "$5")ENTER" "run 300" "measure $7 1 0 rad" "key REC1" \
        "measure $8 1 0 rad" "key REC1" "measure $9 1 0 rad" "key REC1" "run 800" stack "key F1"
}

script() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0" \
        "key 2" "key F4 F4 F4 F2" "key F1"
    # Settings: one cycle; start point and back sight as new points.
    printf '%s\n' "key 1" "key UP" "key 1 ENTER" "run 300" "key F4"
    newPoint "$(id 01)" 2512500.000 5634700.000 310.000
    newPoint "$(id 02)" 2512340.000 5634870.000 312.400
    printf '%s\n' "key F4"
    station 01 11 1.552 1.600 1.700 \
        '5.528080903701 1.560326566657 233.4651' '1.304544277644 1.547363652552 228.0977' \
        '4.446136931234 4.735821654628 228.0977' '2.386488250111 4.722858740522 233.4651'
    station 11 12 1.488 1.700 1.650 \
        '4.446136931234 1.592682226099 228.0897' '2.459276098715 1.546261018257 206.2293' \
        '5.600868752305 4.736924288922 206.2293' '1.304544277644 4.690503081080 228.0897'
    station 12 13 1.601 1.650 1.550 \
        '5.600868752305 1.594336857481 206.2124' '3.512483942402 1.581946505138 193.1441' \
        '0.370891288813 4.701238802041 193.1441' '2.459276098715 4.688848449699 206.2124'
    station 13 14 1.523 1.550 1.800 \
        '0.370891288813 1.559796766523 193.1438' '4.847966694370 1.594330347830 222.0975' \
        '1.706374040780 4.688854959350 222.0975' '3.512483942402 4.723388540656 193.1438'
    station 14 01 1.497 1.800 1.620 \
        '1.706324040780 1.544682024948 222.1118' '6.047640326459 1.580059071843 257.1102' \
        '2.906047672869 4.703126235337 257.1102' '4.847916694370 4.738503282232 222.1118'
    station 01 02 1.540 1.620 1.600 \
        '2.906047672869 1.560779176402 257.1121' '5.528080903701 1.560275169967 233.4653' \
        '2.386488250111 4.722910137213 233.4653' '6.047640326459 4.722406130777 257.1121'
    # Closed on the proposed final station and closing point, adjusted.
    printf '%s\n' "key 5" "key F3" widgets "run 800" stack widgets "key PAGE" widgets "key F2" "run 800" stack
    # The station list, then each station in turn with its first result.
    printf '%s\n' "key UP UP" widgets
    for _ in 1 2 3 4 5 6; do printf '%s\n' "key RIGHT" widgets; done
    # Out to the main menu; the job's fixed points sent in the Zemf format.
    printf '%s\n' "key ESC" "key ESC" "key ESC" "key F1" "key ESC" "key 4" "key DOWN RIGHT" "key F1" "run 3000"
}

out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
# The text a field draws; a list's whole entry when it was cut.
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$out" | sed 's/.*" cut "//; s/^ *//'; }

stations=$(grep -E '^TraverseApplC 12(470|900)' <<< "$out" | tr '\n' '|')
check "each of the six stations is stored without replacing one and measured to its end" \
    test "$stations" = "$(printf 'TraverseApplC 12900 12820|%.0s' 1 2 3 4 5 6)"
check "box 12810 says that the closure is being computed" \
    grep -q '^12810 text .*"Computing closure\.\.\."$' <<< "$out"
# The E misclosure is the 12 mm fault's share and half a millimetre of the
# horizontal distances, which the traverse reduces as the records do (the
# observations here are from S sin V).
check "the closure: six stations, 1106.470 m, the angle 10\" and 17 mm, 16 mm E, -3 mm N, no height misclosure" \
    test "$(for f in 12703 12704 12705 12706 12707 12708 12709 12710; do quoted $f; done | tr '\n' '|')" = \
    '6|1106.470 m|0.017 m|0.000 m|+  0°00'"'"'10"|0.016 m|-0.003 m|0.000 m|'
walked=$(paste -d/ <(quoted 12731) <(quoted 12732) | sed 's/88000000000000//g' | tr '\n' ' ')
check "the result page opens on station 0 and walks every station under its own id: $walked" \
    test "$walked" = "01/02 11/01 12/11 13/12 14/13 01/14 01/02 "
points=$(sed -n 's/^serial> \*11\.\.\.0 \(.*\) $/\1/p' <<< "$out" | tr '\n' '|')
expected='8800000000000001 81...1+00002512500.0000 82...1+00005634700.0000 83...1+00000000310.0000|'
expected+='8800000000000002 81...1+00002512340.0000 82...1+00005634870.0000 83...1+00000000312.4000|'
expected+='8800000000000011 81...1+00002512719.9960 82...1+00005634760.0020 83...1+00000000315.2000'
expected+=' 71...0      Meas by Trv|'
expected+='8800000000000012 81...1+00002512850.0030 82...1+00005634599.9960 83...1+00000000320.1000'
expected+=' 71...0      Meas by Trv|'
expected+='8800000000000013 81...1+00002512780.0050 82...1+00005634419.9950 83...1+00000000318.0000'
expected+=' 71...0      Meas by Trv|'
expected+='8800000000000014 81...1+00002512560.0020 82...1+00005634449.9990 83...1+00000000312.5000'
expected+=' 71...0      Meas by Trv|'
check "the known points stay and the adjusted ones go out as the compass rule places them, with their code" \
    test "$points" = "$expected"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
