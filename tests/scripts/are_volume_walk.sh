#!/usr/bin/env bash
# Area and volume under a ppm (28 degrees C, 955 hPa, scale 0.9996, no
# prism constant) from a station in the millions, in gon and US survey
# feet, with steep sights: three corners measured by ALL, the volume
# between two of them. The area, perimeter, height difference and volume
# on the pages are those of the corners as recorded (the Pomu text), and
# every text is whole: a volume of millions of cubic feet keeps its unit
# (the volume to 2 f3: the recorded feet carry six decimals).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/station_keys.sh"

# The station set up by keys (a new point typed in TAC's set station,
# instrument height 1.550) while the units are still metres.
mapfile -t station < <(stationTyped 1000200030004001 2512500.000 5634700.000 310.000 1.550; tacDone)
setup=("package $package" "sys short 30 1" "sys short 76 0" "sys short 219 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC" "${station[@]}" "sys short 40 0" "sys short 41 1")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
quoted() { sed -n "s/^$1 [a-z-]* [0-9 ]*\"\([^\"]*\)\".*\$/\1/p" <<< "$2" | tail -1 | sed 's/^ *//'; }

corners=("measure 0 60 120 1 0" "key F1" "run 500" "measure 100 60 150 1 0" "key F1" "run 500"
    "measure 200 130 180 1 0" "key F1" "run 500")
out=$(run "${setup[@]}" "key 2 4 F1" "run 500" "${corners[@]}" "key F4 F1" "run 1000" widgets "key F1" "run 300" \
    "key F4 F3" "run 500" "key F2" "run 300" "measure 0 60 120 1 0" "key F1" "run 500" "measure 200 130 180 1 0" \
    "key F1" "run 500" widgets "key ESC" "run 300" "key ESC" "run 300" "key F1" "run 300" "key ESC" "key F1" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
# The corners as recorded: east, north, height in feet.
rows=$(grep -P '^serial> \t\t\d+,\t"A[1-5]",' <<< "$out" | grep 'MEAS;' | cut -f5-7 | tr -d ',' | tr '\t' ' ')
check "five points recorded: three corners and the two heights ($(wc -l <<< "$rows"))" test "$(wc -l <<< "$rows")" -eq 5
read -r area perimeter dh volume <<< "$(awk 'NR == 1 { e0 = $1; n0 = $2 } { e[NR] = $1 - e0; n[NR] = $2 - n0; h[NR] = $3 } END {
    a = 0; p = 0
    for (i = 1; i <= 3; i++) { j = i % 3 + 1; a += e[i] * n[j] - e[j] * n[i]; p += sqrt((e[j] - e[i]) ^ 2 + (n[j] - n[i]) ^ 2) }
    a = (a < 0 ? -a : a) / 2; printf "%.3f %.3f %.6f %.3f", a, p, h[4] - h[5], a * (h[4] - h[5]) }' <<< "$rows")"
shown_area=$(quoted 4942 "$out")
check "the area ($shown_area) is that of the recorded corners ($area ft2)" \
    awk -v s="$shown_area" -v t="$area" 'BEGIN { exit !(s ~ / f2$/ && (s + 0 - t) ^ 2 < 0.25) }'
shown_perimeter=$(quoted 4945 "$out")
check "the perimeter ($shown_perimeter) is that of the recorded corners ($perimeter ft)" \
    awk -v s="$shown_perimeter" -v t="$perimeter" 'BEGIN { exit !(s ~ /ft$/ && (s + 0 - t) ^ 2 < 2.5e-7) }'
shown_dh=$(quoted 4961 "$out")
check "the height difference ($shown_dh) is that of the recorded heights ($dh ft)" \
    awk -v s="$shown_dh" -v t="$dh" 'BEGIN { exit !((s + 0 - t) ^ 2 < 2.5e-7) }'
shown_volume=$(quoted 4964 "$out")
check "the volume ($shown_volume) is area times height difference ($volume f3), unit and all" \
    awk -v s="$shown_volume" -v t="$volume" 'BEGIN { exit !(s ~ / f3$/ && (s + 0 - t) ^ 2 < 4) }'
check "no text is cut off its field ($(grep -c '" cut "' <<< "$out"))" test "$(grep -c '" cut "' <<< "$out")" -eq 0
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
