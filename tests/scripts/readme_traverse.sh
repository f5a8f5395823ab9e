#!/usr/bin/env bash
# The README's traverse cannot drift from the program: the keys, requests,
# files and measurements of its table are, in order, those of
# docs/examples/traverse.txt; its command runs word for word from a folder
# whose build/ is this build and prints the station in force the README
# shows; the closure it names is the one the program shows.
set -u
readme=$1
source_dir=$2
build=$3
script=$source_dir/docs/examples/traverse.txt
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/readme_walk.sh"

table=$(readmeTable "$readme" traverse)
walk=$(scriptWalk "$script" "$source_dir/docs/examples" JOB/SND/COORD/1 traverse-points.pomu)
check "the README holds the walk" test -n "$table"
if [ "$table" != "$walk" ]; then
    echo "FAILED: the README's traverse differs from traverse.txt:"
    diff <(echo "$table") <(echo "$walk")
    failures=$((failures + 1))
fi

example=$(awk '/<!-- readme-traverse-run/ { on = 1; next }
               on && /^    / { print substr($0, 5); next }
               on { exit }' "$readme")
check "the README names the command ($example)" test "$example" = 'build/bin/quarlo-headless docs/examples/traverse.txt'
ln -s "$build" "$work/build"
ln -s "$source_dir/docs" "$work/docs"
out=$(cd "$work" && bash -c "$example" 2> "$work/err")
check "the command exits 0 ($(head -c 300 "$work/err"))" test $? -eq 0 -a ! -s "$work/err"
shown=$(awk '/^and ends by printing the station in force:/ { on = 1; next }
             on && /^    / { print substr($0, 5); next } on && NF { exit }' "$readme")
check "the README shows the station in force" test -n "$shown"
check "the README's station in force is the program's ($(grep -E '^(string|double) ' <<< "$out" | tr '\n' '|'))" \
    test "$(grep -xF -f <(echo "$shown") <<< "$out")" = "$shown"

# The closure page after CLOSE, and the adjustment's page after ADJ.
pages=$(sed '/^key 5 F3$/{n;s/$/\nwidgets\nstack/}' "$script" | sed '/^key F2$/{n;s/$/\nstack/}' |
    (cd "$work" && build/bin/quarlo-headless) 2> /dev/null)
closure=$(grep -E '^1270[0-9] ' <<< "$pages" | sed 's/.*"\(.*\)"$/\1/' | sed 's/^ *//' | tr '\n' '|')
check "the closure the README gives: 3 stations, 184.080 m, misclosure 0.000 m ($closure)" \
    eval 'grep -q "|3|184.080 m|" <<< "|$closure" && grep -q "|0.000 m|" <<< "$closure"'
check "CLOSE shows the closure, ADJ the adjusted stations" \
    eval 'grep -qx "TraverseApplC 12700" <<< "$pages" && grep -qx "TraverseApplC 12730" <<< "$pages"'
exit $failures
