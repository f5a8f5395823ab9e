#!/usr/bin/env bash
# The code list over the serial line on a fresh simulator: erased, counted,
# named and erased by number; only list 1 exists.
set -u
driver=$1
source "$(dirname "$0")/check.sh"

printf '%s\n' start "serial ERASE/CODE" "serial CODE/CONF" "serial CODE/SET/Trees/1" "serial CODE/CONF" \
    "serial CODE/SET/Trees/2" "serial CODE/RCV/2" "serial CODE/ERASE/1" "serial CODE/CONF" stop \
    | "$driver" > "$work/out.txt" 2> "$work/err.txt"

# A root that hands no request to the serial I/O application answers
# nothing at all: nothing here can be checked (77: skipped).
if ! grep -q '^serial> ' "$work/out.txt"; then
    echo "SKIPPED: the root serves no remote requests"
    exit 77
fi

replies=()
while IFS= read -r line; do replies+=("$line"); done < <(grep -E '^serial> ' "$work/out.txt")
expected=('serial> ?' 'serial> ,1,0' 'serial> Trees,1,0' 'serial> Trees,1,0' 'serial> @W127' 'serial> @W127'
    'serial> ,1,0' 'serial> ,1,0')
check "replies in order (got: ${replies[*]})" test "${replies[*]}" = "${expected[*]}"
# On the default package the driver notes once that it has no main menu.
check "no script errors ($(head -c 300 "$work/err.txt"))" test -z "$(grep -v 'default package has no main menu' "$work/err.txt")"

exit $failures
