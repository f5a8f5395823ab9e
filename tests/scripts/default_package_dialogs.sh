#!/usr/bin/env bash
# The first end-to-end run: the default package of the layout compiler shown
# by the onboard software, driven through the headless driver.
set -u
driver=$1
source "$(dirname "$0")/check.sh"
frame() { # script lines -> the last frame printed
    printf '%s\n' "$@" "frame" | "$driver" 2> "$work/err.txt" | grep -E '^[#.]{280}$' | tail -n 160
}
dark() { tr -cd '#' | wc -c; }

waiting=$(frame start "show 200")
welcome=$(frame start "show 100")
second=$(frame start "show 100" "key PAGE")
missing=$(frame start "show 4321")
check "the waiting screen has text" test "$(dark <<< "$waiting")" -gt 100
check "the welcome page has text" test "$(dark <<< "$welcome")" -gt 100
check "the second page has text" test "$(dark <<< "$second")" -gt 100
check "the welcome page differs from the waiting screen" test "$welcome" != "$waiting"
check "PAGE shows another page" test "$welcome" != "$second"
check "an unknown id shows the waiting screen" test "$missing" = "$waiting"

stack=$(printf '%s\n' start "show 100" "show 200" stack | "$driver" 2>/dev/null)
check "two requests leave one test application" test "$(grep -c '^DlgTestApplC ' <<< "$stack")" -eq 1

exit $failures
