#!/usr/bin/env bash
# The data manager, the download, the settings and the calibration from the
# main menu, walked with keys on a job of real values (see walk.sh): every
# list turned through its entries, every record of the job viewed page by
# page, every value drawn whole and no id missing.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/walk.sh"
source "$(dirname "$0")/station_keys.sh"

# Each entry of the focused list, then the next field; for forms of lists.
turn=("key RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT" "key DOWN")
turn_all=("${turn[@]}" "${turn[@]}" "${turn[@]}" "${turn[@]}" "${turn[@]}" "${turn[@]}")
# The job's records: a station set on the known point (its id typed), an
# orientation on the back sight, and a measurement at the end of the
# circle, from TAC.
far="measure 359.99972 90.5 9999.999 1 0 deg"
mapfile -t typed_station < <(typedId $station_id)
survey=("key 2 F1" "key F3" "${typed_station[@]}" "key F1" "run 300" "key ENTER" "run 300" "key F2" "run 800"
    "key F4" "key F1" "key F1" "run 300" "key F2" "run 300" "key DOWN" "key F1" "run 300" "$far" "key F3" "run 300"
    "key F2" "run 800" "key F4" "key F1" "run 500" "$far" "key F1" "run 800" "key ESC" "run 800" "key ESC" "run 800"
    "key ESC" "run 800")

# A fixed point typed in with an id and a code of sixteen digits, then the
# job's points turned through in the list and edited.
new_point=("key F1" "key DOWN" "key 9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 4 ENTER" "run 300" "key 1 2 3 4 5 6 7 . 8 9 1 ENTER"
    "run 300" "key 9 9 9 9 9 9 9 . 9 9 9 ENTER" "run 300" "key PAGE" "key 9 9 9 9 . 9 9 9 ENTER" "run 300"
    "key 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 ENTER" "run 300" "key F2" "run 1000" "key ESC")
walk "the data manager's jobs and fixed points" -v "$job_name" -v "$stake_id" -v 9876543210987654 \
    -v "1234667.891 m" -v "-9999999.999 m" -v "9999999.999 m" -v 1234567890123456 \
    "key 3 1" "key PAGE" "key F1" "key PAGE" "key ESC" "key 2" "${new_point[@]}" "key 2" \
    "key RIGHT RIGHT RIGHT" "key PAGE" "key PAGE" "key LEFT" "key PAGE" "key F4" "key F1" "key PAGE" "key ESC" \
    "key F4" "key F4" "key F3" "key ESC" "key ESC"

# The job's records one by one from the last, each page by page: the
# measurement, the orientation's residuals and result, the back sight, the
# station and the corrections.
records=()
for n in 1 2 3 4 5 6 7 8; do records+=("key PAGE" "key PAGE" "key PAGE" "key LEFT"); done
walk "the data manager's records" -v "$job_name" -v "$station_id" -v "$backsight_id" -v "359°59'59\"" \
    -v "Standard slow" -v "Measuring" \
    "${survey[@]}" "key 3 3" "key DOWN" "key RIGHT" "key LEFT" "key F1" "run 300" "${records[@]}"

walk "the data manager's codes and memory" -v "$job_name" \
    "key 3 5" "${turn_all[@]}" "key ESC" "key 4" "${turn_all[@]}" "key ESC" "key PAGE" "key 6" "${turn_all[@]}" \
    "key PAGE" "key ESC"

walk "the download" -v "$job_name" \
    "${survey[@]}" "key 4" "${turn_all[@]}" "key UP UP UP" "key F1" "run 3000" "key ESC" "key ESC"

walk "the settings" \
    "key 5 1" "${turn_all[@]}" "${turn_all[@]}" "key ESC" "key F2" "key ESC" "key 5 2" "${turn_all[@]}" "key ESC" \
    "key 5 3" "${turn_all[@]}" "key F1" "${turn_all[@]}" "key ESC" "key F2" "${turn_all[@]}" "key ESC" "key ESC" \
    "key 5 4" "${turn_all[@]}" "key ESC" "key 5 5" "key PAGE" "key PAGE" "key PAGE" "key F1" "key PAGE" "key F1" \
    "key F2" "key ESC" "key F3" "key ESC"

# Calibration 2 through both faces to its result, and the stored values.
walk "the calibration" \
    "sys short 173 0" "sys short 178 1" "sys short 122 0" "key 6" "key F2" "measure 0.5 1.4922562 0 1 0 rad" \
    "key F1" "key F1" "measure 0.5 1.49227191 0 1 0 rad" "key F1" "sys short 122 1" \
    "measure 3.64159265358979 4.79091339717958 0 1 0 rad" "key F1" "key F1" "run 800" "key F4" "key PAGE" \
    "key PAGE" "key F1" "key F1" "key ESC" "key ESC"
exit $failures
