#!/usr/bin/env bash
# The programs that write their own sights record them under the set-up
# they were measured with when the surveyor changed it after the job last
# recorded one: each sight goes in after the corrections (and, for
# stake-out, the station) in force, so that the job and a PC reducing the
# Pomu text place it where the instrument put it. A station set by keys on
# a known point with 16-digit ids and coordinates in the millions, oriented
# on a back sight; then an individual ppm of 150 typed while records go to
# the interface (its corrections go out there), records to the job again,
# and the program's sights measured under 150 ppm:
# stake-out: a typed point measured and recorded;
# set orientation: two back sights, SET;
# free station: three targets, the station stored.
# Each sight's SLOPE row carries 150 ppm and its MEAS row is the true point.
# height: the instrument height typed as 1.550 at set station, corrected to
#   1.612 in the height transfer's station page opened from stake-out's
#   FNC: the staked point's set-up has INST_HT 1.612 and its MEAS row the
#   true height.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
E0=2456123.456 N0=6321987.654 H0=204.321 HR=1.500
STN=2026121700000001 BS=2026121700000002 EB=2456310.111 NB=6322101.222 HB=210.333
ID=2026121700000888 E=2456400.500 N=6321900.250 H=199.750
P3="2026121700000003 2456400.500 6321900.250 199.750" P4="2026121700000004 2455900.125 6322250.875 230.125"
P5="2026121700000005 2456050.000 6321700.000 190.000"
FREE=2026121700000009
base=("package $package" start "sys short 130 0" "sys double 58 0")
# "Record to" on FNC's settings, switched over and saved.
recordTo=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key RIGHT" "key F2 F2" "key F3" "run 1600")
# From measure & record: records to the interface, the individual ppm 150
# typed in the EDM set-up of the height transfer, records to the job again.
ppm=("key 1" "run 300" "${recordTo[@]}" "key FNC 5" "run 800" "key F4 F4 F3" "run 300" "key F1" "run 300"
    "key 1 5 0 ENTER" "key F3" "run 300" "key F3" "run 1500" "key ESC" "run 300" "${recordTo[@]}" "key ESC" "run 300")
# Stake-out started; FNC 5, the height transfer's station page, the
# instrument height typed, SET, back to stake-out.
height=("key 2 F2 F1" "run 1000" "key FNC 5" "run 300" "key F4 F4 F1" "run 300" "key DOWN" "key 1 . 6 1 2 ENTER"
    "run 300" "key F1" "run 300" "key ESC" "run 500")
sight() { ksSight $E0 $N0 $H0 $1 $HR $2 $3 $4 $5; } # hi E N H ppm
# Stake-out's page: the point typed, measured (MEAS) and recorded (REC).
stake() { # hi ppm
    printf '%s\n' "key F4 F3" "key $(ksKeys $ID) ENTER" "run 300" "key $(ksKeys $E) ENTER" "run 300" \
        "key $(ksKeys $N) ENTER" "run 300" "key $(ksKeys $H) ENTER" "run 300" "key F1" "run 300" \
        "$(sight $1 $E $N $H $2)" "key F1" "run 800" "key F2" "run 1000" "key ESC ESC ESC ESC" "run 300" "key ESC ESC"
}
# Set orientation from TAC's start dialog: two back sights by ALL, SET.
orientation() {
    printf '%s\n' "key 2 F1" "key F4 F1 F1"
    local id e n h
    read -r id e n h <<< "$P3"
    printf '%s\n' "key $(ksKeys $id) ENTER" "run 300" "$(sight 1.575 $e $n $h 150)" "key F1" "run 800" "key F1" "run 300"
    read -r id e n h <<< "$P4"
    printf '%s\n' "key $(ksKeys $id) ENTER" "run 300" "$(sight 1.575 $e $n $h 150)" "key F1" "run 800" "key F2" \
        "run 800" "key F3" "run 800" "key ESC ESC ESC" "run 300"
}
# Free station on three known points, each found and measured by ALL;
# the station stored.
free() {
    printf '%s\n' "key 2 5" "key F1" "key $(ksKeys $FREE) ENTER" "run 300" "key 1 . 5 7 5 ENTER" "run 300" "key F3"
    local point id e n h
    for point in "$P3" "$P4" "$P5"; do
        read -r id e n h <<< "$point"
        [ "$point" != "$P3" ] && echo "key F4 F1"
        printf '%s\n' "key $(ksKeys $id) ENTER" "run 300" "key F2" "run 300" "key F1" "run 300" \
            "$(sight 1.575 $e $n $h 150)" "key F1" "run 800"
    done
    printf '%s\n' "key F3" "key F4" "run 800" "key ESC ESC" "run 300"
}
pomu=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "serial ?" "serial ?" "serial ?")
meas() { # output, id
    grep -P "^serial> \t\t\d+,\t\"$2\",.*MEAS;$" <<< "$1" | tr -d '",;' | awk '{ printf "%.3f %.3f %.3f\n", $4, $5, $6 }'
}
slope() { grep -P "^serial> \t\t\d+,\t\"$2\",\t\d+,\t" <<< "$1" | tr -d ',' | awk '{ print $10 }' | sort -u; }

while IFS='|' read -r name hiTyped hiTrue ppmTrue; do
    setup=("${base[@]}" "$(ksJob)" "$(ksKnown "$STN $E0 $N0 $H0" "$BS $EB $NB $HB" "$P3" "$P4" "$P5" | paste -sd '\n')")
    mapfile -t station < <(ksSetStation $STN $hiTyped $BS "$(sight $hiTyped $EB $NB $HB 0)")
    points=("$ID $E $N $H")
    case $name in
    stake-out) mapfile -t steps < <(printf '%s\n' "${ppm[@]}" "key 2 F2 F1" "run 1000"; stake $hiTrue $ppmTrue) ;;
    height) mapfile -t steps < <(printf '%s\n' "${height[@]}"; stake $hiTrue $ppmTrue) ;;
    set-orientation) mapfile -t steps < <(printf '%s\n' "${ppm[@]}"; orientation); points=("$P3" "$P4") ;;
    free-station) mapfile -t steps < <(printf '%s\n' "${ppm[@]}"; free); points=("$P3" "$P4" "$P5") ;;
    esac
    out=$(run "${setup[@]}" "${station[@]}" "${steps[@]}" "sys double 522" "sys double 88" "${pomu[@]}")
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$name"
    check "$name: the settings in force ($(grep -E '^double (522|88) = ' <<< "$out" | tr '\n' ' '))" \
        test "$(grep -E '^double (522|88) = ' <<< "$out" | awk '{ printf "%g ", $4 }')" = "$ppmTrue $hiTrue "
    for point in "${points[@]}"; do
        read -r id e n h <<< "$point"
        got=$(meas "$out" $id | sort -u | tr '\n' '|')
        check "$name, $id: its MEAS rows are the true point ($got)" test "$got" = "$e $n $h|"
        check "$name, $id: its SLOPE rows carry the ppm it was measured under ($(slope "$out" $id | tr '\n' ' '))" \
            test "$(slope "$out" $id | tr '\n' ' ')" = "$(printf '%.6f ' $ppmTrue)"
    done
    [ $name = height ] && check "$name: the staked point's set-up has the instrument height in force" \
        grep -qP "^serial> \t\tINST_HT\t$(printf '%.6f' $hiTrue);" <<< "$(sed "/\"$ID\",\t[0-9]*,/q" <<< "$out")"
done <<'CASES'
stake-out|1.575|1.575|150
height|1.550|1.612|0
set-orientation|1.575|1.575|150
free-station|1.575|1.575|150
CASES

check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
