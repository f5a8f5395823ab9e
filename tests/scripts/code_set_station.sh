#!/usr/bin/env bash
# Set station writes the current code again only while it is pending.
# Station 1 in the millions, oriented on 2, the code list "Site"; perfect
# sights from true coordinates:
# - 4170400910 recorded with KERB in measure & record, set station over 1
#   (TAC's start dialog), 4170400911 recorded without a code: the format
#   and Zemf give 911 no code and send no second code line; Pomu agrees;
# - the same with 910's code deleted in the data manager first: no KERB
#   goes out at all, the set station does not bring it back;
# - KERB taken with FNC 7 on stake-out's page and still pending, then set
#   station from stake-out's start dialog: the code goes out as a code of
#   its own before the station, as before; the program menu then clears
#   it, so 911, recorded after it in measure & record, is no coded point.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/code_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup
declare -A truth=([A]="2512531.214 5634744.870 311.402" [B]="2512538.750 5634731.105 311.655")
# Set station over 1 from a program's start dialog (its STN): found in the
# job, instrument height 1.550.
station=("key F3" "key F1 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F2" "run 800")
coded=("key 1" "$(id 4170400910)" "${takeShown[@]}" "$(rec A)" "key ESC" "run 300")
viaTac=("key 2 F1" "${station[@]}" "key ESC ESC" "run 300")
uncoded=("key 1" "$(id 4170400911)" "$(rec B)" "key ESC" "run 300")
codeWords() { grep -cE '^serial> \*41' <<< "$1"; }
lines() { formatted "$1" | grep -o '[MC],41704009[^|]*|' | tr -d '\n'; }

out=$(run "${setup[@]}" "${codeList[@]}" "${coded[@]}" "${viaTac[@]}" "${uncoded[@]}" "${downloads[@]}")
got=$(lines "$out")
check "a set station after a coded point: the format gives 911 no code, no second code line ($got)" \
    test "$got" = 'C,4170400910,KERB,0.15,GRANITE,Height,Material|M,4170400910,KERB,0.15,GRANITE,Height,Material|M,4170400911,-,-,-,-,-|'
check "Zemf sends KERB once, beside 910 ($(zemf "$out"))" \
    test "$(zemf "$out")" = "41:KERB 11:4170400910 11:4170400911"
check "Pomu gives 910 KERB and 911 none ($(pomuCodes "$out"))" \
    test "$(pomuCodes "$out")" = '"4170400910","KERB",|"4170400911","",|'

# 910's code deleted: the data manager from the last record (910's
# measurement) one back.
mapfile -t del < <(deleteBack 1 code)
out=$(run "${setup[@]}" "${codeList[@]}" "${coded[@]}" "${del[@]}" "${viaTac[@]}" "${uncoded[@]}" "${downloads[@]}")
check "the code deleted was 910's ($(deleted "$out"))" test "$(deleted "$out")" = "POINT CODE 4170400910"
got=$(lines "$out")
check "a deleted code stays deleted after a set station: no KERB in the format ($got)" \
    test "$got" = 'M,4170400910,-,-,-,-,-|M,4170400911,-,-,-,-,-|'
check "nor in Zemf ($(zemf "$out"))" test "$(codeWords "$out")" = 0
check "nor in Pomu ($(pomuCodes "$out"))" test "$(pomuCodes "$out")" = '"4170400910","",|"4170400911","",|'

# KERB taken on stake-out's page, ESC to its start dialog (string 41 still
# holds it), set station there; then out of stake-out and 911 recorded.
pending=("key 2 F2" "key F1" "run 1000" "${takeShown[@]}" "key ESC" "run 300" "sys string 41" "${station[@]}"
    "key ESC ESC" "run 300")
out=$(run "${setup[@]}" "${codeList[@]}" "${pending[@]}" "${uncoded[@]}" "${downloads[@]}")
check "string 41 holds KERB on stake-out's start dialog" grep -qx 'string 41 = KERB' <<< "$out"
check "the pending code goes out once, as a code of its own ($(zemf "$out"))" \
    test "$(zemf "$out")" = "41:KERB 11:4170400911"
got=$(formatted "$out" | grep -o 'C,[^,]*,KERB[^|]*|' | tr -d '\n')
check "the format sends it on a code line ($got)" test -n "$got"
check "911 is no coded point in Pomu ($(pomuCodes "$out"))" test "$(pomuCodes "$out")" = '"4170400911","",|'

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
