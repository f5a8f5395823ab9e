#!/usr/bin/env bash
# Remote height's first REC, before the telescope moves, in feet. The
# reference (16 characters, coordinates in the millions, a reflector height
# of 1.5 m) is measured and recorded by ALL; the remote-point page then
# shows the reflector's centre, 1.5 m = 4.92 ft above the reference's
# ground, and REC on it records that height difference (word 636 of the
# result record, code 20) and the sighted point, 1.5 m above the
# reference's recorded height (word 83 of the measurement lines, code 10).
# Both in US survey feet and in international feet, through an FRT format
# that takes the instrument's distance unit.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

# HR is the start-up reflector height.
ES=2512500.000 NS=5634700.000 HS=310.000 HI=1.600 HR=1.500
ET=2512533.125 NT=5634734.875 HT=318.250
ID=REHREFERENCE0001 STN=2512500563470001
# The station from the PC, set up by keys with the instrument height.
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
setup=("package $package" "sys short 30 1" "sys short 76 0" start "sys short 130 0" "sys double 58 0" "${station[@]}")
# Remote height started, the reference's id typed on its page.
mapfile -t reh < <(printf '%s\n' "key 2 6 F1" "run 500"; ksText $ID; printf '%s\n' "key ENTER" "run 300")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
ppm=$(run "${setup[@]}" "sys double 523" "sys double 524" | awk '/^double 52[34] = / { s += $4 } END { printf "%.9f", s }')

# The sight to the reference's reflector.
read -r hz v sd <<< "$(trueSight $ES $NS $HS $HI $HR $ET $NT $HT "$ppm")"

# Point id and H of the measurements (10), the reference, the remote point
# and the height of the result (20); the line after the name line is not
# read. Distances in the instrument's unit (unit 0).
format=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nremote" "// remote height" "@Ds" \
    '$1710000"R10,%s,%.4f"0110001001120800000083' '$1720000"R20,%s,%s,%.4f"011000106370110001063820800000636'; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")

for unit in "1 ft 0.3048006096012192" "2 fi 0.3048"; do
    read -r code suffix metres <<< "$unit"
    out=$(run "${setup[@]}" "sys short 41 $code" "${reh[@]}" "measure $hz $v $sd 1 0 rad" "key F1" "run 800" \
        widgets "key F1" "run 1000" "key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300" "key ESC" "key F1" \
        "run 300" "key ESC" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$code"
    shown=$(sed -n 's/^5274 distance .*"\(.*\)"$/\1/p' <<< "$out" | head -1 | sed 's/^ *//')
    want=$(awk -v m=$metres -v hr=$HR -v s=$suffix 'BEGIN { printf "%.2f %s", hr / m, s }')
    check "$suffix: the remote point before the telescope moves is the reflector's centre ($shown)" \
        test "$shown" = "$want"
    lines=$(grep -E '^serial> R(10|20),' <<< "$out" | sed 's/^serial> //')
    got=$(tr '\n' '|' <<< "$lines")
    check "$suffix: the reference, the remote point and the result, once each ($got)" \
        test "$(sed -E 's/^(R[0-9]+,[^,]*),.*/\1/' <<< "$lines" | tr '\n' ' ')" = \
        "R10,$ID R10,REHREFERENCE0002 R20,$ID "
    # REC records the height difference the page shows, 1.5 m in feet, and
    # the point it names stands that much above the reference's ground.
    check "$suffix: REC records the page's height difference ($got)" awk -F, -v m=$metres -v hr=$HR -v s="$shown" \
        '$1 == "R20" { found = 1; if ($3 != "REHREFERENCE0002" || sprintf("%.2f", $4) != s + 0 ||
                                     ($4 * m - hr) ^ 2 > 0.00005 ^ 2) bad = 1 } END { exit !(found && !bad) }' <<< "$lines"
    check "$suffix: the reference at its true height, the remote point 1.5 m above it ($got)" awk -F, -v m=$metres \
        -v ht=$HT -v hr=$HR '$1 == "R10" { h[n++] = $3 * m } $1 == "R20" { d = $4 * m }
        END { exit !(n == 2 && (h[0] - ht) ^ 2 < 0.001 ^ 2 && (h[1] - h[0] - d) ^ 2 < 0.0001 ^ 2) }' <<< "$lines"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
