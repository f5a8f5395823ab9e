#!/usr/bin/env bash
# The headless driver as a script runs it: output, errors with their line
# numbers, frames as text and PBM, and its exit codes.
set -u
driver=$1
source "$(dirname "$0")/check.sh"

cat > "$work/script.txt" <<'SCRIPT'
# comments and blank lines are skipped

sys short 31
sys short 31 1
sys short 31
fly to the moon
key 7 F9
run 100
frame
frame FRAME_FILE
SCRIPT
sed -i "s|FRAME_FILE|$work/frame.pbm|" "$work/script.txt"

"$driver" "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt"
check "exit code 1 after the script ran on past bad commands" test $? -eq 1
check "reads status values" grep -qx 'short 31 = 0' "$work/out.txt"
check "sets status values" grep -qx 'short 31 = 1' "$work/out.txt"
check "bad command named with its line" grep -qx "line 6: unknown command 'fly'" "$work/err.txt"
check "bad key named with its line" grep -qx "line 7: no key 'F9'" "$work/err.txt"
check "frame is 160 lines" test "$(grep -cE '^[#.]{280}$' "$work/out.txt")" -eq 160
check "PBM header" test "$(head -c 11 "$work/frame.pbm" | od -An -c | tr -d ' \n')" = 'P4\n280160\n'
check "PBM size" test "$(stat -c %s "$work/frame.pbm")" -eq $((11 + 35 * 160))

# The script from standard input.
out=$(printf 'sys short 31\n' | "$driver")
check "script from standard input" test "$out" = 'short 31 = 0'

printf 'sys short 31\n# only good lines\n' | "$driver" > /dev/null 2> "$work/err.txt"
check "exit code 0 when every line ran" test $? -eq 0

printf 'fly\n' | "$driver" > /dev/null 2> "$work/err.txt"
check "exit code 1 after one unknown command" test $? -eq 1

# A measurement with a field left out names it, the script goes on, and the
# exit status tells that a line failed.
printf 'measure 108 88.2 1 0 deg\nsys short 31\n' | "$driver" > "$work/out.txt" 2> "$work/err.txt"
check "exit code 1 after a measurement that lacks a field" test $? -eq 1
check "... naming the missing field and the fields expected" \
    grep -qxF 'line 1: RC is missing (usage: measure HZ V DIST VALID RC [gon|deg|rad])' "$work/err.txt"
check "... and the lines after it ran" grep -qx 'short 31 = 0' "$work/out.txt"

"$driver" "$work/no-such-script.txt" > /dev/null 2> "$work/err.txt"
check "exit code 2 when the script cannot be opened" test $? -eq 2
check "... in one line that names it" test "$(grep -c 'no-such-script.txt' "$work/err.txt")" -eq 1

"$driver" "$work" > /dev/null 2> "$work/err.txt"
check "exit code 2 for a directory as script" test $? -eq 2
check "... saying that it is a directory" grep -q 'is a directory' "$work/err.txt"
check "... in one line" test "$(wc -l < "$work/err.txt")" -eq 1

# The size of the simulated flash: 1 to 26 sectors, anything else refused
# before the script runs.
for bad in 0 27 x 3x ''; do
    printf 'sys short 31\n' | "$driver" --flash-sectors $bad > "$work/out.txt" 2> "$work/err.txt"
    check "--flash-sectors '$bad' is refused with 2" test $? -eq 2 -a ! -s "$work/out.txt"
    check "... saying what it takes" grep -q -- '--flash-sectors takes 1 .. 26' "$work/err.txt"
done
out=$(printf 'sys short 31\n' | "$driver" --flash-sectors 2 -)
check "--flash-sectors with a script" test "$out" = 'short 31 = 0'

# The usage on --help, on standard output and with status 0; an unknown
# option is refused before anything runs.
for help in --help -h "--flash-sectors 2 --help"; do
    "$driver" $help < /dev/null > "$work/out.txt" 2> "$work/err.txt"
    check "'$help' ends with 0" test $? -eq 0 -a ! -s "$work/err.txt"
    check "... with the usage" grep -q '^usage: quarlo-headless \[--flash-sectors N\] \[SCRIPT\]$' "$work/out.txt"
    check "... naming the options" grep -q -- '--flash-sectors N' <(sed 1d "$work/out.txt")
    check "... and where the commands are listed" grep -q 'simul/quarlo/headless/headless.h' "$work/out.txt"
done
"$driver" --fly < /dev/null > "$work/out.txt" 2> "$work/err.txt"
check "an unknown option ends with 2" test $? -eq 2 -a ! -s "$work/out.txt"
check "... naming it" grep -q 'unknown option --fly' "$work/err.txt"

# Started on the default package, which has no main menu: the driver says
# once which package to load, and nothing when a package was loaded.
printf 'start\nstop\nstart\n' | "$driver" > /dev/null 2> "$work/err.txt"
check "start on the default package ends with 0" test $? -eq 0
check "... saying once that it has no main menu" test "$(grep -c 'default package has no main menu' "$work/err.txt")" -eq 1
check "... and how to load the UI package" grep -q 'package .*ui/quarlo-ui.lay$' "$work/err.txt"

# A binary file taken for a script: each line that is not text is named with
# its bytes escaped, and the driver gives up after 20 bad lines.
"$driver" /bin/ls > /dev/null 2> "$work/err.txt"
check "a binary script ends with 1" test $? -eq 1
check "... after at most 21 error lines" test "$(wc -l < "$work/err.txt")" -le 21
check "... the last one saying it gave up" grep -q 'too many errors' <(tail -1 "$work/err.txt")
check "... its first line reported as not text, escaped" grep -q '^line 1: not text: \\x7FELF' "$work/err.txt"

exit $failures
