#!/usr/bin/env bash
# Construction left on a line of two job points after an as-built sight:
# the circle goes back to the job's bearings, and 426 and the orientation
# record stored on leaving (read through a format and in the data manager)
# name the end point's bearing from the station (the back sight 72 names),
# not the last sight's reading. The job points are numbered in sequence
# (9100000000001 - 9100000000002, and ...003 a known point too): the
# as-built's proposal skips ...003. Angles in mil. Station 1 in the
# millions, set up and oriented on 2 by keys; every sight perfect. Driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

J1=9100000000001 J2=9100000000002 J3=9100000000003
pcPoints $J1 "${A[@]}" $J2 "${B[@]}" $J3 "${Q[@]}"
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3" \
    "measure $(observe "${@:2}")" "key F1 F2"; }
# The as-built page (its proposed id shown), a sight of Q on the line's
# circle, DIST and REC; out of it, and construction left with YES.
mapfile -t line < <(printf '%s\n' "key 2" "key F4 F4 F2" "run 200" "key F3"; jobPoint $J1 "${A[@]}"
    jobPoint $J2 "${B[@]}"
    printf '%s\n' "key F2" "key F4 F1" widgets "measure $(observe "${Q[@]}" "$AZ")" "key F1 F2" "key ESC" "run 300" \
        "key F1" "run 300" "key ESC" "run 300")
format=("serial FORM/SND/3")
for l in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Norient" "#WR" "@Df-" \
    '$1719000"O,%s,%.6f"011001630108100658' "$(printf '\032')" ; do
    format+=("serial $l")
done
out=$(run "${setup[@]}" "sys short 40 3" "${jobPoints[@]}" "${line[@]}" "sys double 426" "sys string 72" "${format[@]}" "key 4" \
    "key DOWN DOWN RIGHT" "key F1" "run 3000" \
    "key ESC ESC ESC" "key 3 3" "run 300" "key F1" "run 500" "key PAGE" widgets)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

want=$(azimuth $E0 $N0 "${B[0]}" "${B[1]}")
got=$(sed -n 's/^double 426 = //p' <<< "$out")
echo "426 on leaving: $got rad, the bearing to $J2: $want rad"
check "426 on leaving is the bearing to the end point ($got, want $want)" \
    awk -v g="$got" -v w="$want" 'BEGIN { exit !(g != "" && (g - w) ^ 2 <= 2e-5 ^ 2) }'
got=$(grep -E '^serial> O,' <<< "$out" | tail -1 | sed 's/^serial> O,//')
check "the orientation record stored on leaving is $J2 at its bearing ($got)" \
    awk -v g="$got" -v id=$J2 -v w="$want" 'BEGIN { split(g, f, ","); exit !(f[1] == id && (f[2] - w) ^ 2 <= 2e-5 ^ 2) }'
# The data manager's measurements from the last: the orientation record's
# back sight and its azimuth in mil.
got=$(grep -E '^738[45] (string|angle) ' <<< "$out" | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|')
wantMil=$(awk -v w="$want" 'BEGIN { printf "%.2f mil", w * 3200 / atan2(0, -1) }')
check "the data manager shows the orientation record's back sight $J2 at $wantMil ($got)" test "$got" = "$J2|$wantMil|"
got=$(sed -n 's/^string 72 = //p' <<< "$out")
check "72 on leaving names the end point ($got)" test "$got" = $J2
got=$(grep -E '^9641 point-id ' <<< "$out" | sed 's/.*"\s*\(.*\)"$/\1/')
check "the as-built proposes the first id past the job's points ($got)" test "$got" = 9100000000004
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
