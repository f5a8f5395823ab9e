#!/usr/bin/env bash
# The simulator's command line as a new user meets it: help, a wrong option,
# no display, no session bus.
set -u
quarlo=$1
source "$(dirname "$0")/check.sh"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

"$quarlo" --help > "$work/out" 2> "$work/err"
check "--help ends with 0" test $? -eq 0
check "--help names -Automation and the file" grep -q -- '-Automation' "$work/out"
check "--help names the file" grep -q 'FILE.lay' "$work/out"

"$quarlo" --frobnicate > "$work/out" 2> "$work/err"
check "an unknown option ends with 1" test $? -eq 1
check "an unknown option is named" grep -q 'frobnicate' "$work/err"
check "an unknown option shows the usage" grep -q -- '-Automation' "$work/err"

"$quarlo" a.lay b.lay > "$work/out" 2> "$work/err"
check "two files end with 1" test $? -eq 1

# A package that cannot be opened is named with the simulator's prefix, as
# its other messages are.
QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$quarlo" "$work/missing.lay" \
    > "$work/out" 2> "$work/err"
check "a package that cannot be opened ends with 1" test $? -eq 1
check "... saying quarlo: cannot open and the file" grep -qx "quarlo: cannot open $work/missing.lay" "$work/err"

# No display and no platform chosen: one clear line, no abort.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quarlo" > "$work/out" 2> "$work/err"
check "a window without a display ends with 1" test $? -eq 1
check "... saying so in one line" test "$(wc -l < "$work/err")" -eq 1
check "... that names the display" grep -q 'no display' "$work/err"

# A bus address that leads nowhere: automation cannot be served.
nobus=unix:path=$work/no-bus
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=$nobus \
    "$quarlo" -Automation > "$work/out" 2> "$work/err"
check "-Automation without a session bus ends with 1" test $? -eq 1
check "... naming the D-Bus session bus" grep -q 'automation is not available.*D-Bus session bus' "$work/err"

# A window without the bus says the same and runs on until it is ended.
mkfifo "$work/errpipe"
QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=$nobus "$quarlo" > "$work/out" 2> "$work/errpipe" &
pid=$!
exec 3< "$work/errpipe"
line=""
while IFS= read -r -t 30 line <&3; do
    case $line in *"D-Bus session bus"*) break ;; esac
done
check "a window without a session bus says that automation is not available" \
    grep -q 'automation is not available' <<< "$line"
kill -TERM $pid
wait $pid
check "... and runs on until it is ended" test $? -eq 0
exec 3<&-

# A second simulator for automation on a bus where one serves already.
if command -v dbus-run-session > /dev/null && command -v gdbus > /dev/null; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM dbus-run-session -- bash -c '
        "$1" -Automation 2> /dev/null &
        first=$!
        gdbus wait --session --timeout 30 Quarlo.Document || exit 3
        "$1" -Automation 2> "$2"
        status=$?
        kill $first
        wait $first
        exit $status' _ "$quarlo" "$work/err" 2> /dev/null
    check "a second simulator for automation ends with 1" test $? -eq 1
    check "... saying that the name is served already" grep -q 'cannot serve Quarlo.Document' "$work/err"
fi
exit $failures
