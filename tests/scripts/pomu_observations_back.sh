#!/usr/bin/env bash
# The first survey's observation download (docs/examples/first-survey.txt up
# to its Pomu text) as a PC reads it: every SLOPE row has as many fields as
# the SLOPE header has columns. Sent back as a coordinate receive, every
# line is taken and its points, the measured ones too, come back under the
# same ids, coordinates and codes. Driven through the headless driver with
# the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/pomu_setups.sh"
example=$(dirname "$0")/../../docs/examples/first-survey.txt

# The example's steps after start, up to and with its observation request.
mapfile -t walk < <(sed -n '/^start$/,/^serial JOB\/RCV\/OBSERV\/1$/p' "$example" | sed '1d' | grep -v -E '^(#|$)')
check "the example asks for the observations (${#walk[@]} steps)" test "${walk[-1]}" = "serial JOB/RCV/OBSERV/1"
first=$(pomuRun "${walk[@]}" "serial ?" "serial ?")
sent1=$(pomuDownload "$first")
[ -n "${DEBUG_OUT:-}" ] && printf '%s\n' "$first" > "$DEBUG_OUT"

# Fields of the SLOPE rows against the columns of their header.
slope=$(awk -F, '/^\tSLOPE\(/ { n = NF; next } /^\tEND SLOPE/ { n = 0 } n { print NF "/" n }' <<< "$sent1" | sort | uniq -c |
    tr -s ' ' | tr '\n' '|')
check "SLOPE rows, each with the header's 11 fields ($slope)" test "$slope" = " 4 11/11|"

# The POINTS rows as "id E N H code", without number, date and class.
points() { grep -P '^\t\t\d+,\t"' <<< "$1" | grep -E '(FIX|MEAS);$' | cut -f 4-8; }
send=("serial FORM/SET/1" "serial JOB/SET/SITE1215/1" "serial JOB/SND/COORD/1")
fetch=("serial JOB/RCV/COORD/1" "serial ?" "serial ?")
mapfile -t back < <(sed 's/^/serial /' <<< "$sent1")
second=$(pomuRun "${send[@]}" "${back[@]}" "${fetch[@]}")
sent2=$(pomuDownload "$second")
n=$(points "$sent1" | wc -l)
replies=$(sed -n '/^serial> HEADER$/q; s/^serial> //p' <<< "$second" | tr '\n' '|')
want="Pomu,1,1,3|SITE1215,1,0,0|SITE1215,1,0,0|$(printf '?|%.0s' $(seq 2 ${#back[@]}))SITE1215,1,$n,0|SITE1215,1,$n,0|"
check "the observation download sent back: every line taken ($replies)" test "$replies" = "$want"
check "its $n points come back as they went ($(points "$sent2" | tr '\t' ' ' | tr '\n' '|'))" \
    test "$(points "$sent1")" = "$(points "$sent2")" -a "$n" -gt 5
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
