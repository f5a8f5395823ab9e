#!/usr/bin/env bash
# A PC that writes the Zemf coordinates of its points as C's "%17.4f" (or
# "%9.2f" in short words) writes the sign of a negative one after the
# blanks that pad it. Those used to be refused (@W127), so every negative
# local coordinate was lost; they are taken with their sign in E, N and H,
# beside the forms taken before (sign then zeros or blanks, unsigned
# blank-padded). Two signs stay refused ("--5", "+-5", "-  -5", and a tab
# hiding the second sign), nothing of such a line stored. Every download
# (Zemf, Pomu, a format) carries the points as they came.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/serial_session.sh"

# A Zemf line of long words ("*"): each word its number, "...", the unit
# digit, the value right-aligned in 17 characters as printf writes it.
long() { # id, E, N, H (values as text)
    printf '*11...0%17s 81...1%17s 82...1%17s 83...1%17s ' "$1" "$2" "$3" "$4"
}
short() { # id, E, N
    printf '11...0%9s 81...1%9s 82...1%9s ' "$1" "$2" "$3"
}
format=("@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ntest" "#WR" '$1400000"B"' '$1500000"E"'
    '$1714000"P,%s,%#.4f,%#.4f,%#.4f"011001011208000081208000082208000083')
withFormatJob "${format[@]}"
withDownloads 12

lines=(
    "serial $(long LOCAL-WEST-0001 "$(printf '%17.4f' -5)" "$(printf '%17.4f' 120.25)" "$(printf '%17.4f' 12.5)")"
    "serial $(long LOCAL-SOUTH-002 "$(printf '%17.4f' 35.125)" "$(printf '%17.4f' -12345.6789)" "$(printf '%17.4f' -3.75)")"
    "serial $(long LOCAL-BOTH-0003 "$(printf '%17.4f' -0.5)" "$(printf '%17.4f' -2.5)" "$(printf '%17.4f' 0)")"
    "serial $(long SIGN-FIRST-0004 '-00000000005.0000' '+          7.2500' '-          1.0000')"
    "serial $(short S5 "$(printf '%9.2f' -1.5)" "$(printf '%9.2f' -2.25)")"
    "serial $(long TWO-SIGNS-00006 '         --5.0000' '           1.0000' '           1.0000')"
    "serial $(long TWO-SIGNS-00007 '           1.0000' '         +-5.0000' '           1.0000')"
    "serial $(long TWO-SIGNS-00008 '           1.0000' '           1.0000' '-          -5.000')"
    "serial $(long TWO-SIGNS-00009 "-$(printf '\t')-5.000000000000" '           1.0000' '           1.0000')"
)
run padded "${job[@]}" "serial FORM/SET/0" "sys short 136" "serial JOB/SND/COORD/1" "${lines[@]}" \
    "serial $(printf '\032')" "${downloads[@]}"

check "padded: the signs after blanks taken, two signs refused ($(received padded))" \
    test "$(received padded)" = \
    'serial> A,1,0,0|serial> ?|serial> ?|serial> ?|serial> ?|serial> ?|serial> @W127|serial> @W127|serial> @W127|serial> @W127|serial> A,1,5,0|'
check "padded: five points in each download ($(points padded))" test "$(points padded)" = "5 5 5"
check "padded: nothing of the refused lines goes out" test "$(grep -c TWO-SIGNS "$work/padded.txt")" -eq 0
formatLines=$(grep -E '^serial> P,' "$work/padded.txt" | sed 's/^serial> //' | tr '\n' '|')
check "padded: the format download holds each coordinate with its sign ($formatLines)" test "$formatLines" = \
    'P,LOCAL-WEST-0001,-5.0000,120.2500,12.5000|P,LOCAL-SOUTH-002,35.1250,-12345.6789,-3.7500|P,LOCAL-BOTH-0003,-0.5000,-2.5000,0.0000|P,SIGN-FIRST-0004,-5.0000,7.2500,-1.0000|P,S5,-1.5000,-2.2500,|'
zemfWest=$(grep -E '^serial> \*11.*LOCAL-WEST-0001 ' "$work/padded.txt" | sed 's/^serial> //')
check "padded: Zemf sends the negative easting back ($zemfWest)" \
    test "$zemfWest" = '*11...0  LOCAL-WEST-0001 81...1-00000000005.0000 82...1+00000000120.2500 83...1+00000000012.5000 '
pomuSouth=$(grep -E '^serial> 		[0-9]+,	"LOCAL-SOUTH-002"' "$work/padded.txt" | awk -F ',\t' '{ print $3 "," $4 "," $5 }')
check "padded: Pomu sends the negative northing and height back ($pomuSouth)" \
    test "$pomuSouth" = '35.125000,-12345.678900,-3.750000'

exit $failures
