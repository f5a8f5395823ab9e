#!/usr/bin/env bash
# Builds the simulator and its UI package and starts it.
#   scripts/quarlo.sh [package.lay]
# Without a file the simulator opens the UI package of every program
# (build/ui/quarlo-ui.lay), so that "Start Simulator" shows the main menu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/bin/quarlo" ]; then
  echo "The simulator's windows are not built yet; the onboard libraries and tests are."
  exit 1
fi
if [ $# -eq 0 ]; then
  set -- "$build/ui/quarlo-ui.lay"
fi
exec "$build/bin/quarlo" "$@"
