#!/usr/bin/env bash
# Programs started from construction's FNC menu see its own station for
# what it is. Station 1 set up and oriented on 2 by keys, in the millions.
# 1. Under the zeroed set-up of a new line (station at 0/0/0, no place of
#    the job), the hidden point (two prisms on the 3 m pole) shows no East,
#    North or Height on its result page (dashes), as the job keeps none.
#    From measure & record, outside construction, the same prisms show the
#    point's place.
# 2. A line of two job points A - B set up (the station in the line's
#    system, its heights from A's), then height transfer onto point 2 from
#    FNC, stored: the height of the instrument's axis in the job shown, no
#    place, no question about the existing height; the station keeps its
#    line-system id, place and height, and no station record is written.
#    The as-built sight of Q after it shows Q's true height
#    difference, and its record holds it.
# Every sight perfect (k 0.13, R 6378 km, prism constant 4 mm). Driven
# through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/cns_fixtures.sh"

# The pole's prisms (1 m apart) and its tip 2 m below the lower one.
P1=(2512540.000 5634750.000 313.500)
P2=(2512540.100 5634750.000 312.505013)
HP=(2512540.300 5634750.000 310.515038)
prism() { sightLine $E0 $N0 $H0 $HI 0 "$@"; }
construction=("key 2" "key F4 F4 F2" "run 200")
newLine=("${construction[@]}" "key F3" "key $(keys 4170000000001)ENTER")
hidden=("key FNC" "run 300" "key 9" "run 300" "key $(keys 8100000000000001)ENTER" "measure $(prism "${P1[@]}")"
    "key F1" "run 500" "measure $(prism "${P2[@]}")" "key F1" "run 500" widgets)
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
shown() { grep -E "^$1 [a-z-]+ " <<< "$out" | grep -v ' text ' | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|'; }

# --- 1. the hidden point's result page
out=$(run "${setup[@]}" "${newLine[@]}" "${hidden[@]}" stack "key ESC" "run 300" "key ESC" "run 300" "${leave[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.1"
got=$(shown 323[345])
check "under the zeroed set-up: the hidden point's East, North and Height are dashes ($got)" \
    test -n "$got" -a -z "$(tr -d '|.m -' <<< "$got")"
got=$(grep -B1 '^HiddenPointApplC 3230$' <<< "$out" | tr '\n' '|')
check "the hidden point's result page was on show over construction ($got)" test "$got" = 'ConstructionApplC|HiddenPointApplC 3230|'
out=$(run "${setup[@]}" "key 1" "run 300" "${hidden[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.1b"
got=$(shown 323[345])
check "outside it: the hidden point's place ($got)" \
    test "$got" = "$(printf '%.3f m|%.3f m|%.3f m|' "${HP[@]}")"

# --- 2. height transfer on a line of job points
J1=6620000000101 J2=6620000000102
pcPoints $J1 "${A[@]}" $J2 "${B[@]}"
jobPoint() { printf '%s\n' "key F4 F1" "key $(keys "$1")ENTER" "key F1" "run 800" "key F1" "run 800" "key F3"; }
mapfile -t first < <(jobPoint $J1)
mapfile -t second < <(jobPoint $J2)
jobLine=("${construction[@]}" "key F3" "${first[@]}" "measure $(observe "${A[@]}")" "key F1 F2" "${second[@]}"
    "measure $(observe "${B[@]}")" "key F1 F2" "key F2" "run 300")
station=("sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88")
heightTransfer=("key FNC" "run 300" "key 5" "run 300" "key 2 ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300"
    "key F4 F4 F4" "measure $(observe $E2 $N2 $H2 "$AZ")" "key F1" "run 800" widgets stack "key F4" "run 100" stack
    "run 2000")
asBuilt=("key F4 F1" "measure $(observe "${Q[@]}" "$AZ")" "key F1" widgets "key F2" "run 300")
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
out=$(run "${setup[@]}" "${jobPoints[@]}" "${jobLine[@]}" stack "${station[@]}" "${heightTransfer[@]}" "${station[@]}" \
    "${asBuilt[@]}" "${leave[@]}" "${pomu[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.2"
got=$(grep -A1 '^ConstructionApplC' <<< "$out" | head -1)
check "the line of job points set up: the layout ($got)" test "$got" = 'ConstructionApplC 9620'
got=$(shown 5113)$(shown 5111)
check "the result: the axis's height in the job, no place ($got)" \
    test "$got" = "$(awk -v h=$H0 -v i=$HI 'BEGIN { printf "%.3f", h + i }') m|--------.--- m|"
got=$(grep -A2 '^HgtApplC 5100$' <<< "$out" | tail -2 | tr '\n' '|')
check "STORE ends it at once: no question about the existing height, no box that it was set ($got)" \
    test "$got" = 'MgrApplC|ConstructionApplC 9620|'
before=$(grep -E '^(string 912|double 8[4568]) = ' <<< "$out" | sed 's/.* = //' | head -5 | tr '\n' ' ')
after=$(grep -E '^(string 912|double 8[4568]) = ' <<< "$out" | sed 's/.* = //' | tail -5 | tr '\n' ' ')
check "construction's station in the line's system stays: id, place, height ($before/$after)" \
    test "$before" = "$after" -a "${before%% *}" = "co_$J2"
# The SETUPs of a station id in the Pomu observations: the ids of each
# one's SLOPE rows, | after each, ; after each SETUP.
setupsOf() { awk -v id="\"$1\"" '/\tSTN_ID\t/ { if (on) printf ";"; on = ($3 == id) } /\tEND SLOPE/ { if (on) printf ";"; on = 0 }
    on && /^serial> \t\t[0-9]+,\t"/ { split($0, f, "\t"); gsub(/[",]/, "", f[4]); printf "%s|", f[4] }' <<< "$out"; }
got=$(setupsOf co_$J2)
check "the transfer's target and the as-built point under construction's one station record (then the one leaving writes: $got)" \
    test "$got" = '2|6620000000103|;;'
read -r along offset dh <<< "$(awk -v e="${Q[0]}" -v n="${Q[1]}" -v h="${Q[2]}" -v e1="${A[0]}" -v n1="${A[1]}" \
    -v h1="${A[2]}" -v az="$AZ" 'BEGIN { de = e - e1; dn = n - n1
        printf "%.3f %.3f %.3f", dn * cos(az) + de * sin(az), de * cos(az) - dn * sin(az), h - h1 }')"
got=$(shown 964[345])
check "the next as-built sight: Q's true along, offset and dH ($got)" \
    test "$got" = "$along m|$offset m|$dh m|"
got=$(grep -P '^serial> \t\t\d+,\t"6620000000103",.*\tMEAS;$' <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ')
check "and its record holds them (E offset, N along, H dH: $got)" \
    awk -v g="$got" -v w="$offset $along $dh" 'BEGIN { n = split(g, a, " "); split(w, b, " ")
        if (n != 3) exit 1; for (i = 1; i <= 3; i++) if ((a[i] - b[i]) ^ 2 > 0.0011 ^ 2) exit 1 }'

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
