#!/usr/bin/env bash
# Installs the Debian packages that are missing and configures a build
# folder the one way that scripts/quarlo.sh and scripts/test.sh share, so
# that either builds on what the other built and neither rebuilds the tree.
#   scripts/configure.sh BUILD-DIR [CMAKE-OPTION...]
# Warnings fail the build under g++, the project's compiler; clang warns of
# more, which must not stop a sanitizer run with it. CC and CXX choose the
# compiler.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?configure.sh needs the build folder}
shift
options=()
case "${CXX:-}" in
  *clang*) options+=(-DQUARLO_WERROR=OFF) ;;
  *) options+=(-DQUARLO_WERROR=ON) ;;
esac
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" "$@"
