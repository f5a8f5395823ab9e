#!/usr/bin/env bash
# The user prism's constant changed by one step of its field, 0.1 mm, in the
# EDM set-up (SETUP, EDM set-up): EXIT shows "Settings applied" (box 1950)
# and the typed constant is in force, ESC asks first (box 1940) and keeps
# the one before. 34.4 to 34.5 mm and 0 to 0.1 mm were dropped on EXIT
# without a word (34.4 mm stayed in force, a 10 m sight measured 10.0344),
# while 30.0 to 30.1 was kept: the millimetres' rounding in metres decided.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" start "sys short 30 0" "$@" | "$driver" 2>> "$work/err.txt" |
    grep -v -E '^[#.]{280}$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
value() { sed -n "s/^double $1 = //p" <<< "$2" | tail -1; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(a != "" && d < 1e-12 && -d < 1e-12) }'; }
# SETUP, EDM set-up, the constant typed (the prism already the user's), the
# set-up's stack, then KEY: EXIT and the notice's time, or ESC and LEAVE.
typed() { # constant in mm, keys that leave...
    local constant=$1; shift
    printf '%s\n' "key 5 3" "key DOWN DOWN $(keys "$constant") ENTER" "$@"
}
# The user prism chosen (three to the left of the 360 prism) with FROM mm,
# EXIT, and from the settings menu back to the main menu.
user_prism() { # from mm
    printf '%s\n' "key 5 3 DOWN LEFT LEFT LEFT" "key DOWN $(keys "$1") ENTER" "key F3" "run 1500" "key ESC"
}

for c in "34.4 34.5" "0.0 0.1" "34.5 34.4" "30.0 30.1"; do
    read -r from to <<< "$c"
    mapfile -t before < <(user_prism "$from")
    mapfile -t exit_steps < <(typed "$to" "key F3" stack "run 1500" "sys double 58")
    out=$(run "${before[@]}" "sys double 58" "${exit_steps[@]}")
    first=$(sed -n 's/^double 58 = //p' <<< "$out" | head -1)
    check "$from mm in force first ($first)" near "$first" "$(awk -v m="$from" 'BEGIN { print m / 1000 }')"
    check "$from to $to mm, EXIT: box 1950 ($(grep -E '^EdmSetupApplC' <<< "$out" | tail -1))" \
        grep -qE '^EdmSetupApplC 1800 1950$' <<< "$out"
    check "$from to $to mm, EXIT: value 58 is $to mm ($(value 58 "$out"))" \
        near "$(value 58 "$out")" "$(awk -v m="$to" 'BEGIN { print m / 1000 }')"

    mapfile -t esc_steps < <(typed "$to" "key ESC" stack "key F1" stack "sys double 58")
    out=$(run "${before[@]}" "${esc_steps[@]}")
    check "$from to $to mm, ESC: box 1940 asks ($(grep -E '^EdmSetupApplC' <<< "$out" | tail -1))" \
        grep -qE '^EdmSetupApplC 1800 1940$' <<< "$out"
    check "$from to $to mm, ESC and leave: the set-up is left" test "$(grep -c '^EdmSetupApplC' <<< "$out")" -eq 1
    check "$from to $to mm, ESC: value 58 stays $from mm ($(value 58 "$out"))" \
        near "$(value 58 "$out")" "$(awk -v m="$from" 'BEGIN { print m / 1000 }')"
done

# The constant in force is the one a distance gets: 10 m measured on the
# measuring page after 34.4 to 34.5.
mapfile -t before < <(user_prism 34.4)
mapfile -t exit_steps < <(typed 34.5 "key F3" "run 1500")
out=$(run "${before[@]}" "${exit_steps[@]}" "key ESC 1" "measure 0 100 10 1 RC_OK" "key F2" "sys double 31")
check "a 10 m sight measures 10.0345 ($(value 31 "$out"))" near "$(value 31 "$out")" 10.0345

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
