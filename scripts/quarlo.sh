#!/usr/bin/env bash
# Builds the simulator and starts it. Usage: scripts/quarlo.sh [package.lay]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/bin/quarlo" ]; then
  exec "$build/bin/quarlo" "$@"
fi
echo "The simulator's windows are not built yet; the onboard libraries and tests are."
