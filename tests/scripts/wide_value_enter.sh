#!/usr/bin/env bash
# A length or coordinate wider than the metre editor holds (more than
# 9999.999 m for a length, 99999999.999 m for a coordinate) is shown right on
# the page, and ENTER twice with nothing typed leaves it as it was, in metres
# and in feet:
# - data manager: a fixed point uploaded as Pomu text with E 123456789.123,
#   its E field opened with ENTER and accepted with ENTER, the point stored:
#   the download sends E 123456789.123 again;
# - set station: a PC sends PUT/88 10000.5 in remote mode, the instrument
#   height field is opened and accepted untouched, OK: value 88 and the
#   SETUP's INST_HT stay 10000.5;
# - measure & record: a PC sends PUT/87 12345.678, the reflector height is
#   opened and accepted untouched: value 87 stays 12345.678.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

T=$'\t' Z=$'\032'
pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial ${T}VERSION 1.20" "serial ${T}UNITS"
    "serial ${T}${T}ANGULAR DMS" "serial ${T}${T}LINEAR  METRE" "serial ${T}END UNITS" "serial END HEADER"
    "serial DATABASE" "serial ${T}POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial ${T}${T}1,${T}\"4000200000000001\",${T}2456123.456,${T}5321987.654,${T}104.321,${T}\"\",${T},${T}FIX;"
    "serial ${T}${T}2,${T}\"BIGE202612160001\",${T}123456789.123,${T}5321987.654,${T}104.321,${T}\"\",${T},${T}FIX;"
    "serial ${T}END POINTS" "serial END DATABASE" "serial $Z")
# A new job, the two points uploaded.
start=("package $package" start "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}")
# A PC's PUT line in remote mode.
put() { printf '%s\n' "sys short 250 1" "serial c" "serial PUT/$1 $2" "key ESC" "run 300" "key ESC" "run 300" \
    "sys short 250 0"; }
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# Whether a value sent in the download's unit (metres per unit) is the
# metres wanted, to the micrometre.
same() { # sent, metres, metres per unit
    awk -v a="$1" -v b="$2" -v u="${3:-1}" 'BEGIN { d = a * u - b; exit !(a != "" && d < 1e-6 && d > -1e-6) }'
}

# Metres and the international foot; the Pomu download is in the unit shown.
for unit in 0 2; do
    what="short 41 = $unit"
    foot=1
    [ $unit = 2 ] && foot=0.3048
    # Data manager: the point's E opened and accepted untouched, stored.
    out=$(printf '%s\n' "${start[@]}" "sys short 41 $unit" "key 3" "run 300" "key 2" "run 300" "key F4 F1" \
        "run 300" "key DOWN" "key ENTER" "run 300" "key ENTER" "run 300" "key F2" "run 800" "key F1" "run 800" \
        "key ESC ESC ESC ESC" "run 300" "serial FORM/SET/1" "serial JOB/RCV/COORD/1" "serial ?" "serial ?" |
        "$driver" 2>"$work/err.txt")
    east=$(grep -a 'BIGE202612160001.*FIX' <<< "$out" | tail -1 | awk -F',\t' '{ print $3 }')
    check "$what: the stored point keeps E 123456789.123 m (sent $east)" same "$east" 123456789.123 $foot

    # Set station: the instrument height sent by the PC, accepted untouched.
    out=$(printf '%s\n' "${start[@]}" "sys short 41 $unit" "$(put 88 10000.5)" "key 2 F1 F3" \
        "key 4 0 0 0 2 0 0 0 0 0 0 0 0 0 0 1 ENTER" "run 300" "key F1 ENTER" "run 300" "key ENTER" "run 300" \
        "key ENTER" "run 300" "key F2" "run 800" "sys double 88" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" \
        "serial ?" "serial ?" "serial ?" | "$driver" 2>>"$work/err.txt")
    check "$what: the instrument height stays 10000.5 ($(value "$out" 88))" same "$(value "$out" 88)" 10000.5
    inst=$(sed -n 's/^serial> \t\tINST_HT\t\(.*\);$/\1/p' <<< "$out" | sort -u)
    check "$what: the SETUP sends INST_HT 10000.5 m (sent $inst)" same "$inst" 10000.5 $foot

    # Measure & record: the reflector height sent by the PC, accepted
    # untouched.
    out=$(printf '%s\n' "${start[@]}" "sys short 41 $unit" "$(put 87 12345.678)" "key 1" "run 300" "key DOWN" \
        "key ENTER" "run 300" "key ENTER" "run 300" "sys double 87" | "$driver" 2>>"$work/err.txt")
    check "$what: the reflector height stays 12345.678 ($(value "$out" 87))" same "$(value "$out" 87)" 12345.678
done
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
