#!/usr/bin/env bash
# Remote height with the telescope tilted after the reference's distance:
# the reference (coordinates in the millions, a reflector 1.5 m high, a ppm
# in force from the atmosphere) is measured and recorded by ALL, then the
# telescope is raised, without a distance, onto a point plumb above the
# reference's ground, once a little and once steeply. The page shows the
# point's height above the ground, and REC records that point: every
# download gives it plumb above the reference at the page's height, to the
# millimetre (the data manager, FRT format lines, Pomu JOB/RCV/OBSERV, the
# Zemf download).
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# HR is the start-up reflector height.
ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
ET=2512533.125 NT=5634734.875 HT=318.250
ID=REHREFERENCE0001 REMOTE=REHREFERENCE0002 STN=2512500563470001
# The station from the PC, set up by keys with the instrument height, after
# the EDM set-up; the reference's id typed on remote height's page.
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
mapfile -t typedId < <(ksText $ID; printf '%s\n' "key ENTER" "run 300")
setup=("package $package" "sys short 30 1" "sys short 76 0" "sys short 219 1" "sys double 531 955" "sys double 532 28" start
    "sys short 130 0" "sys double 58 0" "key 5" "key 3" "key F4 F2" "key 0 . 9 9 9 6 ENTER" "run 500" "key F3"
    "key F4" "key F3" "run 1600" "key ESC" "${station[@]}")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
ppm=$(run "${setup[@]}" "sys double 523" "sys double 524" | awk '/^double 52[34] = / { s += $4 } END { printf "%.9f", s }')
check "the EDM set-up puts a ppm in force ($ppm)" awk -v p="$ppm" 'BEGIN { exit !(p < -300 && p > -400) }'

# The sight to the reference's reflector, with its distance.
read -r hz v sd <<< "$(planSight $ES $NS $HS $HI $HR $ET $NT $HT "$ppm")"

# Point id, E, N and H of the measurements (10) in metres, and the result
# height (20).
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nremote" "// remote height" "@Ds" \
    "\$1710000\"R10,%s,%.4f,%.4f,%.4f\"$(frtText 11)$(frtDistance 81)$(frtDistance 82)$(frtDistance 83)" \
    "\$1720000\"R20,%s,%s,%.4f\"$(frtText 637)$(frtText 638)$(frtDistance 636)"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")

for rise in 4.317 61.5; do
    HREM=$(awk -v h=$HT -v r=$rise 'BEGIN { printf "%.3f", h + r }')
    # The remote point carries no reflector: the telescope reads the
    # direction to it, and no distance comes with the sight.
    read -r rhz rv rsd <<< "$(planSight $ES $NS $HS $HI 0 $ET $NT "$HREM" "$ppm")"
    out=$(run "${setup[@]}" "key 2 6 F1" "run 500" "${typedId[@]}" "measure $hz $v $sd 1 0 rad" "key F1" "run 800" \
        "measure $rhz $rv 0 0 0 rad" "run 300" widgets "key F1" "run 1000" "key ESC" "run 300" "key F1" "run 300" \
        "key ESC" "run 300" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "run 300" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?" \
        "key 4" "key F1" "run 3000" "key ESC ESC" "key 3 3" "run 300" "key F1" "run 300" "key LEFT" "run 300" \
        widgets "key PAGE" "key PAGE" widgets "key ESC" "key ESC")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$rise"
    shown=$(sed -n 's/^5274 distance .*"\(.*\)"$/\1/p' <<< "$out" | head -1 | sed 's/^ *//; s/ m$//')
    check "rise $rise: the page shows the point's height above the reference's ground ($shown)" \
        awk -v s="$shown" -v r=$rise 'BEGIN { exit !((s - r) ^ 2 < 0.0006 ^ 2) }'
    # The point is plumb above the reference's ground, as high as the page
    # says: true E, N and H to the millimetre.
    near() { # what, E N H got
        check "rise $rise: $1 records the remote point plumb above the reference ($2 $3 $4)" \
            awk -v e="$2" -v n="$3" -v h="$4" -v te=$ET -v tn=$NT -v th="$HREM" \
            'BEGIN { exit !((e - te) ^ 2 < 0.001 ^ 2 && (n - tn) ^ 2 < 0.001 ^ 2 && (h - th) ^ 2 < 0.001 ^ 2) }'
    }
    # The data manager, one step back from the newest record (the result):
    # the remote point's measurement, its E, N and H on the last page.
    shownAs() { sed -n "s/^$1 [a-z-]* .*\"\(.*\)\"\$/\1/p" <<< "$out" | tail -1 | sed 's/^ *//; s/ m$//'; }
    check "rise $rise: the data manager's newest measurement is the remote point ($(shownAs 7289))" \
        test "$(shownAs 7289)" = "$REMOTE"
    near "the data manager" "$(shownAs 7296)" "$(shownAs 7297)" "$(shownAs 7298)"
    frt=$(grep -E "^serial> R10,$REMOTE," <<< "$out" | sed 's/^serial> //' | head -1)
    near "the FRT line" $(awk -F, '{ print $3, $4, $5 }' <<< "$frt")
    check "rise $rise: the FRT result is the page's height ($(grep '^serial> R20,' <<< "$out" | tr '\n' ' '))" \
        awk -v s="$shown" 'BEGIN { FS = "," } /^serial> R20,/ { n++; if (sprintf("%.3f", $4) != sprintf("%.3f", s)) bad = 1 }
            END { exit !(n == 1 && !bad) }' <<< "$out"
    pomu=$(grep -P "^serial> \t\t\d+,\t\"$REMOTE\",.*MEAS;$" <<< "$out" | tr -d '",;' | head -1)
    near "Pomu's OBSERV" $(awk '{ print $4, $5, $6 }' <<< "$pomu")
    # The Zemf download carries the sight itself: the telescope's Hz and V
    # and the slope distance that reaches the point along that V.
    zemf=$(grep -E "^serial> \*11\.\.\.[0-9] +$REMOTE " <<< "$out" | tail -1)
    zemfWord() { sed -nE "s/.* $1\.\.\.[0-9]([+-])0*([0-9.]+) .*/\1\2/p" <<< "$zemf " | sed 's/^+//'; }
    check "rise $rise: the Zemf download sends the sight to the remote point ($rhz $rv $rsd: $zemf)" \
        awk -v hz="$(zemfWord 21)" -v v="$(zemfWord 22)" -v sd="$(zemfWord 31)" -v thz=$rhz -v tv=$rv -v tsd=$rsd \
        'BEGIN { g = 200 / atan2(0, -1); exit !(hz != "" && (hz - thz * g) ^ 2 < 0.00002 ^ 2 &&
                 (v - tv * g) ^ 2 < 0.00002 ^ 2 && (sd - tsd) ^ 2 < 0.001 ^ 2) }'
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
