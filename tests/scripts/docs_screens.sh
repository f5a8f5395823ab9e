#!/usr/bin/env bash
# The README's picture of the display and the page labels it quotes are
# what the built package draws, so that a page changed in the UI package
# fails here until the README follows:
# - docs/first-survey-measure.png is the display in the README's first
#   survey (docs/examples/first-survey.txt) once point 101 is measured with
#   DIST and PAGE turned, drawn by the headless driver and scaled by two
#   (convert -scale 200%), pixel for pixel;
# - each label the README quotes stands, as the README writes it, on the
#   page it names (the widgets of that page, each reached from the main
#   menu of a freshly started instrument).
set -u
readme=$1
source_dir=$2
build=$3
source "$(dirname "$0")/check.sh"
driver=$build/bin/quarlo-headless
package=$build/ui/quarlo-ui.lay

# The picture: the first survey's lines up to point 101's DIST, then DIST
# and one PAGE, as the README's caption says.
script=$source_dir/docs/examples/first-survey.txt
cut=$(grep -n -x 'key F2 PAGE PAGE F3' "$script" | cut -d: -f1)
check "the first survey measures point 101 with 'key F2 PAGE PAGE F3'" test -n "$cut"
{ head -n $((${cut:-1} - 1)) "$script" | sed "s|^package .*|package $package|"
  printf '%s\n' "key F2 PAGE" "frame $work/measure.pbm"; } | "$driver" > /dev/null 2> "$work/err"
check "the driver draws the page ($(head -c 300 "$work/err"))" test -s "$work/measure.pbm" -a ! -s "$work/err"
convert "$work/measure.pbm" -scale 200% "$work/measure.png"
differ=$(compare -metric AE "$source_dir/docs/first-survey-measure.png" "$work/measure.png" null: 2>&1)
check "docs/first-survey-measure.png is the page the build draws ($differ pixels differ; make it anew from that frame with convert -scale 200%)" \
    test "$differ" = 0

# The labels: a page a line, "keys from the main menu|what the README calls
# it|label|label...", a label being a text the page draws as it stands (a
# widget's text, the softkey bar as one text: ALL|DIST|REC|-->) and as the
# README quotes it.
PAGES=(
    "1|the measuring page|Pt ID|R.ht|ALL|DIST|REC|-->"
    "1 PAGE|the measuring page's second page|SD|HD|dH"
    "1 FNC 6|the offsets page|R.ht|Along|Across|Height|Mode|Next point"
    "1 FNC 6 DOWN DOWN DOWN DOWN RIGHT|the offsets page's Mode turned|Until changed"
    "5 1 F2|the settings page's second page|Hz dir."
    "2 F4 F4 F4 F2 F4 F1 F2 F3 F2|the EDM set-up's ATMOS (from the traverse's Hz entry)|Refraction|Half refr."
)
# Each page on a freshly started instrument, its widgets after a marker
# (the read of short 210).
got=$( { echo "package $package"
    for page in "${PAGES[@]}"; do
        printf '%s\n' start "key ${page%%|*}" "run 500" "sys short 210" widgets stop
    done; } | "$driver" 2>> "$work/err")
# The README as one line: a quote may be wrapped.
prose=$(tr -s '\n ' '  ' < "$readme")
n=0
for page in "${PAGES[@]}"; do
    n=$((n + 1))
    IFS='|' read -r keys name rest <<< "$page"
    # The texts that page draws, one a line.
    texts=$(awk -v n=$n '/^short 210 = / { m++; next } m == n && /"/ {
        t = substr($0, index($0, "\"") + 1); sub(/"$/, "", t); print t }' <<< "$got")
    while [ -n "$rest" ]; do
        # The softkey bar is one label; every other label ends at the next |.
        case $rest in
        "ALL|DIST|REC|-->"*) label="ALL|DIST|REC|-->" ;;
        *) label=${rest%%|*} ;;
        esac
        rest=${rest:${#label}}; rest=${rest#|}
        check "$name ($keys) draws \"$label\" (it draws: $(tr '\n' ',' <<< "$texts"))" grep -qxF -- "$label" <<< "$texts"
        check "the README quotes \"$label\"" grep -qF -- "$label" <<< "$prose"
    done
done
check "the driver takes every line ($(head -c 300 "$work/err"))" test ! -s "$work/err"
exit $failures
