#!/usr/bin/env bash
# POINTS FOUND names its third softkey for what it does: "NEW" opens the
# entry of a new point (NEW POINT), beside the ENTER key that takes a row;
# the job choice (SEARCH IN JOB) keeps its own "ENTER". Reached from COGO's
# traverse page (LIST) with two known points in the job. Driven through the
# headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"1\",	100.000,	200.000,	10.000,	\"\",	,	FIX;"
    "serial 		2,	\"2\",	150.000,	250.000,	11.000,	\"\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
run() { printf '%s\n' "package $package" start "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}" \
    "key 2 9" "key F1" "key 1 2" "key F3" "run 500" "$@" | "$driver" 2>> "$work/err.txt" |
    grep -v -E '^([#.]{280}|beep .*|serial> .*)$'; }
bar() { sed -En "s/^$1 softkeys .*\"(.*)\"$/\1/p" <<< "$2"; }

out=$(run stack widgets "key F3" "run 300" stack)
check "the list of the found points is up ($(grep -E '^PtSrchC' <<< "$out" | head -1))" grep -qx 'PtSrchC 8300' <<< "$out"
check "its softkeys read OK, VIEW, NEW, JOB ($(bar 8306 "$out"))" test "$(bar 8306 "$out")" = "OK|VIEW|NEW|JOB"
check "NEW opens the new point's entry ($(grep -E '^PtSrchC' <<< "$out" | tail -1))" \
    test "$(grep -E '^PtSrchC' <<< "$out" | tail -1)" = "PtSrchC 8320"

out=$(run "key F4" widgets)
check "the job choice keeps ENTER ($(bar 8363 "$out"))" test "$(bar 8363 "$out")" = "SRCH|ENTER|STORE|EXIT"

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
