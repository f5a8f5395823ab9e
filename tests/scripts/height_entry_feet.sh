#!/usr/bin/env bash
# Heights typed in feet are taken as the page shows them, or refused with the
# alarm: in a new job with station 1 and back sight 2 uploaded in metres, the
# distance unit is set (US survey feet, with short 219 for three decimals, or
# international feet), set station types the instrument height, the
# orientation on 2 is measured, and measure & record types the reflector
# height and records a point. The set-station page, the stored value, the
# Pomu download (INST_HT of the SETUP, RefHt of the point's SLOPE row) and
# measure & record's page agree on the height taken, in every unit:
# - US survey feet with three decimals: 5.123 and 4.921 ft taken as typed;
# - US survey feet with two: the third digit refused, 5.12 and 4.92 ft;
# - international feet (two decimals whatever 219 says): the third digit
#   refused, 5.12 and 4.92 fi, not 5.123 kept and 5.12 shown;
# - limits: no more feet than the 9999.999 m a metre field takes. 41900 ft
#   stops at its fifth digit; 32808.34 US ft (10000.002 m) and 32808.40 fi
#   (10000.001 m) are refused at ENTER, the reflector height left as it
#   was, while 32808.39 fi (9999.997 m) is taken.
# The feet units come only through the system values (no settings page
# offers them), as a surveyor's walk sets them.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2614523.000 N0=1187342.000 H0=312.450
E2=2614688.000 N2=1187571.000 H2=315.210
E3=2614401.250 N3=1187209.750 H3=309.880
US=$(awk 'BEGIN { printf "%.15f", 1200 / 3937 }')
FT=0.3048
observe() { sightLine $E0 $N0 $H0 1.5 1.5 "$@"; }
knownStationSetup
typed() { sed 's/./& /g' <<< "$1"; }

# One walk: units, the instrument height typed in set station, the
# orientation, the reflector height typed in measure & record, a point
# recorded, the Pomu download. "sys short 219" before a height is typed and
# "sys short 41" after its ENTER bracket the alarms it sounded.
walk() { # short 41, short 219, instrument height typed, reflector height typed
    printf '%s\n' "${setup[@]:0:22}" "sys short 41 $1" "sys short 219 $2" "key 2 F1 F3" "key 1 ENTER" "run 300" \
        "key F1 ENTER" "run 300" "sys short 219" "key $(typed "$3")" "key ENTER" "run 300" "sys short 41" widgets \
        "key F2" "run 800" "sys double 88" "key F4 F1 F1" "key 2 ENTER" "run 300" "measure $(observe $E2 $N2 $H2)" \
        "key F3 F2" "run 800" "key ESC ESC" "key 1" "run 300" "key DOWN" "sys short 219" "key $(typed "$4")" \
        "key ENTER" "run 300" "sys short 41" widgets "sys double 87" "measure $(observe $E3 $N3 $H3)" "key F1" \
        "run 800" "key ESC" "run 300" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?"
}

# The alarms of the n-th typed height (three high tones each).
alarms() { # output, n
    awk -v n="$2" '/^short 219 = / { k++ } k == n && /^beep 32000 / { b++ } /^short 41 = / && k == n { exit }
        END { print int(b / 3) }' <<< "$1"
}
# A field's text on the last page that shows it, without its leading blanks.
field() { # output, id
    sed -n "s/^$2 distance [0-9 ]*\"\(.*\)\"\$/\1/p" <<< "$1" | tail -1 | sed 's/^ *//'
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }
# Whether metres are the feet taken, to the nanometre.
isFeet() { awk -v m="$1" -v f="$2" -v u="$3" 'BEGIN { d = m - f * u; exit !(d < 1e-9 && d > -1e-9) }'; }

# Reflector height before any is typed: 1.5 m.
HR0=1.5
cases=(
    # short 41; 219; instrument height typed; reflector height typed; the
    # instrument height shown, in feet, alarms; the same of the reflector
    # height (feet "-" where the entry was refused: 1.5 m stays); the foot;
    # the Pomu unit
    "1;1;5.123;4.921;5.123ft;5.123;0;4.921ft;4.921;0;$US;US_SURVEY_FEET"
    "1;0;5.123;4.921;5.12 ft;5.12;1;4.92 ft;4.92;1;$US;US_SURVEY_FEET"
    "2;1;5.123;4.921;5.12 fi;5.12;1;4.92 fi;4.92;1;$FT;INT_FEET"
    "1;0;41900;32808.34;4190.00 ft;4190;1;4.92 ft;-;1;$US;US_SURVEY_FEET"
    "2;0;32808.39;32808.40;32808.39 fi;32808.39;0;4.92 fi;-;1;$FT;INT_FEET"
)
for c in "${cases[@]}"; do
    IFS=';' read -r unit three hiTyped hrTyped hiShown hiFeet hiAlarms hrShown hrFeet hrAlarms foot linear <<< "$c"
    what="short 41 $unit, 219 $three"
    out=$(walk "$unit" "$three" "$hiTyped" "$hrTyped" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$')
    [ -n "${DUMP:-}" ] && printf '%s\n' "$out" > "$DUMP.$unit.$three.$hiTyped"

    # Set station: the alarm, the page, the stored value, every SETUP's
    # INST_HT.
    check "$what: $hiTyped typed as the instrument height sounds $hiAlarms alarm(s) (got $(alarms "$out" 1))" \
        test "$(alarms "$out" 1)" = "$hiAlarms"
    check "$what: set station shows $hiShown (got $(field "$out" 3021))" test "$(field "$out" 3021)" = "$hiShown"
    check "$what: the instrument height stored is $hiFeet feet ($(value "$out" 88) m)" \
        isFeet "$(value "$out" 88)" "$hiFeet" "$foot"
    check "$what: the Pomu text is in $linear" grep -q "^serial> 		LINEAR  $linear\$" <<< "$out"
    insts=$(sed -n 's/^serial> \t\tINST_HT\t\(.*\);$/\1/p' <<< "$out" | sort -u | tr '\n' ' ')
    check "$what: every SETUP sends INST_HT $hiFeet (got $insts)" test "$insts" = "$(printf '%.6f ' "$hiFeet")"

    # Measure & record: the alarm, the page, the stored value and the
    # recorded point's RefHt.
    [ "$hrFeet" = - ] && hrFeet=$(awk -v m=$HR0 -v f="$foot" 'BEGIN { printf "%.6f", m / f }')
    check "$what: $hrTyped typed as the reflector height sounds $hrAlarms alarm(s) (got $(alarms "$out" 2))" \
        test "$(alarms "$out" 2)" = "$hrAlarms"
    check "$what: measure & record shows $hrShown (got $(field "$out" 340))" test "$(field "$out" 340)" = "$hrShown"
    check "$what: the reflector height stored is $hrFeet feet ($(value "$out" 87) m)" \
        awk -v m="$(value "$out" 87)" -v f="$hrFeet" -v u="$foot" 'BEGIN { d = m - f * u; exit !(d < 5e-7 && d > -5e-7) }'
    refHt=$(sed -n 's/^serial> \t\t[0-9]*,\t"[^"]*",\t1,\t.*/&/p' <<< "$out" | tail -1 | awk -F',\t' '{ print $7 }')
    check "$what: the point's SLOPE row sends RefHt $hrFeet (got $refHt)" \
        test "$refHt" = "$(printf '%.6f' "$hrFeet")"
done
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
