#!/usr/bin/env bash
# The road program's data transfer, stake-out, cross-section survey and
# result viewers from the program menu: an alignment and points uploaded
# over the serial line in place of the job's own and downloaded again, an
# upload refused or left without lines, points staked out and measured in
# a cross section on the uploaded alignment, recorded, viewed and
# downloaded; driven through the headless driver with the simulator's UI
# package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"
source "$(dirname "$0")/station_keys.sh"

# The stacks and serial lines of the road program, joined by |; frames,
# beeps and the manager's line left out. Every walk starts in the transfer
# dialog of a fresh program, its direction list focused on "download",
# after the set-up in $before (none unless a walk sets it).
before=()
walk() {
    printf '%s\n' "package $package" "sys short 30 1" start "${before[@]}" "key 2" "key F4 F4 F4 F1" "key F1 3" \
        "run 800" "$@" |
        "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' | grep -v '^MgrApplC$' | tr '\n' '|'
}
expect() { # description, expected, script lines...
    local what=$1 expected=$2; shift 2
    local got; got=$(walk "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what"; echo "  expected: $expected"; echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

# Upload of the alignment (direction "upload", data "alignment") and of
# points (data "points"), the question answered with its first softkey,
# the lines sent once "Upload Start" came; then the download of the same
# kind (direction back to "download", the data list from its first entry).
up_alignment=("key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1" "run 800")
up_points=("key LEFT" "key F1" "key F1" "run 800")
down_alignment=("key UP" "key RIGHT" "key DOWN" "key RIGHT RIGHT RIGHT" "key F1" "run 10000")
down_points=("key RIGHT" "key F1" "run 10000")
# An earlier alignment that the upload replaces.
earlier=("${up_alignment[@]}" 'serial $0.000,0,99999999.999,0,0$' "serial Upload Finish" "key F1")

expect "alignment: the question, the box for 800 ms, each element acknowledged, points and near-finish lines ignored; the download" \
    'serial> Upload Start|serial> Upload Start|RodApplC 15060 15270|RodApplC 15060 15355|serial> Upload Start|RodApplC 15060|serial> Upload Start|serial> Upload Start|serial> Upload Start|RodApplC 15060 15315|serial> 100.000,1,-250.000,1000.000,2000.000$|serial> 150,3,,0.000,0.000$|serial> +250,1,2.000,3.000,4.000$|serial> Download Finish$|RodApplC 15060 15315|' \
    "${earlier[@]}" "key F1" stack "key F1" stack "run 800" stack \
    'serial $100.000,1,-250,1000,2000$' 'serial $150,3,,0,0$' 'serial $+250, +1 ,2,3,4 $' 'serial &P1,1000,2000,,TREE&' \
    "serial Upload Finishx" "serial Upload Finish" stack "key F1" "${down_alignment[@]}" stack
expect "points: an empty height and code, coordinates of 0; an element line ignored; the download" \
    'serial> Upload Start|serial> Upload Start|serial> Upload Start|serial> Upload Start|RodApplC 15060 15315|serial> P1,1000.000,2000.000,,TREE&|serial> P2,1000.000,2000.000,50.000,&|serial> P3,0.000,0.000,,&|serial> Download Finish&|RodApplC 15060 15315|' \
    "${up_points[@]}" 'serial &P1,1000,2000,,TREE&' 'serial &P2,1000,2000,50,&' 'serial &P3,0,0,,&' \
    'serial $100.000,1,-250,1000,2000$' "serial Upload Finish" stack "key F1" "${down_points[@]}" stack
# A framed line that is no element as it came (a decimal comma, bytes
# above 127 (an Ä in UTF-8), a sign alone, nan, no E, 1e308, a number that
# "%.3lf" writes as 1e11, a key of 17, a key that is not wholly a number:
# a chainage written "1+200", glued characters, hexadecimal, a letter;
# longer than a line) is not
# stored and not acknowledged: "Transfer failed", no storing-failed box, the
# element before it kept and downloaded whole.
for bad in '$200.000,1,,5634740,5,2512345.678$' '$200.000,1,,5634740.000,25125Ä00.0000$' '$200.000,1,,+,2000$' \
    '$200.000,1,,nan,2000$' '$200.000,1,,5634740.000,$' '$200.000,1,,1e308,2000$' \
    '$200.000,1,,99999999999.9995,2000$' '$123456789012.3456,1,,5634740.000,2000$' \
    '$1+200,1,,5634740.000,2000$' '$100.0x,1,,5634740.000,2000$' '$0x10,1,,5634740.000,2000$' '$K,1,,1,2$' \
    "\$200.000,1,,5634740.000,2512345.$(printf '6%.0s' {1..30})\$"; do
    expect "alignment: $bad ends the upload as failed" \
        'serial> Upload Start|serial> Upload Start|RodApplC 15060 15310|RodApplC 15060|serial> 100.000,1,-250.000,1000.000,2000.000$|serial> Download Finish$|RodApplC 15060 15315|' \
        "${up_alignment[@]}" 'serial $100.000,1,-250,1000,2000$' "serial $bad" stack "key F1" stack \
        "${down_alignment[@]}" stack
done
# The same for a point line whose id or code is longer than a record keeps
# (17 characters) or whose id is empty or blank; the largest coordinates
# taken come back to the millimetre.
for bad in '&ABCDEFGHIJKLMNOPQ,1000,2000,50,&' '&P2,1000,2000,50,ABCDEFGHIJKLMNOPQ&' '&,1000,2000,50,&' \
    '&  ,1000,2000,50,&'; do
    expect "points: $bad ends the upload as failed" \
        'serial> Upload Start|serial> Upload Start|RodApplC 15060 15310|RodApplC 15060|serial> P1,99999999999.999,-99999999999.999,50.000,&|serial> Download Finish&|RodApplC 15060 15315|' \
        "${up_points[@]}" 'serial &P1,99999999999.9994,-99999999999.9994,50,&' "serial $bad" stack "key F1" stack \
        "${down_points[@]}" stack
done
expect "points: the question's second softkey and ESC change nothing; silence for 10 s fails and keeps the lines received" \
    'serial> Upload Start|serial> Upload Start|RodApplC 15060|RodApplC 15060|serial> Q1,1.000,2.000,3.000,&|serial> Download Finish&|RodApplC 15060 15315|serial> Upload Start|serial> Upload Start|RodApplC 15060|RodApplC 15060 15310|serial> Q2,1.000,2.000,3.000,&|serial> Download Finish&|RodApplC 15060 15315|' \
    "${up_points[@]}" 'serial &Q1,1,2,3,&' "serial Upload Finish" "key F1" \
    "key F1 F2" stack "key F1 ESC" stack "${down_points[@]}" stack "key F1" \
    "${up_points[@]}" 'serial &Q2,1,2,3,&' "run 9999" stack "run 1" stack "key F1" "${down_points[@]}" stack

# Alignment A uploaded: a straight north to 100, a right curve of radius
# 200 to 200, a straight to the end at 300.
alignment_a=("${up_alignment[@]}" 'serial $0.000,0,99999999.999,0,0$' 'serial $100.000,1,200,100,0$'
    'serial $200.000,0,99999999.999,195.885108,24.483488$' 'serial $300.000,3,0,283.643364,72.426041$'
    "serial Upload Finish" "key F1")
# The station 7001 at (N 40, E -30), set up by keys before the road
# program (instrument height 1.4); the prism at (N 41, E -4, H 10).
mapfile -t before < <(stationTyped 7001 -30 40 0 1.4; tacDone)
station=("measure $(sightLine -30 40 0 1.4 1.5 -4 41 10)")
expect "stake-out: nothing measured, then measured and recorded twice (40, stepped to 60); viewed newest first; downloaded" \
    'serial> Upload Start|serial> Upload Start|serial> Upload Start|serial> Upload Start|serial> Upload Start|RodApplC 15090|RodApplC 15090 15295|RodApplC 15090 15280|RodApplC 15090|RodApplC 15470|RodApplC 15060|serial> APA+,41.000,-4.000,10.000,Straight!|serial> Fbk+,41.000,-4.000,10.000,Straight!|serial> Download Finish!|RodApplC 15060 15315|' \
    "${alignment_a[@]}" "key ESC 2 1" "${station[@]}" stack "key 4 0 ENTER" "run 500" "key UP" \
    "key F2" stack "key F1" "key F1 F2" stack "run 500" stack "key F1 F2" "run 500" \
    "key ESC ESC 4 1" stack "key ESC ESC 3" "run 800" stack "key DOWN RIGHT F1" "run 10000" stack
# The station 7002 at (N 50, E 0).
mapfile -t before < <(stationTyped 7002 0 50 0 1.4; tacDone)
expect "cross section: the station's chainage taken, a point recorded, the section kept; downloaded" \
    'serial> Upload Start|serial> Upload Start|serial> Upload Start|serial> Upload Start|serial> Upload Start|RodApplC 15070|RodApplC 15070 15280|RodApplC 15070|RodApplC 15490|serial> D0S-12W,10.000#|serial> Download Finish#|RodApplC 15060 15315|' \
    "${alignment_a[@]}" "key ESC 2 2" "measure $(sightLine 0 50 0 1.4 1.5 -4 50 10)" "key ESC 2" stack "key F1 F2" \
    stack "run 500" stack "key ESC ESC 4 2" stack \
    "key ESC ESC 3" "run 800" "key DOWN RIGHT RIGHT F1" "run 10000" stack
before=()
# A flash so full that not one record more fits. A PC fills it with points
# on a flash of a few sectors: the line the store cannot take gets the
# storing-failed box, then "Transfer failed". An alignment upload then asks,
# and says "Transfer failed" at once: no "Upload Start", nothing deleted,
# and the alignment before it downloads whole.
sectors=3
full_walk() { # script lines...
    printf '%s\n' "package $package" "sys short 30 1" start "key 2" "key F4 F4 F4 F1" "key F1 3" "run 800" "$@" |
        "$driver" --flash-sectors "$sectors" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' |
        grep -v '^MgrApplC$'
}
fill=()
for ((i = 1; i <= 2500; i++)); do fill+=("serial &F$i,$i.125,2000,,&"); done
two_elements=("${up_alignment[@]}" 'serial $0.000,0,99999999.999,0,0$' 'serial $100.000,3,0,100,0$'
    "serial Upload Finish" "key F1")
# How many points the flash takes after the alignment: the lines acknowledged.
taken=$(full_walk "${two_elements[@]}" "${up_points[@]}" "${fill[@]}" | grep -c '^serial> Upload Start$')
taken=$((taken - 4))
check "the flash of $sectors sectors takes some hundred points before it is full ($taken)" \
    test "$taken" -gt 100 -a "$taken" -lt 2500
got=$(full_walk "${two_elements[@]}" "${up_points[@]}" "${fill[@]:0:$((taken + 1))}" stack "key F1" stack "key F1" \
    "key RIGHT" "key F1" stack "key F1" stack "key F1" stack "${down_alignment[@]}" stack | tail -n 10 | tr '\n' '|')
check "full flash: the storing-failed box, \"Transfer failed\"; the alignment upload deletes nothing ($got)" \
    test "$got" = "serial> Upload Start|RodApplC 15060 6040|RodApplC 15060 15310|RodApplC 15060 15270|RodApplC 15060 15310|RodApplC 15060|serial> 0.000,0,99999999.999,0.000,0.000\$|serial> 100.000,3,0.000,100.000,0.000\$|serial> Download Finish\$|RodApplC 15060 15315|"
check "no errors from the driver" test ! -s "$work/err.txt"
exit $failures
