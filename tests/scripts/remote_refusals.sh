#!/usr/bin/env bash
# What the PC sends that the instrument could not keep as it came is
# refused with "@W127" and changes nothing: in remote stake-out an empty
# point id and a coordinate that rounds to 1e11 at four decimals; among the
# requests a job or code list name longer than 16 characters, which cut
# would name another job or list. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" start "$@" stop |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
joined() { grep -E '^(serial> |string 11|double 84)' <<< "$1" | tr '\n' '|'; }

# Remote stake-out switched on by the PC, a point id and a station easting
# taken, then the lines that must change neither; the last value that
# rounds inside the range is still taken.
out=$(run "serial SETOUT" "serial PUT/11 4170400101" "serial PUT/84 2745120.355" \
    "serial PUT/11 " "serial PUT/11" "serial PUT/11    " "sys string 11" \
    "serial PUT/84 99999999999.99995" "serial PUT/84 -99999999999.99995" "serial PUT/84 100000000000" "sys double 84" \
    "serial PUT/84 99999999999.9999" "sys double 84")
check "empty ids and coordinates that reach 1e11 refused, the values kept ($(joined "$out"))" \
    test "$(joined "$out")" = 'serial> ?|serial> ?|serial> ?|serial> @W127|serial> @W127|serial> @W127|string 11 = 4170400101|serial> @W127|serial> @W127|serial> @W127|double 84 = 2745120.355|serial> ?|double 84 = 99999999999.9999|'

# Requests with a name of 17 characters: refused, the jobs and the code
# lists as they were; 16 characters are a name.
codes=("serial CODE/SET/Kerbs/1" "serial CODE/CONF/LIST" "serial ?" "serial ?" "serial ?")
jobs=("serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" "serial ?")
before=$(run "serial JOB/SET/SITE0417/1" "${jobs[@]}" "${codes[@]}")
out=$(run "serial JOB/SET/SITE0417/1" "serial JOB/SET/ABCDEFGHIJKLMNOPQ/3" "serial JOB/SET/ABCDEFGHIJKLMNOP3" \
    "${jobs[@]}" "serial CODE/SET/Kerbs/1" "serial CODE/SET/ABCDEFGHIJKLMNOP1" "serial CODE/SET/ABCDEFGHIJKLMNOPQ/1" \
    "serial CODE/CONF/LIST" "serial ?" "serial ?" "serial ?")
replies=$(grep '^serial> ' <<< "$out" | tr '\n' '|')
check "the long names refused ($replies)" test "$(grep -c '^serial> @W127$' <<< "$out")" -eq 4
check "the jobs and code lists as before" \
    test "$(grep -v '^serial> @W127$' <<< "$out" | grep '^serial> ')" = "$(grep '^serial> ' <<< "$before")"
out=$(run "serial JOB/SET/ABCDEFGHIJKLMNOP/2" "${jobs[@]}")
check "a job name of 16 characters is taken" grep -q '^serial> ABCDEFGHIJKLMNOP,2,' <<< "$out"
check "no script errors" test ! -s "$work/err.txt"
exit $((failures > 0))
