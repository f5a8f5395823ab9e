#!/usr/bin/env bash
# A code taken with FNC coding on a program's page goes with the next point
# that program records: the reference line's base point, construction's
# as-built point, a free station's target, COGO's measured point, COGO's
# stake-out result and the traverse's side shot; with the code before its
# point (status 138 = 0, set on FNC's settings page) and after it (1). A stake-out result
# or a side shot, which is no measurement, has the code right after it
# whatever the order. In the job: a format reading the code (41-43) and its
# attribute names (642, 643) gives the code to that point only, on the
# code's own line and on the point's line where the format has one; the
# data manager shows the code beside the point and no other code; Pomu's
# POINTS and THEMINFO give it to that point's row where the point has one;
# the point recorded after it has none, and measure & record's page shows
# no code pending. Recorded to the interface, the code's line goes out
# beside the point's, once; none where the point sends none (the stake-out
# result, and the side shot, which the traverse keeps in the job). Ids of
# 16 digits, sights to points in the millions.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

A="2512531.214 5634744.870 311.402" B="2512538.750 5634731.105 311.655" C="2512544.018 5634719.992 311.930"
P1=$ID P2=$(nextId $ID) P3=$(nextId $P2)
typed() { printf '%s\n' "key $(keys "$1") ENTER" "run 300"; }
sightTo() { printf '%s\n' "measure $(observe $1 $2 $3)"; }

# From the main menu, each program's walk: its page, the settings, the code
# taken where the coded point is recorded, that point and, where the
# program goes on, the one after it; back at the main menu.
walk() { # program job|interface standard|extended
    local program=$1 dest=$2; shift 2
    case $program in
    refline) # base point 1 coded, base point 2
        printf '%s\n' "key 2 7" "key F1" "run 800" "key F1" "run 300"; settings $dest "$@"
        printf '%s\n' "${takeCode[@]}"; sightTo $A; printf '%s\n' "key REC1" "run 500"
        sightTo $B; printf '%s\n' "key REC1" "run 500" "key ESC F1 ESC F1" "key ESC ESC ESC ESC" "run 300" ;;
    asbuilt) # NEW's line P1-P2, as-built P3 coded, the next
        printf '%s\n' "key 2" "key F4 F4 F2" "run 200" "key F3" "$(typed $P1)" "measure 0 100 10 1 0" "key F1 F2" \
            "measure 100 100 10 1 0" "key F1 F2" "key F4 F1"; settings $dest "$@"
        printf '%s\n' "${takeCode[@]}" "measure 30 100 7 1 0" "key F1 F2" "measure 40 100 8 1 0" "key F1 F2" \
            "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" ;;
    target) # point 2 as the free station's target (found in the job), ALL; left without storing
        printf '%s\n' "key 2 5" "key F1" "key F3" "$(typed 2)" "key F2" "run 800" "key F1" "run 800"
        settings $dest "$@"
        printf '%s\n' "${takeCode[@]}" "measure $(observe $E2 $N2 $H2)" "key F1" "run 800" "key ESC" "key F1" "run 300" \
            "key ESC ESC ESC ESC" "run 300" ;;
    cogo) # the traverse task's point 1 measured and recorded as P1
        printf '%s\n' "key 2 9" "key F1" "key 1 2" "key F1"; settings $dest "$@"
        printf '%s\n' "${takeCode[@]}"; sightTo $A; printf '%s\n' "key F1" "run 800" "key ESC ESC ESC ESC ESC" "run 300" ;;
    stake) # point 7700 typed, the traverse's point P1 computed, staked out and recorded twice (M+REC)
        printf '%s\n' "key 2 9" "key F1" "key 1 2" "key F4 F1" "run 500" "$(typed 7700)" "$(typed 2512531.214)" "$(typed 5634744.870)" \
            "$(typed 311.402)" "key F1" "run 800" "key DOWN" "$(typed 50)" "$(typed 10)" "key F2" "run 500" \
            "$(typed $P1)" "key F2" "run 500" "key F2" "run 500"; settings $dest "$@"
        printf '%s\n' "${takeCode[@]}"; sightTo $B; printf '%s\n' "key F1" "run 800"; sightTo $C
        printf '%s\n' "key F1" "run 800" "key ESC ESC" "key F1" "key ESC ESC ESC ESC ESC" "run 300" ;;
    sideshot) # the traverse's side shot 77 (the traverse set up as its side-shot script does)
        printf '%s\n' "key 4" "key 7 7 ENTER" "run 300" "key 1 . 5 ENTER" "run 300"; settings $dest "$@"
        printf '%s\n' "${takeCode[@]}" "measure 40.607535 95 123.456 1 0 deg" "key ENTER" "run 800" \
            "key ESC ESC ESC F1 ESC" "run 300" ;;
    esac
    printf '%s\n' stack
}
# A format for the measurements (M), the code records (C), the side shots
# (S, record code 68) and COGO's stake-out results (R, record code 83):
# each the point id, the code words 41-43 and the attribute names 642, 643.
words="$(frtText 11)$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 642)$(frtText 643)"
codeFormat=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-" \
    "\$1710000\"M,%s,%s,%s,%s,%s,%s\"$words" "\$1712000\"C,%s,%s,%s,%s,%s,%s\"$words" \
    "\$1768000\"S,%s,%s,%s,%s,%s,%s\"$words" "\$1783000\"R,%s,%s,%s,%s,%s,%s\"$words"; do
    codeFormat+=("serial $line")
done
codeFormat+=("serial $(printf '\032')")
# The traverse on known station 1 oriented on known point 2, from the main
# menu to its menu.
trvStart=("package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0"
    "sys short 40 1" "sys short 171 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}"
    "${kerbCodes[@]}" "${codeFormat[@]}" "key 2" "key F4 F4 F4 F2" "key F1"
    "key 1" "key UP" "key 2 ENTER" "run 300" "key F4"
    "key 1 ENTER" "run 300" "key ESC" "key 2 ENTER" "run 300" "key ESC" "key F4"
    "key 2" "key DOWN DOWN DOWN" "key 3 ENTER" "run 300" "key 1 . 5 5 ENTER" "run 300" "key F4"
    "key 3" "key F4 F1" "key F2 F3" "key ESC")
start=("${setup[@]}" "${kerbCodes[@]}" "${codeFormat[@]}" "key 1" "key $(keys $ID) ENTER" "key ESC" "run 300")
# THEMINFO's rows: id, attribute name and value, joined by |.
themInfo() { grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }
# Measure & record's page once back: what its pending mark shows.
markShown=("key 1" widgets "key ESC" "run 300")
# Measure & record's page (page 300): its pending mark (field 303).
mark() { grep "^303 string " <<< "$1" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }

code="KERB,0.15,GRANITE,Height,Material"
jobStart=("${start[@]}")
while read -r program kind coded; do
    coded=$(eval echo "$coded")
    start=("${jobStart[@]}")
    [ "$program" = sideshot ] && start=("${trvStart[@]}")
    for order in standard extended; do
        what="$program $order"
        mapfile -t steps < <(walk "$program" job "$order")
        mapfile -t browse < <(dataManager 8)
        out=$(run "${steps[@]}" "${markShown[@]}" "${recordNext[@]}" "${browse[@]}" "${downloads[@]}")
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$program.$order"
        check "$what: measure & record's page shows no code pending ($(mark "$out"))" test "$(mark "$out")" = " |"
        # The point's own line and the code's line, in the job's order.
        if [ "$kind" = M ] && [ $order = standard ]; then want="C,$coded,$code|M,$coded,$code|"
        else want="$kind,$coded,$code|C,$coded,$code|"; fi
        got=$(grep -E '^serial> [MCRS],' <<< "$out" | sed 's/^serial> //' | grep KERB | tr '\n' '|')
        check "$what: the format gives the code to $coded only ($got)" test "$got" = "$want"
        got=$(grep -E '^serial> [MRS],' <<< "$out" | sed 's/^serial> //' | grep -vxF "$kind,$coded,$code" |
            sed 's/^[MRS],[^,]*,//' | sort -u | tr '\n' '|')
        check "$what: and every other point none ($got)" test "$got" = "-,-,-,-,-|"
        # The data manager's Zemf download: the code's line beside its
        # measurement; none where the point has no Zemf line, so that no
        # neighbour takes it.
        if [ "$kind" != M ]; then
            got=$(zemf "$out" | grep -oE "41:KERB" | tr '\n' ' ' | sed 's/ $//'); want=""
        else
            got=$(zemf "$out" | grep -oE "(41:KERB )?11:$coded( 41:KERB)?|41:KERB" | tr '\n' ' ' | sed 's/ $//')
            if [ $order = standard ]; then want="41:KERB 11:$coded"; else want="11:$coded 41:KERB"; fi
        fi
        check "$what: the Zemf download ($got)" test "$got" = "$want"
        got=$(views "$out")
        check "$what: the data manager shows the code beside $coded, once ($got)" \
            test "$(grep -o 'POINT CODE KERB [0-9]*' <<< "$got")" = "POINT CODE KERB $coded"
        if [ "$kind" = M ]; then
            if [ $order = standard ]; then near="POINT CODE KERB $coded|MEASUREMENT $coded|"
            else near="MEASUREMENT $coded|POINT CODE KERB $coded|"; fi
            check "$what: right beside its measurement ($got)" grep -qF "$near" <<< "$got"
            got=$(pomuCodes "$out" | grep -o '"[0-9]*","KERB"' | tr '\n' '|')
            check "$what: Pomu's points give the code to $coded only ($got)" test "$got" = "\"$coded\",\"KERB\"|"
            got=$(themInfo "$out")
            check "$what: THEMINFO gives its attributes to $coded ($got)" \
                test "$got" = "\"$coded\",\"Height\",\"0.15\";|\"$coded\",\"Material\",\"GRANITE\";|"
        else
            check "$what: Pomu's points carry the code nowhere" test -z "$(pomuCodes "$out" | grep KERB)"
            check "$what: nor THEMINFO ($(themInfo "$out"))" test -z "$(themInfo "$out")"
        fi

        # Records to the interface: the code's line beside the point's, once;
        # none where the point sends none.
        mapfile -t steps < <(walk "$program" interface "$order")
        out=$(run "${steps[@]}")
        [ -n "${DEBUG_OUT:-}" ] && printf "%s\n" "${steps[@]}" > "$DEBUG_OUT.$program.$order.steps"
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$program.$order.interface"
        if [ "$kind" != M ]; then want=""
        elif [ $order = standard ]; then want="41:KERB 11:$coded"
        else want="11:$coded 41:KERB"; fi
        got=$(zemf "$out" | grep -oE "(41:KERB )?11:$coded( 41:KERB)?|41:KERB" | tr '\n' ' ' | sed 's/ $//')
        check "$what: to the interface ($(zemf "$out"))" test "$got" = "$want"
    done
done <<'TABLE'
refline M $P1
asbuilt M $P3
target M 2
cogo M $P1
stake R $P1
sideshot S 77
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
