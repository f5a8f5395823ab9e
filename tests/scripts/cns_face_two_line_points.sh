#!/usr/bin/env bash
# Construction's line points sighted in face II. Station 1 set up by keys in
# the millions and oriented on 2 in face I, then in face II only (121 = 1);
# construction measures a new line A - B with the start point, the end point
# or both sighted in face II (Hz + half a circle, V = full circle - V; the
# box "Measured in face II" answered OK each time): the set-up is computed,
# values 434-439 hold A and B on their truth, a layout point typed by its
# along, offset and height and sighted in face I shows no differences, and
# the as-built check of Q shows its true along, offset and height
# difference. Once more with Hz counted anticlockwise. Every sight perfect
# (k 0.13, R 6378 km, prism constant 4 mm). Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

# The measure line of a sight and the keys that take it (DIST, REC), after
# the face-II box's OK.
linePoint() { # face E N H
    local face=$1; shift
    if [ "$face" = II ]; then
        printf '%s\n' "measure $(inFaceTwo "$(observe "$@")")" "run 500" "key F1" "key F1 F2" "run 500"
    else
        printf '%s\n' "measure $(observe "$@")" "key F1 F2" "run 500"
    fi
}
# The layout point L at along 20, offset 2.5 and 0.5 above A, in the job.
L=($(awk -v e1="${A[0]}" -v n1="${A[1]}" -v h1="${A[2]}" -v az="$AZ" 'BEGIN {
    printf "%.4f %.4f %.4f", e1 + 20 * sin(az) + 2.5 * cos(az), n1 + 20 * cos(az) - 2.5 * sin(az), h1 + 0.5 }'))
# Q in the line's system: along, offset, dH.
read -r along offset dh <<< "$(awk -v e="${Q[0]}" -v n="${Q[1]}" -v h="${Q[2]}" -v e1="${A[0]}" -v n1="${A[1]}" \
    -v h1="${A[2]}" -v az="$AZ" 'BEGIN { de = e - e1; dn = n - n1
        printf "%.3f %.3f %.3f", dn * cos(az) + de * sin(az), de * cos(az) - dn * sin(az), h - h1 }')"
stored=("sys double 434" "sys double 435" "sys double 436" "sys double 437" "sys double 438" "sys double 439")
# The layout of L (its values typed, DIST, the differences' page), then the
# as-built check of Q (DIST); both sighted in face I on the line's circle.
layoutAndAsBuilt=("key $(keys 4170000000020)ENTER" "run 100" "key DOWN" "key 2 0 ENTER" "run 100" "key 2 . 5 ENTER"
    "run 100" "key . 5 ENTER" "run 100" widgets "measure $(observe "${L[@]}" "$AZ")" "key F3" "run 500" "key F4 F1"
    "measure $(observe "${Q[@]}" "$AZ")" "key F1" widgets "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

near() { # got, want (numbers), tolerance
    awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { n = split(g, a, "[ |]+"); m = split(w, b, " "); k = 0
        for (i = 1; i <= n; i++) if (a[i] != "") c[++k] = a[i]
        if (k != m) exit 1; for (i = 1; i <= m; i++) if ((c[i] - b[i]) ^ 2 > t ^ 2) exit 1 }'
}
# The Pomu MEAS row of an id: E N H.
pointOf() { grep -P "^serial> \t\t\d+,\t\"$1\",.*\tMEAS;$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' | sed 's/^ *//'; }
shown() { grep -E "^$1 [a-z-]+ [0-9 ]+\"" <<< "$out" | grep -v ' text ' | sed 's/^[^"]*"//; s/ m"$//; s/^ *//' | tr '\n' ' '; }

for run in "I II I 0" "I I II 0" "I II II 0" "II II I 0" "II I II 0" "II II II 0" "II II I 1" "I I II 1"; do
    read -r setUpFace startFace endFace ccw <<< "$run"
    what="set-up in face $setUpFace, start in face $startFace, end in face $endFace$([ "$ccw" = 1 ] && echo ', Hz anticlockwise')"
    if [ "$setUpFace" = II ]; then setUp=("${setupFaceTwo[@]}"); else setUp=("${setup[@]}"); fi
    mapfile -t startSight < <(linePoint "$startFace" "${A[@]}")
    mapfile -t endSight < <(linePoint "$endFace" "${B[@]}")
    out=$(run "${setUp[@]}" "sys short 171 $ccw" "key 2" "key F4 F4 F2" "run 200" "key F3" "key $(keys 4170000000001)ENTER" \
        "${startSight[@]}" "${endSight[@]}" stack "${stored[@]}" "${layoutAndAsBuilt[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.${run// /}"
    check "$what: the line's set-up is computed, the layout opens ($(grep '^ConstructionApplC' <<< "$out"))" \
        grep -q '^ConstructionApplC 9620$' <<< "$out"
    got=$(grep -E '^double 43[4-9] = ' <<< "$out" | sed 's/.* = //' | tr '\n' ' ')
    check "$what: the stored line (434-439) is A and B on their truth ($got)" near "$got" "${A[*]} ${B[*]}" 0.001
    got=$(pointOf 4170000000020)
    check "$what: L laid out and recorded on its values (E offset, N along, H: $got)" near "$got" "2.5 20 0.5" 0.001
    got=$(shown '964[345]')
    check "$what: the as-built check of Q shows its true along, offset and dH ($got)" \
        near "$got" "$along $offset $dh" 0.0011
done

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
