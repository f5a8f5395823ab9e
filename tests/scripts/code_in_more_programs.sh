#!/usr/bin/env bash
# A code taken with FNC coding on a program's page goes with the next point
# that program records: the reference line's base point, construction's
# as-built point, a free station's target, COGO's measured point, COGO's
# stake-out result and the traverse's side shot; with the code before its
# point ("Coord order" standard) and after it (extended). A stake-out result
# or a side shot, which is no measurement, has the code right after it
# whatever the order. In the job: a format reading the code (41-43) and its
# attribute names (642, 643) gives the code to that point only, on the
# code's own line and on the point's line where the format has one; the
# data manager shows the code beside the point and no other code; Pomu's
# POINTS and THEMINFO give it to that point's row where the point has one;
# the point recorded after it has none, and measure & record's page shows
# no code pending. Ids of 16 digits, sights to points in the millions.
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"

A="2512531.214 5634744.870 311.402" B="2512538.750 5634731.105 311.655" C="2512544.018 5634719.992 311.930"
N1=$ID N2=$(nextId $ID) N3=$(nextId $N2) N4=$(nextId $N3)
typed() { printf '%s\n' "key $(keys "$1") ENTER" "run 300"; }
sightTo() { printf '%s\n' "measure $(observe $1 $2 $3)"; }

# From the main menu, each program's walk: its page, the settings, the code
# taken where the coded point is recorded, that point and the one after it
# in the same program; back at the main menu.
walk() { # program standard|extended
    local program=$1; shift
    case $program in
    refline)
        printf '%s\n' "key 2 7" "key F1" "run 800" "key F1" "run 300"; settings job "$@"
        printf '%s\n' "${takeCode[@]}"; sightTo $A; printf '%s\n' "key REC1" "run 500"
        sightTo $B; printf '%s\n' "key REC1" "run 500"
        printf '%s\n' stack "key ESC" stack "key F1" stack "key ESC" stack "key F1" stack "key ESC" stack "key ESC" stack "key ESC" stack "key ESC" stack ;;
    esac
}
# A format for the measurements (M), the code records (C), the side shots
# (S, record code 68) and COGO's stake-out results (R, record code 83):
# each the point id, the code words 41-43 and the attribute names 642, 643.
words="$(frtText 11)$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 642)$(frtText 643)"
codeFormat=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-" \
    "\$1710000\"M,%s,%s,%s,%s,%s,%s\"$words" "\$1712000\"C,%s,%s,%s,%s,%s,%s\"$words" \
    "\$1768000\"S,%s,%s,%s,%s,%s,%s\"$words" "\$1783000\"R,%s,%s,%s,%s,%s,%s\"$words"; do
    codeFormat+=("serial $line")
done
codeFormat+=("serial $(printf '\032')")
start=("${setup[@]}" "${kerbCodes[@]}" "${codeFormat[@]}" "key 1" "key $(keys $ID) ENTER" "key ESC" "run 300")
# THEMINFO's rows: id, attribute name and value, joined by |.
themInfo() { grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }
# Measure & record's page once back: what its pending mark shows.
markShown=("key 1" widgets "key ESC" "run 300")
