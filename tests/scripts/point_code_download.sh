#!/usr/bin/env bash
# A code with attributes taken in the coding program goes with the one point
# recorded after it: downloaded through an FRT format that prints the code
# words on every measurement line, the three points recorded after it
# without a code print none, as the data manager and Pomu give them none.
# Driven through the headless driver with the simulator's UI package;
# station in the millions, point ids of 12 characters.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/station_keys.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# Station KERB-STN-001 in the job SITE0417: sent from the office with the
# code list, set up over it by keys (instrument height 1.550); then from the
# measure page: the first point's id typed, the code taken in the coding
# program (FNC 7, TAKE), and four points recorded with REC.
mapfile -t station < <(knownPoints "KERB-STN-001 2745120.355 1254330.871 412.604"; tacJob
    stationByKeys KERB-STN-001 1.550; tacDone)
mapfile -t firstPoint < <(typedId KERB-NE-0417)
survey=("serial JOB/SET/SITE0417/1" "${kerbCodes[@]}" "${station[@]}" "key 1" "${firstPoint[@]}"
    "key FNC 7" "key F2" "run 800"
    "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500"
    "measure 70.1200 91.0010 51.402 1 0" "key REC1" "run 500"
    "measure 77.8310 90.7741 54.916 1 0" "key REC1" "run 500"
    "measure 85.0022 90.5003 58.133 1 0" "key REC1" "run 500"
    "key ESC" "run 300")

# One "?" a record: the known point and the set-up's records first, then
# the code and the four points.
asks=(); for i in $(seq 12); do asks+=("serial ?"); done
out=$(run "${survey[@]}" "${kerbFormat[@]}" "serial JOB/RCV/OBSERV/1" "${asks[@]}")
lines=$(grep -E '^serial> [MC],' <<< "$out" | sed 's/^serial> //' | tr '\n' '|')
check "the code goes with its point, the three after it print none ($lines)" \
    test "$lines" = "C,KERB-NE-0417,KERB,0.15,GRANITE|M,KERB-NE-0417,KERB,0.15,GRANITE|M,KERB-NE-0418,-,-,-|M,KERB-NE-0419,-,-,-|M,KERB-NE-0420,-,-,-|"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
