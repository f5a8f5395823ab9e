#!/usr/bin/env bash
# docs/examples/csv.frt received as the README says (FORM/SND/3, then the
# file's lines) and sent through DNLD (main menu 4, DOWN DOWN, RIGHT to
# CSV, SEND) prints each measured point's code in its Code column: points
# 501 to 507 in measure & record, 502 and 506 coded KERB with FNC coding,
# TREE recorded alone (the coding program's REC) after 503. 502 and 506
# carry KERB; 504 and 505, without codes of their own, carry the TREE
# recorded alone before them, up to 506, recorded with its own; 501, 503 and
# 507 have an empty field. The same with "Code order" extended. Station 1
# in the millions, oriented on 2. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/code_fixtures.sh"
examples="$(dirname "$0")/../../docs/examples"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup
declare -A truth=([501]="2512531.214 5634744.870 311.402" [502]="2512538.750 5634731.105 311.655"
    [503]="2512544.018 5634719.992 311.930" [504]="2512549.540 5634707.361 312.118"
    [505]="2512522.305 5634752.640 310.871" [506]="2512515.940 5634738.118 310.502"
    [507]="2512509.377 5634726.004 310.244")

mapfile -t csv < <(sed 's/^/serial /' "$examples/csv.frt")
# The coding program's REC of TREE (the list's other code) alone.
recordTree=("key FNC 7" "run 500" "key DOWN DOWN" "key RIGHT" "run 300" "key F4 F2" "run 1500")
# From the main menu: the points, the code order switched first when asked.
survey() { # standard|extended
    printf '%s\n' "${codeList[@]}" "key 1"
    [ "$1" = extended ] && printf '%s\n' "${codeAfter[@]}"
    id 501; rec 501
    printf '%s\n' "${takeShown[@]}"; rec 502
    rec 503
    printf '%s\n' "${recordTree[@]}"
    rec 504; rec 505
    printf '%s\n' "${takeOther[@]}"; rec 506
    rec 507
    printf '%s\n' "key ESC" "run 300"
}
# The CSV lines of the measured points: id and code.
csvCodes() { grep -E '^serial> 50[0-9],' <<< "$1" | sed 's/^serial> //' | cut -d, -f1,5 | tr '\n' '|'; }
for order in standard extended; do
    mapfile -t walk < <(survey "$order")
    out=$(run "${setup[@]}" "${walk[@]}" "serial FORM/SND/3" "${csv[@]}" "key 4 DOWN DOWN RIGHT F1" "run 3000" "key ESC")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    check "$order: csv.frt is taken into slot 3" grep -qxF 'serial> CSV,3,2,1' <<< "$out"
    check "$order: the header names the Code column" grep -qxF 'serial> PtID,E,N,H,Code' <<< "$out"
    check "$order: each point's code in the Code column ($(csvCodes "$out"))" \
        test "$(csvCodes "$out")" = "501,|502,KERB|503,|504,TREE|505,TREE|506,KERB|507,|"
    line=$(grep -E '^serial> 502,' <<< "$out" | sed 's/^serial> //' | cut -d, -f2-4 | tr ',' ' ')
    check "$order: 502 lies on its truth to 1 mm ($line)" awk -v g="$line" -v w="${truth[502]}" 'BEGIN {
        split(g, a, " "); split(w, b, " "); exit !((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2 < 0.001 ^ 2) }'
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
