#!/usr/bin/env bash
# One point id recorded twice in a row, each time with a code of its own,
# and another id recorded twice, with a code the first time only: every
# download gives each measurement the code its own REC recorded, and the
# measurement recorded without a code none. Station 1 in the millions,
# oriented on 2; the code list "Site" (KERB: Height 0.15, Material GRANITE;
# TREE: Species OAK), codes taken in the coding program (FNC 7). With the
# code before the point ("Coord order" standard) and after it (extended):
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

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup
declare -A truth=([A]="2512531.214 5634744.870 311.402" [B]="2512538.750 5634731.105 311.655"
    [C]="2512544.018 5634719.992 311.930" [D]="2512549.540 5634707.361 312.118")

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }

codeList=("serial CODE/SET/Site/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Site"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' 'serial 		"TREE",	"Single tree",	POINT,	;'
    "serial 		END CODES" "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;' 'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;'
    'serial 		"Species",	"TREE",	"OAK",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $(printf '\032')")
# "Coord order" on the settings page of FNC (its fourth page) switched to
# extended, SAVE.
codeAfter=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key F2 F2" "key RIGHT" "key F3" "run 1600")
# The coding program shows the current code (the list's first at the
# start); the code list field steps to the other one (of two); TAKE.
takeShown=("key FNC 7" "run 500" "key F2" "run 800")
takeOther=("key FNC 7" "run 500" "key DOWN DOWN" "key RIGHT" "run 300" "key F2" "run 800")
id() { echo "key $(keys "$1") ENTER"; }
rec() { printf '%s\n' "measure $(observe ${truth[$1]})" "key REC1" "run 500"; }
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

format=("serial FORM/SND/3")
words="$(frtText 11)$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 642)$(frtText 643)"
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:CSV" "%Ncodes" "#WR" "@Ds-" \
    "\$1710000\"M,%s,%s,%s,%s,%s,%s\"$words" "\$1712000\"C,%s,%s,%s,%s,%s,%s\"$words"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
asks=(); for _ in $(seq 1 30); do asks+=("serial ?"); done
# The Zemf download (data transfer, its first softkey), the format's, Pomu's.
downloads=("key 4" "key F1" "run 3000" "key ESC" "${format[@]}" "serial JOB/RCV/OBSERV/1" "${asks[@]}"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "${asks[@]}")
# The data manager on the job's last record, LEFT n times, then DEL (with
# its question on a measurement); back at the main menu.
deleteBack() { # n, measurement|code
    printf '%s\n' "key 3 3" "key F1"
    for ((i = 0; i < $1; ++i)); do echo "key LEFT"; done
    printf '%s\n' widgets "key F3"
    [ "$2" = measurement ] && echo "key F1"
    printf '%s\n' "run 900" "key ESC ESC" "run 300"
}
deleted() { grep -E '^(7288|7328) string|^(7289|7331) point-id' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/' |
    tr '\n' ' ' | sed 's/ $//'; }
zemf() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' |
    tr '\n' ' ' | sed 's/ $//'; }
formatted() { grep -E '^serial> [MC],' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
pomuCodes() { grep -P '^serial> \t\t\d+,\t"\d{10}",.*MEAS;$' <<< "$1" | cut -f4,8 | tr -d '\t' | tr '\n' '|'; }
themInfo() { grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }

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
