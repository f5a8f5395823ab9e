#!/usr/bin/env bash
# Every program of the program menu and measure and record, walked with keys
# as a surveyor walks them on a job with real values: known points with ids
# and codes of sixteen characters and coordinates up to -9999999.999, the
# instrument's angles at 359°59'59" and distances up to 9999.999 m. After
# every key the drawn widgets are checked: every value whole inside the
# display and clear of its neighbours, no field showing only the start of
# its value; and no program reads an id that the UI package lacks.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/walk.sh"
source "$(dirname "$0")/station_keys.sh"

# The check itself, on widgets lines as the driver prints them: a clean page
# passes; a field that shows only the start of its value, two rows whose ink
# overlaps, a value off the right edge and a row in the softkey row fail.
cat > "$work/walk.txt" <<'LINES'
dialog 1 page 1/1
1 text 0 0 99 24 24 "TITLE"
2 point-id 104 21 176 24 24 "STATION-ABCDEFG1"
3 distance 96 42 132 24 24 "  9999.999 m"
4 softkeys 0 136 280 24 24 "OK|||"
misses
LINES
check "the walk's check passes a clean page" test -z "$(walk_faults)"
cat > "$work/walk.txt" <<'LINES'
dialog 2 page 1/1
5 list 96 21 113 24 24 "STAKE-PO" cut "STAKE-POINT-ABC3"
6 text 0 42 44 24 24 "Code"
6 string 40 50 132 24 24 "CODE"
7 coordinate 150 84 176 24 24 "   1234567.891 m"
8 text 0 120 44 24 24 "Note"
9 softkeys 0 136 280 24 24 "OK|||"
missing text 85
LINES
faults=$(walk_faults)
check "it finds the cut list entry" grep -q '^dialog 2 page 1/1: 5 list .* cut "STAKE-POINT-ABC3"$' <<< "$faults"
check "it finds the overlapping rows" grep -q '^dialog 2 page 1/1: 6 text .* overlaps 6 string' <<< "$faults"
check "it finds the value off the right edge" grep -q '^dialog 2 page 1/1: 7 coordinate .* lies outside the display$' <<< "$faults"
check "it finds the row in the softkey row" grep -q '^dialog 2 page 1/1: 8 text .* reaches into the softkey row$' <<< "$faults"
check "it finds the missing text" grep -qx 'after the walk: missing text 85' <<< "$faults"
check "and nothing else ($faults)" test "$(wc -l <<< "$faults")" -eq 5

# The station set up over its known point with the instrument height 1.555
# and oriented on the stake-out point, 141 m off and 8765 m below, with the
# perfect sight to it; then a point id and a code, for the programs that
# take the station as it stands.
mapfile -t station < <(stationByKeys $station_id 1.555
    orientedOn $stake_id "$(trueSight 1234567.891 -9999999.999 9999.999 1.555 1.500 1234667.891 -9999899.999 \
        1234.567 0) 1 0 rad"
    tacDone)
station+=("sys string 11 POINT-ABCDEFGH-1" "sys string 41 CODE-ABCDEFGHIJK")
# An observation at the end of the circle and of the distance meter's range.
far="measure 359.99972 90.5 9999.999 1 0 deg"
dms="359°59'59\""

# Measure and record: the point id and the code typed on its page.
mapfile -t typed_point < <(typedId POINT-ABCDEFGH-1; echo "key DOWN DOWN"; typedId CODE-ABCDEFGHIJK)
walk "measure and record" -v "$dms" -v POINT-ABCDEFGH-1 -v CODE-ABCDEFGHIJK -v "1234567.842 m" -v "-9990000.257 m" \
    "${station[@]}" "key 1" "${typed_point[@]}" "$far" "key F2" "key PAGE" "key PAGE" "key F3" "run 800" "key F4" \
    "key F4" "key F4" "key PAGE"

# TAC: the station typed and found in the job, the orientation on the back
# sight chosen from the list and measured, then measuring from the start
# dialog.
mapfile -t typed_station < <(typedId $station_id)
set_station=("key 2 F1" "key F3" "${typed_station[@]}" "key F1" "run 300" "key ENTER" "run 300" "key F2" "run 800")
orientation=("key F4" "key F1" "key F1" "run 300" "key F2" "run 300" "key DOWN" "key F1" "run 300" "$far"
    "key F3" "run 300" "key F2" "run 800")
walk "TAC" -v "$station_id" -v "$backsight_id" -v "$job_name" -v "$dms" \
    "${set_station[@]}" "${orientation[@]}" "key PAGE" "key PAGE" "key F4" "key F1" \
    "run 500" "$far" "key F1" "run 800" "key PAGE" "key PAGE" "key F4" "key F4" "key F4"

# Stake out: the job's point from the compute dialog's list, its target view,
# the turn and the target's distance after a measurement, the distance to go
# after measuring the distance, and the record.
walk "stake out" -v "$stake_id" -v "1234667.891 m" -v "-9999899.999 m" -v "141.421 m" \
    "${station[@]}" "key 2 F2" "key F1" "run 1000" "key F4" "key F4" "key F2" "run 400" "key PAGE" "key ENTER" \
    "run 400" "measure 0.0003 90.5 140 1 0 deg" "key PAGE" "key PAGE" "key PAGE" "key F1" "run 800" "key PAGE" \
    "key PAGE" "key F2" "run 1000" "key F4" "key F4" "key F1" "key ESC"

walk "missing line" -v "$dms" \
    "${station[@]}" "sys short 205 1" "key 2 3" "key F1" "key F1" "key F1" "$far" "key REC1" "run 800" \
    "measure 0.00028 89.5 9999.999 1 0 deg" "key REC1" "run 800" "key PAGE" "key F2" "key F3" "key ESC" "key F1"

walk "area" -v "$dms" \
    "${station[@]}" "sys short 205 1" "key 2 4 F1" "$far" "key REC1" "measure 120 90 9999.999 1 0 deg" "key REC1" \
    "measure 240 90 9999.999 1 0 deg" "key REC1" "key F4" "key F1" "run 1000" "key PAGE" "key F4" "key F3" \
    "key ESC" "key ESC" "key F4" "key F4" "key F1" "key ESC"

# Free station: the stake-out point and the station point chosen from the
# job and measured from an unknown station 50 m west of the first; the
# result, its residuals and standard deviations, and the store.
walk "free station" -v "$stake_id" -v "$station_id" -v "1234617.889 m" -v "-9999899.997 m" \
    "key 2 5" "key F1" "key F3" "key F1" "run 300" "key F1" "run 300" "measure 90 90 50 1 0 deg" "key F1" \
    "run 800" "key F4" "key F1" "key F1" "run 300" "key DOWN" "key DOWN" "key F1" "run 300" \
    "measure 206.56505 90 111.8034 1 0 deg" "key F1" "run 800" "key F3" "run 800" "key PAGE" "key PAGE" \
    "key F1" "key PAGE" "key PAGE" "key RIGHT" "key PAGE" "key PAGE" "key ESC" "key F3" "key PAGE" "key ESC" \
    "key F4" "run 800"

walk "remote height" -v "$dms" \
    "${station[@]}" "key 2 6" "key F1" "$far" "key F1" "run 1000" "measure 359.99972 80 9999.999 1 0 deg" \
    "key F1" "run 1000" "key PAGE" "key ESC" "key F2"

walk "reference line" \
    "${station[@]}" "sys short 205 1" "key 2 7" "key F1" "run 800" "key F1" "$far" "key REC1" "run 800" \
    "measure 100 100 10 1 0" "key REC1" "run 800" "key F2" "key PAGE" "key F4" "key F1" "key F3" "key F1" "key F4" \
    "key F2" "key PAGE" "key ESC"

walk "construction" \
    "${station[@]}" "key 2" "key F4 F4 F2" "run 200" "key F3" "$far" "key F1" "key F2" "measure 100 100 10 1 0" \
    "key F1" "key F2" "key PAGE" "key PAGE" "key F4" "key F4"

walk "COGO" \
    "${station[@]}" "key 2 9" "run 500" "key F1" "run 500" "key F1" "key ENTER" "run 300" "key PAGE" "key F2" \
    "key F3" "key ESC" "key ESC" "key 2" "key ESC" "key 3" "key ESC" "key 4" "key ESC"

walk "road" \
    "${station[@]}" "key 2" "key F4 F4 F4 F1" "key F1" "key 1" "key ESC" "key 2" "key ESC" "key 3" "key ESC" \
    "key ESC" "key F2" "key 1" "key ESC" "key ESC" "key F3" "key 1" "key ESC"

walk "traverse" -v "$job_name" -v "$station_id" \
    "${station[@]}" "key 2" "key F4 F4 F4 F2" "key PAGE" "key PAGE" "key F1" "run 500" "key 1" "key ESC" "key 2" \
    "key ESC" "key 3" "key ESC"
exit $failures
