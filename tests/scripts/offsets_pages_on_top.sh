#!/usr/bin/env bash
# Offsets set "Until changed" in measure and record (Along 1 m, Across 2 m,
# Height 0.5 m) stay in force through every page or program opened on top
# of the measuring page and left: the EDM set-up (ESC, and EXIT after a
# change), the height transfer from FNC, the settings from FNC, the hidden
# point from FNC with its pole set-up opened, and the station page.
# Afterwards 168 is 1, the mark is drawn, and the next ALL records the
# offset point on its truth, E 2.000 N 101.004 H 0.401, in face I and in
# face II. "Next point" offsets not yet used come back the same.
# SETUP (5) from the main menu clears them, as a start from PROG does.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
# The Pomu row of a recorded point: E N H.
row() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' |
        awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }' | sed 's/-0\.000/0.000/g'
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
truth="2.000 101.004 0.401"
# Measure and record's first page, the offsets typed and SET.
offsets() { # mode key (RIGHT for "Until changed", none for "Next point")
    printf '%s\n' "key 1" "key FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300" "key 0 . 5 ENTER" \
        "run 300" ${1:+"key $1"} "key F2" "run 300"
}
# Due north, level, 100 m: face I, then face II.
faceI=("measure 0 100 100 1 0" "key F1" "run 800")
faceII=("measure 200 300 100 1 0" "key F1" "run 800")
# The mark at the right end of the first line (x 275 to 279, y 3 to 19, past
# the point id's last cell) holds ink.
mark() { grep -E '^[#.]{280}$' <<< "$1" | sed -n '4,20p' | cut -c276-280 | tr -d '.\n'; }

declare -A onTop=(
    ["the EDM set-up left with ESC"]="key PAGE|key F4 F4 F4 F2|run 300|key ESC|run 300|key PAGE"
    ["the EDM set-up left with EXIT after a change"]="key PAGE|key F4 F4 F4 F2|run 300|key RIGHT|key F3|run 2000|key PAGE"
    ["the height transfer from FNC"]="key FNC 5|run 300|key ESC|run 300"
    ["the settings from FNC"]="key FNC F4 F4 F4 F4 F1|run 300|key ESC|run 300"
    ["the hidden point from FNC, its pole set-up opened"]="key FNC|run 300|key 9|run 300|key F4 F1|run 300|key ESC|run 300|key ESC|run 300"
    ["the station page"]="key F4 F4 F4 F2|run 300|key ESC|run 300|key F4"
)
for what in "${!onTop[@]}"; do
    IFS='|' read -r -a keys <<< "${onTop[$what]}"
    mapfile -t set < <(offsets RIGHT)
    out=$(run "${set[@]}" "${keys[@]}" stack "sys short 168" frame "${faceI[@]}" "${faceII[@]}" "sys short 168" \
        "${pomu[@]}")
    stack=$(sed -n '/^MgrApplC$/,/^short/p' <<< "$out" | head -3 | tr '\n' '|')
    check "$what: measure and record's page on top again ($stack)" test "$stack" = "MgrApplC|MeasRecC 300|short 168 = 1|"
    check "$what: the offsets in force after it ($(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' '))" \
        test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 1 "
    check "$what: the mark drawn" test -n "$(mark "$out")"
    check "$what: face I on the offset point ($(row "$out" A1))" test "$(row "$out" A1)" = "$truth"
    check "$what: face II on the offset point ($(row "$out" A2))" test "$(row "$out" A2)" = "$truth"
done

# TAC: the offsets set on its page stay through the height transfer and the
# settings opened over it from FNC.
tacOffsets=("key 2 1" "key F1" "run 300" "key FNC 6" "key DOWN 1 ENTER" "run 300" "key 2 ENTER" "run 300"
    "key 0 . 5 ENTER" "run 300" "key RIGHT" "key F2" "run 300")
out=$(run "${tacOffsets[@]}" "key FNC 5" "run 300" "key ESC" "run 300" "key FNC F4 F4 F4 F4 F1" "run 300" \
    "key ESC" "run 300" stack "sys short 168" "${faceI[@]}" "${faceII[@]}" "${pomu[@]}")
stack=$(sed -n '/^MgrApplC$/,/^short/p' <<< "$out" | head -3 | tr '\n' '|')
check "TAC: its page on top again with the offsets in force ($stack)" test "$stack" = "MgrApplC|TacApplC 2600|short 168 = 1|"
measured=$(grep -P '^serial> \t\t\d+,\t"[^"]*",.*MEAS;$' <<< "$out" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f|", $4, $5, $6 }')
check "TAC: both faces on the offset point ($measured)" test "$measured" = "$truth|$truth|"

# "Next point" not yet used: still in force after a page on top, taken by
# the next point and then ended.
mapfile -t set < <(offsets)
out=$(run "${set[@]}" "key FNC 5" "run 300" "key ESC" "run 300" "sys short 168" "${faceI[@]}" "sys short 168" \
    "${faceII[@]}" "${pomu[@]}")
check "\"Next point\" after the height transfer: in force, then used ($(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' '))" \
    test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 0 "
check "the next point takes them ($(row "$out" A1)), the one after does not ($(row "$out" A2))" \
    test "$(row "$out" A1) | $(row "$out" A2)" = "$truth | 0.000 100.004 -0.099"

# Control: SETUP from the main menu clears them.
mapfile -t set < <(offsets RIGHT)
out=$(run "${set[@]}" "key ESC" "run 300" "sys short 168" "key 5" "run 300" "key ESC" "run 300" "sys short 168" \
    "key 1" "${faceI[@]}" "${pomu[@]}")
check "leaving measure and record keeps them, SETUP clears them ($(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' '))" \
    test "$(sed -n 's/^short 168 = //p' <<< "$out" | tr '\n' ' ')" = "1 0 "
check "the next point is the prism's ($(row "$out" A1))" test "$(row "$out" A1)" = "0.000 100.004 -0.099"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
