#!/usr/bin/env bash
# docs/examples/first-survey.txt as a user runs it from the repository root:
# it exits 0, the serial lines it sends are the example files word for word,
# and the points it exports as CSV and as Pomu text lie where the posted
# observations put them, computed here from the observations, the known
# station and the instrument's own reduction (prism constant, ppm, earth
# curvature and refraction).
set -u
source_dir=$1
build=$2
driver=$build/bin/quarlo-headless
examples=$source_dir/docs/examples
source "$(dirname "$0")/check.sh"

ln -s "$build" "$work/build"
ln -s "$source_dir/docs" "$work/docs"
(cd "$work" && "$driver" docs/examples/first-survey.txt > "$work/out.txt" 2> "$work/err.txt")
check "the script exits 0 ($(head -c 300 "$work/err.txt"))" test $? -eq 0 -a ! -s "$work/err.txt"

# The lines sent after REQUEST, up to and with the end byte.
sent_after() { # request
    awk -v request="serial $1" '$0 == request { on = 1; next }
        on && /^serial / { print substr($0, 8); if ($0 == "serial \032") exit; next }
        on { exit }' "$examples/first-survey.txt"
}
check "the known points sent are known-points.pomu" cmp -s <(sent_after JOB/SND/COORD/1) "$examples/known-points.pomu"
check "the format sent is csv.frt" cmp -s <(sent_after FORM/SND/3) "$examples/csv.frt"
check "the format is taken into slot 3 as CSV" grep -qxF 'serial> CSV,3,2,1' "$work/out.txt"

# The instrument's settings that the reduction uses, as a fresh simulator has them.
settings=$(printf '%s\n' start "sys double 87" "sys double 58" "sys double 523" "sys double 524" "sys double 538" \
    "sys double 537" stop | "$driver" | awk '/^double / { printf "%s ", $4 }')
read -r hr k ppm523 ppm524 refraction radius <<< "$settings"
check "the settings are read ($settings)" test -n "${radius:-}"
# The height the walk types for the instrument, and the station, point 1 of the known points.
check "the walk types the instrument height 1.550" grep -qxF 'key 1 . 5 5 0 ENTER' "$examples/first-survey.txt"
hi=1.55
station=$(awk -F'\t' '$4 == "\"1\"," { gsub(/,/, ""); print $5, $6, $7 }' "$examples/known-points.pomu")
check "point 1 is in the known points ($station)" test -n "$station"

# The expected points: id E N H, one a line, from the last three observations
# (Hz V slope distance in degrees and metres), ids from 101 on.
expected=$(grep '^measure ' "$examples/first-survey.txt" | tail -3 | awk -v station="$station" -v hi="$hi" \
    -v hr="$hr" -v k="$k" -v ppm="$ppm523 $ppm524" -v kr="$refraction" -v R="$radius" '
    BEGIN { split(station, s, " "); split(ppm, p, " "); scale = 1 + (p[1] + p[2]) * 1e-6; rad = atan2(0, -1) / 180 }
    $7 != "deg" { print "not in degrees: " $0; next }
    {
        hz = $2 * rad; v = $3 * rad; sd = $4 + k
        vr = v - sin(v) * (1 - kr) * sd / 2 / R          # curvature and refraction
        dv = cos(vr) * sd
        hd = sin(vr) * scale * sd * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        printf "%d %.6f %.6f %.6f\n", 101 + NR - 1, s[1] + sin(hz) * hd, s[2] + cos(hz) * hd, s[3] + hi - hr + dv
    }')
check "three observations in degrees ($expected)" test "$(grep -c '^10[123] ' <<< "$expected")" -eq 3

# Compares "id E N H" lines with the expected ones within TOLERANCE.
compare() { # what, tolerance, got lines
    local what=$1 tolerance=$2 got=$3
    check "$what: the three points ($got)" test "$(wc -l <<< "$got")" -eq 3
    local result
    result=$(awk -v tolerance="$tolerance" 'NR == FNR { want[$1] = $2 " " $3 " " $4; next }
        { split(want[$1], w, " "); bad = !($1 in want)
          for (i = 1; i <= 3; i++) { d = $(i + 1) - w[i]; if (d < 0) d = -d; if (d > tolerance) bad = 1 }
          if (bad) print "point " $1 ": got " $2 " " $3 " " $4 ", computed " want[$1] }' \
        <(echo "$expected") <(echo "$got"))
    check "$what: coordinates as computed $result" test -z "$result"
}
check "the CSV header" grep -qxF 'serial> PtID,E,N,H,Code' "$work/out.txt"
csv=$(grep -E '^serial> 10[0-9],' "$work/out.txt" | sed 's/^serial> //' | awk -F, '$5 == "" { print $1, $2, $3, $4 }')
compare "CSV (to the millimetre)" 0.0006 "$csv"
pomu=$(grep -P '^serial> \t\t\d+,\t"10\d",.*MEAS;$' "$work/out.txt" | tr -d '",;' | awk '{ print $3, $4, $5, $6 }')
compare "Pomu text" 0.00001 "$pomu"

if [ $failures -ne 0 ]; then echo "output:"; grep -v '^beep ' "$work/out.txt" | head -150; fi
exit $failures
