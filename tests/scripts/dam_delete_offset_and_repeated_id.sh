#!/usr/bin/env bash
# Deleting a measurement in the data manager takes with it what its REC
# stored beside it, with the code before the point (the default): the
# offsets' result, and the point's code past that result. Two walks in the
# job SITE0417 from the measure page:
# - 4170400105 plain, ...106 with code 12 and an offset of 1.5 m along,
#   ...107 with code 34; ...106 deleted: no download (Zemf, a format
#   reading the code and the offset words 570-572, Pomu) sends 12 or the
#   offset, and 107 keeps its own code and no offset;
# - 4170400201 with code 12, then the same id typed again with code 34;
#   the first ...201 deleted: the second keeps 34, 12 goes.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() { printf '%s\n' "package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" start "$@" |
    "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }

# A new code typed in the coding program (FNC 7) and added to the list,
# pending for the next point.
code() { printf '%s\n' "key FNC 7" "key $(keys "$1") ENTER" "run 500" "key F4 F3" "run 800"; }
# The offset program (FNC, its second softkeys, OFFS): 1.5 m along, SET.
offset=("key FNC F4 F3" "run 300" "key DOWN" "key 1 . 5 ENTER" "run 500" "key F2")
rec() { printf '%s\n' "measure $1 1 0" "key REC1" "run 500"; }

# A format that prints the point id, the code and the offset words.
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Noffsets" "#WR" "@Ds-" "@Df-" \
    '$1710000"M,%s,%s,%.3f,%.3f,%.3f"011001011011001041208000570208000571208000572' \
    '$1712000"C,%s,%s"011001011011001041'; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
# From the main menu: the Zemf download of the job, the format's, Pomu's.
asks=("serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
downloads=("key 4" "key F1" "run 3000" "key ESC" "${format[@]}" "serial JOB/RCV/OBSERV/1" "${asks[@]}"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "${asks[@]}")
# The data manager's measurement view on the last record, LEFT n times,
# then the measurement shown deleted; back at the main menu.
deleteBack() { # n
    printf '%s\n' "key 3 3" "key F1"
    for ((i = 0; i < $1; ++i)); do echo "key LEFT"; done
    printf '%s\n' widgets "key F3" "key F1" "run 900" "key ESC ESC" "run 300"
}
shown() { grep -E '^(7288 string|7289 point-id)' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' ' ' | sed 's/ $//'; }
zemf() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' | tr '\n' ' ' |
    sed 's/ $//'; }
formatted() { grep -E '^serial> [MC],' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
pomu() { grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$1" | cut -f4,8 | tr -d '\t' | tr '\n' '|'; }

mapfile -t walk < <(printf '%s\n' "serial JOB/SET/SITE0417/1" "key 1" "key 4 1 7 0 4 0 0 1 0 5 ENTER"
    rec "63.4417 91.2280 48.317"; code 12; printf '%s\n' "${offset[@]}"; rec "70.1200 91.0010 51.402"
    code 34; rec "77.8310 90.7741 54.916"; echo "key ESC"; echo "run 300")
before=$(run "${walk[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$before" > "$DEBUG_OUT.before"
check "before: 107 carries 106's offset nowhere, 106 its own ($(formatted "$before"))" test "$(formatted "$before")" = \
    "M,4170400105,-,-,-,-|C,4170400106,12|M,4170400106,12,0.000,1.500,0.000|C,4170400107,34|M,4170400107,34,-,-,-|"
mapfile -t -O ${#walk[@]} walk < <(deleteBack 2)
out=$(run "${walk[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.offset"
check "the view deleted was 4170400106's measurement ($(shown "$out"))" test "$(shown "$out")" = "MEASUREMENT 4170400106"
check "the format: nothing of 106, 107 with its own code and no offset ($(formatted "$out"))" test "$(formatted "$out")" = \
    "M,4170400105,-,-,-,-|C,4170400107,34|M,4170400107,34,-,-,-|"
check "Zemf: one code line, 34 right before 107 ($(zemf "$out"))" test "$(zemf "$out")" = \
    "11:4170400105 41:34 11:4170400107"
check "Pomu: 105 without a code, 107 with its own ($(pomu "$out"))" test "$(pomu "$out")" = \
    '"4170400105","",|"4170400107","34",|'

mapfile -t walk < <(printf '%s\n' "serial JOB/SET/SITE0417/1" "key 1" "key 4 1 7 0 4 0 0 2 0 1 ENTER"
    code 12; rec "63.4417 91.2280 48.317"; echo "key 4 1 7 0 4 0 0 2 0 1 ENTER"; code 34
    rec "70.1200 91.0010 51.402"; echo "key ESC"; echo "run 300"; deleteBack 2)
out=$(run "${walk[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.repeated"
check "the view deleted was the first 4170400201 ($(shown "$out"))" test "$(shown "$out")" = "MEASUREMENT 4170400201"
check "the format: the second 201 with its own code 34 ($(formatted "$out"))" test "$(formatted "$out")" = \
    "C,4170400201,34|M,4170400201,34,-,-,-|"
check "Zemf: 34 right before the one 201 ($(zemf "$out"))" test "$(zemf "$out")" = "41:34 11:4170400201"
check "Pomu: the one 201 with 34 ($(pomu "$out"))" test "$(pomu "$out")" = '"4170400201","34",|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
