#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DQUARLO_WERROR=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
if command -v dbus-run-session >/dev/null; then
  QT_QPA_PLATFORM=offscreen TZ=UTC dbus-run-session -- ctest --output-on-failure -j "$(nproc)"
else
  QT_QPA_PLATFORM=offscreen TZ=UTC ctest --output-on-failure -j "$(nproc)"
fi
