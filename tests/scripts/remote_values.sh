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

# Lines the remote parser hands to the OS get their reply from it: "?" for
# a PUT line whose value it stores (the point id, the station), @W127 for a
# line it cannot decode, so that a PC program never waits for nothing.
printf '%s\n' "package $package" start "sys short 250 1" "serial c" "serial PUT/11 STAKE-2026-0417" \
    "sys string 11" "serial HELLO" "serial PUT/84 2745120.355" "sys double 84" "serial PUT/85 12x" \
    "sys double 85" "serial PUT/88 1.62" "sys double 88" stop \
    | "$driver" > "$work/os.txt" 2> "$work/err.txt"
replies=$(grep -E '^(serial> |string 11|double 8[458])' "$work/os.txt" | tr '\n' '|')
check "the OS answers what it takes and refuses what it cannot decode ($replies)" \
    test "$replies" = 'serial> ?|serial> ?|string 11 = STAKE-2026-0417|serial> @W127|serial> ?|double 84 = 2745120.355|serial> @W127|double 85 = 0|serial> ?|double 88 = 1.62|'
check "no script errors" test ! -s "$work/err.txt"

# Only the words the remote stake-out keeps, and only values that fit them:
# an id of 17 characters, 20 digits for a coordinate, PUT/99 and PUT/41 are
# refused and change nothing; 16 characters are taken.
printf '%s\n' "package $package" start "sys short 250 1" "sys short 41 1" "serial c" \
    "serial PUT/11 STAKE-2026-041700" "sys string 11" "serial PUT/81 12345678901234567890" "sys double 81" \
    "serial PUT/84 12345678901234567890" "sys double 84" "serial PUT/99 5" "serial PUT/41 2" "sys short 41" \
    "serial PUT/11 STAKE-2026-0417X" "sys string 11" "serial PUT/84 99999999999.9999" "sys double 84" stop \
    | "$driver" > "$work/fit.txt" 2> "$work/err.txt"
replies=$(grep -E '^(serial> |string 11|double 8[14]|short 41)' "$work/fit.txt" | tr '\n' '|')
check "values that do not fit are refused and change nothing ($replies)" \
    test "$replies" = 'serial> ?|serial> @W127|string 11 = A1|serial> @W127|double 81 = inf|serial> @W127|double 84 = 0|serial> @W127|serial> @W127|short 41 = 1|serial> ?|string 11 = STAKE-2026-0417X|serial> ?|double 84 = 99999999999.9999|'
check "no script errors" test ! -s "$work/err.txt"

exit $failures
