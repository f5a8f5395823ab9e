#!/usr/bin/env bash
# Construction and reference arc walked under a ppm: 28 degrees C, 955 hPa
# and a scale factor of 0.9996 set in the EDM set-up (about -369 ppm), prism
# constant 0; every sight perfect, computed here from the true points (SD
# before the ppm, the instrument's reduction with k 0.13 and R 6378 km).
# Construction: a new line from A (0, 0, 0) to B (0, 60, 1.2) measured from
# a station at (-25, 20) with a circle 0.7 rad off; the station is the true
# one, and the as-built check of a point at along 35.2, offset 4.7 and of
# one 1.1 km away shows their true along, offset and height, as the
# measured point that a record takes. Reference arc: centre, start and end
# of radius 150 m in the millions, a point on it staked by its arc length
# and sighted exactly: turn, distance, along and offset 0; a failed
# distance there is told and leaves nothing to record.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
declare -A E N H
HI=1.552 HR=1.5
setup=("package $package" "sys short 30 1" "sys short 205 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
ppm=$(run "${setup[@]}" "sys double 523" "sys double 524" | awk '/^double 52[34] = / { s += $4 } END { printf "%.9f", s }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'
# The arc's station and a back sight 380 m east of it, sent from the PC with
# the job; set station by keys with the instrument height and the
# orientation on the back sight under the ppm (the simulator has no circle:
# the Hz posted is the bearing). Construction zeroes the station for its
# line and keeps the instrument height.
STN=1000000000000001 BS="1000000000000002 2512880.120 5634655.430 312.450"
mapfile -t -O ${#setup[@]} setup < <(ksJob; ksKnown "$STN 2512500.000 5634700.000 310.000" "$BS"
    ksSetStation $STN $HI ${BS%% *} "$(ksSight 2512500.000 5634700.000 310.000 $HI $HR ${BS#* } "$ppm")")
setup+=("sys double 87 $HR")

# A measurement event from the station S to target t, the circle turned by c.
sight() { # t c [valid rc]
    awk -v es="${E[S]}" -v ns="${N[S]}" -v hs="${H[S]}" -v et="${E[$1]}" -v nt="${N[$1]}" -v ht="${H[$1]}" \
        -v hi="$HI" -v hr="$HR" -v c="$2" -v ppm="$ppm" -v tail="${3:-1 0}" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = et - es; dn = nt - ns; az = atan2(de, dn) - c; while (az < 0) az += 2 * pi
        hd = sqrt(de * de + dn * dn) / (1 + ppm * 1e-6); dv = ht + hr - hs - hi
        hdx = hd / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        vp = atan2(hdx, dv); sd = sqrt(hdx * hdx + dv * dv)
        v = vp; for (i = 0; i < 50; i++) v = vp + sin(v) * (1 - k) * sd / (2 * R)
        printf "measure %.12f %.12f %.5f %s rad\n", az, v, sd, tail }'
}
shown() { grep -E "^$1 [a-z-]+ [0-9 ]+\"" <<< "$out" | grep -v ' text ' | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|'; }
near() { # got (space separated), want...; each to 1 mm
    local got=$1; shift
    awk -v g="$got" -v w="$*" 'BEGIN { n = split(g, a, " "); m = split(w, b, " "); if (n != m) exit 1
        for (i = 1; i <= n; i++) if ((a[i] - b[i]) ^ 2 > 1e-6) exit 1 }'
}
value() { sed -n "s/^double $1 = //p" <<< "$out" | tr '\n' ' '; }

# --- construction: the line's own system (start at the origin, end north)
E[S]=-25.000 N[S]=20.000 H[S]=-1.100
E[A]=0.000 N[A]=0.000 H[A]=0.000
E[B]=0.000 N[B]=60.000 H[B]=1.200
E[Q]=4.700 N[Q]=35.200 H[Q]=0.850
E[R]=-600.000 N[R]=900.000 H[R]=40.000
# The line by DIST and REC on A and B; the station written, the circle
# oriented to the line; then CHECK, DIST and REC on Q and R.
out=$(run "${setup[@]}" "key 2" "key F4 F4 F2" "run 200" "key F3" "$(sight A 0.7)" "key F1 F2" "$(sight B 0.7)" \
    "key F1 F2" stack "sys double 84" "sys double 85" "key F4" "key F1" stack \
    "$(sight Q 0)" "key F1" widgets "key F2" "sys double 81" "sys double 82" "sys double 83" \
    "$(sight R 0)" "key F1" widgets "key F2" "sys double 81" "sys double 82" "sys double 83")
check "the line leads to the layout, CHECK to the as-built check" \
    test "$(grep -E '^ConstructionApplC' <<< "$out" | tr '\n' '|')" = 'ConstructionApplC 9620|ConstructionApplC 9640|'
got=$(value 8[45])
check "the construction station is the true one ($got)" near "$got" "${E[S]} ${N[S]}"
got=$(shown '964[345]')
check "as-built along, offset, dH of Q and R are the true ones ($got)" \
    test "$got" = '35.200 m|4.700 m|0.850 m|900.000 m|-600.000 m|40.000 m|'
got=$(value 8[123])
check "the measured points a record takes are the same ($got)" near "$got" "${E[Q]} ${N[Q]} ${H[Q]} ${E[R]} ${N[R]} ${H[R]}"

# --- reference arc by centre, start and end, radius 150 m
E[S]=2512500.000 N[S]=5634700.000 H[S]=310.000
onArc() { awk -v a="$1" 'BEGIN { pi = atan2(0, -1); printf "%.3f %.3f", 2512600 + 150 * sin(a * pi / 180), 5634800 + 150 * cos(a * pi / 180) }'; }
E[C]=2512600.000 N[C]=5634800.000 H[C]=312.000
read -r E[P1] N[P1] < <(onArc 200); H[P1]=311.000
read -r E[P2] N[P2] < <(onArc 290); H[P2]=313.000
read -r E[Q] N[Q] < <(onArc 240); H[Q]=312.000
# A point of the arc typed into the point search's coordinate entry.
newPoint() { printf '%s\n' "key F4 F1" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "${E[$1]}")ENTER" "run 300" \
    "key $(keys "${N[$1]}")ENTER" "run 300" "key $(keys "${H[$1]}")ENTER" "run 300" "key F1" "run 800" "run 1000"; }
arc=("${setup[@]}" "key 2 7" "key F1" "run 800" "key F2" "key 3")
mapfile -t -O ${#arc[@]} arc < <(newPoint C; newPoint P1; newPoint P2)
# STAKE, by arc length: 40 degrees of the arc from its start, CONT.
arc+=(widgets "key F3" "key F2" "key DOWN DOWN" "key $(keys "$(awk 'BEGIN { printf "%.3f", 150 * atan2(0, -1) * 40 / 180 }')")ENTER"
    "run 300" "key F1")
out=$(run "${arc[@]}" "$(sight Q 0)" "key F2" "run 300" widgets)
check "the arc is the one defined (radius $(shown 11864))" test "$(shown 11864)" = '150.000 m|'
got=$(shown '1198[023]')
check "the point on the arc sighted exactly: distance, along and offset 0 ($got)" test "$got" = '0.000 m|0.000 m|0.000 m|'
check "and no turn ($(shown 11979))" test "$(shown 11979)" = "+  0°00'00\"|"
out=$(run "${arc[@]}" "$(sight Q 0)" "key F2" "run 300" "$(sight Q 0 '0 1292')" stack "key F1" "key F2" stack "key F1" widgets "key F3" stack)
got=$(grep -c "^RefLineApplC 11975 6000$" <<< "$out")
check "a failed distance is told in box 6000, on its event and again on DIST ($got)" test "$got" = 2
got=$(shown '1198[023]')
check "it leaves no distance, along or offset of the point before ($got)" \
    test "$got" = '----.--- m|----.--- m|----.--- m|'
check "REC then records nothing and says so (box 6070)" grep -q '^RefLineApplC 11975 6070$' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
