#!/usr/bin/env bash
# The measuring pages of measure & record (every layout) and TAC show what
# the instrument measured: digits typed on a page of display rows sound the
# alarm and change no value shown, so a slope distance, a horizontal
# distance or an Hz on the page is always the instrument's own. The rows a
# surveyor types into (point id, reflector and instrument height, code)
# still take the focus. Driven through the headless driver with the
# simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2600000.000 N0=1200000.000 H0=450.000
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250
# Hz V distance of a sight from station 1 (instrument 1.55 m, reflector
# 1.5 m) in degrees and metres.
observe() { # E N H
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 1.550 1.500 "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" 'BEGIN { pi = atan2(0, -1)
        printf "%.9f %.9f %.6f 1 0 deg\n", hz * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
# Station 1 oriented on 2, back at the main menu (setup).
knownStationSetup
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'; }
# The values a page shows from the instrument, one widget a line, after the
# n-th "widgets": every field but the point id, the code (L+7) with its
# pending mark (L+3, which a typed code sets) and the heights (L+40, L+41 of
# measure & record, L+48 of TAC).
shown() { # driver output, n
    awk -v n="$2" '/^dialog / { k++ }
        k == n && / (distance|coordinate|angle|string) / && !(($1 % 100) ~ /^(3|7|40|41|48)$/ && $1 >= 300)' <<< "$1"
}
typed=("key 2 0 1 . 0 0 0 ENTER" "key 1 . 8 ENTER" "key DOWN 3 0 ENTER" "key UP 9 ENTER")

# name|keys from the main menu to the page with the point measured|keys to
# the page of display rows
pages=(
    "measure & record 300|key 1;key 1 0 0 1 ENTER;run 300;measure $(observe $E1 $N1 $H1);key F2;run 800|key PAGE"
    "measure & record 400|key 1;key F4 F4 F2;run 300;measure $(observe $E1 $N1 $H1);key F4 F4 F2;run 800|key PAGE"
    "measure & record 500|key 1;key F4 F4 F3;run 300;measure $(observe $E1 $N1 $H1);key F2;run 800|"
    "TAC 2600|key 2 1;key F1;run 500;measure $(observe $E1 $N1 $H1);key F2;run 800|key PAGE"
    "TAC 2700|key 2 1;key F1;run 500;key F4 F2;run 300;measure $(observe $E1 $N1 $H1);key F2;run 800|"
)
for entry in "${pages[@]}"; do
    IFS='|' read -r name to_page to_display <<< "$entry"
    IFS=';' read -r -a page_keys <<< "$to_page"
    IFS=';' read -r -a display_keys <<< "$to_display"
    out=$(run "${setup[@]}" "${page_keys[@]}" "${display_keys[@]}" widgets "${typed[@]}" widgets)
    before=$(shown "$out" 1) after=$(shown "$out" 2)
    [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.${name// /_}"
    check "$name: measured values are shown ($before)" grep -qE ' (distance|coordinate|angle) .*[0-9]' <<< "$before"
    check "$name: typed digits change no value shown ($(diff <(echo "$before") <(echo "$after") | tr '\n' ' '))" \
        test "$before" = "$after"
    check "$name: the typed digits sound the alarm" grep -q '^beep ' <<< "$out"
done

# The rows that take edits still do: the reflector height typed on page 1
# of layout 300 stands there and reaches the instrument.
out=$(run "${setup[@]}" "key 1" "run 300" "key DOWN 1 . 7 ENTER" "run 100" widgets "sys double 87")
check "measure & record: the reflector height takes an edit ($(grep -E '^(340 |sys)' <<< "$out" | tr '\n' ' '))" \
    grep -qE '^340 distance .* 1\.700 m"$' <<< "$out"
exit $((failures > 0))
