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
check "docs/ui/index.md lists the dialogs the package holds, on the sheets it draws (diff below)" \
    diff -u "$docs/index.md" "$out/index.md"
mapfile -t sheets < <( (cd "$docs" && ls sheet-*.png; cd "$out" && ls sheet-*.png) 2> /dev/null | sort -u)
check "the package draws sheets" test ${#sheets[@]} -gt 0
stale=()
for sheet in "${sheets[@]}"; do
    if [ ! -f "$docs/$sheet" ] || [ ! -f "$out/$sheet" ]; then
        stale+=("$sheet (only one of docs/ui and the build has it)")
        continue
    fi
    # The number of pixels that differ (AE); a sheet of another size is an error.
    differ=$(compare -metric AE "$docs/$sheet" "$out/$sheet" null: 2>&1)
    [ "$differ" = 0 ] || stale+=("$sheet ($differ pixels differ)")
done
check "docs/ui/ shows what the package draws; stale: ${stale[*]:-none} (compare with $out; make them anew with scripts/ui-sheets.sh build)" \
    test ${#stale[@]} -eq 0
exit $failures
