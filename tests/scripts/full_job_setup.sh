#!/usr/bin/env bash
# A set-up made in one job and a point recorded in another that is nearly
# full. On a flash of five sectors: JOB1 with the known points, job 2 and a
# spare job 3; job 2 filled with points until it has room for only a few
# records more (the spare job holds the last free block); set station and
# an orientation on one back sight made in JOB1; job 2 set and a point
# sighted with ALL. The recording would copy the set-up (the station, the
# back sight's FIX and SLOPE rows, the orientation) in front of the point:
# it does not fit, so the storing-failed box, and job 2's count in
# JOB/CONF/LIST, its Pomu observation text and the point id stay as they
# were. The data manager then deletes the spare job and ALL again records
# the point: the copy once, whole, and a PC reducing job 2's text as the
# README says (pomu_pc.sh) puts the point on its MEAS row and on its truth.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_pc.sh"
source "$(dirname "$0")/full_job_fixtures.sh"

sectors=5
E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500 PPM=79
STATION=1000200030004001 BS=770000000021
KNOWN=("$STATION $E0 $N0 $H0" "$BS 2512880.120 5634655.430 312.450")
POINT="880000000101 2512535.210 5634688.770 309.420"
# Room left in job 2 after the fill: this many fill points more would fit.
ROOM=3

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
sight() { # E N H
    planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM | awk '{ printf "measure %.12f %.12f %.6f 1 0 rad\n", $1, $2, $3 }'
}
send_known() {
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e n_ h
    for point in "${KNOWN[@]}"; do
        read -r id e n_ h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$n_" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# TAC's job list opens on the current job; RIGHT turns it to the next.
set_job() { printf '%s\n' "key 2 F1 F2" "run 300" "key $1" "run 300" "key F2" "run 900" "key ESC ESC"; }
# JOB1 with the known points, job 2, the spare job 3 (current).
begin() {
    printf '%s\n' "package $package" start "sys short 30 0" "sys double 58 0" "sys double 522 $PPM" \
        "sys double 523 $PPM" "sys double 524 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    send_known
    new_job 2
    new_job 3
}
# Job 2 set, MEAS from point 1001: N points measured and recorded with ALL,
# the stack after each; back to the main menu.
fill() { # n
    set_job "RIGHT RIGHT"
    printf '%s\n' "key 1" "key $(keys 1001) ENTER" "run 300"
    local i
    for ((i = 1; i <= $1; i++)); do
        printf '%s\n' "measure $((i * 7 % 360)).5 $((80 + i % 20)).25 $((10 + i % 50)).125 1 0 deg" "key F1" stack
    done
}
setup() {
    set_job "RIGHT RIGHT"
    printf '%s\n' "key 2 F1 F3" "key $(keys $STATION) ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(keys $HI) ENTER" "run 300" "key F2" "run 800" "key F4 F1 F1" "key $(keys $BS) ENTER" "run 300"
    read -r _ e n h <<< "${KNOWN[1]}"
    printf '%s\n' "$(sight "$e" "$n" "$h")" "key F3" "run 300" "key F2" "run 800" "key ESC ESC"
}
# Job 2's count and its observation text, after a marker; the next point id.
state() {
    printf '%s\n' "sys short 210" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?" "serial ?" "sys string 11"
}
read -r id e n h <<< "$POINT"
point=("key 1" "key $(keys "$id") ENTER" "run 300" "$(sight "$e" "$n" "$h")" "key F1" stack)

# How many fill points job 2 takes before the box.
mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "job 2 fills up within 1500 points" test -n "$box"
filled=$((${box:-$ROOM} - 1 - ROOM))
mapfile -t walk < <(fill $filled; echo "key ESC"; setup; set_job RIGHT)
out=$( { printf '%s\n' "${start[@]}" "${walk[@]}"; state; printf '%s\n' "${point[@]}" "key F1" stack "key ESC"; state
    # The spare job deleted in the data manager (its list opens on the
    # current job 2), then the point again, then job 1's text.
    printf '%s\n' "key 3 1 RIGHT" widgets "key F2" stack "key F1" "run 800" stack "key ESC ESC ESC" "${point[@]}" "key ESC"
    state; printf '%s\n' "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1)
refused=$(part 2)
after=$(part 3)
filled_stack=$(part 0 | grep -E '^MeasRecC 300' | sort | uniq -c | tr -s ' ' | tr '\n' '|')
check "the fill of $filled points stored each without a box ($filled_stack)" \
    test "$filled_stack" = " $filled MeasRecC 300|"
got=$(sed '1,/^string 11 = /d' <<< "$before" | grep -E '^MeasRecC' | tr '\n' '|')
check "ALL in job 2 with no room for the copy: the box, F1 closes it ($got)" \
    test "$got" = 'MeasRecC 300 6040|MeasRecC 300|'
conf() { grep -E '^serial> [^\t]*,[0-9]+,[0-9]+,[0-9]+$' <<< "$1" | sed -n 1,4p; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> 2,2,0,/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
check "job 2's count unchanged ($(conf "$before" | tr '\n' ' ')| $(conf "$refused" | tr '\n' ' '))" \
    test "$(conf "$before")" = "$(conf "$refused")"
check "job 2's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
check "job 2's text holds the fill ($(grep -cP '^serial> \t\t\d+,\t"\d+",\t1,' <<< "$before") rows)" \
    test "$(grep -cP '^serial> \t\t\d+,\t"\d+",\t1,' <<< "$before")" -ge "$filled"
check "job 2's text names neither the back sight nor the point" \
    test -z "$(grep -E "\"($BS|$STATION|$id)\"" <<< "$(text "$refused")")"
check "the point id unchanged" test "$(grep '^string 11 = ' <<< "$refused")" = "string 11 = $id"
got=$(sed '1,/^string 11 = /d' <<< "$refused" | grep -E '^(DamApplC|MeasRecC)' | tr '\n' '|')
check "the spare job deleted, ALL records the point ($got)" \
    test "$got" = "DamApplC 7100 7065|DamApplC 7100|MeasRecC 300|"
check "the spare job was the one deleted" grep -qx '7101 list 79 42 201 24 24 "3"' <<< "$refused"
check "the next id moved on" test "$(grep '^string 11 = ' <<< "$after")" = "string 11 = $((id + 1))"

# The copy once, whole: the back sight's FIX row and its SLOPE row as JOB1
# has them; then the point.
jobtext=$(text "$after")
job1=$(awk '/^short 210 = /{ m++ } m == 3' <<< "$out" | sed -n '/^serial> JOB1,1,/,$p')
rows() { # text, id
    sed -n 's/^serial> //p' <<< "$1" | awk -F, -v id="\"$2\"" '/^\tSLOPE\(/ { s = 1; next } /^\tEND SLOPE/ { s = 0 }
        s && $2 ~ id { $1 = ""; $3 = ""; print }'
}
own=$(rows "$jobtext" $BS)
theirs=$(rows "$job1" $BS)
# (SET stores the back sight again right before its result, so JOB1 holds
# the row twice; the copy takes the run once.)
check "the back sight's SLOPE row once in job 2, as JOB1 has it ($own | $theirs)" \
    test -n "$own" -a "$(wc -l <<< "$own")" = 1 -a "$own" = "$(tail -n 1 <<< "$theirs")"
read -r _ e n h <<< "${KNOWN[1]}"
check "the back sight's FIX row once in job 2" \
    test "$(grep -cP "^serial> \t\t\d+,\t\"$BS\",\t${e//./\\.}0*,\t${n//./\\.}0*,\t${h//./\\.}0*,.*FIX;$" <<< "$jobtext")" = 1
check "the point once in job 2's text" test "$(grep -cP "^serial> \t\t\d+,\t\"$id\",.*MEAS;$" <<< "$jobtext")" = 1
check "job 2's count grew" test "$(conf "$after" | grep '^serial> 2,')" != "$(conf "$before" | grep '^serial> 2,')"

read -r _ e n h <<< "$POINT"
result=$(pcReduce <<< "$jobtext" | awk -v id="$id" -v e="$e" -v n="$n" \
    -v me="$(grep -P "^serial> \t\t\d+,\t\"$id\",.*MEAS;$" <<< "$jobtext" | tr -d '\t";' | cut -d, -f3,4)" '
    BEGIN { split(me, m, ",") }
    $5 == "PT" && $2 == id { p++; d1 = sqrt(($3 - m[1]) ^ 2 + ($4 - m[2]) ^ 2); d2 = sqrt(($3 - e) ^ 2 + ($4 - n) ^ 2) }
    END { printf "%d %.4f %.4f", p, d1, d2 }')
read -r p meas truth <<< "$result"
echo "a PC places the point $p time(s), $meas m from its MEAS row and $truth m from its truth"
check "a PC places the point once on its MEAS row and its truth ($result)" \
    awk -v p="$p" -v m="$meas" -v t="$truth" 'BEGIN { exit !(p == 1 && m <= 0.001 && t <= 0.001) }'
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
