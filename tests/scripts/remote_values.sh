#!/usr/bin/env bash
# Remote data lines that carry a value no item can take are refused with
# "@W127", the running onboard software goes on, and a good line after them
# is still accepted.
set -u
driver=$1
# The remote stake-out that the clear line starts shows its dialogs from the
# simulator's UI package, built beside the driver.
package=${2:-$(dirname "$driver")/../ui/quarlo-ui.lay}
source "$(dirname "$0")/check.sh"

too_large="1$(printf '%0400d' 0)"
printf '%s\n' "package $package" start "show 100" "sys short 40 0" "sys short 250 1" "serial c" \
    "serial PUT/24 500" "serial PUT/81 1e400" "serial PUT/81 $too_large" "serial PUT/24 100" stop \
    | "$driver" > "$work/out.txt" 2> "$work/err.txt"
replies=$(grep '^serial> ' "$work/out.txt" | tr '\n' ' ')
check "clear accepted, three values refused, a good one accepted" \
    test "$replies" = 'serial> ? serial> @W127 serial> @W127 serial> @W127 serial> ? '
check "no script errors" test ! -s "$work/err.txt"

exit $failures
