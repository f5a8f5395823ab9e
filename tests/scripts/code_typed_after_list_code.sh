#!/usr/bin/env bash
# A code typed into the measuring page's Code field is a code of its own:
# after KERB ("Kerb stone", Height 0.15, Material GRANITE) was taken from
# the list in the coding program (FNC 7), 4170400101 is recorded with KERB,
# then 55 and 66 are typed for 4170400102 and 4170400103. The typed codes'
# records have no description and the blank code's attribute names, as a
# code typed on a freshly started instrument (4170400201 in a job of its
# own): in the data manager, a format that prints the description and the
# names (661, 642, 643), and Pomu's THEMINFO; KERB's record is unchanged.
# Station 1 in the millions, oriented on 2; perfect sights. Driven through
# the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
id() { echo "key $(keys "$1") ENTER"; }
rec() { printf '%s\n' "measure $(observe "$@")" "key REC1" "run 500"; }
# The Code field, the third down from the point id on page 300.
typeCode() { printf '%s\n' "key DOWN DOWN" "key $(keys "$1")" "run 1000" "key ENTER" "run 500"; }

format=("serial FORM/SND/3")
words="$(frtText 11)$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 661)$(frtText 642)$(frtText 643)"
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-" \
    "\$1712000\"C,%s,%s,%s,%s,%s,%s,%s\"$words"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
asks=(); for _ in $(seq 1 30); do asks+=("serial ?"); done
downloads=("${format[@]}" "serial JOB/RCV/OBSERV/1" "${asks[@]}" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1"
    "${asks[@]}")
# The data manager's code view, n records back from the job's last: its
# first page (code, description) and its third (the first names and values).
codeView() { # n
    printf '%s\n' "key 3 3" "key F1"
    for ((i = 0; i < $1; ++i)); do echo "key LEFT"; done
    printf '%s\n' widgets "key PAGE PAGE" widgets "key ESC ESC" "run 300"
}
viewed() { grep -E '^73(29|30|31|32|33|40|41) (string|point-id)' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/; s/ *$//' |
    tr '\n' '|'; }
codeLines() { grep -E '^serial> C,' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
themInfo() { grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }

# A code typed on a freshly started instrument, in a job of its own.
mapfile -t walk < <(printf '%s\n' "${setup[@]}" "serial JOB/SET/FRESH0417/1" "key 1"; id 4170400201; typeCode 55
    rec 2512531.214 5634744.870 311.402; printf '%s\n' "key ESC" "run 300"; codeView 1)
fresh=$(run "${walk[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$fresh" > "$DEBUG_OUT.fresh"
freshView=$(viewed "$fresh" | sed 's/4170400201/ID/')
freshLine=$(codeLines "$fresh" | sed 's/4170400201/ID/')
freshRows=$(themInfo "$fresh" | sed 's/4170400201/ID/g')
check "a fresh instrument's typed 55: no description, the blank code's names ($freshView)" \
    test "$freshView" = "55|------|ID|Attrib. 1:|------|Attrib. 2:|------|"
check "a fresh instrument's typed 55 in the format ($freshLine)" test "$freshLine" = "C,ID,55,-,-,-,Attrib. 1,Attrib. 2|"

mapfile -t walk < <(printf '%s\n' "${setup[@]}" "serial JOB/SET/SITE0417/1" "${kerbCodes[@]}" "key 1"
    id 4170400101; printf '%s\n' "key FNC 7" "run 500" "key F2" "run 800"; rec 2512531.214 5634744.870 311.402
    typeCode 55; echo widgets; echo "frame $work/typed.pbm"; rec 2512538.750 5634731.105 311.655
    typeCode 66; rec 2512544.018 5634719.992 311.930; printf '%s\n' "key ESC" "run 300"
    codeView 1; codeView 3; codeView 5)
out=$(run "${walk[@]}" "${downloads[@]}")
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
page=$(grep -E '^30[37] string' <<< "$out" | sed 's/.*"\s*\(.*\)"$/\1/' | tr '\n' '|')
check "the page shows the typed 55, pending ($page)" test "$page" = "55|*|"
views=$(viewed "$out")
check "the data manager: 66 and 55 as the fresh 55, KERB as the list has it ($views)" test "$views" = \
    "66|------|4170400103|Attrib. 1:|------|Attrib. 2:|------|55|------|4170400102|Attrib. 1:|------|Attrib. 2:|------|KERB|Kerb stone|4170400101|Height:|0.15|Material:|GRANITE|"
lines=$(codeLines "$out")
check "the format: 55 and 66 without KERB's description and names ($lines)" test "$lines" = \
    "C,4170400101,KERB,0.15,GRANITE,Kerb stone,Height,Material|C,4170400102,55,-,-,-,Attrib. 1,Attrib. 2|C,4170400103,66,-,-,-,Attrib. 1,Attrib. 2|"
rows=$(themInfo "$out")
for point in 4170400102 4170400103; do
    got=$(themInfo "$out" | tr '|' '\n' | grep "$point" | sed "s/$point/ID/" | tr '\n' '|')
    check "THEMINFO: $point's rows are the fresh 55's ($got)" test "$got" = "$freshRows"
done
got=$(tr '|' '\n' <<< "$rows" | grep 4170400101 | tr '\n' '|')
check "THEMINFO: KERB's rows ($got)" test "$got" = '"4170400101","Height","0.15";|"4170400101","Material","GRANITE";|'
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $((failures > 0))
