#!/usr/bin/env bash
# A construction line after a set-up in face II lands on its truth. Station
# 1 set up over a known point in the millions and oriented on point 2 read
# in face II only (Hz + 200 gon, V = 400 gon - V): the instrument's circle
# is set for face II. Construction then measures a new line in face I from
# station 1 and sets its own circle, for face I: a sight with angles only
# reads its bearing in the line's system (the layout's Hz difference), and
# the as-built check of two points shows their true along, offset and
# height. Every sight perfect (k 0.13, R 6378 km, prism constant 4 mm).
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
# The line from A to B runs north: its system is the job's moved to A, its
# heights from A's. The station stands at (-25, 20) of it.
declare -A E N H
place() { # name, along-line E N H
    E[$1]=$(awk -v e="$2" -v e0=$E0 'BEGIN { printf "%.3f", e0 + 25 + e }')
    N[$1]=$(awk -v n="$3" -v n0=$N0 'BEGIN { printf "%.3f", n0 - 20 + n }')
    H[$1]=$(awk -v h="$4" -v h0=$H0 'BEGIN { printf "%.3f", h0 + 1.1 + h }')
}
place A 0 0 0
place B 0 60 1.2
place Q 4.7 35.2 0.85
place R -60 90 4

# Hz V distance from station 1 in radians, face I or II (Hz + 200 gon,
# V = 400 gon - V).
sightFrom1() { # face E N H
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 $HI $HR "$2" "$3" "$4" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" -v face="$1" 'BEGIN { pi = atan2(0, -1)
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
# The set-up's back sight read in face II, every later sight in face I.
observe() { sightFrom1 2 "$@"; }
knownStationSetup
observe() { sightFrom1 1 "$@"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
shown() { grep -E "^$1 [a-z-]+ [0-9 ]+\"" <<< "$out" | grep -v ' text ' | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|'; }

out=$(run "${setup[@]}" "sys short 121" "key 2" "key F4 F4 F2" "run 200" "key F3" "key 5 0 0 ENTER" \
    "measure $(observe ${E[A]} ${N[A]} ${H[A]})" "key F1 F2" \
    "measure $(observe ${E[B]} ${N[B]} ${H[B]})" "key F1 F2" stack "sys short 121" \
    "measure $(observe ${E[Q]} ${N[Q]} ${H[Q]} | cut -d' ' -f1-2) 0 0 0 rad" "sys double 21" "key F4 F1" \
    "measure $(observe ${E[Q]} ${N[Q]} ${H[Q]})" "key F1" widgets \
    "measure $(observe ${E[R]} ${N[R]} ${H[R]})" "key F1" widgets)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
got=$(grep -E '^short 121 = ' <<< "$out" | tr '\n' '|')
check "the face-II set-up sets its circle for face II, construction's for face I ($got)" \
    test "$got" = 'short 121 = 1|short 121 = 0|'
got=$(sed -n 's/^double 21 = //p' <<< "$out")
check "the layout's angles only: the circle reads Q's bearing in the line's system, as the Hz difference takes it ($got)" \
    awk -v g="$got" 'BEGIN { exit !((g - atan2(4.7 + 25, 35.2 - 20)) ^ 2 < 1e-12) }'
got=$(shown '964[345]')
check "as-built along, offset, dH of Q and R are the true ones ($got)" \
    test "$got" = '35.200 m|4.700 m|0.850 m|90.000 m|-60.000 m|4.000 m|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
