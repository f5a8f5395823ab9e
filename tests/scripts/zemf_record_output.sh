#!/usr/bin/env bash
# Recording to the serial interface: the remote stake-out's measure-and-send
# key and measure-and-record with the record destination on the interface
# each send one Zemf line of the current measurement under the point id;
# driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The serial lines of the run, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep '^serial> ' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Hz 100 gon, V 90 gon, 12.345 m from the default station; the theodolite
# model adds the additive constant and reduces to E, N, H.
line_xyz='serial> *11...0     STAKE-000042 21...2+0000000100.00000 22...2+0000000090.00000 31...1+00000000012.3490 81...1+00000000012.1970 82...1+00000000000.0000 83...1+00000000001.8318 87...1+00000000001.5000 |'
line_ppm='serial> *11...0     STAKE-000042 21...2+0000000100.00000 22...2+0000000090.00000 31...1+00000000012.3490 51...0        +0000+004 87...1+00000000001.5000 88...1+00000000001.6000 |'

# The id stands where the remote data put the target's point id (the PC's
# PUT/11, answered "?" as PUT/81 and PUT/82 are).
expect "remote stake-out: the measure-and-send key sends one line with the target's id and coordinates" \
    "serial> ?|serial> ?|serial> ?|serial> ?|${line_xyz}" \
    start "sys short 250 1" "sys short 205 1" "sys short 135 1" \
    "serial c" "serial PUT/11 STAKE-000042" "serial PUT/81 1030" "serial PUT/82 2040" \
    "measure 100 90 12.345 1 0" "key REC1"
# The instrument height 1.6 typed in set station (a station typed as a new
# point) while records still go to the job; then to the interface.
mapfile -t typedPoint < <(typedId STAKE-000042)
mapfile -t station < <(stationTyped 4000200000000003 2512500.000 5634700.000 310.000 1.6; tacDone)
expect "measure and record to the interface sends one line and the point id advances" \
    "${line_ppm}" \
    "sys short 76 0" "sys short 205 1" "sys short 135 0" "sys short 222 1" start "${station[@]}" "sys short 76 1" \
    "key 1" "${typedPoint[@]}" "measure 100 90 12.345 1 0" "key REC1"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
