#!/usr/bin/env bash
# A list that chooses no measuring setting leaves a distance measured
# standing. After DIST, the coding program's code list stepped (RIGHT;
# RIGHT and LEFT back; RIGHT and ESC) keeps status 160 at 1, and REC
# records the sight's point with its distance (E 0.000, N 100.004,
# H -0.099 from the start-up station) and the code taken (none after ESC),
# in measure & record, TAC and stake-out (MEAS there). The offset page's
# Mode list stepped and SET with no offset changed: the same. Remote
# height records its remote point with a code stepped from the list. A
# list that chooses a measuring setting (the EDM set-up's EDM mode and
# prism) still ends the distance. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/code_fixtures.sh"

run() { printf '%s\n' "package $package" start "sys short 76 0" "${codeList[@]}" "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
# The Pomu MEAS row of a point: E N H to the millimetre, and its code.
row() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | cut -f5-8 | tr -d '",' |
        awk -F'\t' '{ printf "%.3f %.3f %.3f %s", $1, $2, $3, $4 }' | sed 's/ $//'
}
held() { sed -n 's/^short 160 = //p' <<< "$1" | tr '\n' ' '; }
sight=("measure 0 100 100 1 0")
truth="0.000 100.004 -0.099"

# FNC coding, the focus on the code list, the step, then OK (F2) or ESC.
declare -A steps=([right]="key RIGHT|key F2" [back]="key RIGHT|key LEFT|key F2" [esc]="key RIGHT|key ESC")
declare -A codes=([right]=TREE [back]=KERB [esc]="")
# Each program: the keys to its measuring page, DIST, REC; the point id.
declare -A open=([meas]="key 1" [tac]="key 2 1|key F1|run 500"
    [stake]="key 2|key F2|key F1|run 1000|key F4 F3|run 300|key 7 7 ENTER|run 400|key 0 ENTER|run 400|key 1 0 0 . 0 0 4 ENTER|run 400|key F1|run 400")
declare -A dist=([meas]=F2 [tac]=F2 [stake]=F1)
declare -A rec=([meas]=F3 [tac]=F3 [stake]=F2)
declare -A id=([meas]=A1 [tac]=A1 [stake]=77)
for program in meas tac stake; do
    for step in right back esc; do
        IFS='|' read -ra opening <<< "${open[$program]}"
        IFS='|' read -ra stepping <<< "${steps[$step]}"
        out=$(run "${opening[@]}" "${sight[@]}" "key ${dist[$program]}" "run 800" "sys short 160" "key FNC 7" "run 500" \
            "key DOWN DOWN" "${stepping[@]}" "run 800" "sys short 160" "key ${rec[$program]}" "run 1000" "${pomu[@]}")
        check "$program, the code list stepped ($step): the distance stays ($(held "$out"))" test "$(held "$out")" = "1 1 "
        want="$truth ${codes[$step]}"
        check "$program ($step): REC records the point on truth with its code ($(row "$out" "${id[$program]}"))" \
            test "$(row "$out" "${id[$program]}")" = "${want% }"
    done
done

# The offset page: DIST, FNC 6, DOWN to Mode, RIGHT ("Until changed"), SET.
out=$(run "key 1" "${sight[@]}" "key F2" "run 800" "key FNC 6" "run 300" "key DOWN DOWN DOWN DOWN" "key RIGHT" \
    "run 300" widgets "key F2" "run 300" "sys short 160" "sys short 168" "key F3" "run 800" "${pomu[@]}")
check "the offset page's Mode was stepped ($(grep -E '^[0-9]+ list ' <<< "$out" | head -1))" \
    grep -qE '^[0-9]+ list .*"Until changed"' <<< "$out"
check "Mode stepped and SET with no offset changed: the distance stays ($(held "$out"))" test "$(held "$out")" = "1 "
check "and REC records it on truth ($(row "$out" A1))" test "$(row "$out" A1)" = "$truth"

# Remote height: the reference with ALL, a code stepped from the list, the
# remote point's REC.
out=$(run "key 2 6" "key F1" "run 300" "${sight[@]}" "key F1" "run 1000" "key FNC 7" "run 500" "key DOWN DOWN" \
    "key RIGHT" "run 300" "key F2" "run 800" "sys short 160" "measure 0 95 100 1 0" "key F1" "run 1000" stack \
    "${pomu[@]}")
check "remote height: the code list stepped keeps the reference's distance ($(held "$out"))" test "$(held "$out")" = "1 "
check "REC records the remote point with the code, no box ($(grep -E '^RehApplC' <<< "$out"))" \
    eval 'grep -qx "RehApplC 5270" <<< "$out" && test "$(row "$out" A2 | cut -d" " -f4)" = TREE'

# The EDM set-up over COGO's measure page (EDM, its second level), after
# DIST: its EDM mode list, then its prism list, stepped.
for list in "key RIGHT" "key DOWN RIGHT"; do
    out=$(run "key 2 9" "key F1" "key 1 2" "key F1" "measure 0 100 25 1 0" "key F4 F1" "run 800" "sys short 160" \
        "key F4" "key F2" "run 300" "$list" "run 300" "sys short 160")
    check "a measuring choice ($list in the EDM set-up) ends the distance ($(held "$out"))" test "$(held "$out")" = "1 0 "
done

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
