#!/usr/bin/env bash
# What the fields refuse and what they leave alone, through the headless
# driver with the simulator's UI package and the beeper on: the clock's time
# and date pages take a typed entry digit by digit from 00:00:00 and
# 01.01.2000, refuse a digit that cannot stand at the cursor and a date that
# does not exist with the alarm, and leave the clock as it was; a point id
# takes no character past its sixteenth, with the alarm, and the point is
# recorded under the sixteen typed; the road's whole-number interval refuses
# the point and the digits after it, and a bearing the sign; a known point's E accepted unchanged in
# feet keeps the metres it was received with. A refused sign or point leaves
# the field as if it had not been pressed: the digits after it start a new
# number, ENTER keeps the value; the point key on the time and the date
# sounds the alarm; on the road's interval the sign is the direction.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

# The driver's output after starting with the beeper on; frames left out,
# joined by |.
run() {
    printf '%s\n' "package $package" "sys short 30 1" start "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$' | tr '\n' '|'
}
# The alarm sounds as six tones, three of them high.
alarms() { echo $(( $(grep -o 'beep 32000 50' <<< "$1" | wc -l) / 3 )); }
# What a system value read printed.
value() { sed -n "s/.*|$1 = \([^|]*\)|.*/\1/p" <<< "|$2"; }

clock=("sys double 560 8.15" "sys double 561 12.12" "sys double 562 2026")

# The time page: 21:30:00 typed over 08:15:00 used to set 13:00:00, the 2
# judged against the 8 and swallowed.
out=$(run "${clock[@]}" "key 5 5 F2" "key 2 1 3 0 0 0 ENTER" "run 500" "sys double 560")
check "21:30:00 typed over 08:15:00 sets 21:30 ($(value 'double 560' "$out"))" \
    test "$(value 'double 560' "$out")" = "21.3"
check "no alarm for a time that can be typed ($(alarms "$out"))" test "$(alarms "$out")" = 0

out=$(run "${clock[@]}" "key 5 5 F2" "key 2 4" "sys double 560" "key 3 0 0 0 0 0 ENTER" "run 500" "sys double 560")
check "24 as the hour sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and the entry goes on from the refused place: 23:00 ($(value 'double 560' "${out#*double 560 = 8.15|}"))" \
    test "$(value 'double 560' "${out#*double 560 = 8.15|}")" = "23"

# The date page: 31.02.2026 over a valid date used to set the clock to
# 01.01.2000 00:00:00.
out=$(run "${clock[@]}" "key 5 5 F3" "key 3 1 0 2 2 0 2 6 ENTER" "run 500" \
    "sys double 561" "sys double 562" "sys double 560")
check "31.02.2026 sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and keeps the date and the time ($(value 'double 561' "$out") $(value 'double 562' "$out") \
$(value 'double 560' "$out"))" test "$(value 'double 561' "$out")|$(value 'double 562' "$out")|$(value \
    'double 560' "$out")" = "12.12|2026|8.15"
out=$(run "${clock[@]}" "key 5 5 F3" "key 2 8 0 2 2 0 2 7 ENTER" "run 500" "sys double 561" "sys double 562")
check "28.02.2027 is taken without an alarm ($(value 'double 561' "$out") $(value 'double 562' "$out"), \
$(alarms "$out"))" test "$(value 'double 561' "$out")|$(value 'double 562' "$out")|$(alarms "$out")" = "2.28|2027|0"

# Measure & record's point id: the 17th character used to replace the 16th
# with the normal key click, and the point went under an id nobody typed.
out=$(run "key 1" "key 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6" "key 7" widgets "key ENTER" "run 1000" "key F1" "run 3000" \
    "key ESC" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
shown=$(grep -o '|328 point-id [0-9 ]*"[^"]*"' <<< "$out" | head -1 | sed 's/.*"\(.*\)"/\1/')
check "the 17th digit sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "the id keeps the 16 typed ($shown)" test "$shown" = "1234567890123456"
check "the point is recorded under them" grep -q '|serial> 		[0-9]*,	"1234567890123456",	.*MEAS;|' <<< "$out"

# The road's interval takes whole metres: "12.5" used to become 125, and the
# staked chainage moved. The point and the 5 after it are refused with the
# alarm, the 12 stays.
up_alignment=("key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800"
    'serial $0.000,0,99999999.999,5634700.0000,2512500.0000$'
    'serial $100.000,2,99999999.999,5634781.9152,2512557.3576$'
    'serial $140.000,1,250.0,5634814.0488,2512581.1594$'
    'serial $450.000,3,0.0,5634984.2505,2512837.8898$'
    "serial Upload Finish" "key F1")
out=$(run "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "${up_alignment[@]}" "key ESC 2 1" "key PAGE" \
    "key 1 2" widgets "key ." widgets "key 5" widgets "key ENTER" "run 1000" widgets)
interval=$(grep -o '|15100 numeric [0-9 ]*"[^"]*"' <<< "$out" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' ' ')
check "the point and the 5 in the interval sound the alarm twice ($(alarms "$out"))" test "$(alarms "$out")" = 2
check "the interval reads 12 before and after them and once taken ($interval)" test "$interval" = "12 12 12 12 "

# COGO's traverse in gon: a bearing takes no sign. "-100 gon" used to become
# 100 gon without a sound, the computed point 200 ft away.
bearing=("sys short 40 0" "key 2 9" "key F1" "key 1 2" "key F4 F1" "key DOWN" "key 1 0 0 0" "key ENTER" "run 300"
    "key 2 0 0 0" "key ENTER" "run 300" "key F1" "run 800" "key DOWN" "key 1 2 3 . 4 5 6 7" "key ENTER" "run 300")
out=$(run "${bearing[@]}" "key UP" "key +" widgets "key ENTER" "run 300" widgets)
shown=$(grep -o '|11107 angle [0-9 ]*"[^"]*"' <<< "$out" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' '|')
check "the sign key on the bearing sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and the bearing stays 123.4567 g while edited and once accepted ($shown)" \
    test "$shown" = "123.4567 g|123.4567 g|"

# A known point's E in the data manager with international feet shown:
# ENTER twice used to store the two-decimal display (1000.032 m became
# 1000.030512 m). Unchanged, the Zemf download gives the E received; a
# changed entry is taken as typed.
tab=$'\t'
known=("serial JOB/SET/SITE_A/1" "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial END HEADER"
    "serial DATABASE" "serial ${tab}POINTS(PointID, East, North, Elevation, Code)"
    "serial ${tab}${tab}\"BM-01\", 1000.032, 1254330.871, 412.604, \"STONE\";" "serial ${tab}END POINTS"
    "serial END DATABASE" "serial "$'\032' "run 1000" "sys short 41 2" "key ESC" "key ESC" "key 3" "key 2" "run 500"
    "key PAGE" "key F4 F1" "key DOWN" "key ENTER" "run 300")
download=("key F2" "run 800" "key F1" "run 800" "key ESC" "key ESC" "key ESC" "run 500" "sys short 41 0"
    "sys short 136 0" "key 4" "key DOWN RIGHT" "key F1" "run 3000")
east() { grep -o '|serial> \*11\.\.\.0 *BM-01 81\.\.\.1[-+][0-9.]*' <<< "$1" | sed 's/.*81\.\.\.1//'; }
out=$(run "${known[@]}" "key ENTER" "run 300" "${download[@]}")
check "ENTER twice stores nothing new: the E received goes out ($(east "$out"))" \
    test "$(east "$out")" = "+00000001000.0320"
out=$(run "${known[@]}" "key +" "key ENTER" "run 300" "${download[@]}")
check "a changed E is taken as typed ($(east "$out"))" test "$(east "$out")" = "-00000001000.0305"

# A refused first key used to leave the old value open, and the digits
# typed next were written over it: ppm 123 with ". 4" became 423, a bearing
# of 399.9999 g with "+ 1 0" became 109.9999 g. The key sounds the alarm and
# the digits start a new number; the point alone and ENTER keep the value.
ppm_page=("key 2" "key F4 F4 F4 F2" "key F4" "key F1" "key F2" "key F3" "key F1" "key 1 2 3 ENTER")
ppm_shown() { grep -o '|1841 numeric [0-9 ]*"[^"]*"' <<< "$1" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' ' '; }
out=$(run "${ppm_page[@]}" widgets "key . 4" widgets "key ENTER" widgets)
check "the point on the ppm sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and 4 typed after it is 4 ($(ppm_shown "$out"))" test "$(ppm_shown "$out")" = "123 4 4 "
out=$(run "${ppm_page[@]}" "key ." "key ENTER" widgets "key F3" "key F3" "run 1500" "sys double 525")
check "the point alone and ENTER keep 123 ($(ppm_shown "$out"), $(value 'double 525' "$out"))" \
    test "$(ppm_shown "$out")|$(value 'double 525' "$out")" = "123 |123"
check "with one alarm ($(alarms "$out"))" test "$(alarms "$out")" = 1
bearing[${#bearing[@]} - 3]="key 3 9 9 . 9 9 9 9"
out=$(run "${bearing[@]}" "key UP" widgets "key + 1 0" widgets "key ENTER" "run 300" widgets)
shown=$(grep -o '|11107 angle [0-9 ]*"[^"]*"' <<< "$out" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' '|')
check "the sign on 399.9999 g sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and 1 0 after it make 10 g ($shown)" test "$shown" = "399.9999 g|10.0000 g|10.0000 g|"

# The road's interval: the sign key toggles the direction, text 15110. It
# also sounded the alarm, and "+ 2 0" over 100 gave 200 backwards.
out=$(run "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "${up_alignment[@]}" "key ESC 2 1" "key PAGE" \
    "key 1 0 0" "key ENTER" "key UP" "key + 2 0" widgets "key ENTER" "run 1000" widgets)
interval=$(grep -o '|15100 numeric [0-9 ]*"[^"]*"' <<< "$out" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' ' ')
direction=$(grep -o '|15110 string [0-9 ]*"[^"]*"' <<< "$out" | sed 's/.*" *\([^"]*\)"/\1/' | tr '\n' ' ')
check "the sign on the interval sounds nothing ($(alarms "$out"))" test "$(alarms "$out")" = 0
check "it turns the direction ($direction)" test "$direction" = "- - "
check "and 2 0 after it are the interval, 20 ($interval)" test "$interval" = "20 20 "

# The point key on the time and the date pages changed nothing without a
# sound: it sounds the alarm, and the value stays.
out=$(run "${clock[@]}" "key 5 5 F2" "key ." "key ENTER" "run 500" "sys double 560")
check "the point on the time sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and the time stays 08:15 ($(value 'double 560' "$out"))" test "$(value 'double 560' "$out")" = "8.15"
out=$(run "${clock[@]}" "key 5 5 F3" "key ." "key 2 8 0 2 2 0 2 7 ENTER" "run 500" "sys double 561" "sys double 562")
check "the point on the date sounds the alarm once ($(alarms "$out"))" test "$(alarms "$out")" = 1
check "and a date typed after it is taken ($(value 'double 561' "$out") $(value 'double 562' "$out"))" \
    test "$(value 'double 561' "$out")|$(value 'double 562' "$out")" = "2.28|2027"

check "no errors from the driver" test ! -s "$work/err.txt"
exit $((failures > 0))
