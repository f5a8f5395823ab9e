#!/usr/bin/env bash
# A code taken with FNC coding on a page of area, missing line or remote
# height goes with the next point that program records, as measure &
# record's does: area's first corner, missing line's second point, remote
# height's remote point (recorded through its own sight); with the code
# before the point ("Code order" standard) or after it (extended). In the
# job: the data manager shows the code beside the point, the format, Zemf
# and Pomu give it to that point and to no other, and the next measure &
# record point has none. Recorded to the interface, the code's line goes
# out beside the point's. Ids of 16 digits, sights to points in the
# millions. Driven through the headless driver with the simulator's UI
# package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

A="2512531.214 5634744.870 311.402" B="2512538.750 5634731.105 311.655" C="2512544.018 5634719.992 311.930"
all() { printf '%s\n' "measure $(observe $1 $2 $3)" "key F1" "run 900"; }
leave=("key ESC" "key F1" "key ESC ESC" "run 300")
# From the main menu, each program's walk: its page, the settings, the code
# taken where the coded point is measured; back at the main menu.
walk() { # program job|interface standard|extended
    local program=$1; shift
    case $program in
    area)
        printf '%s\n' "key 2 4 F1"; settings "$@"; printf '%s\n' "${takeCode[@]}"
        all $A; all $B; all $C ;;
    missing)
        printf '%s\n' "key 2 3" "key F1" "key F1"; settings "$@"; all $A
        printf '%s\n' "${takeCode[@]}"; all $B ;;
    remote)
        printf '%s\n' "key 2 6" "key F1"; settings "$@"; all $A
        printf '%s\n' "${takeCode[@]}" "measure $(observe $B)" "key F1" "run 1000" "measure $(observe $C)" "key F1" \
            "run 1000" ;;
    esac
    printf '%s\n' "${leave[@]}"
}
code="KERB,0.15,GRANITE"
N1=$ID N2=$(nextId $ID) N3=$(nextId $(nextId $ID)) N4=$(nextId $(nextId $(nextId $ID)))
while read -r program coded others; do
    for order in standard extended; do
        mapfile -t steps < <(walk "$program" job "$order")
        mapfile -t browse < <(dataManager 5)
        out=$(run "${steps[@]}" "${recordNext[@]}" "${browse[@]}" "${downloads[@]}")
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$program.$order"
        coded=$(eval echo "$coded") others=$(eval echo "$others")
        lines="" pomu='"2","",|' want=""
        for id in $(tr ',' ' ' <<< "$others,$coded" | xargs -n1 | sort -u); do
            if [ "$id" = "$coded" ]; then
                [ $order = standard ] && lines+="C,$id,$code|M,$id,$code|" || lines+="M,$id,$code|C,$id,$code|"
                [ $order = standard ] && want+="41:KERB 11:$id " || want+="11:$id 41:KERB "
                pomu+="\"$id\",\"KERB\",|"
            else
                lines+="M,$id,-,-,-|" want+="11:$id " pomu+="\"$id\",\"\",|"
            fi
        done
        got=$(views "$out")
        check "$program $order: the format gives the code to $coded only ($(formatted "$out"))" \
            test "$(formatted "$out")" = "$lines"
        check "$program $order: Zemf sends the code beside $coded only ($(zemf "$out"))" \
            test "$(zemf "$out")" = "${want% }"
        check "$program $order: Pomu's rows ($(pomuCodes "$out"))" test "$(pomuCodes "$out")" = "$pomu"
        if [ $order = standard ]; then near="POINT CODE KERB $coded|MEASUREMENT $coded"
        else near="MEASUREMENT $coded|POINT CODE KERB $coded"; fi
        check "$program $order: the data manager shows the code beside $coded ($got)" grep -qF "$near" <<< "$got"
        check "$program $order: and no other code ($got)" test "$(grep -o 'POINT CODE' <<< "$got" | wc -l)" -eq 1

        mapfile -t steps < <(walk "$program" interface "$order")
        out=$(run "${steps[@]}")
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$program.$order.interface"
        check "$program $order: to the interface the code's line goes out beside $coded's ($(zemf "$out"))" \
            test "$(zemf "$out")" = "$(sed "s/ 11:${others##*,}\$//" <<< "${want% }")"
    done
done <<'TABLE'
area $N1 $N2,$N3,$N4
missing $N2 $N1,$N3
remote $N2 $N1,$N3,$N4
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
