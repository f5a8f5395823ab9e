#!/usr/bin/env bash
# A code recorded alone serves the later points without a code of their own
# up to the next point recorded with one, even once that point's code, or
# that point with its code, was deleted in the data manager. In measure &
# record: TREE recorded alone (the coding program's REC), 4170400701 (no
# code of its own), 4170400702 coded KERB with FNC coding, 703 and 704
# without codes. Then 702's code deleted, or 702 deleted whole: 701 still
# carries TREE; 702 (if kept), 703 and 704 go out without a code through a
# format reading word 41 and through docs/examples/csv.frt, under "Code
# order" standard and extended; a deleted point sends no line. Station 1 in
# the millions, oriented on 2. Driven through the headless driver with the
# simulator's UI package.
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
declare -A truth=([701]="2512531.214 5634744.870 311.402" [702]="2512538.750 5634731.105 311.655"
    [703]="2512544.018 5634719.992 311.930" [704]="2512549.540 5634707.361 312.118")

mapfile -t csv < <(sed 's/^/serial /' "$examples/csv.frt")
# The coding program's REC of TREE (the list's other code) alone.
recordTree=("key FNC 7" "run 500" "key DOWN DOWN" "key RIGHT" "run 300" "key F4 F2" "run 1500")
# From the main menu: the points, the code order switched first when asked;
# back at the main menu.
survey() { # standard|extended
    printf '%s\n' "${codeList[@]}" "key 1"
    [ "$1" = extended ] && printf '%s\n' "${codeAfter[@]}"
    id 4170400701
    printf '%s\n' "${recordTree[@]}"
    rec 701
    printf '%s\n' "${takeOther[@]}"; rec 702
    rec 703; rec 704
    printf '%s\n' "key ESC" "run 300"
}
# The data manager from the job's last record (704): 702's code is two
# records back under standard (its code before it), three under extended;
# 702 itself the other way round.
declare -A back=([standard.code]=3 [standard.point]=2 [extended.code]=2 [extended.point]=3)
# The CSV lines of the points: id and code.
csvCodes() { grep -E '^serial> 41704007[0-9]{2},' <<< "$1" | sed 's/^serial> //' | cut -d, -f1,5 | tr '\n' '|'; }
# The format's measurement lines: id and code words.
measLines() { grep -E '^serial> M,' <<< "$1" | sed 's/^serial> M,//' | cut -d, -f1-4 | tr '\n' '|'; }

for order in standard extended; do
    mapfile -t walk < <(survey "$order")
    for what in none code point; do
        steps=("${setup[@]}" "${walk[@]}")
        if [ $what != none ]; then
            mapfile -t del < <(deleteBack "${back[$order.$what]}" $([ $what = point ] && echo measurement || echo code))
            steps+=("${del[@]}")
        fi
        out=$(run "${steps[@]}" "${downloads[@]}" "serial FORM/SND/3" "${csv[@]}" "key 4 DOWN DOWN RIGHT F1" "run 3000" \
            "key ESC")
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order.$what"
        case $what in
        none)
            wantM="4170400701,TREE,OAK,-|4170400702,KERB,0.15,GRANITE|4170400703,-,-,-|4170400704,-,-,-|"
            wantCsv="4170400701,TREE|4170400702,KERB|4170400703,|4170400704,|" ;;
        code)
            check "$order: the record deleted is 702's code ($(deleted "$out"))" \
                test "$(deleted "$out")" = "POINT CODE 4170400702"
            wantM="4170400701,TREE,OAK,-|4170400702,-,-,-|4170400703,-,-,-|4170400704,-,-,-|"
            wantCsv="4170400701,TREE|4170400702,|4170400703,|4170400704,|" ;;
        point)
            check "$order: the record deleted is 702's measurement ($(deleted "$out"))" \
                test "$(deleted "$out")" = "MEASUREMENT 4170400702"
            wantM="4170400701,TREE,OAK,-|4170400703,-,-,-|4170400704,-,-,-|"
            wantCsv="4170400701,TREE|4170400703,|4170400704,|" ;;
        esac
        check "$order, $what deleted: the format's points ($(measLines "$out"))" test "$(measLines "$out")" = "$wantM"
        check "$order, $what deleted: CSV's Code column ($(csvCodes "$out"))" test "$(csvCodes "$out")" = "$wantCsv"
    done
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
