#!/usr/bin/env bash
# The road upload refuses what its download could not send back as it came,
# on a fresh road program with the UI package: a point line whose id or
# code holds the end byte, and an element line whose type the record's byte
# cannot hold (65536 would run as a straight, 128 as -128). Each ends the
# upload as failed: no "Upload Start" for the line, box 15310, the lines
# before it kept; the download then sends those whole, and no control byte
# inside a line. Types the byte holds (127, -128) are taken and go back out
# as they came.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"
eot=$(printf '\032')

# The road program's transfer dialog, its direction list on "download"; the
# serial lines and the stacks, frames, beeps and the manager's line left out.
walk() { # name, script lines...
    local name=$1; shift
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "$@" stop |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | grep -v '^MgrApplC$' > "$work/$name.txt"
}
joined() { tr '\n' '|' < "$work/$1.txt"; }
up_alignment=("key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800")
up_points=("key LEFT" "key F1" "key F1" "run 800")
down_alignment=("key UP" "key RIGHT" "key DOWN" "key RIGHT RIGHT RIGHT" "key F1" "run 10000")
down_points=("key RIGHT" "key F1" "run 10000")

n=0
for bad in "&Q${eot}1,5712345.678,2512345.678,312.5,&" "&Q2,5712345.678,2512345.678,312.5,T${eot}X&"; do
    n=$((n + 1))
    walk "points$n" "${up_points[@]}" "serial &P1,5712345.678,2512345.678,312.5,KERB&" "serial $bad" stack \
        "key F1" stack "${down_points[@]}" stack
    check "points$n: the end byte ends the upload as failed, P1 kept and downloaded whole ($(joined "points$n"))" \
        test "$(joined "points$n")" = \
        'serial> Upload Start|serial> Upload Start|RodApplC 15060 15310|RodApplC 15060|serial> P1,5712345.678,2512345.678,312.500,KERB&|serial> Download Finish&|RodApplC 15060 15315|'
    check "points$n: no control byte inside a line sent back" test "$(controlLines "$work/points$n.txt")" -eq 0
done

for type in 65536 128 -129 257; do
    walk "type$type" "${up_alignment[@]}" 'serial $100.000,1,-250,1000,2000$' "serial \$200.000,$type,-250,1100,2000\$" \
        stack "key F1" stack "${down_alignment[@]}" stack
    check "type $type: the upload fails, the element before kept and downloaded whole ($(joined "type$type"))" \
        test "$(joined "type$type")" = \
        'serial> Upload Start|serial> Upload Start|RodApplC 15060 15310|RodApplC 15060|serial> 100.000,1,-250.000,1000.000,2000.000$|serial> Download Finish$|RodApplC 15060 15315|'
done

walk byte "${up_alignment[@]}" 'serial $100.000,127,-250,1000,2000$' 'serial $200.000,-128,,1100,2000$' \
    "serial Upload Finish" stack "key F1" "${down_alignment[@]}" stack
check "types 127 and -128 taken and sent back as they came ($(joined byte))" test "$(joined byte)" = \
    'serial> Upload Start|serial> Upload Start|serial> Upload Start|RodApplC 15060 15315|serial> 100.000,127,-250.000,1000.000,2000.000$|serial> 200.000,-128,,1100.000,2000.000$|serial> Download Finish$|RodApplC 15060 15315|'
check "no script errors ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"

exit $failures
