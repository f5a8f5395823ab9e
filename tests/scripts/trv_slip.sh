#!/usr/bin/env bash
# The loop of trv_loop.sh walked with two slips of the fingers on the way:
# at the third occupation the previous station's id (11) typed as the new
# station, which would sight itself over its back sight, stored and then
# tried with TGT; at the closing occupation the fore sight typed as the
# station's own id. Each is refused with the alarm and box 12760 and
# nothing is stored or replaced; typed right, the loop goes on, every
# station stays under its own id and the loop closes.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

keys() { sed 's/./& /g' <<< "$1"; }
id() { echo "88000000000000$1"; }
newPoint() { # id, E, N, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "$2")ENTER" \
        "run 300" "key $(keys "$3")ENTER" "run 300" "key $(keys "$4")ENTER" "run 300" "key F1" "run 800"
}
station() { # station, fore sight, hi, hr back, hr fore, B I, F I, F II, B II
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$2")")ENTER" "run 300" \
        "key $(keys "$3")ENTER" "run 300" "key F4" stack \
        "key 3" "key $(keys "$4")ENTER" "run 300" "measure $6 1 0 rad" "key REC1" \
        "key $(keys "$5")ENTER" "run 300" "measure $7 1 0 rad" "key REC1" \
        "measure $8 1 0 rad" "key REC1" "measure $9 1 0 rad" "key REC1" "run 800" stack "key F1"
}
# Occupied with a slip first: station $1 typed with back sight $2 and fore
# sight $3, sent with softkey $4 (F4 stores, F2 opens the targets); the box
# answered, the entry put right in the same dialog (station $5, back sight
# $6, then the arguments of station from the fore sight on).
slipped() { # wrong station, wrong back sight, wrong fore sight, softkey, station, back sight, fore sight, hi, ...
    printf '%s\n' "# slip $1 $2 $3" "key 2" "key $(keys "$(id "$1")")ENTER" "run 300" "key DOWN" \
        "key $(keys "$(id "$2")")ENTER" "run 300" "key $(keys "$(id "$3")")ENTER" "run 300" "key 1 . 5 ENTER" \
        "run 300" "key $4" stack "key F1" stack
    local stn=$5 bs=$6
    shift 5
    printf '%s\n' "key $(keys "$(id "$stn")")ENTER" "run 300" "key DOWN" "key $(keys "$(id "$1")")ENTER" "run 300" \
        "key $(keys "$(id "$2")")ENTER" "run 300" "key $(keys "$3")ENTER" "run 300" "key F4" stack \
        "key 3" "key $(keys "$4")ENTER" "run 300" "measure $6 1 0 rad" "key REC1" \
        "key $(keys "$5")ENTER" "run 300" "measure $7 1 0 rad" "key REC1" \
        "measure $8 1 0 rad" "key REC1" "measure $9 1 0 rad" "key REC1" "run 800" stack "key F1"
}

script() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" "sys double 58 0" start \
        "key 2" "key F4 F4 F4 F2" "key F1"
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
    slipped 11 11 13 F4 12 11 13 1.601 1.650 1.550 \
        '5.600868752305 1.594336857481 206.2124' '3.512483942402 1.581946505138 193.1441' \
        '0.370891288813 4.701238802041 193.1441' '2.459276098715 4.688848449699 206.2124'
    slipped 14 13 14 F2 13 12 14 1.523 1.550 1.800 \
        '0.370891288813 1.559796766523 193.1438' '4.847966694370 1.594330347830 222.0975' \
        '1.706374040780 4.688854959350 222.0975' '3.512483942402 4.723388540656 193.1438'
    station 14 01 1.497 1.800 1.620 \
        '1.706324040780 1.544682024948 222.1118' '6.047640326459 1.580059071843 257.1102' \
        '2.906047672869 4.703126235337 257.1102' '4.847916694370 4.738503282232 222.1118'
    slipped 01 14 01 F4 01 14 02 1.540 1.620 1.600 \
        '2.906047672869 1.560779176402 257.1121' '5.528080903701 1.560275169967 233.4653' \
        '2.386488250111 4.722910137213 233.4653' '6.047640326459 4.722406130777 257.1121'
    printf '%s\n' "key 5" "key F3" "run 800" stack "key PAGE" widgets "key F2" "run 800" stack
    printf '%s\n' "key UP UP" widgets
    for _ in 1 2 3 4 5 6; do printf '%s\n' "key RIGHT" widgets; done
}

out=$(script | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
printf "%s\n" "$out" > "${TRV_SLIP_OUT:-/dev/null}"
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$out" | sed 's/.*" cut "//; s/^ *//'; }

stacks=$(grep -E '^(TraverseApplC|MgrApplC$)' <<< "$out" | grep -v '^MgrApplC$' | tr '\n' '|')
refused='TraverseApplC 12470 12760|TraverseApplC 12470|TraverseApplC 12410|'
check "each slip gives box 12760 over the occupy dialog, which stays; put right, the station is stored" \
    test "$(grep -o "$refused" <<< "$stacks" | wc -l)" -eq 3
# The beeps since the last stack before each box.
alarms=$(awk '/^beep 32000/ { alarm = 1 } /^TraverseApplC/ { if ($0 ~ / 12760$/) n += alarm; alarm = 0 }
    END { print n + 0 }' <<< "$out")
check "each slip sounds the alarm ($alarms)" test "$alarms" -eq 3
stations=$(grep -E '^TraverseApplC 12(470|900)' <<< "$out" | grep -v 12470 | tr '\n' '|')
check "each of the six stations is stored without replacing one and measured to its end" \
    test "$stations" = "$(printf 'TraverseApplC 12900 12820|%.0s' 1 2 3 4 5 6)"
check "the loop closes: the closure result and the adjusted results" \
    grep -q '^TraverseApplC 12730' <<< "$out"
walked=$(paste -d/ <(quoted 12731) <(quoted 12732) | sed 's/88000000000000//g' | tr '\n' ' ')
check "the result page walks every station under its own id: $walked" \
    test "$walked" = "01/02 11/01 12/11 13/12 14/13 01/14 01/02 "
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
