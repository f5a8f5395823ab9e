#!/usr/bin/env bash
# Free station under a ppm of -143, perfect sights computed here from true
# points in the millions: three targets measured with ALL; on the third,
# measured last, the telescope first on the first target, a sight that
# brings its distance (178.9 m) posted, measured with DIST or not, the
# telescope then turned onto the third with angles only and recorded with
# REC; nothing writes
# status 160, which the instrument keeps at 1 after DIST. That target is
# recorded without a distance and enters the computation so: with its
# angles only, not with the first target's distance the instrument and the
# measuring page still kept. The station comes out at the true
# point; the residual pages and the stored residual records agree target by
# target (no distance residual for the third, 0 everywhere else); the third
# target's stored measurement has no distance either, and Pomu sends it with
# its own angles and SDist 0.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/fst_walk.sh"

# The text of a widget as drawn, by its id and kind.
shown() { grep -E "^$2 $3 " <<< "$1" | sed -E 's/^[^"]*"(.*)"$/\1/'; }

mapfile -t t1 < <(target $ID1 $E1 $N1 $H1; all $E1 $N1 $H1)
mapfile -t t2 < <(target $ID2 $E2 $N2 $H2; all $E2 $N2 $H2)
# A fourth known point, measured with ALL after the second.
ID4=770000000014 E4=2512600.450 N4=5634580.125 H4=315.250
mapfile -t t4 < <(target $ID4 $E4 $N4 $H4; all $E4 $N4 $H4)
read -r _ _ sd1 <<< "$(sight $E1 $N1 $H1)"
read -r hz3 v3 _ <<< "$(sight $E3 $N3 $H3)"

# The results, then each target's residual pages (both), BACK, STORE.
results=("key F3" widgets "key F1")
for n in 1 2 3 4; do results+=(widgets "key PAGE" widgets "key PAGE" "key RIGHT"); done
results+=("key F1" "key F4" "run 800" stack "sys double 84" "sys double 85" "sys double 86")
# The data manager: the job's records from the last back to the residual
# records (the orientation's result, measurement and target are newer),
# then the third target's measurement.
manager=("key 3 3 F1" "run 300" "key LEFT LEFT LEFT" "run 300")
for n in 1 2 3 4; do manager+=(widgets "key LEFT" "run 300"); done
manager+=("key ESC ESC" "key 3 3" "key $(keys $ID3) ENTER" "run 300" "key F1" "run 300" widgets "key PAGE" widgets
    "key ESC ESC")

pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")

for how in sight DIST; do
    # The first target's distance on the third target's page (DIST on the
    # bar's second level), the page's distances shown, then angles only.
    # The instrument still holds the first target's distance then (status
    # 160 stays 1): only the sight's own direction tells the program that
    # the distance is not this target's.
    mapfile -t t3 < <(target $ID3 $E3 $N3 $H3)
    t3+=("measure $(sight $E1 $N1 $H1) 1 0 rad")
    [ $how = DIST ] && t3+=("key F4 F2" "run 800" "key F4 F4")
    t3+=("key PAGE" widgets "key PAGE" "sys short 160")
    t3+=("measure $hz3 $v3 0 0 0 rad" "sys short 160" "key F2" "run 800")
    out=$(run "${start[@]}" "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t4[@]}" "key F4 F1" "${t3[@]}" "${results[@]}" "key ESC" "${manager[@]}" \
        "${pomu[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$how"

    # After DIST the instrument holds the first target's distance and keeps
    # holding it through the angles-only sight; a sight that brings one
    # without a measurement leaves it unheld after the last REC.
    if [ $how = DIST ]; then
        check "$how: the third target's page showed the first target's distance before REC ($(shown "$out" 3710 distance))" \
            test "$(awk -v s="$(shown "$out" 3710 distance | head -1 | tr -d ' m')" -v w=$sd1 \
                'BEGIN { d = s - w; print (d < 0 ? -d : d) <= 0.0005 }')" = 1
        check "$how: the instrument still holds that distance at REC (status 160 $(sed -n 's/^short 160 = //p' <<< "$out" | tr '\n' ' '))" \
            test "$(sed -n 's/^short 160 = //p' <<< "$out" | tr '\n' ' ')" = "1 1 "
    fi
    check "$how: the station is stored and the program ends" grep -qx 'MgrApplC 2500' <<< "$out"
    near "$how: station E" "$(value "$out" 84)" $E0 0.001
    near "$how: station N" "$(value "$out" 85)" $N0 0.001
    near "$how: station H" "$(value "$out" 86)" $H0 0.001
    for f in 3802:$E0 3803:$N0; do
        check "$how: the result page: ${f#*:} ($(shown "$out" ${f%:*} coordinate))" \
            test "$(shown "$out" ${f%:*} coordinate)" = "   ${f#*:} m"
    done
    check "$how: the result page: H $H0 ($(shown "$out" 3804 coordinate))" \
        test "$(shown "$out" 3804 coordinate)" = "       $H0 m"

    # The residual pages by target id: id|Hz|dist|cross|height.
    none='  ----.--- m' zero='     0.000 m' hz0=" +  0°00'00\""
    page=$(grep -E '^(3841 list|384[2345] (angle-difference|distance)) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' |
        paste -d '|' - - - - - | sort)
    want="$ID1|$hz0|$zero|$zero|$zero
$ID2|$hz0|$zero|$zero|$zero
$ID3|$hz0|$none|$none|$none
$ID4|$hz0|$zero|$zero|$zero"
    check "$how: residual pages: the third target without distance residual, all else 0 (
$page)" test "$page" = "$want"

    # The data manager's residual records: id|dHz|dHD|dH, as the pages.
    rows=$(grep -E '^(7479 string|748[012] (angle-difference|distance)) ' <<< "$out" |
        sed -E 's/^[^"]*"(.*)"$/\1/; s/^ *//' | paste -d '|' - - - - | sort)
    want="$ID1|+  0°00'00\"|0.000 m|0.000 m
$ID2|+  0°00'00\"|0.000 m|0.000 m
$ID3|+  0°00'00\"|----.--- m|----.--- m
$ID4|+  0°00'00\"|0.000 m|0.000 m"
    check "$how: stored residual records agree with the pages (
$rows)" test "$rows" = "$want"

    # The third target's measurement as stored: no distance.
    dm=$(grep -E '^(7289 point-id|729[345] distance) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -s ' ' |
        paste -d '|' - - - -)
    check "$how: the third target's measurement is stored without a distance ($dm)" \
        test "$dm" = " $ID3| ----.--- m| ----.--- m| ----.--- m"

    # Pomu: the third target's SLOPE row carries its own Hz and V (DMS, to
    # the hundredth of a second) and SDist 0.
    row=$(grep -P "^serial> \t\t\d+,\t\"$ID3\",\t1,\t" <<< "$out" | head -1 | cut -f 6-8 | tr -d ',')
    read -r phz pv psd <<< "${row:-x x x}"
    for a in "Hz:$phz:$hz3" "V:$pv:$v3"; do
        IFS=: read -r name got want <<< "$a"
        check "$how: Pomu, $ID3: its own $name ($got)" awk -v g="$got" -v w="$want" 'BEGIN {
            d = int(g); r = (g - d) * 100; m = int(r + 1e-9); s = (r - m) * 100
            x = (d + m / 60 + s / 3600) - w * 45 / atan2(1, 1); if (x < 0) x = -x
            exit !(g != "x" && x * 3600 <= 0.006) }'
    done
    check "$how: Pomu, $ID3: SDist 0 ($psd)" test "$psd" = 0.000000
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
