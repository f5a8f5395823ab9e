#!/usr/bin/env bash
# A code taken with FNC coding in a program goes with the next point that
# program stores, a point it stores as a known (fixed) point too: the
# road's stored point (STORE on its stake-out page) and COGO's computed
# point (STORE on the traverse task's result). The point holds the code as
# its own, in place of the road's key-point text or COGO's task note; the
# next point stored has its own text again, and the code is no longer
# pending (the road's code page shows it blank). Each point is followed
# into the job: the data manager's known point, the coordinate send in Zemf
# (word 71), through a stored format's known-point line (record code 14,
# the code in word 620) and as Pomu text (POINTS' Code column). No code
# record is stored beside no point in the measurement file: the data
# manager's measurement search shows none. With records to the interface
# the road keeps its stored point in the job with its code, and no code
# line goes out. Ids of 16 digits, points in the millions.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

enter=("key ENTER" "run 300")
# A straight alignment north from (N 5634700, E 2512520) to chainage 100,
# uploaded through the road's transfer from its main menu.
alignment=("key 3" "run 800" "key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    'serial $0.000,0,99999999.999,5634700.000,2512520.000$' 'serial $100.000,3,0,5634800.000,2512520.000$'
    "serial Upload Finish" "key F1")
# The road's stake-out pages have three softkey levels: MEAS REC BACK, then
# STORE TAKE EDM, then SHOW; "-->" is F4 on every level. The code page is
# the fourth page.
codePage=("key PAGE PAGE PAGE" widgets "key PAGE")
roadMark() { grep "^43 string " <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }
# From the main menu: the road's stake-out, the settings, the code taken
# (pending on the code page), a prism beside chainage 40 measured and
# stored (the code page blank), then one beside chainage 60 stored; back
# at the main menu.
road() { # job|interface
    printf '%s\n' "key 2" "key F4 F4 F4 F1" "key F1" "${alignment[@]}" "key ESC 2 1"
    settings "$1" standard
    printf '%s\n' "${takeCode[@]}" "${codePage[@]}" "key 4 0 ENTER" "run 500" "key UP" \
        "measure $(observe 2512521.000 5634740.000 311.000)" "key F1" "key F4 F1" "run 500" "${codePage[@]}" \
        "key F4 F4" "key UP" "key 6 0 ENTER" "run 500" "key UP" \
        "measure $(observe 2512519.500 5634760.000 311.200)" "key F1" "key F4 F1" "run 500" \
        "key ESC ESC ESC ESC ESC" "run 300" stack
}
# From the main menu: COGO's traverse task from known point 1 (found in the
# job), the code taken, bearing 30 deg and 125.5 m computed and stored as
# P77; bearing 120 deg and 80.25 m from point 1 stored as P78; back at the
# main menu.
P77=4170400901000077 P78=4170400901000078
cogoTask() { # bearing distance id
    printf '%s\n' "key $(keys "$1")" "${enter[@]}" "key $(keys "$2")" "${enter[@]}" "key F4 F2" "run 300" \
        "key $(keys "$3")" "${enter[@]}" "key F1" "run 800"
}
cogo() {
    printf '%s\n' "key 2 9" "key F1" "key 1 2" "${takeCode[@]}" "key 1" "${enter[@]}" "key UP" "key F2" "run 500" \
        "key F1" "run 500" "key DOWN"
    cogoTask 30 125.5 $P77
    # A store clears the point's coordinates: point 1 found again.
    printf '%s\n' "key F2" "run 500" "key F1" "run 500" "key DOWN"
    cogoTask 120 80.25 $P78
    printf '%s\n' "key ESC ESC ESC ESC ESC" "run 300" stack
}
# From the main menu: the data manager's known points, on the last one and
# then n back, each shown by EDIT and left unchanged.
knownPoint() { # n
    printf '%s\n' "key 3 2"
    for ((i = 0; i < $1; ++i)); do printf '%s\n' "key LEFT"; done
    printf '%s\n' "key F4 F1" widgets "key ESC ESC ESC ESC" "run 300"
}
# A format with a line for known points: the id and the code.
fixFormat=("serial FORM/SND/4")
for line in "@t:FRT" "@i:Fix" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nfix" "#WR" "@Ds-" \
    "\$1714000\"F,%s,%s\"$(frtText 11)$(frtText 620)"; do
    fixFormat+=("serial $line")
done
fixFormat+=("serial $(printf '\032')")
# The coordinate send in Zemf, through the format, as Pomu text.
coordinates=("serial FORM/SET/0" "serial JOB/RCV/COORD/1" "${asks[@]}" "serial FORM/SET/4" "serial JOB/RCV/COORD/1"
    "${asks[@]}" "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "${asks[@]}")

# The known point an EDIT view showed: "id code".
shown() { awk '/^7821 point-id / || /^7825 string / { s = $0; sub(/^[^"]*"[ ]*/, "", s); sub(/"$/, "", s); t = t " " s }
    /^7826 softkeys/ { print substr(t, 2); t = "" }' <<< "$1" | tr '\n' '|'; }
zemfCode() { # output id: the code word of the id's Zemf line, "-" without one
    local line; line=$(grep -E "^serial> \*11\.\.\.0 +$2 " <<< "$1")
    [ -n "$line" ] || { echo "none"; return; }
    grep -oE '71\.\.\.0 +[^ ]+' <<< "$line" | sed -E 's/71\.\.\.0 +//' || echo "-"
}
formatCode() { grep -E "^serial> F,$2," <<< "$1" | sed "s/^serial> F,$2,//"; }
pomuCode() { grep -P "^serial> \t\t\d+,\t\"$2\"," <<< "$1" | cut -f8 | tr -d '",'; }
codeViews() { views "$1" | grep -o 'POINT CODE [^|]*' | tr '\n' '|'; }

for dest in job interface; do
    mapfile -t steps < <(road $dest)
    mapfile -t follow < <(knownPoint 0; knownPoint 1; dataManager 3)
    out=$(printf '%s\n' "${start[@]}" "${fixFormat[@]}" "${steps[@]}" "${follow[@]}" "${coordinates[@]}" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.road.$dest"
    check "road, $dest: the code page marks the code pending, blank once the point is stored ($(roadMark "$out"))" \
        test "$(roadMark "$out")" = "*| |"
    check "road, $dest: the data manager shows 40.000 with the code, 60.000 with its key-point text ($(shown "$out"))" \
        test "$(shown "$out")" = "60.000 Straight|40.000 KERB|"
    check "road, $dest: Zemf word 71 of 40.000 is the code ($(zemfCode "$out" 40.000))" \
        test "$(zemfCode "$out" 40.000)" = KERB
    check "road, $dest: Zemf word 71 of 60.000 is its key-point text ($(zemfCode "$out" 60.000))" \
        test "$(zemfCode "$out" 60.000)" = Straight
    check "road, $dest: the format's known-point line of 40.000 has the code ($(formatCode "$out" 40.000))" \
        test "$(formatCode "$out" 40.000)" = KERB
    check "road, $dest: Pomu's Code of 40.000 is the code ($(pomuCode "$out" 40.000))" \
        test "$(pomuCode "$out" 40.000)" = KERB
    check "road, $dest: Pomu's Code of 60.000 is its key-point text ($(pomuCode "$out" 60.000))" \
        test "$(pomuCode "$out" 60.000)" = Straight
    check "road, $dest: no code record in the measurement file ($(codeViews "$out"))" test -z "$(codeViews "$out")"
    check "road, $dest: no code line went out" test -z "$(grep -E '^serial> (\*41|.*CodeRec)' <<< "$out")"
done

mapfile -t steps < <(cogo)
mapfile -t follow < <(knownPoint 0; knownPoint 1; dataManager 3)
out=$(printf '%s\n' "${start[@]}" "${fixFormat[@]}" "${steps[@]}" "${follow[@]}" "${coordinates[@]}" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.cogo"
# P78 has the note: the code went with P77 and was no longer pending.
note=$(pomuCode "$out" $P78)
check "cogo: the data manager shows P77 with the code and P78 with the task's note ($(shown "$out"))" \
    test "$(shown "$out")" = "$P78 $note|$P77 KERB|" -a -n "$note" -a "$note" != KERB
check "cogo: Zemf word 71 of P77 is the code ($(zemfCode "$out" $P77))" test "$(zemfCode "$out" $P77)" = KERB
check "cogo: P77 lies where bearing 30 deg and 125.5 m from point 1 put it" \
    grep -qE "^serial> \*11\.\.\.0 +$P77 81\.\.\.1\+00002512562\.7500 82\.\.\.1\+00005634808\.6862 " <<< "$out"
check "cogo: the format's known-point line of P77 has the code ($(formatCode "$out" $P77))" \
    test "$(formatCode "$out" $P77)" = KERB
check "cogo: the format's known-point line of P78 has the note ($(formatCode "$out" $P78))" \
    test "$(formatCode "$out" $P78)" = "$note"
check "cogo: Pomu's Code of P77 is the code ($(pomuCode "$out" $P77))" test "$(pomuCode "$out" $P77)" = KERB
check "cogo: no code record in the measurement file ($(codeViews "$out"))" test -z "$(codeViews "$out")"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
