#!/usr/bin/env bash
# A code taken stays as taken until a point carries it or the surveyor
# drops it:
# - measure & record: 417 typed on the page, the coding page opened again
#   with FNC 7 shows 417 with the pending mark, OK; the point carries 417;
# - the reference line: KERB taken, the height transfer opened from FNC and
#   left with ESC; the first base point carries KERB, the second none;
# - the area: the first corner recorded, the height transfer opened from
#   FNC, KERB taken there and left unused (ESC); the next corner carries it;
# - TAC: KERB taken on its page, ESC to the start dialog (the code dropped
#   whole: strings 41 and 42 empty) and START; the point carries no code
#   and no code line with an empty code goes out;
# - TAC: KERB taken in set orientation started from TAC's start dialog,
#   left with ESC; TAC's first point carries KERB whole;
# - the instrument switched off with a code pending: it starts with none.
# Station 1 in the millions, oriented on 2; the code list "Kerbs" (KERB,
# Height 0.15, Material GRANITE); a format of M and C lines (id, code, two
# values). Driven through the headless driver with the simulator's UI
# package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

A="2512531.214 5634744.870 311.402" B="2512538.750 5634731.105 311.655"
P1=$ID P2=$(nextId $ID)
sight() { echo "measure $(observe $1 $2 $3)"; }
kerb="KERB,0.15,GRANITE"
# The driver's listing of field ID's text, joined by |.
shown() { grep "^$1 string " <<< "$2" | sed 's/.*"\([^"]*\)"$/\1/' | tr -d ' ' | tr '\n' '|'; }

# Measure & record: 417 typed in the code field (third down), the coding
# page again, OK (F2).
out=$(run "key 1" "key DOWN DOWN" "key 4 1 7" "run 500" "key ENTER" "run 500" "key FNC 7" "run 500" widgets \
    "key F2" "run 800" "$(sight $A)" "key REC1" "run 500" "key ESC" "run 300" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.again"
check "the coding page shows 417 with the pending mark ($(shown 9007 "$out")$(shown 9003 "$out"))" \
    test "$(shown 9007 "$out")$(shown 9003 "$out")" = "417|*|"
check "OK: the point carries 417 ($(formatted "$out"))" test "$(formatted "$out")" = "C,$P1,417,-,-|M,$P1,417,-,-|"

# The reference line: its base point page, KERB taken, the height transfer
# (FNC 5) opened and left, two base points.
out=$(run "key 2 7" "key F1" "run 800" "key F1" "run 300" "${takeCode[@]}" "key FNC 5" "run 800" stack "key ESC" \
    "run 500" "$(sight $A)" "key REC1" "run 500" "$(sight $B)" "key REC1" "run 500" "key ESC F1 ESC F1" \
    "key ESC ESC ESC ESC" "run 300" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.refline"
check "the height transfer ran over the reference line" grep -qx 'HgtApplC 5020' <<< "$out"
check "the reference line's first base point carries KERB ($(formatted "$out"))" \
    test "$(formatted "$out")" = "C,$P1,$kerb|M,$P1,$kerb|M,$P2,-,-,-|"

# The area: a corner, the height transfer from FNC, KERB taken there (its
# FNC menu stays open), ESC ESC, the next corner (ALL).
all() { printf '%s\n' "$(sight $1 $2 $3)" "key F1" "run 900"; }
mapfile -t area < <(printf '%s\n' "key 2 4 F1" "run 300"; all $A
    printf '%s\n' "key FNC 5" "run 800" "${takeCode[@]}" "key ESC" "run 500" "key ESC" "run 500" stack; all $B
    printf '%s\n' "key ESC" "key F1" "key ESC ESC" "run 300")
out=$(run "${area[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.area"
check "back on the area's page" grep -qx 'AreaC 4900' <<< "$out"
check "the area's next corner carries the code taken in the height transfer ($(formatted "$out"))" \
    test "$(formatted "$out")" = "M,$P1,-,-,-|C,$P2,$kerb|M,$P2,$kerb|"

# TAC: KERB taken on its page, ESC, START (F1), a point (ALL).
out=$(run "key 2 F1" "run 300" "key F1" "run 500" "${takeCode[@]}" "key ESC" "run 300" "sys string 41" \
    "sys string 42" "sys string 43" "key F1" "run 500" "$(sight $A)" "key F1" "run 900" "key ESC ESC ESC" "run 300" \
    "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.tacesc"
check "TAC's ESC drops the code whole ($(grep '^string 4[123] ' <<< "$out" | tr '\n' '|'))" \
    test "$(grep -c '^string 4[123] = $' <<< "$out")" -eq 3
check "TAC's point goes out without a code, and no empty code line ($(formatted "$out"))" \
    test "$(formatted "$out")" = "M,$P1,-,-,-|"

# TAC: set orientation from its start dialog (-->, ORI, PTS), KERB taken
# there, ESC back to the start dialog, START, a point.
out=$(run "key 2 F1" "run 300" "key F4" "key F1" "run 500" "key F1" "run 500" "${takeCode[@]}" stack "key ESC" \
    "run 300" "key F4" "key F1" "run 500" widgets "$(sight $A)" "key F1" "run 900" "key ESC ESC ESC" "run 300" \
    "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.tacori"
check "set orientation ran over TAC" grep -qx 'SetOrientationApplC 2100' <<< "$out"
check "TAC's first page shows KERB ($(shown 2607 "$out"))" test "$(shown 2607 "$out")" = "KERB|"
check "TAC's first point carries KERB whole ($(formatted "$out"))" \
    test "$(formatted "$out")" = "C,$P1,$kerb|M,$P1,$kerb|"
# Switched off with a code pending, in the area (from the programs menu)
# and in the hidden point over measure & record: no program it waited for
# survives, and the instrument starts with none pending. Measure & record's
# next point, and the hidden point's, carry none.
C="2512544.018 5634719.992 311.930"
prism() { printf '%s\n' "measure $(sightLine $E0 $N0 $H0 $HI 0 2512531.214 5634744.870 $1)" "key F1" "run 900"; }
mapfile -t hidden < <(printf '%s\n' "key 1" "key FNC F4 F4 F3" "run 300"; prism 314.402; prism 313.402; printf '%s\n' "key F2" "run 1000")
out=$(run "key 2 4 F1" "run 300" "${takeCode[@]}" stop start "run 2000" "key 1" "run 300" widgets "$(sight $A)" \
    "key REC1" "run 500" "key ESC" "run 300" "key 1" "key FNC F4 F4 F3" "run 300" "${takeCode[@]}" stop start \
    "run 2000" "${hidden[@]}" "$(sight $C)" "key REC1" "run 500" "key ESC" "run 300" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.off"
check "after switching off measure & record shows no pending mark ($(shown 303 "$out"))" \
    test "$(shown 303 "$out")" = "|"
check "no point carries the code taken before switching off ($(formatted "$out"))" \
    test -z "$(grep KERB <<< "$(formatted "$out")")" -a -n "$(formatted "$out")"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
