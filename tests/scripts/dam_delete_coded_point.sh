#!/usr/bin/env bash
# A coded point deleted in the data manager takes its point code with it:
# neither the Zemf download nor a format's download sends the code on with
# the next point, "Record deleted" comes once, and a point code can still
# be deleted on its own, leaving its point. Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# In the job SITE0417 from the measure page: 4170400101 coded (FNC 7,
# TAKE), ...102 without a code, ...103 coded; back at the main menu.
survey=("serial JOB/SET/SITE0417/1" "${kerbCodes[@]}" "key 1" "key 4 1 7 0 4 0 0 1 0 1 ENTER" "key FNC 7" "key F2" "run 800" "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500"
    "measure 70.1200 91.0010 51.402 1 0" "key REC1" "run 500"
    "key FNC 7" "key F2" "run 800" "measure 77.8310 90.7741 54.916 1 0" "key REC1" "run 500"
    "key ESC" "run 300")
# The Zemf download of the current job from the main menu, then the job
# through the format.
downloads=("key 4" "key F1" "run 3000" "key ESC" "${kerbFormat[@]}" "serial JOB/RCV/OBSERV/1"
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
# The data manager's measurement view on the last record; LEFT steps back.
view=("key 3 3" "key F1")
# The point id and title the view shows.
shown() { # driver output
    grep -E '^(7289 point-id|7331 point-id|7288 string|7328 string)' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' ' '
}
zemf() { # driver output: the Zemf lines of the job's points
    grep -E '^serial> \*(11|41)' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'
}
formatted() { # driver output: the format's lines
    grep -E '^serial> [MC],' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'
}

before=$(run "${survey[@]}" "${downloads[@]}")
check "before: the codes go with ...101 and ...103 ($(formatted "$before"))" test "$(formatted "$before")" = \
    "C,4170400101,KERB,0.15,GRANITE|M,4170400101,KERB,0.15,GRANITE|M,4170400102,-,-,-|C,4170400103,KERB,0.15,GRANITE|M,4170400103,KERB,0.15,GRANITE|"
check "before: the Zemf download holds two code lines" test "$(zemf "$before" | grep -o '\*41' | wc -l)" -eq 2

# The coded point 101 deleted from its measurement view.
out=$(run "${survey[@]}" "${view[@]}" "key LEFT LEFT LEFT" widgets "key F3" stack "key F1" stack "run 900" stack \
    "key ESC ESC" "run 300" "${downloads[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.point"
check "the view shows the measurement of 4170400101 ($(shown "$out"))" test "$(shown "$out")" = "MEASUREMENT 4170400101 "
check "the question, then \"Record deleted\" once" \
    test "$(grep -E '^DamApplC' <<< "$out" | tr '\n' '|')" = "DamApplC 7280 7075|DamApplC 7280 7055|DamApplC 7280|"
check "the format sends nothing of 4170400101 and no code with 4170400102 ($(formatted "$out"))" \
    test "$(formatted "$out")" = "M,4170400102,-,-,-|C,4170400103,KERB,0.15,GRANITE|M,4170400103,KERB,0.15,GRANITE|"
check "the Zemf download: one code line, right before 4170400103's point ($(zemf "$out"))" \
    test "$(zemf "$out" | tr '|' '\n' | grep -A1 '^\*41' | grep -c '4170400103')" -eq 1 -a \
    "$(zemf "$out" | grep -o '\*41' | wc -l)" -eq 1
check "the Zemf download holds no 4170400101" test "$(grep -c '4170400101' <<< "$(zemf "$out")")" -eq 0
pomu_points=$(grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$out" | cut -f4,8 | tr -d '\t' | tr '\n' '|')
check "the Pomu points: 4170400102 without a code, 4170400103 with its own ($pomu_points)" \
    test "$pomu_points" = '"4170400102","",|"4170400103","KERB",|'

# The point code of 103 deleted on its own from its view: no question, its
# point stays.
out=$(run "${survey[@]}" "${view[@]}" "key LEFT" widgets "key F3" stack "run 900" stack "key ESC ESC" "run 300" \
    "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.code"
check "the view shows the point code of 4170400103 ($(shown "$out"))" test "$(shown "$out")" = "POINT CODE 4170400103 "
check "a point code alone: \"Record deleted\" without a question" \
    test "$(grep -E '^DamApplC' <<< "$out" | head -1)" = "DamApplC 7320 7055"
check "its point stays, ...101's code stays ($(formatted "$out"))" test "$(formatted "$out" | cut -d'|' -f1-3,5)" = \
    "C,4170400101,KERB,0.15,GRANITE|M,4170400101,KERB,0.15,GRANITE|M,4170400102,-,-,-|"
check "the point 4170400103 is still sent" grep -q '^M,4170400103,' <<< "$(formatted "$out" | tr '|' '\n')"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
