#!/usr/bin/env bash
# What the field programs record reaches the job and leaves over the serial
# line as it was recorded: two backsights each with its own direction, no
# stand-in station from a traverse or COGO start, a construction that keeps
# the job made over the serial line and records a layout point under a new
# id, a code taken in the coding program on the next point, and the point id
# a remote stake-out receives. Driven through the headless driver with the
# simulator's UI package, with coordinates in the millions.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# The driver's output, frames and beeps left out.
run() {
    printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
# The job's observations as a PC fetches them.
export_job=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?")
# The value of column i_column (from 1) of the SLOPE row of point $1.
slope_column() {
    sed -n '/\tSLOPE(/,/\tEND SLOPE/p' | grep -P "^serial> \t\t[0-9]+,\t\"$1\",\t" | head -1 | cut -f "$2" | tr -d ',\t '
}
digits() { sed 's/./& /g' <<< "$1"; }

# Set orientation from the traverse's start dialog at station
# 4170000000000417 (2745120.355, 1254330.871), sent from the PC and set up
# by keys: backsight 71 at azimuth 1.756202, 72 at 5.778488, sighted with
# angles only on a circle turned by 0.4123.
mapfile -t station < <(ksJob; ksKnown "4170000000000417 2745120.355 1254330.871 412.604"
    ksSetStation 4170000000000417 1.400)
backsight() { # id, E, N, Hz read
    printf '%s\n' "key F4 F1" "key $(digits "$1") ENTER" "run 300" "key $(digits "$2") ENTER" "run 300" \
        "key $(digits "$3") ENTER" "run 300" "key F1" "run 800" "measure $4 1.5707963267949 0 0 0 rad"
}
mapfile -t bs71 < <(backsight 71 2745320.355 1254293.359 1.3439022384252586)
mapfile -t bs72 < <(backsight 72 2745020.114 1254512.330 5.366188481878622)
out=$(run "${station[@]}" "key 2" "key F4 F4 F4 F2" "key F4" "key F1" "key F1" "${bs71[@]}" "key F3" "key F1" "${bs72[@]}" "key F3" "key F2" \
    "key F1" "key F1" "key F3" "run 800" "key ESC" "run 500" "key ESC" "run 500" "${export_job[@]}")
hz71=$(slope_column 71 6 <<< "$out")
hz72=$(slope_column 72 6 <<< "$out")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
check "each backsight's measurement goes out with a direction ($hz71, $hz72)" test -n "$hz71" -a -n "$hz72"
check "the second backsight carries its own direction, not the first one's" test "$hz71" != "$hz72"
# On the circle the orientation set, each direction is the backsight's
# azimuth (Pomu's DMS, ddd.mmssss).
for bs in "71 $hz71 100.372271" "72 $hz72 331.045881"; do
    read -r id got want <<< "$bs"
    check "backsight $id goes out at its azimuth $want ($got)" \
        awk -v g="$got" -v w="$want" 'BEGIN { exit !(g != "" && (g - w) ^ 2 <= 0.000002 ^ 2) }'
done

# Traverse and COGO started on a fresh instrument: the job (JOB1, the
# station id too) with its corrections, no station or orientation at 0,0,0.
for program in "key 2 9" "key 2|key F4 F4 F4 F2"; do
    IFS='|' read -r -a keys <<< "$program"
    out=$(run "${keys[@]}" "key F1" "run 1000" "key ESC" "run 500" "key ESC" "run 500" "key ESC" "run 500" \
        "${export_job[@]}")
    check "$program: the job goes out" grep -q 'NAME	"JOB1"' <<< "$out"
    check "$program: no stand-in station" test "$(grep -c -e 'STN_ID' -e '"JOB1",' <<< "$out")" = 0
done

# A job made over the serial line stays the construction's job.
out=$(run "serial JOB/SET/SITE0417/1" "key 2" "key F4 F4 F2" "run 300" "sys string 913")
check "construction keeps the job set over the serial line" grep -q '^string 913 = SITE0417$' <<< "$out"

# The construction line from KERB-A1 (typed on the start point's page) to
# KERB-A2, then a new layout point 9041 typed and recorded.
mapfile -t kerb < <(ksText KERB-A1)
out=$(run "key 2" "key F4 F4 F2" "run 300" "key F3" "${kerb[@]}" "key ENTER" "run 300" "measure 0 100 12.5 1 0" "key F1 F2" \
    "measure 100 100 12.5 1 0" "key F1 F2" "key 9 0 4 1 ENTER" "run 500" stack "measure 30 100 7.5 1 0" "key F1 F2" \
    "run 1000" "key ESC" "run 300" "key F1" "run 300" "${export_job[@]}")
check "a new layout id opens no box and no point search" grep -q '^ConstructionApplC 9620$' <<< "$out"
check "the layout point goes out under the new id" grep -q -P '^serial> \t\t[0-9]+,\t"9041",.*MEAS;$' <<< "$out"
check "the line's points go out as KERB-A1, typed, and KERB-A2 after it" \
    test "$(grep -P '^serial> \t\t[0-9]+,\t"KERB-A[12]",\t1,\t' <<< "$out" | cut -f 4 | tr -d '\n')" = '"KERB-A1","KERB-A2",'

# Codes 12 and 34 added to the code list (the second pending for the first
# point), then the code 12 that the coding program shows is taken as it
# stands: the next point carries it. The first point's id is typed on the
# measuring page.
mapfile -t bldg < <(ksText BLDG-NE-0417)
out=$(run "sys short 205 1" "key 1" "${bldg[@]}" "key ENTER" "run 300" "key FNC 7" "key 1 2 ENTER" "run 500" "key F4 F3" \
    "run 800" "key FNC 7" "key 3 4 ENTER" "run 500" "key F4 F3" "run 800" "measure 63.4417 91.2280 48.317 1 0" \
    "key REC1" "run 500" "key FNC 7" "key F2" "run 800" "measure 120.1234 90.5 31.2 1 0" "key REC1" "run 500" \
    "${export_job[@]}")
check "the code taken in the coding program goes with the next point" \
    grep -q -P '^serial> \t\t[0-9]+,\t"BLDG-NE-0418",.*\t"12",' <<< "$out"
check "the pending code went with the point before" grep -q -P '^serial> \t\t[0-9]+,\t"BLDG-NE-0417",.*\t"34",' <<< "$out"

# Remote stake-out: the point id of PUT/11 is the target's.
out=$(run "sys short 250 1" "serial c" "serial PUT/11 STAKE-0417" "serial PUT/81 2745120.355" \
    "serial PUT/82 1254330.871" "serial PUT/83 412.604" widgets)
check "remote stake-out shows the point id received" grep -q '^10051 point-id .*"  *STAKE-0417"$' <<< "$out"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
