#!/usr/bin/env bash
# A sight taken while a point id is still being typed: measure and record
# records point A by ALL, the surveyor types the next id (16 characters)
# and, before ENTER, the instrument is turned to point B and measures. The
# typed id stays in its field; ALL pressed right behind the ENTER, or DIST
# right behind it and REC after, records B's Hz, V and slope distance and
# B's coordinates under the new id, never A's sight again. Followed into the
# Pomu download and the data manager's measurement view; a third case lets
# the ENTER end the entry on its own and looks at the page's angles.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

ES=2612480.125 NS=1187355.250 HS=287.400 HI=1.570 HR=1.300
EA=2612653.210 NA=1187102.884 HA=301.615
EB=2612211.547 NB=1187590.032 HB=276.058
ID_A=STN7TARGETA
STN=2026121400000001
ID_B=2026121400000017

# No prism constant: the slope distance posted is the one recorded.
read -r hz_a v_a sd_a <<< "$(trueSight $ES $NS $HS $HI $HR $EA $NA $HA 0)"
read -r hz_b v_b sd_b <<< "$(trueSight $ES $NS $HS $HI $HR $EB $NB $HB 0)"

keys() { sed 's/./& /g' <<< "$1"; }
# The station from the PC, set up by keys with the instrument height; on
# the measuring page the reflector height typed in R.ht (ENTER takes the
# focus on to Code, UP UP back to Pt ID) and A's id typed, A by ALL.
mapfile -t station < <(ksJob; ksKnown "$STN $ES $NS $HS"; ksSetStation $STN $HI)
mapfile -t idA < <(ksText $ID_A)
before=("package $package" "sys short 30 1" "sys short 76 0" start "sys double 58 0" "${station[@]}"
    "key 1" "key DOWN" "key $(keys $HR) ENTER" "run 300" "key UP UP" "${idA[@]}" "key ENTER" "run 300"
    "measure $hz_a $v_a $sd_a 1 0 rad" "key F1" "run 800")
setup=("${before[@]}" "key $(keys $ID_B)" "measure $hz_b $v_b $sd_b 1 0 rad" widgets)
download=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
# The data manager's view of the job's last measurement, all three pages.
manager=("key ESC" "key 3 3" "key F1" widgets "key PAGE" widgets "key PAGE" widgets)
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t && g != "") }'
}
# Pomu angles are ddd.mmssss; radians back to that form.
dms() { awk -v r="$1" 'BEGIN { s = r * 648000 / atan2(0, -1); d = int(s / 3600); m = int((s - d * 3600) / 60)
    printf "%.6f", d + m / 100 + (s - d * 3600 - m * 60) / 10000 }'; }
shown() { # widget id, output: the text drawn, blanks trimmed
    grep -E "^$1 [a-z-]+ " <<< "$2" | tail -1 | sed -E 's/^[^"]*"//; s/"$//; s/^ +//'
}

# A case a line: its name, then the driver lines after the sight, _ for a
# blank inside a line.
while read -r name lines; do
    name=${name//_/ }
    after=()
    for line in $lines; do after+=("${line//_/ }"); done
    out=$(run "${setup[@]}" "${after[@]}" "run 800" "${download[@]}" "${manager[@]}")
    check "$name: the typed id is kept while the sight comes in" \
        test "$(grep -E '^328 point-id ' <<< "$out" | head -1 | sed -E 's/.*"(.*)"$/\1/; s/^ +//')" = "$ID_B"
    point=$(grep -P "^serial> \t\t\d+,\t\"$ID_B\",\t\d+\.\d+,.*MEAS;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5, $6 }')
    read -r e n h <<< "$point"
    check "$name: B is recorded at its coordinates under $ID_B ($point)" \
        eval 'near "${e:-}" $EB 0.001 && near "${n:-}" $NB 0.001 && near "${h:-}" $HB 0.001'
    slope=$(grep -P "^serial> \t\t\d+,\t\"$ID_B\",\t1,\t" <<< "$out" | tr -d '",;' | awk '{ print $5, $6, $7 }')
    read -r rhz rv rsd <<< "$slope"
    check "$name: the observation is B's sight as posted ($slope)" \
        eval 'near "${rhz:-}" $(dms $hz_b) 0.000001 && near "${rv:-}" $(dms $v_b) 0.000001 && near "${rsd:-}" $sd_b 0.0005'
    check "$name: A's observation stays A's alone" \
        test "$(grep -cP '^serial> \t\t\d+,\t"[^"]*",\t1,\t' <<< "$out")" -eq 2
    check "$name: the data manager shows B under $ID_B" \
        test "$(shown 7289 "$out")|$(shown 7293 "$out")" = "$ID_B|$(printf '%.3f m' "$sd_b")"
    check "$name: and B's coordinates" test "$(shown 7296 "$out")|$(shown 7297 "$out")|$(shown 7298 "$out")" = \
        "$(printf '%.3f m|%.3f m|%.3f m' $EB $NB $HB)"
done <<'CASES'
ALL_right_after_ENTER key_ENTER_F1
DIST_right_after_ENTER,_then_REC key_ENTER_F2 key_F3
CASES

# The reflector height typed instead (1.450 m): the page reads its values
# again on that ENTER, before the sight has been taken in. ALL right behind
# the ENTER still records B's sight, its ground 0.150 m lower, under the id
# that followed A's.
out=$(run "${before[@]}" "key DOWN" "key 1 . 4 5 0" "measure $hz_b $v_b $sd_b 1 0 rad" "key ENTER F1" "run 800" \
    "${download[@]}")
point=$(grep -P '^serial> \t\t\d+,\t"[^"]*",\t\d+\.\d+,.*MEAS;$' <<< "$out" | tail -1 | tr -d '",;' | awk '{ print $3, $4, $5, $6 }')
read -r id e n h <<< "$point"
check "reflector height: B is recorded with the new height under the next id ($point)" \
    eval 'test "${id:-}" = ${ID_A}1 && near "${e:-}" $EB 0.001 && near "${n:-}" $NB 0.001 && near "${h:-}" $(awk -v h=$HB "BEGIN { print h - 0.15 }") 0.001'

# The ENTER ends the entry on its own: the page shows B's angles at once.
out=$(run "${setup[@]}" "key ENTER" "run 300" widgets)
angle() { awk -v r="$1" 'BEGIN { s = int(r * 648000 / atan2(0, -1) + 0.5); printf "%d\xb0%02d'"'"'%02d\"", s / 3600, s % 3600 / 60, s % 60 }' | iconv -f latin1 -t utf-8; }
check "the page shows B's Hz when the entry ends ($(shown 329 "$out"))" test "$(shown 329 "$out")" = "$(angle $hz_b)"
check "the page shows B's V when the entry ends ($(shown 330 "$out"))" test "$(shown 330 "$out")" = "$(angle $v_b)"
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
