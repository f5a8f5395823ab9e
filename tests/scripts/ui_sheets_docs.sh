#!/usr/bin/env bash
# The contact sheets in docs/ui/ are what the built UI package draws: they
# are rendered anew into the build tree by scripts/ui-sheets.sh, the same
# tool that made them, and compared with the committed ones pixel for pixel,
# and their index line for line. A dialog changed in the package (a label
# renamed, a field widened) fails here until docs/ui/ follows:
#     scripts/ui-sheets.sh build
set -u
source_dir=$1
build=$2
source "$(dirname "$0")/check.sh"
docs=$source_dir/docs/ui
out=$build/ui-sheets

check "scripts/ui-sheets.sh renders the sheets ($(head -c 300 "$work/err" 2> /dev/null))" \
    bash "$source_dir/scripts/ui-sheets.sh" "$build" "$out" > /dev/null 2> "$work/err"
check "docs/ui/index.md lists the dialogs the package holds, on the sheets it draws (diff above)" \
    diff -u "$docs/index.md" "$out/index.md"
# Each sheet's pixels by their signature (a hash of the pixels, whatever
# the PNG file around them holds) and its size.
signatures() { (cd "$1" && ls sheet-*.png > /dev/null 2>&1 && identify -format '%f %# %wx%h\n' sheet-*.png); }
docsSheets=$(signatures "$docs")
builtSheets=$(signatures "$out")
check "the package draws sheets" test -n "$builtSheets"
stale=$(join -a 1 -a 2 -e none -o 0,1.2,1.3,2.2,2.3 <(sort <<< "$docsSheets") <(sort <<< "$builtSheets") |
    awk '$2 != $4 || $3 != $5 { printf "%s%s", sep, $1 (($2 == "none" || $4 == "none") ? " (only one of docs/ui and the build has it)" : ""); sep = ", " }')
check "docs/ui/ shows what the package draws; stale: ${stale:-none} (compare with $out; make them anew with scripts/ui-sheets.sh build)" \
    test -z "$stale"
exit $failures
