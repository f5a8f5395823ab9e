#!/usr/bin/env bash
# The remote stake-out driven by data lines on the serial line: the clear
# line starts it waiting for data, the target words open the coordinate and
# the geometry dialogs, a height keeps the geometry, the end line and ESC
# end it and remote mode, and a line after the end is no remote data any
# more; driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting with remote mode on, joined by |;
# frames and the start's beep left out.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "sys short 250 1" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | sed '1d' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

ok='serial> ?|'
target=("serial c" "serial PUT/81 1030" "serial PUT/82 2040")

expect "the clear line starts the program waiting for data, and remote stake-out runs" \
    "${ok}MgrApplC|RemoteStakeoutApplC 10000|short 188 = 1|" "serial c" stack "sys short 188"
expect "east alone changes nothing; north completes the target and opens the coordinate dialog" \
    "${ok}${ok}MgrApplC|RemoteStakeoutApplC 10000|${ok}MgrApplC|RemoteStakeoutApplC 10050|" \
    "serial c" "serial PUT/81 1030" stack "serial PUT/82 2040" stack
expect "a height stays in the coordinate dialog; direction and distance open the geometry dialog" \
    "${ok}${ok}${ok}${ok}MgrApplC|RemoteStakeoutApplC 10050|${ok}${ok}MgrApplC|RemoteStakeoutApplC 10100|${ok}MgrApplC|RemoteStakeoutApplC 10100|" \
    "${target[@]}" "serial PUT/83 101.2" stack "serial PUT/24 100" "serial PUT/34 20" stack "serial PUT/83 5" stack
expect "the end line ends the program and remote mode; a further line is a request again" \
    "${ok}${ok}${ok}${ok}beep 3500 300|MgrApplC 11300|short 250 = 0|short 188 = 0|serial> @W127|" \
    "${target[@]}" "serial x" stack "sys short 250" "sys short 188" "serial c"
expect "ESC in the coordinate dialog ends the program and remote mode" \
    "${ok}${ok}${ok}beep 3500 100|beep 3500 300|MgrApplC 11300|short 250 = 0|" \
    "${target[@]}" "key ESC" stack "sys short 250"
expect "MENU in the coordinate dialog gives the alarm" \
    "${ok}${ok}${ok}beep 3500 100|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|beep 32000 50|beep 3500 50|MgrApplC|RemoteStakeoutApplC 10050|" \
    "${target[@]}" "key MENU" stack
# What no dialog takes restarts the program for it, in remote mode: a
# reflector height before the first target (the OS answers its line).
expect "a reflector height before the first target keeps remote mode, and the target lines are data" \
    "${ok}${ok}beep 3500 300|MgrApplC|RemoteStakeoutApplC 10000|short 250 = 1|${ok}${ok}MgrApplC|RemoteStakeoutApplC 10050|" \
    "serial c" "serial PUT/87 1.600" stack "sys short 250" "serial PUT/81 3424303.142" "serial PUT/82 5396122.875" stack
# A negative horizontal distance is refused; the geometry keeps the one
# before it.
got=$(run "serial c" "serial PUT/11 7700000042180001" "serial PUT/24 57.3045" "serial PUT/34 642.537" \
    "serial PUT/34 -642.537" stack "sys short 250" widgets "key PAGE" widgets)
check "a negative distance is answered @W127 in the geometry dialog" \
    grep -qF "serial> @W127|MgrApplC|RemoteStakeoutApplC 10100|short 250 = 1|" <<< "$got"
check "and the distance before it stays" grep -qE '\|10109 distance [^|]*" +642\.537 m"\|' <<< "$got"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"

# The ppm in force shows whole and signed on both dialogs, whatever the EDM
# set-up made it (scale factors of 0.9 to 1.1 give up to 100000 ppm).
for ppm in -369.09 100412; do
    shown=$(printf '%s\n' "package $package" "sys short 30 1" start "sys double 522 $ppm" "sys short 250 1" \
        "${target[@]}" "key PAGE" "key PAGE" "key PAGE" widgets "serial PUT/24 100" "serial PUT/34 20" "key PAGE" \
        "key PAGE" widgets | "$driver" 2>> "$work/err.txt")
    whole=$(printf '%.0f' "$ppm")
    check "ppm $ppm on the coordinate dialog" grep -q "^10075 numeric .*\" *$whole\"$" <<< "$shown"
    check "ppm $ppm on the geometry dialog" grep -q "^10123 numeric .*\" *$whole\"$" <<< "$shown"
done
exit $failures
