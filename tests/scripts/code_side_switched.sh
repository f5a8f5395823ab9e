#!/usr/bin/env bash
# One point id recorded three times in measure & record: with the code
# KERB, without a code, with the code TREE, and "Code order" switched on
# the way: all three RECs with the code before the point, all three after
# it, the first before and the others after, the first two after and the
# third before. Each job is then downloaded with "Code order" as the
# last REC left it and switched the other way: the format (code words
# 41-43, attribute names 642-643), Zemf and Pomu (POINTS and THEMINFO)
# give each measurement its own code and attributes, the uncoded one none.
# With the order switched, each of the five records is deleted in the data
# manager in turn: only the deleted point's own code goes with it, and the
# others keep theirs in every download. Station 1 in the millions, oriented
# on 2; perfect sights from true coordinates. Driven through the headless
# driver with the simulator's UI package.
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
    [C]="2512544.018 5634719.992 311.930")
ID=4170400500
# "Code order" switched from the main menu, through measure & record.
switch=("key 1" "${codeAfter[@]}" "key ESC" "run 300")

# From the main menu: the three RECs, each under the order its letter
# gives (b before, a after), the order switched between them as needed.
survey() { # e.g. bba
    printf '%s\n' "${codeList[@]}" "key 1"
    local last=b i
    for i in 0 1 2; do
        [ "${1:$i:1}" != "$last" ] && printf '%s\n' "${codeAfter[@]}"
        last=${1:$i:1}
        id $ID
        case $i in 0) printf '%s\n' "${takeShown[@]}" ;; 2) printf '%s\n' "${takeOther[@]}" ;; esac
        rec "$(cut -c$((i + 1)) <<< ABC)"
    done
    printf '%s\n' "key ESC" "run 300"
}

# The job's records of the id in file order, each a kind and the code it
# carries: M (measurement) or C (code record), K KERB, T TREE, - none.
records() { # orders
    local i code
    for i in 0 1 2; do
        code=$(cut -c$((i + 1)) <<< "K-T")
        if [ "$code" = - ]; then echo M-
        elif [ "${1:$i:1}" = b ]; then echo "C$code"; echo "M$code"
        else echo "M$code"; echo "C$code"; fi
    done
}
# What the downloads give for the records left: the format's lines, Zemf's
# point and code words, Pomu's codes and THEMINFO's rows.
wantFormat() {
    local r
    for r in "$@"; do
        case $r in
        ?K) printf '%s' "${r:0:1},$ID,KERB,0.15,GRANITE,Height,Material|" ;;
        ?T) printf '%s' "${r:0:1},$ID,TREE,OAK,-,Species,-|" ;;
        M-) printf '%s' "M,$ID,-,-,-,-,-|" ;;
        esac
    done
}
wantZemf() {
    local r words=()
    for r in "$@"; do
        case $r in CK) words+=(41:KERB) ;; CT) words+=(41:TREE) ;; M?) words+=(11:$ID) ;; esac
    done
    echo "${words[*]}"
}
wantPomu() {
    local r
    for r in "$@"; do
        case $r in MK) printf '"%s","KERB",|' $ID ;; MT) printf '"%s","TREE",|' $ID ;; M-) printf '"%s","",|' $ID ;; esac
    done
}
wantThemInfo() {
    local r
    for r in "$@"; do
        case $r in
        MK) printf '"%s","Height","0.15";|"%s","Material","GRANITE";|' $ID $ID ;;
        MT) printf '"%s","Species","OAK";|' $ID ;;
        esac
    done
}
agree() { # what, output, records left...
    local what=$1 out=$2; shift 2
    local got
    got=$(formatted "$out" | grep -o "[MC],$ID,[^|]*|" | tr -d '\n')
    check "$what: the format ($got)" test "$got" = "$(wantFormat "$@")"
    got=$(zemf "$out")
    check "$what: Zemf ($got)" test "$got" = "$(wantZemf "$@")"
    got=$(pomuCodes "$out")
    check "$what: Pomu's points ($got)" test "$got" = "$(wantPomu "$@")"
    got=$(themInfo "$out")
    check "$what: THEMINFO ($got)" test "$got" = "$(wantThemInfo "$@")"
}

while read -r orders; do
    mapfile -t walk < <(survey "$orders")
    mapfile -t kept < <(records "$orders")
    out=$(run "${setup[@]}" "${walk[@]}" "${downloads[@]}")
    agree "$orders, downloaded as the last REC left the order" "$out" "${kept[@]}"
    out=$(run "${setup[@]}" "${walk[@]}" "${switch[@]}" "sys short 138" "${downloads[@]}")
    check "$orders: the order is switched for the downloads" \
        grep -qx "short 138 = $([ "${orders:2:1}" = b ] && echo 1 || echo 0)" <<< "$out"
    agree "$orders, downloaded with the order switched" "$out" "${kept[@]}"

    # The data manager's browser from the job's last record back: the
    # records above, last first.
    for ((n = 0; n < ${#kept[@]}; ++n)); do
        index=$((${#kept[@]} - 1 - n))
        gone=${kept[$index]}
        left=()
        for r in "${kept[@]}"; do
            # A deleted measurement takes its own code with it; a deleted
            # code leaves its measurement without one.
            if [ "${gone:0:1}" = M ] && [ "${r:1}" = "${gone:1}" ] && [ "${gone:1}" != - ]; then continue; fi
            if [ "$r" = "$gone" ]; then continue; fi
            if [ "${gone:0:1}" = C ] && [ "$r" = "M${gone:1}" ]; then r=M-; fi
            left+=("$r")
        done
        mapfile -t del < <(deleteBack $n "$([ "${gone:0:1}" = M ] && echo measurement || echo code)")
        out=$(run "${setup[@]}" "${walk[@]}" "${switch[@]}" "${del[@]}" "${downloads[@]}")
        [ "${gone:0:1}" = M ] && what="MEASUREMENT $ID" || what="POINT CODE $ID"
        check "$orders, $gone deleted: the data manager's view was it ($(deleted "$out"))" \
            test "$(deleted "$out")" = "$what"
        agree "$orders, $gone deleted after the switch" "$out" "${left[@]}"
    done
done <<'TABLE'
bbb
aaa
baa
aab
TABLE
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
