#!/usr/bin/env bash
# Free station under a ppm of -143, perfect sights computed here from true
# points in the millions: two targets measured with ALL; on the third, a
# sight that brings the first target's distance (178.9 m), the telescope
# then turned onto the third with angles only and recorded with REC. That
# target is recorded without a distance and enters the computation so: with
# its angles only, not with the first target's distance the measuring page
# still kept. The station comes out at the true point; the residual pages
# and the stored residual records agree target by target (no distance
# residual for the third, 0 everywhere else); the third target's stored
# measurement has no distance either.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.800 PPM=-143
STN=STN-2512500-N1
ID1=770000000021 E1=2512640.123 N1=5634810.456 H1=322.789
ID2=770000000022 E2=2512380.250 N2=5634905.870 H2=305.120
ID3=770000000023 E3=2512455.600 N3=5634512.340 H3=298.400
sight() { planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM; } # E N H
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# The text of a widget as drawn, by its id and kind.
shown() { grep -E "^$2 $3 " <<< "$1" | sed -E 's/^[^"]*"(.*)"$/\1/'; }

target() { # id, E, N, H
    printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
        "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800"
}
all() { printf '%s\n' "sys short 160 1" "measure $(sight "$@") 1 0 rad" "key F1" "run 800"; }
mapfile -t t1 < <(target $ID1 $E1 $N1 $H1; all $E1 $N1 $H1)
mapfile -t t2 < <(target $ID2 $E2 $N2 $H2; all $E2 $N2 $H2)
read -r _ _ sd1 <<< "$(sight $E1 $N1 $H1)"
read -r hz3 v3 _ <<< "$(sight $E3 $N3 $H3)"
mapfile -t t3 < <(target $ID3 $E3 $N3 $H3)
t3+=("sys short 160 1" "measure $(sight $E1 $N1 $H1) 1 0 rad" "key PAGE" widgets "key PAGE"
    "measure $hz3 $v3 0 0 0 rad" "key F2" "run 800")

# The results, then each target's residual pages (both), BACK, STORE.
results=("key F3" widgets "key F1")
for n in 1 2 3; do results+=(widgets "key PAGE" widgets "key PAGE" "key RIGHT"); done
results+=("key F1" "key F4" "run 800" stack "sys double 84" "sys double 85" "sys double 86")
# The data manager: the job's records from the last back to the residual
# records (the orientation's result, measurement and target are newer),
# then the third target's measurement.
manager=("key 3 3 F1" "run 300" "key LEFT LEFT LEFT" "run 300")
for n in 1 2 3; do manager+=(widgets "key LEFT" "run 300"); done
manager+=("key ESC ESC" "key 3 3" "key $(keys $ID3) ENTER" "run 300" "key F1" "run 300" widgets "key PAGE" widgets
    "key ESC ESC")

out=$(run "package $package" start "sys short 30 0" "sys short 76 0" "sys double 538 0.13" "sys double 58 0" \
    "sys double 522 $PPM" "sys double 523 $PPM" "sys double 524 0" "sys string 912 $STN" "sys double 88 $HI" \
    "sys double 87 $HR" "sys short 171 0" "sys short 225 0" "key 2 5" "key F1" "key F3" \
    "${t1[@]}" "key F4 F1" "${t2[@]}" "key F4 F1" "${t3[@]}" "${results[@]}" "key ESC" "${manager[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

check "the third target's page showed the first target's distance before REC ($(shown "$out" 3710 distance))" \
    test "$(awk -v s="$(shown "$out" 3710 distance | head -1 | tr -d ' m')" -v w=$sd1 \
        'BEGIN { d = s - w; print (d < 0 ? -d : d) <= 0.0005 }')" = 1
check "the station is stored and the program ends" grep -qx 'MgrApplC 2500' <<< "$out"
near "station E" "$(value "$out" 84)" $E0 0.001
near "station N" "$(value "$out" 85)" $N0 0.001
near "station H" "$(value "$out" 86)" $H0 0.001
check "the result page: E $E0 ($(shown "$out" 3802 coordinate))" test "$(shown "$out" 3802 coordinate)" = "   $E0 m"
check "the result page: N $N0 ($(shown "$out" 3803 coordinate))" test "$(shown "$out" 3803 coordinate)" = "   $N0 m"
check "the result page: H $H0 ($(shown "$out" 3804 coordinate))" test "$(shown "$out" 3804 coordinate)" = "       $H0 m"

# The residual pages by target id: id|Hz|dist|cross|height.
none='  ----.--- m' zero='     0.000 m' hz0=" +  0°00'00\""
page=$(grep -E '^(3841 list|384[2345] (angle-difference|distance)) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' |
    paste -d '|' - - - - - | sort)
want="$ID1|$hz0|$zero|$zero|$zero
$ID2|$hz0|$zero|$zero|$zero
$ID3|$hz0|$none|$none|$none"
check "residual pages: the third target without distance residual, all else 0 (
$page)" test "$page" = "$want"

# The data manager's residual records: id|dHz|dHD|dH, the same as the pages.
rows=$(grep -E '^(7479 string|748[012] (angle-difference|distance)) ' <<< "$out" |
    sed -E 's/^[^"]*"(.*)"$/\1/; s/^ *//' | paste -d '|' - - - - | sort)
want="$ID1|+  0°00'00\"|0.000 m|0.000 m
$ID2|+  0°00'00\"|0.000 m|0.000 m
$ID3|+  0°00'00\"|----.--- m|----.--- m"
check "stored residual records agree with the pages (
$rows)" test "$rows" = "$want"

# The third target's measurement as stored: its angles, no distance.
dm=$(grep -E '^(7289 point-id|729[345] distance) ' <<< "$out" | sed -E 's/^[^"]*"(.*)"$/\1/' | tr -s ' ' |
    paste -d '|' - - - -)
check "the third target's measurement is stored without a distance ($dm)" \
    test "$dm" = " $ID3| ----.--- m| ----.--- m| ----.--- m"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
