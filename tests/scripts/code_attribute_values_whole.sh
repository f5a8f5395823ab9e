#!/usr/bin/env bash
# The coding program's attribute pages show a value of 16 characters whole,
# as the data manager's code pages do: a code list sent as Pomu text with
# values of 15 and 16 characters and one of 20 bytes, which Pomu cuts to
# 16 as it arrives; FNC coding on measure & record's page, PG> to the
# attributes. Each value is drawn whole beside no other field, its name on
# the line above it. Sixteen digits typed into the first value are taken
# whole: TAKE, REC, and the point's THEMINFO row in Pomu holds all 16.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

tab=$'\t'
run() { printf '%s\n' "package $package" "sys short 76 0" start "$@" | "$driver" 2>> "$work/err.txt" |
    grep -v -E '^([#.]{280}|beep .*)$'; }
list=("serial CODE/SET/Kerbs/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial ${tab}CODELIST"
    "serial ${tab}${tab}NAME${tab}\"Kerbs\"" "serial ${tab}${tab}CODES(Code, Name, OBJTYPE, Shortcut)"
    "serial ${tab}${tab}\"KERB\",${tab}\"Kerb stone\",${tab}POINT,${tab};" "serial ${tab}${tab}END CODES"
    "serial ${tab}${tab}ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)")
for row in "Height:0.15" "Material:GRANITE-GREY-123" "Colour:GRANITE-GREY-12" "Remark:GRANITE-GREY-1234567"; do
    list+=("serial ${tab}${tab}\"${row%%:*}\",${tab}\"KERB\",${tab}\"${row#*:}\",${tab}TEXT,${tab}NO,${tab}NO;")
done
list+=("serial ${tab}${tab}END ATTRIBUTES" "serial ${tab}END CODELIST" "serial END DEFINITIONS" "serial $(printf '\032')")
asks=(); for _ in $(seq 1 12); do asks+=("serial ?"); done

out=$(run "serial JOB/SET/SITE0417/1" "${list[@]}" "key 1" "key 7 0 1 ENTER" "key FNC 7" "run 500" "key F3" widgets \
    "key F3" widgets "key F4 F4 F2" "key 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6" "key ENTER" widgets "key F2" "run 800" \
    "measure 63.4417 91.2280 48.317 1 0" "key REC1" "run 500" "key ESC" "run 300" \
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "${asks[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
# The value fields (9020 to 9027) of each listing: id, x, width and the
# text drawn, blanks before it dropped.
values() { grep -E '^902[0-7] string ' <<< "$1" | awk '{ t = $0; sub(/^[^"]*"[ ]*/, "", t); sub(/"$/, "", t)
    printf "%s %s %s %s|", $1, $3, $5, t }'; }
listings=$(awk '/^dialog 9000 page/ { n++ } { print n ": " $0 }' <<< "$out")
first=$(sed -n 's/^1: //p' <<< "$listings")
check "the first attribute page shows the three values whole ($(values "$first"))" test "$(values "$first")" = \
    "9020 104 176 0.15|9021 104 176 GRANITE-GREY-123|9022 104 176 GRANITE-GREY-12|"
second=$(sed -n 's/^2: //p' <<< "$listings")
check "the fourth value, cut to 16 bytes by Pomu, is shown whole too ($(values "$second"))" \
    test "$(values "$second" | cut -d'|' -f1)" = "9023 104 176 GRANITE-GREY-123"
check "no value is drawn cut" test "$(grep -cE '^902[0-7] .* cut ' <<< "$out")" -eq 0
names=$(grep -E '^901[2-4] string ' <<< "$first" | awk '{ printf "%s %s %s|", $1, $3, $4 }')
check "each name is on the line above its value ($names)" test "$names" = "9012 0 0|9013 0 42|9014 0 84|"
typed=$(sed -n 's/^3: //p' <<< "$listings")
check "sixteen digits typed are shown whole ($(values "$typed" | cut -d'|' -f1))" \
    test "$(values "$typed" | cut -d'|' -f1)" = "9020 104 176 1234567890123456"
row=$(grep -P "^serial> \t\t\t\d+,\t\"701\",\t\"Height\"" <<< "$out" | cut -f7 | tr -d '\t')
check "Pomu's THEMINFO row of 701 holds the 16 digits ($row)" test "$row" = '"1234567890123456";'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
