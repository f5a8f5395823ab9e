# Sourced by the end-to-end scripts: a work folder of their own, removed on
# exit, and check, which counts the failures the script exits with.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, command...
    local what=$1; shift
    if ! "$@"; then echo "FAILED: $what"; failures=$((failures + 1)); fi
}
