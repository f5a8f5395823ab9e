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
    # Silent, so that a case hears only its own beeps.
    echo "sys short 30 0"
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
# Angles in the header's unit (d.mmss); the slope distance with the prism constant of 4 mm.
wrong=$(grep -P '^serial> \t\t\d+,\t"1\d{3}",\t1,' "$work/out.txt" | tr -d '",;' | awk '{ print $3, $5, $6, $7 }' |
    awk 'NR == FNR { want[$1] = $2 " " $3 " " $4; next }
         function dms(x,  s) { s = int(x * 3600 + 0.5); return int(s / 3600) + int(s % 3600 / 60) / 100 + s % 60 / 10000 }
         { split(want[$1], w, " "); w[1] = dms(w[1]); w[2] = dms(w[2]); w[3] += 0.004
           bad = !($1 in want)
           for (i = 1; i <= 3; i++) { d = $(i + 1) - w[i]; if (d < 0) d = -d; if (d > 2e-6) bad = 1 }
           if (bad) print $1 ": " $2 " " $3 " " $4 " for " want[$1] }' <(echo "$expected") -)
observations=$(grep -cP '^serial> \t\t\d+,\t"1\d{3}",\t1,' "$work/out.txt")
check "every acknowledged point's observation once ($observations)" test "$observations" -eq "$stored"
check "each as it was posted $wrong" test -z "$wrong"
check "the text ends with the end byte" grep -qx $'serial> \x1a' "$work/out.txt"

# With the flash full, each program that records tries to store: its box
# shows, and the job still goes out whole, with every point it held.
full=$(mktemp -p "$work")
{ echo "package $package"; setup; fill $first_box; printf '%s\n' "key F1" "key ESC ESC"; } > "$full"
export_job=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The stacks (the main menu's and the bare lines of the programs below the
# top one left out), joined by |.
full_case() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    { cat "$full"; printf '%s\n' "$@" "${export_job[@]}"; } | headless > "$work/case.txt"
    local got
    got=$(grep -E '^[A-Za-z]+C( [0-9]+)+$' "$work/case.txt" | tr '\n' '|')
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
    local sent
    sent=$(grep -cP '^serial> \t\t\d+,\t"1\d{3}",\t1,' "$work/case.txt")
    check "$what: the job still sends its $stored points ($sent)" test "$sent" -eq "$stored"
}
enter=("key ENTER" "run 300")
beeps_on="sys short 30 1"

full_case "MEAS: DIST and REC show the box" 'MeasRecC 300 6040|MeasRecC 300|' \
    "key 1" "measure 10 90 10 1 0 deg" "key F2 F3" stack "key F1" stack
full_case "set station: the box for its record over the height page, which stays" \
    'SetStationApplC 3020 6040|SetStationApplC 3020|' \
    "key 2 F1 F3" "key 1" "${enter[@]}" "key F1" "${enter[@]}" "key 1 . 5 5 0" "${enter[@]}" "key F2" "run 800" \
    stack "key F1" stack
full_case "orientation: REC shows the box, asks for no next point and stays" \
    'SetOrientationApplC 2130 6040|SetOrientationApplC 2130|' \
    "$beeps_on" "key 2 F1 F4 F1 F1" "key 2" "${enter[@]}" "measure 53.1301 88.625 50 1 0 deg" "key F3" stack \
    "key F1" stack
check "orientation: no long beep of a stored reading" \
    test -z "$(sed '/^SetOrientationApplC 2130 6040$/q' "$work/case.txt" | grep -x 'beep 3500 300')"
full_case "stake-out: the box on recording" 'StakeOutApplC 4100 6040|StakeOutApplC 4100|' \
    "key 2 F2" "key F1" "run 1000" "key F4 F3" "key DOWN DOWN DOWN" "key 1 2 . 5 ENTER" "run 400" "key F1" \
    "measure 100 100 20 1 0" "key F1" "key F2" stack "key F1" stack
full_case "remote height: the box for the reference, the id stays" 'RehApplC 5200 6040|' \
    "key 2 6" "key F1" "key 4 0 7 1 0 0 5 0 0 0 1 ENTER" "run 300" "measure 0 90 20 1 0" "key F1" stack \
    "sys string 11"
check "... the typed 40710050001 still the next id" grep -qx 'string 11 = 40710050001' "$work/case.txt"
full_case "area: the box for a corner" 'AreaC 4900 6040|AreaC 4900|' \
    "sys short 205 1" "key 2 4 F1" "measure 0 100 10 1 0" "key REC1" stack "key F1" stack
full_case "construction: the box for the start point" 'ConstructionApplC 9520 6040|' \
    "key 2" "key F4 F4 F2" "run 200" "key F3" "measure 0 100 10 1 0" "key F1 F2" stack
full_case "missing line: the box for the first point" 'MlnApplC 4610 6040|' \
    "sys short 205 1" "key 2 3" "key F1 F1 F2" "measure 0 100 10 1 0" "key REC1" stack
full_case "COGO: the traverse's point gets the box" 'COGOApplC 11081 6040|COGOApplC 11081|' \
    "key 2 9" "key F1" "key 1 2" "key F4 F1" "key DOWN" "key 1 0 0 0" "${enter[@]}" "key 2 0 0 0" "${enter[@]}" \
    "key F1" "run 800" "key DOWN" "key 0" "${enter[@]}" "key 1 0" "${enter[@]}" "key F2" "key 7" "${enter[@]}" \
    "key F1" stack "key F1" stack
# Records to the interface (FNC settings inside COGO): COGO keeps its point
# in the job all the same, so the full job refuses it whole.
full_case "COGO to the interface: the traverse's point gets the box" 'COGOApplC 11081 6040|COGOApplC 11081|' \
    "key 2 9" "key F1" "key 1 2" "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F3" \
    "run 1600" "key F4 F1" "key DOWN" "key 1 0 0 0" "${enter[@]}" "key 2 0 0 0" "${enter[@]}" \
    "key F1" "run 800" "key DOWN" "key 0" "${enter[@]}" "key 1 0" "${enter[@]}" "key F2" "key 7" "${enter[@]}" \
    "key F1" stack "key F1" stack "sys short 76 0"
full_case "reference line: the box for base point 1, the id stays" 'RefLineApplC 5500 6040|RefLineApplC 5500|' \
    "sys short 205 1" "key 2 7 F1" "run 800" "key F1" "key 4 0 7 1 0 0 6 0 0 0 1 ENTER" "run 300" \
    "measure 0 100 10 1 0" "key REC1" stack "key F1" stack "sys string 11"
check "... the typed 40710060001 still the next id" grep -qx 'string 11 = 40710060001' "$work/case.txt"
full_case "traverse: its settings cannot be stored, and no station is occupied without them" \
    'TraverseApplC 12440 6040|TraverseApplC 12410|TraverseApplC 12410 12775|' \
    "sys short 205 1" "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 2" "${enter[@]}" "key F4" \
    "key 1" "${enter[@]}" "key ESC" "key 2" "${enter[@]}" "key ESC" "key F4" stack "key F1" stack "key 2" stack
full_case "a new job: no room for one, in TAC and in the data manager" 'JseApplC 2900 2960|DamApplC 7100 7000|' \
    "key 2 F1 F2 F1" stack "key F1 ESC ESC ESC" "key 3 1 F1" stack
# The fixed points of the job fill up too when the PC sends more than fit.
fixed_points=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)")
for ((i = 1; i <= 1200; i++)); do
    printf -v line 'serial \t\t%d,\t"F%d",\t%d.000,\t2000.000,\t100.000,\t"",\t,\tFIX;' $((i + 10)) $i $((1000 + i))
    fixed_points+=("$line")
done
fixed_points+=("serial 	END POINTS" "serial END DATABASE" "serial ")
full_case "data manager: a new point 1 over the known one gets the box" \
    'DamApplC 7160 7080|DamApplC 7160 6040|DamApplC 7160|' \
    "${fixed_points[@]}" "key 3 2 F1" "key DOWN 1 ENTER" "run 500" "key 1 0 ENTER" "run 500" "key 2 0 ENTER" \
    "run 500" "key F2" stack "key F1" stack "key F1" stack
check "... and point 1 as it was sent" \
    test "$(grep -cP '^serial> \t\t\d+,\t"1",\t1000.000000,\t2000.000000,\t100.000000,.*FIX;$' "$work/case.txt")" -eq 1

# Deleting the job makes room: a new job, and ALL records into it.
got=$({ cat "$full"; printf '%s\n' "key 3 1 F2" stack "key F1 F1" "key 1 2 ENTER" "run 500" "key F2" stack "run 800" \
    "key ESC ESC ESC" "key 1" "measure 10 90 10 1 0 deg" "key F1" stack "sys double 972"; } | headless |
    grep -E '^([A-Za-z]+C( [0-9]+)+|double 972 = .*)$' | tr '\n' '|')
check "after the job is deleted, a new job and a measurement are stored ($got)" \
    test "$got" = "double 972 = 0|DamApplC 7100 7065|DamApplC 7120 7050|MeasRecC 300|double 972 = $((stored + 1))|"

echo "flash $sectors x 32 KB: $stored points recorded and read back in ${seconds}s"
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
