#!/usr/bin/env bash
# A height corrected after DIST: the surveyor measures with the instrument
# height (and the reflector height) of the last set-up, sees the wrong
# target height, types the right ones and records. The page then shows the
# target height that the record takes, and the job, Pomu's MEAS row and the
# set-up's INST_HT agree with the true point. In measure and record, from
# the start-up station, with the instrument height typed in its dialog on
# the page's last softkey level and the reflector height in the page's
# field.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^beep '; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
coords() { grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f", $4, $5, $6 }'; }
shown() { grep -E "^$2 " <<< "$1" | tail -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -d ' m'; }
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The target, and the heights the set-up really has.
E=1253.418 N=-310.762 H=12.345 HI=1.650

while IFS='|' read -r name hr hrShown; do
    # The instrument adds its prism constant (4 mm at start) to what it
    # measures.
    sight=$(trueSight 0 0 0 $HI $hr $E $N $H 0 | awk '{ printf "%s %s %.6f", $1, $2, $3 - 0.004 }')
    steps=()
    # The reflector height as the sight has it, typed into the page's field.
    [ "$hr" != 1.500 ] && steps=("key DOWN $(keys $hr) ENTER" "run 300" "key UP")
    out=$(run "key 1" "measure $sight 1 0 rad" "key F2" "run 300" "key PAGE" widgets "key PAGE" "${steps[@]}" \
        "key PAGE" "key F4 F4 F4 F3" "key $(keys $HI) ENTER" "key F1" "run 300" widgets "key F4 F3" "run 300" \
        "${pomu[@]}")
    before=$(grep -E '^350 ' <<< "$out" | head -1 | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -d ' m')
    check "$name: before the correction the page showed a height $hrShown ($before)" \
        awk -v s="$before" -v w="$H" -v d="$hrShown" 'BEGIN { x = s - w - d; exit !(x * x <= 0.0005 ^ 2) }'
    check "$name: after it the page shows the true height ($(shown "$out" 350))" test "$(shown "$out" 350)" = $H
    check "$name: the record is the true point ($(coords "$out" A1))" test "$(coords "$out" A1)" = "$E $N $H"
    check "$name: the set-up's instrument height" grep -qP "^serial> \t\tINST_HT\t$HI" <<< "$out"
done <<'CASES'
instrument height 1.400 typed as 1.650|1.500|-0.250
and reflector height 1.500 typed as 1.300|1.300|-0.450
CASES

# A lone sign typed as the height is zero, not a negative zero: the value,
# the set-up's INST_HT and the record's line carry no sign.
for sign in "+" "+ ."; do
    out=$(run "key 1" "key PAGE F4 F4 F4 F3" "key $sign ENTER" "run 300" "key F1" "sys double 88" \
        "measure 100 90 12.345 1 0" "key F4 F2" "run 300" "key F3" "run 300" "${pomu[@]}")
    check "a lone $sign: the instrument height is 0 ($(sed -n 's/^double 88 = //p' <<< "$out"))" \
        grep -qx 'double 88 = 0' <<< "$out"
    check "a lone $sign: INST_HT 0.000000 ($(grep -P '\tINST_HT\t' <<< "$out" | tr -d '\t' | tr '\n' ' '))" \
        test "$(grep -P '\tINST_HT\t' <<< "$out" | tr -d '\t' | sort -u)" = "serial> INST_HT0.000000;"
done

# The same for a number field: the temperature typed as a lone sign in the
# EDM set-up's ATMOS page (opened from the height transfer) is 0 in the
# instrument and in Pomu's METEO row.
out=$(run "key 1" "run 300" "key FNC 5" "run 800" "key F4 F4 F3" "run 300" "key F2" "run 300" "key DOWN DOWN" \
    "key + ENTER" "run 300" "key F2" "run 300" "key F3" "run 1500" "key ESC" "run 300" "measure 100 90 12.345 1 0" \
    "key F1" "run 800" "${pomu[@]}" "sys double 532")
check "a lone + as the temperature: 0 ($(sed -n 's/^double 532 = //p' <<< "$out"))" grep -qx 'double 532 = 0' <<< "$out"
check "a lone + as the temperature: METEO 0.000000 ($(grep -P '^serial> \t\t\d+,\t"JOB1",\t[^,]*,\t[^,]*,' <<< "$out"))" \
    grep -qP '^serial> \t\t\d+,\t"JOB1",\t[^,]*,\t0\.000000,' <<< "$out"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
