#!/usr/bin/env bash
# A program left and entered again on the same prism: DIST measures the
# sight again, so that REC and ALL record the point with its distance, and
# the missing line computes from two measured points; on a sight that
# brought no distance DIST and ALL show box 6000 and nothing is recorded.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

# Station 1, back sight 2, points 1001 and 1002 some 250 m away.
E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250
E3=2599870.000 N3=1199790.000 H3=447.125

observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; } # E N H
# Station 1 oriented on 2, back at the main menu (setup).
knownStationSetup
export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The Pomu rows of a point: its id and numbers, the date left out.
rows_of() { # driver output, point id
    grep -P "^serial> \t\t\d+,\t\"$2\"," <<< "$1" | cut -f4- | sed 's/[0-9][0-9]-[0-9][0-9]-[0-9]*\/[0-9:.]*//g'
}
boxes() { # driver output
    grep -oE ' (6000|6070)$' <<< "$1" | tr -d ' ' | tr '\n' ' '
}

# Measure & record on point 1001: DIST, then out of the program and in
# again on the same sight.
meas_page=("key 1" "key 1 0 0 1 ENTER" "run 300")
sight=("measure $(observe $E1 $N1 $H1)")
reenter=("key ESC" "run 300" "${meas_page[@]}")
for way in "DIST then REC|key F2;run 300;key F3;run 800" "ALL|key F1;run 800"; do
    IFS='|' read -r name keys <<< "$way"
    IFS=';' read -r -a record_keys <<< "$keys"
    out=$(run "${setup[@]}" "${meas_page[@]}" "${sight[@]}" "key F2" "run 300" "${reenter[@]}" \
        "${record_keys[@]}" "sys short 160" "${export_points[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.${name// /_}"
    check "$name after re-entering: no box ($(boxes "$out"))" test -z "$(boxes "$out")"
    check "$name after re-entering: the distance is held" grep -q '^short 160 = 1$' <<< "$out"
    rows=$(rows_of "$out" 1001)
    # One point row with the coordinates of the sight and one observation
    # row with its slope distance.
    check "$name after re-entering: 1001 recorded once, with its sight's distance and coordinates ($rows)" \
        test "$(awk -F'\t' -v e=$E1 -v n=$N1 -v h=$H1 '{ gsub(/,/, "") }
            /MEAS;$/ { if (($2 - e) ^ 2 + ($3 - n) ^ 2 + ($4 - h) ^ 2 < 0.001 ^ 2) point++; next }
            { if ($5 > 100) sight++ } END { print NR " " point + 0 " " sight + 0 }' <<< "$rows")" = "2 1 1"
    check "$name after re-entering: the Pomu text holds no inf" test "$(grep -c 'inf' <<< "$out")" -eq 0
done

# A sight with no distance of its own, then out and in again: DIST and ALL
# fail with box 6000, REC shows its box, and nothing is recorded.
turned=("measure $(observe $E1 $N1 $H1 | awk '{ print $1 + 0.3, $2, 0, 0, 0, $6 }')")
out=$(run "${setup[@]}" "${meas_page[@]}" "${turned[@]}" "${reenter[@]}" "key F2" stack "key F1" \
    "key F3" stack "key F1" "key F1" stack "key F1" "run 800" "${export_points[@]}")
check "no distance to be had: DIST and ALL box 6000, REC box 6070 ($(boxes "$out"))" \
    test "$(boxes "$out")" = "6000 6070 6000 "
check "no distance to be had: nothing recorded" test -z "$(rows_of "$out" 1001)"

# The missing line from 1001 to 1002, its first point measured before the
# program was left: both distances measured, the result a real line.
mln=("key 2 3" "key F1 F1")
out=$(run "${setup[@]}" "${mln[@]}" "${sight[@]}" "key F2" "run 300" "key ESC ESC" "run 300" "key 3" "key F1 F1" stack \
    "key F2" "run 300" "sys short 160" "key F3" "run 800" stack "measure $(observe $E3 $N3 $H3)" "key F2" "run 300" \
    "key F3" "run 800" stack widgets)
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.mln"
check "missing line after re-entering: no box ($(boxes "$out"))" test -z "$(boxes "$out")"
line=$(awk -v e1=$E1 -v n1=$N1 -v e3=$E3 -v n3=$N3 'BEGIN { printf "%.3f", sqrt((e3 - e1) ^ 2 + (n3 - n1) ^ 2) }')
check "missing line after re-entering: the result shows the line's length $line" grep -qF "$line" <<< "$out"
check "no script errors" test ! -s "$work/err.txt"
exit $((failures > 0))
