#!/usr/bin/env bash
# Pages show the values in force the moment they change, not from the next
# sight on: stake-out stepped through the found points with LEFT and RIGHT
# shows each target's distance to go and its hints at once; the back-sight
# page of set orientation shows the reflector height an EDM mode switch
# (USER) puts in force; the missing line's point id keeps the focus after
# ENTER, as on every measuring page. Driven through the headless driver
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

E0=1000.000 N0=2000.000 H0=100.000
BS="2 1100.000 2100.000 101.000"
# The targets: id E N.
targets=("A 1050.000 1950.000" "B 900.000 2150.000" "C 1200.000 2000.000")
known=("1 $E0 $N0 $H0" "$BS")
for target in "${targets[@]}"; do known+=("$target 100.000"); done
drive() { "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# The text a widget line shows, without the blanks around it.
shownText() { sed -E 's/^[^"]*"//; s/"$//; s/^ +//; s/ +$//'; }

# --- Stake-out: station 1 oriented on 2 (its Hz, 45 degrees, stays the
# telescope's), the program started on the whole job's points.
mapfile -t staked < <(printf '%s\n' "package $package" "sys short 30 0" start; ksJob; ksKnown "${known[@]}"
    ksSetStation 1 1.550 2 "$(ksSight $E0 $N0 $H0 1.550 1.500 ${BS#* })"; printf '%s\n' "key 2 F2 F1" "run 1000")
# After each step: the point on the first page, then the second page's
# dHz, HD to go and the hints of both; back to the first page.
steps=(LEFT LEFT LEFT RIGHT RIGHT RIGHT RIGHT)
lines=("${staked[@]}")
for key in "${steps[@]}"; do lines+=("key $key" widgets "key PAGE" widgets "key PAGE PAGE"); done
# One line a step: id, HD to go, the Hz hint, the HD hint.
shown=$(printf '%s\n' "${lines[@]}" | drive | awk '
    function value(line) { sub(/^[^"]*"/, "", line); sub(/"$/, "", line); gsub(/^ +| +$/, "", line); return line }
    /^4102 list / { id = value($0) }
    /^4106 distance / { hd = value($0) }
    /^4104 string / { hz = value($0) }
    /^4112 string / { printf "%s %s %s %s\n", id, hd, hz, value($0) }')
check "every step shows its target (${#steps[@]}: $(wc -l <<< "$shown"))" test "$(wc -l <<< "$shown")" = ${#steps[@]}
# What the page must show for a target: HD from the station to go, "Right"
# when its bearing lies clockwise of the telescope's 45 degrees, "Left"
# otherwise (the station itself lies due north); "Away" while there is
# distance to go.
expected() { # id
    local point
    for point in "${known[@]}"; do
        read -r id e n _ <<< "$point"
        [ "$id" = "$1" ] || continue
        awk -v e=$e -v n=$n -v e0=$E0 -v n0=$N0 'BEGIN { pi = atan2(0, -1)
            de = e - e0; dn = n - n0; hd = sqrt(de * de + dn * dn)
            d = atan2(de, dn) * 180 / pi - 45; while (d <= -180) d += 360; while (d > 180) d -= 360
            printf "%.3f m %s Away\n", hd, d < -1e-6 ? "Left" : "Right" }'
    done
}
seen=""
while read -r id rest; do
    seen+="$id "
    check "stepped to $id: its distance to go and hints ($rest)" test "$rest" = "$(expected "$id")"
done <<< "$shown"
check "the steps went through more than one target ($seen)" test "$(tr ' ' '\n' <<< "$seen" | sort -u | grep -c .)" -ge 4

# A sight after the step shows what the step showed.
after=$(printf '%s\n' "${staked[@]}" "key LEFT" "key PAGE" widgets "measure 50 100 0 0 0 deg" widgets | drive |
    grep -E '^41(04|06|12) (string|distance) ' | shownText | tr '\n' '|')
IFS='|' read -r h1 d1 a1 h2 d2 a2 <<< "$after"
check "a sight at another Hz after the step changes its Hz hint only ($after)" test "$d1|$a1" = "$d2|$a2"

# A distance measured on one target, then a step to another: the step ends
# the measurement, so no page compares the old sight with the new target
# (the third page's Long., Trans., dE and dN show dashes, as dH does).
measured=$(printf '%s\n' "${staked[@]}" "measure 100 100 60 1 0 deg" "key F1" "run 500" "key PAGE PAGE" widgets \
    "key PAGE" "key LEFT" "run 300" "key PAGE PAGE" widgets | drive | grep -E '^41(08|09|10|11) distance ' | shownText | tr '\n' '|')
IFS='|' read -r l1 t1 e1 n1 l2 t2 e2 n2 <<< "$measured"
check "the measured sight's differences show before the step ($measured)" grep -q '[0-9]' <<< "$l1$t1$e1$n1"
check "after the step the third page shows no measured difference ($measured)" \
    bash -c '! grep -q "[0-9]" <<< "$1"' _ "$l2$t2$e2$n2"

# --- The back-sight page's reflector height over two EDM mode switches.
mapfile -t backSight < <(printf '%s\n' "package $package" "sys short 30 0" start; ksJob; ksKnown "${known[@]}"
    printf '%s\n' "key 2 F1"; ksStation 1 1.550; printf '%s\n' "key F4 F1 F1" "key 2 ENTER" "run 300" "key PAGE")
out=$(printf '%s\n' "${backSight[@]}" widgets "sys double 87" "key USER" "run 2000" widgets "sys double 87" \
    "key USER" "run 2000" widgets "sys double 87" | drive | grep -E '^80 distance |^double 87 ')
pairs=$(awk '/^80 / { gsub(/^[^"]*" *|"$/, ""); shown = $1 } /^double 87/ { printf "%s=%.3f ", shown, $4 }' <<< "$out")
check "after each USER the back-sight page shows the reflector height in force ($pairs)" \
    awk -v p="$pairs" 'BEGIN { n = split(p, a, " "); if (n != 3) exit 1
        for (i = 1; i <= n; i++) { split(a[i], b, "="); if (b[1] != b[2]) exit 1 } }'
check "and the switch changed it ($pairs)" test "$(tr ' ' '\n' <<< "$pairs" | sort -u | grep -c .)" -ge 2

# --- The missing line: the first point's id typed, ENTER, then the keys a
# surveyor types next go into the id again; the reflector height stays.
out=$(printf '%s\n' "package $package" start "key 2 3" "key F1 F1" "key 7 ENTER" "run 300" "key 4 . 4 0 ENTER" \
    "run 300" widgets "key DOWN" "key 1 . 2 ENTER" "run 300" widgets | drive | grep -E '^461[13] (point-id|distance) ')
ids=$(grep '^4611 ' <<< "$out" | shownText | tr '\n' ' ')
heights=$(grep '^4613 ' <<< "$out" | shownText | tr '\n' ' ')
check "ENTER on the missing line's point id keeps the focus on it ($ids/ $heights)" \
    test "$ids|$heights" = "4.40 4.40 |1.500 m 1.200 m "

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
