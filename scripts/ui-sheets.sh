#!/usr/bin/env bash
# Renders every dialog of a UI package on the instrument's display and puts
# the frames side by side, 24 to a sheet, each under its dialog id, so that a
# reviewer sees all screens at a glance.
#   scripts/ui-sheets.sh [BUILD-DIR [OUT-DIR]]
# BUILD-DIR holds bin/quarlo-headless, bin/ui-geometry and ui/quarlo-ui.lay
# (default build/); OUT-DIR receives sheet-NN.png and index.md (default
# docs/ui/). Needs ImageMagick's montage (scripts/deps.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs/ui}
package=$build/ui/quarlo-ui.lay
per_sheet=24
mkdir -p "$out"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

mapfile -t ids < <("$build/bin/ui-geometry" --ids "$package")
[ ${#ids[@]} -gt 0 ] || { echo "no dialogs in $package" >&2; exit 1; }

# One run shows every dialog in turn, each on a freshly started instrument,
# so that no dialog is drawn over the one before.
{
  echo "package $package"
  for id in "${ids[@]}"; do
    printf 'start\nshow %s\nframe %s/%s.pbm\nstop\n' "$id" "$frames" "$id"
  done
} | "$build/bin/quarlo-headless" > /dev/null

font=()
if command -v fc-match > /dev/null; then
  font=(-font "$(fc-match -f '%{file}' sans)")
fi
rm -f "$out"/sheet-*.png
{
  echo "# The dialogs of the simulator's UI package"
  echo
  echo "Made by \`scripts/ui-sheets.sh\` from \`build/ui/quarlo-ui.lay\`: every dialog shown on"
  echo "a freshly started instrument, with the values its fields show before a program fills them."
  echo
} > "$out/index.md"
sheet=0
montages=()
for ((first = 0; first < ${#ids[@]}; first += per_sheet)); do
  sheet=$((sheet + 1))
  name=$(printf 'sheet-%02d.png' "$sheet")
  chunk=("${ids[@]:first:per_sheet}")
  files=()
  for id in "${chunk[@]}"; do
    files+=("$frames/$id.pbm")
  done
  # The sheets are made side by side; each is its own file.
  montage "${font[@]}" -label '%t' "${files[@]}" -tile 6x -geometry 280x160+8+8 \
    -bordercolor '#888888' -border 1 -pointsize 14 -background '#e8e8e8' -depth 8 "$out/$name" &
  montages+=($!)
  echo "- [$name]($name): dialogs ${chunk[0]} to ${chunk[-1]}" >> "$out/index.md"
done
for pid in "${montages[@]}"; do
  wait "$pid" || { echo "montage failed" >&2; exit 1; }
done
echo "${#ids[@]} dialogs on $sheet sheets in $out"
