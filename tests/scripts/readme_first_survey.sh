#!/usr/bin/env bash
# The README's first survey cannot drift from the program: the keys,
# requests, files and measurements of its table are, in order, those of
# docs/examples/first-survey.txt (which first_survey.sh checks against the
# coordinates), and its command runs word for word from a folder whose
# build/ is this build.
set -u
readme=$1
source_dir=$2
build=$3
script=$source_dir/docs/examples/first-survey.txt
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/readme_walk.sh"

table=$(readmeTable "$readme" first-survey)
walk=$(scriptWalk "$script" "$source_dir/docs/examples" JOB/SND/COORD/1 known-points.pomu FORM/SND/3 csv.frt)
check "the README holds the walk" test -n "$table"
if [ "$table" != "$walk" ]; then
    echo "FAILED: the README's walk differs from first-survey.txt:"
    diff <(echo "$table") <(echo "$walk")
    failures=$((failures + 1))
fi

example=$(awk '/<!-- readme-first-survey-run/ { on = 1; next }
               on && /^    / { print substr($0, 5); next }
               on { exit }' "$readme")
check "the README names the command ($example)" test "$example" = 'build/bin/quarlo-headless docs/examples/first-survey.txt'
ln -s "$build" "$work/build"
ln -s "$source_dir/docs" "$work/docs"
out=$(cd "$work" && bash -c "$example" 2> "$work/err")
check "the command exits 0 ($(head -c 300 "$work/err"))" test $? -eq 0 -a ! -s "$work/err"
# The lines the README shows of its output are there, in that order.
shown=$(awk '/^    serial> / { print substr($0, 5) }' "$readme")
check "the README's output lines are the program's" test "$(grep -xF -f <(echo "$shown") <<< "$out")" = "$shown"

# The README's Zemf line of point 101 is what a download in Zemf sends after
# the walk, with coordinates (short 135 = 1); the README cuts it at "...".
zemf=$(awk '/^    \*11\.\.\./ { print substr($0, 5) }' "$readme")
check "the README shows a Zemf line" test -n "$zemf"
download=$( (grep -v '^stop$' "$script"; printf '%s\n' "sys short 135 1" "serial FORM/SET/0" "serial JOB/RCV/OBSERV/1" \
    "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?") |
    (cd "$work" && build/bin/quarlo-headless) 2>> "$work/err" | grep '^serial> \*' | sed 's/^serial> //')
check "the README's Zemf line begins the line of point 101 (${download:0:120})" \
    test "${download:0:$((${#zemf} - 4))}" = "${zemf% ...}"
exit $failures
