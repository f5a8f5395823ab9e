#!/usr/bin/env bash
# Programs started from construction while its zeroed set-up for a new line
# is in force (station at 0/0/0, instrument height 0, no place of the job)
# record under that station as construction does: the station record they
# write carries no place and is the line's one SETUP, and their sights and
# the points computed from them carry no coordinates; the observations
# stay. Station 1 set up and oriented on 2 by keys, in the millions.
# 1. Hidden point from construction's FNC menu (two prisms P1, P2 on the
#    3 m pole, the point stored), height transfer from its USER key started
#    and left, then the line A - B measured and an as-built point Q: in
#    Pomu (observations and points), Zemf, a format and the data manager no
#    station at 0/0/0, one SETUP of the zeroed station with every sight,
#    the prisms and the hidden point without coordinates.
# 2. Height transfer from the USER key onto point 2, stored: it shows the
#    height of the instrument's axis (instrument height 0) and no place,
#    and leaves construction's station as it is (id, 0/0/0, instrument
#    height 0); the line goes on under the same one SETUP.
# Every sight perfect (k 0.13, R 6378 km, prism constant 4 mm). The USER
# key's function (status 204) is set with sys, as no menu offers it.
# Driven through the headless driver with the simulator's UI package.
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
newLine=("key 2" "key F4 F4 F2" "run 200" "key F3" "key $(keys 4170000000001)ENTER")
hidden=("key FNC" "run 300" "key 9" "run 300" "key $(keys 8100000000000001)ENTER" "measure $(prism "${P1[@]}")"
    "key F1" "run 500" "measure $(prism "${P2[@]}")" "key F1" "run 500" "key F1" "run 2000" "key ESC" "run 300")
heightTransfer=("sys short 204 4" "key USER" "run 300")
line=("measure $(observe "${A[@]}")" "key F1 F2" "measure $(observe "${B[@]}")" "key F1 F2"
    "key F4 F1" "measure $(observe "${Q[@]}" "$AZ")" "key F1 F2")
leave=("key ESC" "run 300" "key F1" "run 300" "key ESC" "run 300")
# The records the data manager shows, newest first.
dm=("key 3 3" "run 300" "key F1" "run 300" widgets)
for _ in $(seq 14); do dm+=("key LEFT" "run 300" widgets "key PAGE PAGE" widgets "key PAGE"); done
dm+=("key ESC ESC ESC" "run 300")
# Stations and measurements through a format: id and E N H; a hidden point
# goes out on the measurement line.
format=("serial FORM/SND/3")
for l in "@t:FRT" "@i:Zeroed" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nzeroed" "@Ds-" \
    "\$1711000\"S,%s,%.4f,%.4f,%.4f\"$(frtText 16)$(frtDistance 84)$(frtDistance 85)$(frtDistance 86)" \
    "\$1710000\"M,%s,%.4f,%.4f,%.4f\"$(frtText 11)$(frtDistance 81)$(frtDistance 82)$(frtDistance 83)"; do
    format+=("serial $l")
done
format+=("serial $(printf '\032')")
downloads=("${dm[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?"
    "serial JOB/RCV/COORD/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial FORM/SET/0" "key 4" "key F1"
    "run 3000" "key ESC ESC" "run 300" "${format[@]}" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000")

# The SETUPs of a station id in the Pomu observations: the ids of each
# one's SLOPE rows, | after each, ; after each SETUP.
setupsOf() { awk -v id="\"$1\"" '/\tSTN_ID\t/ { if (on) printf ";"; on = ($3 == id) } /\tEND SLOPE/ { if (on) printf ";"; on = 0 }
    on && /^serial> \t\t[0-9]+,\t"/ { split($0, f, "\t"); gsub(/[",]/, "", f[4]); printf "%s|", f[4] }' <<< "$out"; }
# Pomu POINTS rows of an id (in either download): E N H, | after each.
pomuOf() { grep -P "^serial> \t\t\d+,\t\"$1\",.*\t(MEAS|FIX);$" <<< "$out" | cut -f5-7 | tr -d ',' | tr '\t' ' ' |
    sed 's/^ *$//' | tr '\n' '|'; }
# Rows and lines at 0/0/0: Pomu rows, format lines, Zemf words 84-86 of 0.
atZero() { grep -E '^serial> .*0\.000000,[[:space:]]+0\.000000,[[:space:]]+0\.000000,|^serial> [SM],[^,]*,0\.0000,0\.0000,0\.0000$| 8[456]\.\.\.[0-9][-+]0+\.0+ ' <<< "$out"; }
formatOf() { grep -E "^serial> $1,$2," <<< "$out" | cut -d, -f3- | tr '\n' '|'; }
# The Zemf line of an id: its words 81-83 and 667-669.
zemfOf() { grep -E "^serial> \*?[0-9]+\.\.\.[0-9]+ +0*$1 " <<< "$out" | grep -oE ' (8[123]|66[789])\.\.\.[^ ]+' | tr -d ' ' | tr '\n' '|'; }
# What the data manager shows of a record of an id: its coordinates.
shownOf() { awk -v id="$1" '/^dialog .* page 1\// { cur = "" } /^(7289|7529|[0-9]+) point-id / { v = $0; sub(/^[^"]*" */, "", v); sub(/"$/, "", v); cur = v }
    / coordinate / && cur == id { v = $0; sub(/^[^"]*" */, "", v); sub(/"$/, "", v); printf "%s|", v }' <<< "$out"; }
unplaced() { # id, what
    local got
    got=$(pomuOf "$1")
    check "$2 $1: no coordinates in Pomu ($got)" test "$got" = '|'
    got=$(zemfOf "$1")
    check "$2 $1: none in Zemf ($got)" test -z "$got"
    got=$(shownOf "$1")
    check "$2 $1: none in the data manager ($got)" test -n "$got" -a -z "$(tr -d '|.m -' <<< "$got")"
}

# --- 1. hidden point, height transfer started and left, the line
out=$(run "${setup[@]}" "${newLine[@]}" "${hidden[@]}" "${heightTransfer[@]}" stack "key ESC" "run 300" stack \
    "${line[@]}" "${leave[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.1"
got=$(grep -A2 '^HgtApplC' <<< "$out" | tr '\n' '|')
check "height transfer started from construction and left ($got)" test "$got" = 'HgtApplC 5020|MgrApplC|ConstructionApplC 9520|'
got=$(atZero)
check "no station or point at 0/0/0 in any download ($got)" test -z "$got"
got=$(setupsOf const_A1)
check "one SETUP of the zeroed station with the prisms and the line points ($got)" \
    test "$got" = '8100000000000001|8100000000000002|4170000000001|4170000000002|;'
got=$(pomuOf const_A1)$(formatOf S const_A1)
check "the zeroed station: no point in Pomu, no place in the format ($got)" test "$got" = ',,|'
unplaced 8100000000000001 "prism"
unplaced 8100000000000002 "prism"
unplaced 8100000000000003 "hidden point"
got=$(formatOf M 8100000000000001)$(formatOf M 8100000000000002)$(formatOf M 8100000000000003)
check "the prisms and the hidden point in the format: no coordinates ($got)" test "$got" = ',,|,,|,,|'
got=$(formatOf S 1)
check "station 1 where it is, before and after construction ($got)" \
    test "$got" = "$(printf '%.4f,%.4f,%.4f|%.4f,%.4f,%.4f|' $E0 $N0 $H0 $E0 $N0 $H0)"

# --- 2. height transfer stored
out=$(run "${setup[@]}" "${newLine[@]}" "${heightTransfer[@]}" "key 2 ENTER" "run 300" "key F4 F2" "run 300" "key F1" \
    "run 300" "key F4 F4 F4" "measure $(observe $E2 $N2 $H2)" "key F1" "run 800" widgets stack "key F4" "run 100" stack "run 2000" \
    "sys string 912" "sys double 84" "sys double 85" "sys double 86" "sys double 88" "${line[@]}" "${leave[@]}" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.2"
shown() { grep -E "^$1 [a-z-]+ " <<< "$out" | grep -v ' text ' | sed 's/^[^"]*"//; s/"$//; s/^ *//' | tr '\n' '|'; }
got=$(shown 5113)$(shown 5101)$(shown 5111)
check "the result: the axis's height with instrument height 0, construction's station, no place ($got)" \
    test "$got" = "$(awk -v h=$H0 -v i=$HI 'BEGIN { printf "%.3f", h + i }') m|const_A1|--------.--- m|"
got=$(grep -E '^(string 912|double 8[4568]) = ' <<< "$out" | sed 's/.* = //' | tr '\n' ' ')
check "stored, back in construction: its station as it was ($got)" test "$got" = 'const_A1 0 0 0 0 '
got=$(grep -A2 '^HgtApplC 5100$' <<< "$out" | tail -2 | tr '\n' '|')
check "STORE ends it at once, no box says a height was set ($got)" test "$got" = 'MgrApplC|ConstructionApplC 9520|'
got=$(setupsOf const_A1)
check "one SETUP of the zeroed station: the target and the line points ($got)" \
    test "$got" = '2|4170000000001|4170000000002|;'
got=$(atZero)
check "no station at 0/0/0 ($got)" test -z "$got"

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
