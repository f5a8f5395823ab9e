#!/usr/bin/env bash
# Height transfer started from set station (F3 H-TRF on its instrument-height
# page) over one known point, the station's stored height 14 m off, a perfect
# sight from true points in the millions. With records to the interface
# (short 76 = 1) the target's line goes out while set station has not yet
# committed: it is reduced from the station being set, with the height the
# transfer computes and the instrument height typed on set station, and
# equals word for word the Zemf line the job's record of the same sight gives
# in a download (short 76 = 0), with coordinates (short 135 = 1) and without
# (135 = 0, ppm, reflector and instrument height).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

T=$(printf '\t') Z=$(printf '\032')
E0=2456123.456 N0=5321987.654 H0=104.321 HOLD=118.500 HI=1.62 HR=1.835
ET=2456373.579 NT=5322338.110 HT=394.876 STN=2026121600001 TWR=2026121600077

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
word() { grep -o -E "(^| )$2\.\.\.[0-9][ +-][^ ]*" <<< "$1" | sed -E 's/^ ?[0-9]+\.\.\.[0-9]//; s/^ +//'; }
# The instrument adds the prism constant in force (4 mm) to the distance posted.
read -r az v sd <<< "$(trueSight $E0 $N0 $H0 $HI $HR $ET $NT $HT 0)"
sight=$(awk -v a="$az" -v v="$v" -v s="$sd" 'BEGIN { pi = atan2(0, -1)
    printf "%.9f %.9f %.6f 1 0 deg", a * 180 / pi, v * 180 / pi, s - 0.004 }')
pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial ${T}VERSION 1.20" "serial ${T}UNITS"
    "serial ${T}${T}ANGULAR DMS" "serial ${T}${T}LINEAR  METRE" "serial ${T}END UNITS" "serial END HEADER"
    "serial DATABASE" "serial ${T}POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial ${T}${T}1,${T}\"$STN\",${T}$E0,${T}$N0,${T}$HOLD,${T}\"\",${T},${T}FIX;"
    "serial ${T}${T}2,${T}\"$TWR\",${T}$ET,${T}$NT,${T}$HT,${T}\"\",${T},${T}FIX;"
    "serial ${T}END POINTS" "serial END DATABASE" "serial $Z")

# The target's Zemf line: sent as it is measured (76 = 1), or downloaded
# from the job afterwards (76 = 0).
targetLine() { # short 135, short 76
    printf '%s\n' "package $package" start "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}" \
        "sys short 135 $1" \
        "key 2 F1 F3" "key $(keys $STN) ENTER" "run 300" "key F1 ENTER" "run 300" "key $(keys $HI) ENTER" "run 300" \
        "sys short 76 $2" "key F3" "run 300" "key $(keys $TWR) ENTER" "run 300" "key F4 F2" "run 300" "key F1" \
        "run 300" "key DOWN DOWN" "key $(keys $HR) ENTER" "run 300" "key F4 F4 F4" "measure $sight" "key F1" \
        "run 800" "key F4 F1" "run 800" "sys short 76 0" "key ESC" "run 300" \
        "serial FORM/SET/0" "key 4" "key F1" "run 3000" "key ESC" |
        "$driver" 2>> "$work/err.txt" | grep -E "^serial> \*11\.\.\.0 +$TWR " | sed 's/^serial> //; s/ *$//'
}

for c135 in 1 0; do
    job=$(targetLine $c135 0)
    line=$(targetLine $c135 1)
    check "135 = $c135: one line from the job ($job)" test "$(grep -c . <<< "$job")" -eq 1
    check "135 = $c135: one line sent ($line)" test "$(grep -c . <<< "$line")" -eq 1
    check "135 = $c135: the sent line is the job's [$line] [$job]" test -n "$line" -a "$line" = "$job"
    near "135 = $c135: Hz" "$(word "$line" 21)" "$(awk -v a="$az" 'BEGIN { print a * 200 / atan2(0, -1) }')" 0.00002
    near "135 = $c135: reflector height" "$(word "$line" 87)" $HR 0.00005
    if [ $c135 = 1 ]; then
        near "135 = 1: target E" "$(word "$line" 81)" $ET 0.0005
        near "135 = 1: target N" "$(word "$line" 82)" $NT 0.0005
        near "135 = 1: target H" "$(word "$line" 83)" $HT 0.0005
    else
        near "135 = 0: instrument height" "$(word "$line" 88)" $HI 0.00005
    fi
done
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
