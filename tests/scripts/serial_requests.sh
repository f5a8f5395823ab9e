#!/usr/bin/env bash
# Remote requests on a fresh simulator: the peer's answers, the format
# table, jobs made and erased by number, and the hand-over to the remote
# stake-out. The replies are the lines the instrument sends; "?" alone is
# the peer's own answer and gets none, its end byte alone is answered "?".
set -u
driver=$1
source "$(dirname "$0")/check.sh"

printf '%s\n' start "serial ?" "serial $(printf '\032')" "serial HELLO" \
    "serial FORM/SET/0" "sys short 136" "serial FORM/SET/7" "sys short 136" "serial FORM/SET/2" \
    "serial CONF/FORM/3" "serial SND/FORM/1" \
    "serial JOB/SET/A/1" "serial JOB/SET/A/2" "serial JOB/SET/9" "serial JOB/ERASE/1" "serial JOB/CONF" \
    "serial SETOUT" "sys short 250" "sys short 188" stop \
    | "$driver" > "$work/out.txt" 2> "$work/err.txt"

# A root that hands no request to the serial I/O application answers
# nothing at all: nothing here can be checked (77: skipped).
if ! grep -q '^serial> ' "$work/out.txt"; then
    echo "SKIPPED: the root serves no remote requests"
    exit 77
fi

replies=()
while IFS= read -r line; do replies+=("$line"); done < <(grep -E '^(serial> |short (136|250|188) =)' "$work/out.txt")
expected=('serial> ?' 'serial> @W127'
    'serial> Zemf,0,1,3' 'short 136 = 0' 'serial> Quibo CAD,7,1,3' 'short 136 = 7' 'serial> @W127'
    'serial> ' 'serial> @W127'
    'serial> A,1,0,0' 'serial> @E174' 'serial> @W127' 'serial> ,1,0,0' 'serial> @W127'
    'serial> ?' 'short 250 = 1' 'short 188 = 1')
check "replies in order (got: ${replies[*]})" test "${replies[*]}" = "${expected[*]}"
# On the default package the driver notes once that it has no main menu.
check "no script errors ($(head -c 300 "$work/err.txt"))" test -z "$(grep -v 'default package has no main menu' "$work/err.txt")"

exit $failures
