#!/usr/bin/env bash
# What the surveyor reads on the settings, status and FNC pages of a fresh
# instrument: the Hz direction named the way it counts, and choosing the
# other direction turns a reading of Hz 30 deg into 330 deg; no switch,
# value or key named by its number, no empty dashes for a label.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"

run() {
    printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'
}

# The settings page's second page holds the Hz direction; the status page's
# second page shows it.
settings=$(run "key 5 1" "key F2" widgets)
check "a fresh instrument's settings page says Clockwise" \
    grep -q '^1208 list .*"Clockwise"$' <<< "$settings"
status=$(run "key 5 5" "key PAGE" widgets)
check "a fresh instrument's status page says Clockwise" \
    grep -q '^909 string .* "   Clockwise"$' <<< "$status"

# The other entry, accepted: the status page and the measuring page follow.
other=$(run "key 5 1" "key F2" "key RIGHT" widgets "key F3" "run 1600" "sys short 171" "key 5" "key PAGE" widgets \
    "key ESC" "key ESC" "key 1" "run 500" "measure 30 90 100 1 0 deg" "run 200" widgets)
check "the other entry reads Anticlockw." grep -q '^1208 list .*"Anticlockw."$' <<< "$other"
check "it counts Hz counter-clockwise" grep -qx 'short 171 = 1' <<< "$other"
check "the status page says so" grep -q '^909 string .* Anticlockw\."$' <<< "$other"
check "Hz 30 deg reads 330 deg" grep -q "^329 angle .*\" 330°00'00\"\"$" <<< "$other"

# Every page of the settings, status and FNC dialogs and every level of
# their softkeys.
pages=$(run "key 5 1" widgets "key F2" widgets "key F2" widgets "key F2" widgets "key ESC F1" \
    "key 5 5" widgets "key PAGE" widgets "key PAGE" widgets "key PAGE" widgets "key F1" widgets "key PAGE" widgets \
    "key ESC" "key ESC" "key 1" "run 300" "key FNC" widgets "key PAGE" widgets "key PAGE" widgets \
    "key F4" widgets "key F4" widgets "key F4" widgets)
for dialog in 1200 900 1000 4000; do
    check "dialog $dialog was shown" grep -q "^dialog $dialog " <<< "$pages"
done
numbered=$(grep -E '(Switch|Parameter|Value) [0-9]+|"P[0-9]+"|"-{3,}"|\|-{3,}\||"Nothing"' <<< "$pages")
check "no switch, value or key named by its number: $numbered" test -z "$numbered"

if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; cat "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
