#!/usr/bin/env bash
# An authoring tool's session: the simulator started for automation, then
# driven with gdbus: load a .lay file, find the view, show dialogs.
set -u
quarlo=$1
source "$(dirname "$0")/check.sh"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
call() { # object path, method, arguments...
    local path=$1 method=$2; shift 2
    gdbus call --session --dest Quarlo.Document --object-path "$path" --method "$method" "$@"
}

"$quarlo" -Automation > "$work/quarlo.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
gdbus wait --session --timeout 30 Quarlo.Document
check "serves Quarlo.Document" test $? -eq 0

printf 'not a package\n' > "$work/text.lay"
check "Load of a file" test "$(call /Document Quarlo.Document.Load "$work/text.lay")" = '(0,)'
check "Load of a missing file" test "$(call /Document Quarlo.Document.Load "$work/none.lay")" = '(-1,)'
check "GetQuarloView" test "$(call /Document Quarlo.Document.GetQuarloView)" = "(objectpath '/View',)"
check "ShowDialog of a bad id" test "$(call /View Quarlo.View.ShowDialog 70000)" = '(-1,)'
check "ShowDialog 100" test "$(call /View Quarlo.View.ShowDialog 100)" = '(0,)'
check "RefreshWindow" test "$(call /Document Quarlo.Document.RefreshWindow)" = '()'

kill -TERM $pid
wait $pid
check "ends normally on SIGTERM" test $? -eq 0
if [ $failures -ne 0 ]; then cat "$work/quarlo.out"; fi
exit $failures
