#!/usr/bin/env bash
# Jobs and fixed points in the data manager from the main menu: a job made,
# refused a second time, made current; a fixed point entered, asked about
# when its id comes again, deleted from the list; the job deleted and the
# boxes of an empty memory; driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# Stack and value lines from the data-manager menu on, joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "key 3" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*|MgrApplC)$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(run "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Jobs, new job, name 12 typed (ENTER counts once its long press is over),
# store.
newJob12=("key 1 F1" "key 1 2 ENTER" "run 500" "key F2")
# Fixed points, new point: the point id under the job, 9 with E 10, N 20.
newPoint9=("key ESC 2 F1" "key DOWN 9 ENTER" "run 500" "key 1 0 ENTER" "run 500" "key 2 0 ENTER" "run 500")

expect "an empty memory: delete and set tell there is no job" \
    'DamApplC 7100 7035|DamApplC 7100 7035|DamApplC 7100|string 913 = |' \
    "key 1 F2" stack "key F1 F3" stack "key F1" stack "sys string 913"
expect "a new job is stored, becomes current and is listed" \
    'DamApplC 7120 7050|DamApplC 7100|string 913 = 12|' \
    "${newJob12[@]}" stack "run 800" stack "sys string 913"
expect "the same name again is refused and the dialog stays" \
    'DamApplC 7120 7005|DamApplC 7120|' \
    "${newJob12[@]}" "run 800" "${newJob12[@]}" stack "key F1" stack
expect "set as current job: box 2980, then the menu" \
    'DamApplC 7100 2980|DamApplC 7880|string 913 = 12|' \
    "${newJob12[@]}" "run 800" "sys string 913 x" "key F3" stack "run 800" stack "sys string 913"
expect "a fixed point is stored; its id again asks, and no stores nothing" \
    'DamApplC 7160 7050|DamApplC 7160 7080|DamApplC 7160|' \
    "${newJob12[@]}" "run 800" "${newPoint9[@]}" "key F2" stack "run 800" \
    "key F1" "key F1 DOWN 9 ENTER" "run 500" "key F2" stack "key F2" stack
expect "the list shows it; delete asks, then tells; with none left it says so" \
    'DamApplC 7140|DamApplC 7140 7075|DamApplC 7140 7055|DamApplC 7140 7070|' \
    "${newJob12[@]}" "run 800" "${newPoint9[@]}" "key F2" "run 800" "key F1" stack "key F2" stack \
    "key F1" stack "run 800" "key F2" stack
expect "deleting the job empties the current job" \
    'DamApplC 7100 7065|DamApplC 7100|string 913 = |' \
    "${newJob12[@]}" "run 800" "key F2" stack "key F1" stack "sys string 913"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
