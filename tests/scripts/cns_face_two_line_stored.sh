#!/usr/bin/env bash
# A construction line measured after a set-up in face II is stored in the
# job's system. Station 1 set up by keys in the millions and oriented on 2
# read in face II only (121 = 1); construction then measures a new line
# A - B in face I (its Hz readings under that face-II circle) and is left
# by its question's YES: values 434-439 hold A and B on their truth, not
# turned half a circle about the station. Then a set station on point 2,
# oriented on 1, and construction continued (CONT): an as-built sight of Q
# shows Q's true along, offset and height difference, and its record holds
# them. The same after a face-I set-up, for comparison. Every sight perfect
# (k 0.13, R 6378 km, prism constant 4 mm). Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

newLine=("key 2" "key F4 F4 F2" "run 200" "key F3" "key $(keys 4170000000001)ENTER"
    "measure $(observe "${A[@]}")" "key F1 F2" "measure $(observe "${B[@]}")" "key F1 F2")
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
stored=("sys double 434" "sys double 435" "sys double 436" "sys double 437" "sys double 438" "sys double 439")
# Set station on 2 (instrument height 1.550), oriented on 1 in face I (the
# fixed point of the two points 1 the search lists).
fromTwo() { # E N H [T]
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E2 $N2 $H2 $HI $HR "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" -v t="${4:-0}" 'BEGIN { pi = atan2(0, -1); hz -= t
        while (hz < 0) hz += 2 * pi; while (hz >= 2 * pi) hz -= 2 * pi
        printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
onTwo=("key 2 F1 F3" "key 2 ENTER" "run 300" "key F1 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F2"
    "run 800" "key F4 F1 F1" "key 1 ENTER" "run 300" "key ENTER" "run 300" "measure $(fromTwo $E0 $N0 $H0)" "key F3 F2" "run 800"
    "key ESC ESC" "sys string 912" "sys double 84")
# CONT, the as-built sight of Q from 2 (DIST, REC), leaving; the job's
# observations in Pomu.
asBuilt=("key 2" "key F4 F4 F2" "run 200" "key F4" "key F4 F1" "measure $(fromTwo "${Q[@]}" "$AZ")" "key F1" widgets
    "key F2" "run 300" "${leave[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?"
    "serial ?")

near() { # got, want (numbers), tolerance
    awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { n = split(g, a, "[ |]+"); m = split(w, b, " "); k = 0
        for (i = 1; i <= n; i++) if (a[i] != "") c[++k] = a[i]
        if (k != m) exit 1; for (i = 1; i <= m; i++) if ((c[i] - b[i]) ^ 2 > t ^ 2) exit 1 }'
}
shown() { grep -E '^964[345] distance ' <<< "$out" | sed 's/^[^"]*"//; s/ m"$//; s/^ *//' | tr '\n' ' '; }
# The Pomu MEAS row of an id: E N H.
pointOf() { grep -P "^serial> \t\t\d+,\t\"$1\",.*\tMEAS;$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//'; }
# Q in the line's system: along, offset, dH; its record E (offset), N (along), H.
read -r along offset dh <<< "$(awk -v e="${Q[0]}" -v n="${Q[1]}" -v h="${Q[2]}" -v e1="${A[0]}" -v n1="${A[1]}" \
    -v h1="${A[2]}" -v az="$AZ" 'BEGIN { de = e - e1; dn = n - n1
        printf "%.3f %.3f %.3f", dn * cos(az) + de * sin(az), de * cos(az) - dn * sin(az), h - h1 }')"

for face in II I; do
    if [ $face = II ]; then setUp=("${setupFaceTwo[@]}"); else setUp=("${setup[@]}"); fi
    out=$(run "${setUp[@]}" "sys short 121" "${newLine[@]}" "${leave[@]}" "${stored[@]}" "${onTwo[@]}" "${asBuilt[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$face"
    got=$(sed -n 's/^short 121 = //p' <<< "$out")
    check "face $face: the set-up's circle in its face (121 = $got)" test "$got" = "$([ $face = II ] && echo 1 || echo 0)"
    got=$(grep -E '^double 43[4-9] = ' <<< "$out" | sed 's/.* = //' | tr '\n' ' ')
    check "face $face: the stored line (434-439) is A and B on their truth ($got)" near "$got" "${A[*]} ${B[*]}" 0.001
    got=$(grep -E '^(string 912|double 84) = ' <<< "$out" | sed 's/.* = //' | tr '\n' ' ')
    check "face $face: station 2 set up ($got)" near "${got#2 }" "$E2" 0.0000001
    got=$(shown)
    check "face $face: CONT from station 2, the as-built sight's true along, offset and dH ($got)" \
        near "$got" "$along $offset $dh" 0.0011
    got=$(pointOf 4170000000003)
    check "face $face: its record holds them (E offset, N along, H dH: $got)" near "$got" "$offset $along $dh" 0.0011
done

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
