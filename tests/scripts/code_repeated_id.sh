#!/usr/bin/env bash
# One point id recorded twice in a row, each time with a code of its own,
# and another id recorded twice, with a code the first time only: every
# download gives each measurement the code its own REC recorded, and the
# measurement recorded without a code none. Station 1 in the millions,
# oriented on 2; the code list "Site" (KERB: Height 0.15, Material GRANITE;
# TREE: Species OAK), codes taken in the coding program (FNC 7). With the
# code before the point ("Code order" standard) and after it (extended):
# - 4170400901 with KERB, 4170400901 again with TREE, 4170400099 with KERB,
#   4170400099 again without a code;
# - the Zemf download, a format laid out as CSV with the code words (41-43)
#   and the attribute names (642, 643) on the measurement and code lines,
#   and Pomu (POINTS and THEMINFO) agree on it, and Pomu places each point
#   on its truth;
# - then deleted in the data manager, one at a time: either 901's code,
#   either 901's measurement: nothing of what was deleted and no attribute
#   of a deleted code goes out, and the other 901 keeps its own code.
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
declare -A truth=([A]="2512531.214 5634744.870 311.402" [B]="2512538.750 5634731.105 311.655"
    [C]="2512544.018 5634719.992 311.930" [D]="2512549.540 5634707.361 312.118")

# From the main menu: measure & record, the order, the four points.
survey() { # standard|extended
    printf '%s\n' "${codeList[@]}" "key 1"
    [ "$1" = extended ] && printf '%s\n' "${codeAfter[@]}"
    id 4170400901; printf '%s\n' "${takeShown[@]}"; rec A
    id 4170400901; printf '%s\n' "${takeOther[@]}"; rec B
    id 4170400099; printf '%s\n' "${takeOther[@]}"; rec C
    id 4170400099; rec D
    printf '%s\n' "key ESC" "run 300"
}

while read -r order; do
    mapfile -t walk < <(survey "$order")
    out=$(run "${setup[@]}" "${walk[@]}" "${downloads[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order"
    m901a='M,4170400901,KERB,0.15,GRANITE,Height,Material' c901a='C,4170400901,KERB,0.15,GRANITE,Height,Material'
    m901b='M,4170400901,TREE,OAK,-,Species,-' c901b='C,4170400901,TREE,OAK,-,Species,-'
    m099a='M,4170400099,KERB,0.15,GRANITE,Height,Material' c099a='C,4170400099,KERB,0.15,GRANITE,Height,Material'
    m099b='M,4170400099,-,-,-,-,-'
    if [ "$order" = standard ]; then
        lines="$c901a|$m901a|$c901b|$m901b|$c099a|$m099a|$m099b|"
        zemfLines="41:KERB 11:4170400901 41:TREE 11:4170400901 41:KERB 11:4170400099 11:4170400099"
    else
        lines="$m901a|$c901a|$m901b|$c901b|$m099a|$c099a|$m099b|"
        zemfLines="11:4170400901 41:KERB 11:4170400901 41:TREE 11:4170400099 41:KERB 11:4170400099"
    fi
    check "$order: the format gives each measurement its own code, the last 099 none ($(formatted "$out"))" \
        test "$(formatted "$out")" = "$lines"
    check "$order: Zemf sends each code beside its own point ($(zemf "$out"))" test "$(zemf "$out")" = "$zemfLines"
    check "$order: Pomu's points carry their own codes ($(pomuCodes "$out"))" test "$(pomuCodes "$out")" = \
        '"4170400901","KERB",|"4170400901","TREE",|"4170400099","KERB",|"4170400099","",|'
    check "$order: THEMINFO holds each code's attributes once, with its own point ($(themInfo "$out"))" \
        test "$(themInfo "$out")" = \
        '"4170400901","Height","0.15";|"4170400901","Material","GRANITE";|"4170400901","Species","OAK";|"4170400099","Height","0.15";|"4170400099","Material","GRANITE";|'
    placed=$(grep -P '^serial> \t\t\d+,\t"\d{10}",.*MEAS;$' <<< "$out" | cut -f5-7 | tr -d '\t' | tr ',' ' ')
    expected=$(printf '%s\n' "${truth[A]}" "${truth[B]}" "${truth[C]}" "${truth[D]}")
    check "$order: Pomu places the four points on their truth to 1 mm" \
        awk 'NR == FNR { e[NR] = $1; n[NR] = $2; h[NR] = $3; next }
             { d = ($1 - e[FNR]) ^ 2 + ($2 - n[FNR]) ^ 2 + ($3 - h[FNR]) ^ 2; if (d > 0.001 ^ 2) bad = 1; c++ }
             END { exit bad || c != 4 }' <(echo "$expected") <(echo "$placed")

    # The data manager's browser, from the last record back: 099 (twice),
    # its code, then 901's records in the order they were recorded.
    if [ "$order" = standard ]; then
        cases="4 code TREE 6 code KERB 3 measurement TREE 5 measurement KERB"
    else
        cases="3 code TREE 5 code KERB 4 measurement TREE 6 measurement KERB"
    fi
    set -- $cases
    while [ $# -gt 0 ]; do
        back=$1 kind=$2 which=$3; shift 3
        mapfile -t gone < <(deleteBack "$back" "$kind")
        out=$(run "${setup[@]}" "${walk[@]}" "${gone[@]}" "${downloads[@]}")
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$order.$kind.$which"
        if [ "$kind" = code ]; then
            check "$order: the view deleted was the code $which ($(deleted "$out"))" \
                test "$(deleted "$out")" = "POINT CODE 4170400901"
        else
            check "$order: the view deleted was a measurement of 4170400901 ($(deleted "$out"))" \
                test "$(deleted "$out")" = "MEASUREMENT 4170400901"
        fi
        case "$order $kind $which" in
        "standard code KERB") want="${m901a%%,KERB*},-,-,-,-,-|$c901b|$m901b|" ;;
        "standard code TREE") want="$c901a|$m901a|${m901b%%,TREE*},-,-,-,-,-|" ;;
        "standard measurement KERB") want="$c901b|$m901b|" ;;
        "standard measurement TREE") want="$c901a|$m901a|" ;;
        "extended code KERB") want="${m901a%%,KERB*},-,-,-,-,-|$m901b|$c901b|" ;;
        "extended code TREE") want="$m901a|$c901a|${m901b%%,TREE*},-,-,-,-,-|" ;;
        "extended measurement KERB") want="$m901b|$c901b|" ;;
        "extended measurement TREE") want="$m901a|$c901a|" ;;
        esac
        got=$(formatted "$out" | sed 's/|[MC],4170400099,.*$/|/')
        check "$order, $which's $kind deleted: the format sends nothing of it, the other 901 its own code ($got)" \
            test "$got" = "$want"
        own=$([ "$which" = KERB ] && echo TREE || echo KERB)
        got=$(pomuCodes "$out" | grep -o '"4170400901","[A-Z]*",' | tr '\n' '|')
        if [ "$kind" = code ]; then
            [ "$which" = KERB ] && want='"4170400901","",|"4170400901","TREE",|' ||
                want='"4170400901","KERB",|"4170400901","",|'
        else
            want="\"4170400901\",\"$own\",|"
        fi
        check "$order, $which's $kind deleted: Pomu's 901s ($got)" test "$got" = "$want"
        got=$(themInfo "$out" | tr '|' '\n' | grep 4170400901 | cut -d, -f2 | tr '\n' ' ')
        [ "$own" = KERB ] && want='"Height" "Material" ' || want='"Species" '
        check "$order, $which's $kind deleted: THEMINFO holds only $own's attributes for 901 ($got)" \
            test "$got" = "$want"
        got=$(zemf "$out" | grep -o '41:[A-Z]*' | tr '\n' ' ')
        check "$order, $which's $kind deleted: Zemf sends $which no more ($got)" test "$got" = "41:$own 41:KERB "
    done
done <<'TABLE'
standard
extended
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
