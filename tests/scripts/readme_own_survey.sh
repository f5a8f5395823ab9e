#!/usr/bin/env bash
# A newcomer's own survey, with numbers of its own: a station in the
# millions, another instrument height, long sights in every quadrant. The
# points the CSV download sends are computed here from the figures that the
# README gives (reflector height, prism constant, ppm, refraction
# coefficient, earth radius) and its reduction, and must agree to half a
# millimetre, the CSV's last digit: a term the README leaves out shows on
# the long and steep sights first.
set -u
readme=$1
driver=$2
package=$3
source "$(dirname "$0")/check.sh"

# The figures, as the README states them.
figure() { # pattern with one group
    grep -oP "$1" "$readme" | head -1 | tr -d ' '
}
hr=$(figure 'reflector height \K[0-9.]+(?= m)')
prism=$(figure 'prism constant \(?\K[0-9]+(?= mm)')
ppm=$(figure '\(\K-?[0-9]+(?= ppm)')
kr=$(figure 'refraction coefficient \K[0-9.]+')
radius=$(figure 'earth radius \K[0-9][0-9 ]*[0-9](?= m)')
check "the README gives the figures (hr $hr, prism $prism mm, $ppm ppm, k $kr, R $radius)" \
    test -n "$hr" -a -n "$prism" -a -n "$ppm" -a -n "$kr" -a -n "$radius"
# The reduction computed below, as the README writes it.
formula=("V' = V - sin V (1 - k) S / 2R" "dv = S cos V'" "HD = |sin V'| S (1 - dv / (|dv| + 2R))"
    "E  = E0 + HD (1 + ppm 1e-6) sin Hz" "N  = N0 + HD (1 + ppm 1e-6) cos Hz" "H  = H0 + hi + dv - hr")
for line in "${formula[@]}"; do
    check "the README's reduction has: $line" grep -qF "    $line" "$readme"
done

# The survey: station 1 and back sight 2, points measured with ALL, to
# 1.2 km and as steep as 60 degrees from the horizon.
station="2512345.678 1234567.890 412.345"
hi=1.612
observations="12.3456 86.5 187.432
245.678 93.25 96.104
301.05 89.1 312.777
158.25 93.5 1187.654
77.7 30.25 41.118
199.9 118.75 652.09"
read -r e0 n0 h0 <<< "$station"
{
    printf 'package %s\nstart\n' "$package"
    printf 'key 2 F1 F2 F2\nrun 900\nkey ESC ESC\n'
    printf 'serial FORM/SET/1\nserial JOB/SND/COORD/1\n'
    printf 'serial HEADER\nserial \tVERSION 1.20\nserial \tUNITS\nserial \t\tANGULAR DMS\nserial \t\tLINEAR  METRE\n'
    printf 'serial \tEND UNITS\nserial END HEADER\nserial DATABASE\n'
    printf 'serial \tPOINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\n'
    printf 'serial \t\t1,\t"1",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' "$e0" "$n0" "$h0"
    printf 'serial \t\t2,\t"2",\t2512405.678,\t1234647.890,\t415.000,\t"",\t,\tFIX;\n'
    printf 'serial \tEND POINTS\nserial END DATABASE\nserial \032\n'
    # Set station on 1 with the instrument height, orientation on 2.
    printf 'key 2 F1 F3\nkey 1 ENTER\nrun 300\nkey F1 ENTER\nrun 300\n'
    printf 'key %s ENTER\nrun 300\nkey F2\nrun 800\n' "$(sed 's/./& /g' <<< "$hi")"
    printf 'key F4 F1 F1\nkey 2 ENTER\nrun 300\nmeasure 36.869897645844 89.0 100.0 1 0 deg\nkey F3 F2\nrun 800\n'
    # MEAS, point id 2001, ALL for each observation.
    printf 'key ESC ESC 1\nkey 2 0 0 1 ENTER\nrun 300\n'
    while read -r hz v sd; do
        printf 'measure %s %s %s 1 0 deg\nkey F1\nrun 300\n' "$hz" "$v" "$sd"
    done <<< "$observations"
    printf 'key ESC ESC\n'
    # The CSV format into slot 3, then DNLD through it.
    printf 'serial FORM/SND/3\n'
    sed 's/^/serial /' "$(dirname "$readme")/docs/examples/csv.frt"
    printf 'key 4 DOWN DOWN RIGHT F1\nrun 3000\nkey ESC\nstop\n'
} > "$work/survey.txt"
"$driver" "$work/survey.txt" > "$work/out.txt" 2> "$work/err.txt"
check "the survey runs ($(head -c 300 "$work/err.txt"))" test $? -eq 0 -a ! -s "$work/err.txt"

expected=$(awk -v station="$station" -v hi="$hi" -v hr="$hr" -v prism="$prism" -v ppm="$ppm" -v k="$kr" \
    -v R="$radius" 'BEGIN { split(station, s, " "); rad = atan2(0, -1) / 180 }
    {
        hz = $1 * rad; v = $2 * rad; S = $3 + prism / 1000
        vr = v - sin(v) * (1 - k) * S / (2 * R)
        dv = S * cos(vr)
        hd = (sin(vr) < 0 ? -sin(vr) : sin(vr)) * S * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        printf "%d %.6f %.6f %.6f\n", 2001 + NR - 1, s[1] + hd * (1 + ppm * 1e-6) * sin(hz),
               s[2] + hd * (1 + ppm * 1e-6) * cos(hz), s[3] + hi + dv - hr
    }' <<< "$observations")
count=$(wc -l <<< "$observations")
got=$(grep -E '^serial> 200[0-9],' "$work/out.txt" | sed 's/^serial> //' | awk -F, '{ print $1, $2, $3, $4 }')
check "$count points in the CSV ($got)" test "$(wc -l <<< "$got")" -eq "$count"
result=$(awk 'NR == FNR { want[$1] = $0; next }
    { split(want[$1], w, " "); bad = !($1 in want)
      for (i = 2; i <= 4; i++) { d = $i - w[i]; if (d < 0) d = -d; if (d > 0.0005001) bad = 1 }
      if (bad) print "point " $1 ": CSV " $2 " " $3 " " $4 ", from the README " w[2] " " w[3] " " w[4] }' \
    <(echo "$expected") <(echo "$got"))
check "the CSV agrees with the README's reduction to half a millimetre $result" test -z "$result"
if [ $failures -ne 0 ]; then grep -v '^beep ' "$work/out.txt" | tail -40; fi
exit $failures
