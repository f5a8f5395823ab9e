#!/usr/bin/env bash
# Set orientation from TAC under a ppm (28 degrees C, 955 hPa, scale factor
# 0.9996 set in the EDM set-up), perfect sights computed here from true
# points in the millions with ids of 16 digits, a circle 0.7 rad off. Four
# targets by DIST and REC; on the last (F) the telescope is first on A, A's
# distance measured with DIST, then turned onto F with angles only and REC
# pressed. The instrument still holds A's distance (status 160 stays 1),
# but F is recorded with its own angles and no distance: the orientation is
# the circle's offset to the second, every dHz and the standard deviation 0,
# F has no distance residual, the others 0, and the data manager's record of
# F's measurement carries no distance.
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

setup=("package $package" "sys short 30 1" "sys short 205 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
ppm=$(run "${setup[@]}" "sys double 523" "sys double 524" | awk '/^double 52[34] = / { s += $4 } END { printf "%.9f", s }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'

# "Hz V SD" in rad from the station to target t in face 1 or 2: the
# instrument's reduction inverted.
sight() { # target, face[, angles: no distance]
    awk -v es="${E[S]}" -v ns="${N[S]}" -v hs="${H[S]}" -v et="${E[$1]}" -v nt="${N[$1]}" -v ht="${H[$1]}" \
        -v hi="$HI" -v hr="$HR" -v face="$2" -v c="$CIRCLE" -v ppm="$ppm" -v only="${3:-}" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = et - es; dn = nt - ns; az = atan2(de, dn) - c; while (az < 0) az += 2 * pi
        hd = sqrt(de * de + dn * dn) / (1 + ppm * 1e-6); dv = ht + hr - hs - hi
        hdx = hd / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        vp = atan2(hdx, dv); sd = sqrt(hdx * hdx + dv * dv)
        v = vp; for (i = 0; i < 50; i++) v = vp + sin(v) * (1 - k) * sd / (2 * R)
        if (face == 2) { az += pi; if (az >= 2 * pi) az -= 2 * pi; v = 2 * pi - v }
        if (only != "") printf "measure %.12f %.12f 0 0 0 rad\n", az, v
        else printf "measure %.12f %.12f %.5f 1 0 rad\n", az, v, sd }'
}
shown() { awk -v x="$1" -v f="$unitf" 'BEGIN { printf "%.3f", x / f }'; }
# The true points become what a field of the unit holds (3 decimals).
roundTruth() {
    local t a v
    for t in S A B C F; do for a in E N H; do
        eval "v=\${$a[$t]}"
        eval "$a[$t]=$(awk -v x="$v" -v f="$unitf" 'BEGIN { s = sprintf("%.3f", x / f); printf "%.9f", s * f }')"
    done; done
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
        if [ "$t" = F ]; then
            # The telescope on A first, its distance measured, then turned
            # onto F with angles only: the instrument still holds A's.
            printf '%s\n' "$(sight A 1)" "key F2" "sys short 160" "$(sight F 1 angles)" "sys short 160" "key F3"
        else
            printf '%s\n' "key F2" widgets "key F3"
        fi
        first=0
    done
    printf '%s\n' "key F2" widgets "key F1" widgets "key PAGE" widgets
    for t in 1 2 3; do printf '%s\n' "key PAGE" "key LEFT" widgets "key PAGE" widgets; done
    printf '%s\n' "key F1" "key F3" "run 800" "key ESC ESC ESC ESC" "key 3 3 F1" widgets "key ESC ESC" "key 3 3" \
        "key $(keys "${ID[F]}")ENTER" "run 300" "key F1" "run 300" widgets "key PAGE" widgets
}
out=$(sorWalk | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
values() { grep -E "^($1) [a-z][a-z-]*[a-su-z-] [0-9 ]+\"" | sed 's/^[^"]*"//; s/"$//; s/^ *//' | sort | uniq -c | sed 's/^ *//' | tr '\n' '|'; }

held=$(sed -n 's/^short 160 = //p' <<< "$out" | tr '\n' ' ')
check "the instrument holds A's distance through the angles-only sight to F (160: $held)" test "$held" = "1 1 "
got=$(values '2223' <<< "$out")
check "the orientation is the circle's offset ($got)" test "$got" = "1 40°06'25\"|"
got=$(values '2132|2224|2244' <<< "$out")
check "dHz of four sights, of four targets and the std. dev. are 0 ($got)" test "$got" = "9 +  0°00'00\"|"
got=$(values '2245|2246|2247' <<< "$out")
check "dDist, dLateral, dHeight: 0 for three targets, none for F ($got)" test "$got" = "3 ----.--- m|9 0.000 m|"
got=$(values '7500|7501|7502' <<< "$out")
check "the data manager's residual record of F: dHz 0, no distance residual ($got)" \
    test "$got" = "1 +  0°00'00\"|2 ----.--- m|"
dm=$(grep -E '^(7289 point-id|729[345] distance) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -s ' ' |
    paste -d '|' - - - -)
check "F's measurement is stored without a distance ($dm)" test "$dm" = "${ID[F]}| ----.--- m| ----.--- m| ----.--- m"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
