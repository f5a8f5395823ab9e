#!/usr/bin/env bash
# The README's D-Bus example as a user pastes it: the indented lines under
# the readme-dbus-example mark, run word for word from a folder whose build/
# is this build, with no display and no Qt platform set, on the session bus
# that dbus-run-session gave this script.
set -u
readme=$1
build=$2
source "$(dirname "$0")/check.sh"

example=$(awk '/<!-- readme-dbus-example/ { on = 1; next }
               on && /^    / { print substr($0, 5); next }
               on { exit }' "$readme")
check "the README holds the example" test -n "$example"
first_wait=$(grep -n '^gdbus wait --session Quarlo.Document$' <<< "$example" | head -1 | cut -d: -f1)
first_call=$(grep -n '^gdbus call' <<< "$example" | head -1 | cut -d: -f1)
check "the example waits for the name before its first call" test -n "$first_wait" -a -n "$first_call" \
    -a "${first_wait:-0}" -lt "${first_call:-0}"

ln -s "$build" "$work/build"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# The example ends the simulator it started once its lines are done.
out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      bash -c "$example"$'\n''status=$?; kill $! && wait $! && exit $status' 2> "$work/err")
status=$?
check "the example runs to its end and the simulator ends normally" test $status -eq 0
check "New answers () and ShowDialog 100 answers (0,)" test "$out" = $'()\n(0,)'
if [ $failures -ne 0 ]; then
    printf 'example:\n%s\noutput:\n%s\nstandard error:\n' "$example" "$out"
    cat "$work/err"
fi
exit $failures
