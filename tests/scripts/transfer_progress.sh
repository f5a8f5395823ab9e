#!/usr/bin/env bash
# The transfer dialogs show their progress as the lines come, although the
# display is otherwise not redrawn while a transfer runs: the count of a
# coordinate receive (Zemf and Pomu) and of a format receive goes up with
# each line, and a request-driven send of all jobs shows the job it sends.
# Each check compares the display after one line with the one after the
# next, on a fresh simulator with the UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
eot=$(printf '\032')

# run NAME LINES...: "frame N" among the lines writes the display to
# $work/NAME.N.pbm.
run() {
    local name=$1; shift
    local line
    for line in "$@"; do
        case $line in
        frame\ *) echo "frame $work/$name.${line#frame }.pbm" ;;
        *) echo "$line" ;;
        esac
    done | { printf '%s\n' "package $package" start "sys short 209 1"; cat; echo stop; } |
        "$driver" > "$work/$name.out" 2> "$work/$name.err"
    check "$name: no script errors ($(head -c 300 "$work/$name.err"))" test ! -s "$work/$name.err"
}
# differs NAME A B: the displays A and B of run NAME are not the same.
differ() { test -s "$1" && test -s "$2" && ! cmp -s "$1" "$2"; }
differs() {
    check "$1: the display after $2 and after $3 differ" differ "$work/$1.$2.pbm" "$work/$1.$3.pbm"
}

zemf() { # id, E, N
    printf '*110001+%016s 810001+%016s 820001+%016s ' "$1" "$2" "$3"
}
run zemf "serial JOB/SET/SITE_A/1" "serial JOB/SND/COORD/1" "frame 0" \
    "serial $(zemf BM-2026-0417-01 2745120.355 1254330.871)" "frame 1" \
    "serial $(zemf BM-2026-0417-02 2745180.120 1254402.507)" "frame 2" "serial $eot"
differs zemf 0 1
differs zemf 1 2
check "zemf: both points stored" grep -qxF 'serial> SITE_A,1,2,0' "$work/zemf.out"

run pomu "serial JOB/SET/SITE_A/1" "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" \
    "serial END HEADER" "serial DATABASE" "serial 	POINTS(PointID, East, North, Elevation)" "frame 0" \
    'serial 		"BM-2026-0417-01", 2745120.355, 1254330.871, 412.604;' "frame 1" \
    'serial 		"BM-2026-0417-02", 2745180.120, 1254402.507, 413.250;' "frame 2" \
    "serial 	END POINTS" "serial END DATABASE" "serial $eot"
differs pomu 0 1
differs pomu 1 2
check "pomu: both points stored" grep -qxF 'serial> SITE_A,1,2,0' "$work/pomu.out"

format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"')
formLines=()
for i in "${!format[@]}"; do formLines+=("serial ${format[$i]}" "frame $i"); done
run form "serial FORM/SND/3" "${formLines[@]}" "serial $eot"
differs form 0 1
differs form 9 10

# Jobs 1 and 2 with a point each, sent as the coordinates of all jobs: the
# display moves on to job 2 when its first line goes.
run send "serial JOB/SET/NORTH/1" "serial JOB/SND/COORD/1" "serial $(zemf N-0001 2745120.355 1254330.871)" \
    "serial $eot" "serial JOB/SET/SOUTH/2" "serial JOB/SND/COORD/2" \
    "serial $(zemf S-0001 2745010.000 1254200.000)" "serial $eot" "serial RCV/COORD" "frame 0" "serial ?" \
    "frame 1" "serial ?" "frame 2" "serial ?" "frame 3" "serial ?" "serial ?"
check "send: job 2's point went" grep -q '^serial> .*S-0001' "$work/send.out"
differs send 0 3

exit $failures
