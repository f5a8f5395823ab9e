#!/usr/bin/env bash
# The instrument's own Pomu observation download sent back as known points
# (JOB/SND/COORD/1): KERB (Height 0.15, Material GRANITE) was taken in the
# coding program for 4170400301, so the text carries two THEMINFO rows for
# it. A known point holds its code alone, so each THEMINFO row is refused
# (@W127) and every other line is taken; the point comes back as a known
# point at the coordinates it was measured at, with its code KERB. The
# coordinate download then sends its FIX row with KERB and has no THEMINFO
# row; the observation download still has the measured point's two rows
# and no others. Station 1 in the millions, oriented on 2; a perfect sight.
# Then a PC's text whose ANNOTATIONS rows, unknown part and THEMINFO after
# END POINTS are refused row by row.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
E=2512531.214 N=5634744.870 H=311.402
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
eot=$(printf '\032')
walk=("${setup[@]}" "${kerbCodes[@]}" "key 1" "key $(keys 4170400301) ENTER" "key FNC 7" "run 500" "key F2" "run 800"
    "measure $(observe $E $N $H)" "key REC1" "run 500" "key ESC" "run 300")
observations=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
coordinates=("serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?")
# The Pomu texts of a run's downloads, from HEADER to the end byte as they
# went out, and the one numbered n.
texts() { awk '/^serial> HEADER$/ { n++; on = 1 } on { sub(/^serial> /, ""); print n "\t" $0 } /^serial> \x1a$/ { on = 0 }' <<< "$1"; }
textOf() { texts "$1" | awk -F'\t' -v n="$2" '$1 == n' | cut -f2-; }
themInfo() { grep -P '^\t\t\t\d+,\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }

first=$(run "${walk[@]}" "${observations[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$first" > "$DEBUG_OUT.first"
mapfile -t text < <(textOf "$first" 1)
rows=$(themInfo "$(textOf "$first" 1)")
check "the observation download carries KERB's attributes ($rows)" \
    test "$rows" = '"4170400301","Height","0.15";|"4170400301","Material","GRANITE";|'
check "the text ends with the end byte (${#text[@]} lines)" test "${text[-1]:-}" = "$eot"
# What the walk itself answered: the lines before the download's own.
walked=$(($(grep -n -m1 '^serial> HEADER$' <<< "$first" | cut -d: -f1) - 3))

back=("serial FORM/SET/1" "serial JOB/SND/COORD/1")
for line in "${text[@]}"; do back+=("serial $line"); done
out=$(run "${walk[@]}" "${back[@]}" "${coordinates[@]}" "${observations[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

# The receive's answers: Pomu's line and the job's, one reply to each line
# of the text, and the job's line again for the end byte.
answers=$(tail -n +$((walked + 1)) <<< "$out" | head -n $((${#text[@]} + 2)) | sed 's/^serial> //')
mapfile -t reply < <(tail -n +3 <<< "$answers")
check "the receive starts with Pomu's and the job's lines ($(head -2 <<< "$answers" | tr '\n' '|'))" \
    test "$(head -2 <<< "$answers" | cut -d, -f1 | tr '\n' '|')" = "Pomu|JOB1|"
refused=""
taken=0
for ((i = 0; i < ${#text[@]} - 1; ++i)); do
    if [ "${reply[i]:-}" = "?" ]; then taken=$((taken + 1)); else refused+="${text[i]}>${reply[i]:-}|"; fi
done
refused=$(tr -d '\t' <<< "$refused")
# The point's number counts the back sight's record stored again when the
# orientation is set.
check "the two THEMINFO rows, and nothing else, are refused ($refused)" test "$refused" = \
    '100010,"4170400301","Height","0.15";>@W127|100010,"4170400301","Material","GRANITE";>@W127|'
check "every other line of the text is taken ($taken of $((${#text[@]} - 1)))" test "$taken" -eq $((${#text[@]} - 3))
check "the end byte ends the receive with the job's line (${reply[-1]:-})" test "${reply[-1]%%,*}" = "JOB1"

coordinates=$(textOf "$out" 1)
kerb=$(grep -P '^\t\t\d+,\t"4170400301",' <<< "$coordinates" | cut -f5-8 | tr -d '\t' | tr '\n' '|')
check "the coordinate download: 4170400301 a known point where it was measured, with KERB ($kerb)" \
    test "$kerb" = "$E""000,$N""000,$H""000,\"KERB\",|"
check "the coordinate download has no THEMINFO" test "$(grep -c THEMINFO <<< "$coordinates")" -eq 0
again=$(themInfo "$(textOf "$out" 2)")
check "the observation download: the measured point's two rows, no others ($again)" test "$again" = "$rows"
# A PC's text: ANNOTATIONS rows that repeat a point's code, differ from it,
# name a point not in the text, carry a 20-character id or are no row at
# all; a part the reader does not know; a THEMINFO table after END POINTS.
# None of these rows is kept, so each is refused (@W127); the lines that
# open and close the known parts are taken, and the points keep the codes of
# their POINTS rows.
T=$'\t'
pc=(HEADER "${T}UNITS" "${T}${T}LINEAR  METRE" "${T}END UNITS" "END HEADER" DATABASE
    "${T}POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "${T}${T}1,${T}\"4170400900000012\",${T}2512541.214,${T}5634754.870,${T}312.402,${T}\"\",${T},${T}FIX;"
    "${T}${T}2,${T}\"4170400900000013\",${T}2512551.214,${T}5634764.870,${T}313.402,${T}\"POLE\",${T},${T}FIX;"
    "${T}${T}ANNOTATIONS(PointNo, PointID, Annotation)"
    "${T}${T}${T}2,${T}\"4170400900000013\",${T}\"POLE\";"
    "${T}${T}${T}1,${T}\"4170400900000012\",${T}\"WALL\";"
    "${T}${T}${T}2,${T}\"4170400900000013\",${T}\"LAMP\";"
    "${T}${T}${T}7,${T}\"4170400900000077\",${T}\"TREE\";"
    "${T}${T}${T}1,${T}\"41704009000000129999\",${T}\"KERB\";"
    "${T}${T}${T}this is not a row at all"
    "${T}${T}END ANNOTATIONS" "${T}${T}FOO(PointNo, Bar)" "${T}${T}${T}2,${T}1;" "${T}${T}END FOO" "${T}END POINTS"
    "${T}THEMINFO(PointNo, PointID, Attribute, Value)"
    "${T}${T}2,${T}\"4170400900000013\",${T}\"Material\",${T}\"GRANITE\";"
    "${T}END THEMINFO" "END DATABASE" "$eot")
sent=("package $package" start "key 2 F1 F2 F2" "run 900" "key ESC ESC" "serial FORM/SET/1" "serial JOB/SND/COORD/1")
for line in "${pc[@]}"; do sent+=("serial $line"); done
pcOut=$(printf '%s\n' "${sent[@]}" "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" | "$driver" 2>> "$work/err.txt" | grep -a '^serial> ')
[ -n "${DEBUG_OUT:-}" ] && echo "$pcOut" > "$DEBUG_OUT.pc"
mapfile -t pcReply < <(tail -n +3 <<< "$pcOut" | head -n ${#pc[@]} | sed 's/^serial> //')
answered=""
for ((i = 0; i < ${#pc[@]} - 1; ++i)); do answered+="${pcReply[i]:-}"; done
check "the PC's text: six ANNOTATIONS rows, FOO's three lines and the late THEMINFO row refused ($answered)" \
    test "$answered" = "??????????$(printf '@W127%.0s' 1 2 3 4 5 6)?@W127@W127@W127??@W127??"
pcPoints=$(textOf "$pcOut" 1 | grep -P '^\t\t\d+,\t"417040090000' | cut -f4,8 | tr -d '\t' | tr '\n' '|')
check "the PC's points keep the codes of their POINTS rows, no other point is made ($pcPoints)" \
    test "$pcPoints" = '"4170400900000012","",|"4170400900000013","POLE",|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
