#!/usr/bin/env bash
# Measure and record until the flash is full: on a flash of a few sectors,
# after a job and a station, ALL measures and records one point after the
# other until the instrument shows its storing-failed box. Every point it
# acknowledged (the point id it moved on to, its counter of stored
# measurements) goes out over the serial line as Pomu text, whole: its id
# once, its coordinates and the observation that was posted for it.
set -u
driver=$1
package=$2
sectors=3
source "$(dirname "$0")/check.sh"
examples=$(dirname "$0")/../../docs/examples

# Job, known points and the station on point 1, as the first survey makes
# them; then MEAS with point id 1001.
setup() {
    sed -n '/^start/,/^# 4\./p' "$examples/first-survey.txt" | grep -v '^#'
    printf '%s\n' "key ESC ESC 1" "key 1 0 0 1 ENTER" "run 300" "sys double 972"
}
# The observation posted for the Nth point: Hz, V (degrees) and the slope
# distance change from point to point, so that each record tells its own.
# (Sets obs: forking for each of hundreds of points would take the time.)
observation() { # n
    obs="$(($1 * 7 % 360)).5 $((80 + $1 % 20)).25 $((10 + $1 % 50)).125"
}
# Measures and records points 1 to N with ALL, each followed by LINE.
fill() { # n, line
    local i
    for ((i = 1; i <= $1; i++)); do
        observation $i
        printf '%s\n' "measure $obs 1 0 deg" "key F1" ${2:+"$2"}
    done
}
headless() { "$driver" --flash-sectors "$sectors" "$@" 2>> "$work/err.txt"; }

# Up to how many points fit: the stack after each ALL, until the box.
limit=$((sectors * 400))
start=$SECONDS
first_box=$( { echo "package $package"; setup; fill $limit stack; } | headless |
    grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' | cut -d: -f1)
check "ALL ends in the storing-failed box within $limit points" test -n "$first_box"
first_box=${first_box:-1}

# The same run stopped at that box: the box closed, the instrument's own
# count, the job sent out as Pomu text.
{ echo "package $package"; setup; fill $first_box
  printf '%s\n' stack "key F1" stack widgets "sys double 972" \
      "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"
} | headless > "$work/out.txt"
seconds=$((SECONDS - start))
stored=$((first_box - 1))

check "the box shows over the measure dialog, F1 closes it" \
    test "$(grep -E '^MeasRecC' "$work/out.txt" | tr '\n' '|')" = 'MeasRecC 300 6040|MeasRecC 300|'
counter=$(grep '^double 972 = ' "$work/out.txt" | awk '{ print $4 }' | tr '\n' ' ')
check "the counter of stored measurements went from 0 to $stored ($counter)" test "$counter" = "0 $stored "
check "the point id moved on to the one after the last stored" \
    grep -qE "^328 point-id .*\" *$((1001 + stored))\"$" "$work/out.txt"
check "more than a handful of points fitted ($stored)" test "$stored" -gt 100

# The Pomu text's measured points and observations of the points 1001 on.
points=$(grep -P '^serial> \t\t\d+,\t"1\d{3}",.*MEAS;$' "$work/out.txt" | tr -d '",;' | awk '{ print $3, $4, $5, $6 }')
check "every acknowledged point once in the points ($(wc -l <<< "$points"))" \
    test "$(awk '{ print $1 }' <<< "$points")" = "$(seq 1001 $((1000 + stored)))"
check "each with E, N and H" test -z "$(awk 'NF != 4' <<< "$points")"
expected=$(for ((i = 1; i <= stored; i++)); do observation $i; echo "$((1000 + i)) $obs"; done)
# Radians; the slope distance with the prism constant of 4 mm.
wrong=$(grep -P '^serial> \t\t\d+,\t"1\d{3}",\t1,' "$work/out.txt" | tr -d '",;' | awk '{ print $3, $5, $6, $7 }' |
    awk 'NR == FNR { want[$1] = $2 " " $3 " " $4; next }
         { rad = atan2(0, -1) / 180; split(want[$1], w, " "); w[1] *= rad; w[2] *= rad; w[3] += 0.004
           bad = !($1 in want)
           for (i = 1; i <= 3; i++) { d = $(i + 1) - w[i]; if (d < 0) d = -d; if (d > 1e-6) bad = 1 }
           if (bad) print $1 ": " $2 " " $3 " " $4 " for " want[$1] }' <(echo "$expected") -)
observations=$(grep -cP '^serial> \t\t\d+,\t"1\d{3}",\t1,' "$work/out.txt")
check "every acknowledged point's observation once ($observations)" test "$observations" -eq "$stored"
check "each as it was posted $wrong" test -z "$wrong"
check "the text ends with the end byte" grep -qx $'serial> \x1a' "$work/out.txt"

echo "flash $sectors x 32 KB: $stored points recorded and read back in ${seconds}s"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
