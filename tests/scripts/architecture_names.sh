#!/usr/bin/env bash
# docs/architecture.md cannot drift from the code: every file it names in
# backquotes exists, and every class or function it names is still declared
# somewhere in the sources.
set -u
page=$1
source_dir=$2
source "$(dirname "$0")/check.sh"

names=$(grep -o '`[^`]*`' "$page" | tr -d '`' | sort -u)
check "the page names something" test -n "$names"
sources=(plat src_ext src simul author tests bench scripts)
# A path from the top of the tree, with * for any part of a name.
found() { local matches=($source_dir/$1); test -e "${matches[0]}"; }
while IFS= read -r name; do
    case $name in
    *" "* | *"<"* | *"..."* | -* | *=* | "" | .*) continue ;; # commands, placeholders
    build/*) continue ;; # made by the build
    [A-Z][A-Z]*/*) continue ;; # a serial request
    */*/ | */?*) check "$name exists" found "$name" ;;
    */) check "folder $name exists" test -n "$(cd "$source_dir" && find "${sources[@]}" -type d -name "${name%/}" -print -quit)" ;;
    *.h | *.cpp | *.sh)
        check "file $name exists" test -n "$(cd "$source_dir" && find "${sources[@]}" -name "$name" -print -quit)" ;;
    *[A-Z]*::* | [A-Za-z]*C | [a-z]*[A-Z]*)
        # A class, member or function: its last part is declared in a source.
        word=${name##*::}
        word=${word%%(*}
        check "$name is in the sources" grep -rqw --include='*.h' --include='*.cpp' "$word" \
            "${sources[@]/#/$source_dir/}" ;;
    esac
done <<< "$names"
exit $failures
