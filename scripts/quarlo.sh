#!/usr/bin/env bash
# Builds the simulator, the layout compiler and the UI package, and starts
# the simulator; the window holds the terminal until it is closed.
#   scripts/quarlo.sh [package.lay]
# Without a file the simulator opens the UI package of every program
# (build/ui/quarlo-ui.lay), so that "Start Simulator" shows the main menu.
# It builds only what the window needs (and quarlo-headless), in build/
# configured as scripts/test.sh configures it, which then builds the rest.
# QUARLO_JOBS gives the number of parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/configure.sh" "$build"
targets=(quarlo-headless plaxen quarlo_ui_package)
# Without Qt 6 there is no window to build. The target list is read whole
# before it is searched: a grep that quits at its first match would end
# cmake with SIGPIPE, and under pipefail the window would be left out at random.
target_list=$(cmake --build "$build" --target help)
if grep -q '^quarlo:' <<< "$target_list"; then
  targets+=(quarlo)
fi
cmake --build "$build" -j "${QUARLO_JOBS:-$(nproc)}" --target "${targets[@]}"
if [ ! -x "$build/bin/quarlo" ]; then
  echo "The simulator's windows are not built (Qt 6 is missing); build/bin/quarlo-headless is."
  exit 1
fi
if [ $# -eq 0 ]; then
  set -- "$build/ui/quarlo-ui.lay"
fi
exec "$build/bin/quarlo" "$@"
