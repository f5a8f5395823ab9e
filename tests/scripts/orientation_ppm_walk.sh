#!/usr/bin/env bash
# Orientation and free station walked under a ppm: 28 degrees C, 955 hPa and
# a scale factor of 0.9996 set in the EDM set-up (about -369 ppm), prism
# constant 0. Station and targets in the millions with ids of 16 digits;
# sights of 2 m, 300 m and 1.2 km, one steep up and one steep down, one
# target in both faces, a circle that is not oriented (0.7 rad off). Every
# sight is perfect, computed here from the true points (SD before the ppm,
# the instrument's reduction with k 0.13 and R 6378 km).
# Set orientation from TAC after a station set there: in metre, US survey
# foot and international foot every dHz and dHD of the measure page, every
# residual and the standard deviation are 0 to the last digit shown, and
# the data manager's residual records say the same. Free station over the
# same sights: its station is the true one, its residuals 0; a distance
# that fails (no distance, codes 1283, 1290 and 1292) tells its error once
# and keeps nothing; a target 50 mm off exceeds the tolerances.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

keys() { sed 's/./& /g' <<< "$1"; }
declare -A E N H ID
E[S]=2512500.000 N[S]=5634700.000 H[S]=310.000 ID[S]=1000000000000001
E[A]=2512680.000 N[A]=5634940.000 H[A]=312.400 ID[A]=2000000000000001 # 300 m
E[B]=2511600.000 N[B]=5635520.000 H[B]=330.000 ID[B]=2000000000000002 # 1.2 km
E[C]=2512501.200 N[C]=5634698.400 H[C]=308.900 ID[C]=2000000000000003 # 2 m, steep down
E[F]=2512460.000 N[F]=5634670.000 H[F]=345.000 ID[F]=2000000000000004 # 50 m, steep up
HI=1.552 HR=1.5 CIRCLE=0.7
unitf=1 # metres per unit shown
dec=3 # decimals a length field of the unit shows and takes

setup=("package $package" "sys short 30 1" "sys short 205 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
ppm=$(run "${setup[@]}" "sys double 523" "sys double 524" | awk '/^double 52[34] = / { s += $4 } END { printf "%.9f", s }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'

# "Hz V SD" in rad from the station to target t in face 1 or 2: the
# instrument's reduction inverted.
sight() {
    awk -v es="${E[S]}" -v ns="${N[S]}" -v hs="${H[S]}" -v et="${E[$1]}" -v nt="${N[$1]}" -v ht="${H[$1]}" \
        -v hi="$HI" -v hr="$HR" -v face="$2" -v c="$CIRCLE" -v ppm="$ppm" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = et - es; dn = nt - ns; az = atan2(de, dn) - c; while (az < 0) az += 2 * pi
        hd = sqrt(de * de + dn * dn) / (1 + ppm * 1e-6); dv = ht + hr - hs - hi
        hdx = hd / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        vp = atan2(hdx, dv); sd = sqrt(hdx * hdx + dv * dv)
        v = vp; for (i = 0; i < 50; i++) v = vp + sin(v) * (1 - k) * sd / (2 * R)
        if (face == 2) { az += pi; if (az >= 2 * pi) az -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.5f 1 0 rad\n", az, v, sd }'
}
shown() { awk -v x="$1" -v f="$unitf" -v k="$dec" 'BEGIN { printf "%.*f", k, x / f }'; }
# The true points and the instrument height become what a field of the
# unit holds.
roundTruth() {
    local t a v
    for t in S A B C F; do for a in E N H; do
        eval "v=\${$a[$t]}"
        eval "$a[$t]=$(awk -v x="$v" -v f="$unitf" -v k="$dec" 'BEGIN { s = sprintf("%.*f", k, x / f); printf "%.9f", s * f }')"
    done; done
    HI=$(awk -v x="$HI" -v f="$unitf" -v k="$dec" 'BEGIN { s = sprintf("%.*f", k, x / f); printf "%.9f", s * f }')
}
# A point typed into the point search's coordinate entry.
coords() { printf '%s\n' "key $(keys "$(shown "${E[$1]}")")ENTER" "run 300" "key $(keys "$(shown "${N[$1]}")")ENTER" \
    "run 300" "key $(keys "$(shown "${H[$1]}")")ENTER" "run 300" "key F1" "run 800"; }

# TAC: the station set as a new point with its instrument height, ORI by
# points, the four targets (A in both faces) by DIST and REC, the results,
# their residuals target by target, SET, then the data manager's records.
sorWalk() {
    printf '%s\n' "${setup[@]}" "key 2" "key F1" "key F3" "key $(keys "${ID[S]}")ENTER" "run 300" "key F1" "run 300" \
        "key F1" "run 800" "key F2" "key DOWN"
    coords S
    printf '%s\n' "key $(keys "$(shown $HI)")ENTER" "run 300" "key F2" "run 800" "key F4" "key F1" "key F1"
    local t first=1
    for t in A A B C F; do
        [ $first = 1 ] || printf '%s\n' "key F1"
        if [ "$t" = A ] && [ $first = 0 ]; then
            printf '%s\n' "key $(keys "${ID[A]}")ENTER" "run 300" "$(sight A 2)"
        else
            printf '%s\n' "key F4 F1" "key $(keys "${ID[$t]}")ENTER" "run 300"; coords "$t"; sight "$t" 1
        fi
        printf '%s\n' "key F2" widgets "key F3"
        first=0
    done
    printf '%s\n' "key F2" widgets "key F1" widgets "key PAGE" widgets
    for t in 1 2 3; do printf '%s\n' "key PAGE" "key LEFT" widgets "key PAGE" widgets; done
    printf '%s\n' "key F1" "key F3" "run 800" "key ESC ESC ESC ESC" "key 3 3 F1" widgets
}
values() { grep -E "^($1) [a-z][a-z-]*[a-su-z-] [0-9 ]+\"" | sed 's/^[^"]*"//; s/"$//; s/^ *//' | sort | uniq -c | sed 's/^ *//' | tr '\n' '|'; }
for unit in 0 1 2; do
    case $unit in
    0) unitf=1 dec=3 name=m zero='0.000 m' ;;
    1) unitf=$(awk 'BEGIN { printf "%.15f", 1200 / 3937 }') dec=3 name='US ft' zero='0.000ft' ;;
    2) unitf=0.3048 dec=2 name='int. ft' zero='0.00 fi' ;;
    esac
    roundTruth
    out=$(sorWalk | sed "s/^start\$/sys short 41 $unit\nsys short 219 1\nstart/" | "$driver" 2>> "$work/err.txt" |
        grep -v -E '^([#.]{280}|beep .*)$')
    got=$(values '2131|2245|2246|2247' <<< "$out")
    check "$name: dHD of five sights and dDist, dLateral, dHeight of four targets are 0 ($got)" \
        test "$got" = "17 $zero|"
    got=$(values '2132|2224|2244' <<< "$out")
    check "$name: dHz of five sights, of four targets and the std. dev. are 0 ($got)" \
        test "$got" = "10 +  0°00'00\"|"
    got=$(values '2223' <<< "$out")
    check "$name: the orientation is the circle's offset ($got)" test "$got" = "1 40°06'25\"|"
    got=$(values '7500|7501|7502' <<< "$out")
    check "$name: the data manager's last residual record is 0 ($got)" test "$got" = "1 +  0°00'00\"|2 $zero|"
done

# Free station over the same sights in metre, the tolerance check on, the
# station's id and the instrument height typed at its start; on target B
# first the failed distances, each told once.
unitf=1 dec=3 HI=1.552
E[S]=2512500.000 N[S]=5634700.000 H[S]=310.000
E[A]=2512680.000 N[A]=5634940.000 H[A]=312.400 E[B]=2511600.000 N[B]=5635520.000 H[B]=330.000
E[C]=2512501.200 N[C]=5634698.400 H[C]=308.900 E[F]=2512460.000 N[F]=5634670.000 H[F]=345.000
fstWalk() { # the easting typed for F
    printf '%s\n' "${setup[@]}" "sys short 225 1" "sys double 430 0.005" "sys double 431 0.005" "sys double 432 0.005" "sys double 433 0.00005" "sys double 87 $HR" \
        "key 2 5" "key F1" "key $(keys "${ID[S]}")ENTER" "run 300" "key $(keys $HI)ENTER" "run 300" "key F3"
    local t
    for t in A B C F; do
        [ "$t" = A ] || printf '%s\n' "key F4 F1"
        printf '%s\n' "key $(keys "${ID[$t]}")ENTER" "run 300" "key F3" "key DOWN"
        if [ "$t" = F ]; then local e=${E[F]}; E[F]=$1; coords F; E[F]=$e; else coords "$t"; fi
        if [ "$t" = B ]; then
            for rc in 0 1283 1290 1292; do
                printf '%s\n' "$(sight B 1 | sed 's/ 1 0 rad$/ 0 '$rc' rad/')" "key F1" widgets "key F1" stack widgets
            done
        fi
        sight "$t" 1; printf '%s\n' "key F1"
        [ "$t" = A ] && printf '%s\n' "$(sight A 2)" "key F1" widgets
    done
    printf '%s\n' "key F3" widgets "key F1" widgets
    for t in 1 2 3; do printf '%s\n' "key LEFT" widgets; done
}
out=$(fstWalk "${E[F]}" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
got=$(grep -E '^6003 string' <<< "$out" | sed 's/^[^"]*" *//; s/"$//' | tr '\n' ' ')
check "each failed distance shows box 6000 with its code ($got)" test "$got" = "1292 1292 1290 1292 "
got=$(grep -c '^FreeStationApplC 3760$' <<< "$out")
check "after each box the measure page, with no second box over it ($got)" test "$got" = 4
got=$(grep -E '^3762 string' <<< "$out" | sed 's/^[^"]*" *//; s/"$//' | tr '\n' '|')
check "A in both faces, then B not measured until its good sight ($got)" test "$got" = '1/I II|2/    |2/    |2/    |2/    |'
got=$(values '3802|3803|3804|3805' <<< "$out")
check "the free station is the true one ($got)" \
    test "$got" = "1 1.552 m|1 2512500.000 m|1 310.000 m|1 5634700.000 m|"
got=$(values '3842|3843|3844' <<< "$out")
check "every residual is 0 ($got)" test "$got" = "4 +  0°00'00\"|8 0.000 m|"
out=$(fstWalk 2512460.050 | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
check "a target 50 mm off exceeds the tolerances" grep -q '"TOLERANCE EXCEEDED"' <<< "$out"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
