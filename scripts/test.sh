#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh [--sanitize] [BUILD-DIR]
# --sanitize builds with the address and undefined-behaviour sanitizers
# (undefined behaviour ends the program) into a folder of its own, by default
# build-sanitize/, and runs the whole suite there. CC and CXX choose the
# compiler (g++ or clang++); QUARLO_JOBS the number of parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
options=()
default_build=$root/build
if [ "${1:-}" = --sanitize ]; then
  shift
  options+=(-DQUARLO_SANITIZE=ON)
  default_build=$root/build-sanitize
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
fi
case "${1:-}" in
  -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "unknown option $1" >&2; sed -n '2,3p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
build=${1:-$default_build}
jobs=${QUARLO_JOBS:-$(nproc)}
# Configured as scripts/quarlo.sh configures build/, so that the tests
# build on what the simulator's start built.
"$root/scripts/configure.sh" "$build" "${options[@]}"
cmake --build "$build" -j "$jobs"
cd "$build"
if command -v dbus-run-session >/dev/null; then
  QT_QPA_PLATFORM=offscreen TZ=UTC dbus-run-session -- ctest --output-on-failure -j "$jobs"
else
  QT_QPA_PLATFORM=offscreen TZ=UTC ctest --output-on-failure -j "$jobs"
fi
