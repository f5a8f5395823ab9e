#!/usr/bin/env bash
# Two reference arcs in one run of the program, as a surveyor defines them
# on site, and the job downloaded: each arc's result record reaches the PC
# with that arc's own points and radius, after that arc's points. The first
# arc by centre, start and end typed into the point search's coordinate
# entry; the second by centre and start point sighted from the station and
# recorded. Going back to the result page from the arc work writes no copy.
# The records leave through an FRT format with lines for the reference-line
# points (23) and the arc codes (106 radius, 107 result); the data manager
# shows both results; the same job as Pomu text, which has no place for arc
# records, carries the sighted points as MEAS rows at their coordinates.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

keys() { sed 's/./& /g' <<< "$1"; }
declare -A E N H
# HR is the start-up reflector height.
HI=1.552 HR=1.5
E[S]=2512500.000 N[S]=5634700.000 H[S]=310.000
# Arc 1: centre C, start A and end B on a circle of about 150 m.
E[C]=2512600.000 N[C]=5634800.000 H[C]=312.000
E[A]=2512548.697 N[A]=5634659.046 H[A]=311.000
E[B]=2512459.046 N[B]=5634851.303 H[B]=313.000
# Arc 2: centre K and start L, both sighted from the station.
E[K]=2512387.412 N[K]=5634861.205 H[K]=308.250
E[L]=2512431.906 N[L]=5634936.118 H[L]=309.125

# The exact sight from the station S to target t (no ppm in force).
sight() { # t
    echo "measure $(trueSight "${E[S]}" "${N[S]}" "${H[S]}" $HI $HR "${E[$1]}" "${N[$1]}" "${H[$1]}" 0) 1 0 rad"
}
# A point typed into the point search's coordinate entry.
newPoint() { printf '%s\n' "key F4 F1" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "${E[$1]}")ENTER" "run 300" \
    "key $(keys "${N[$1]}")ENTER" "run 300" "key $(keys "${H[$1]}")ENTER" "run 300" "key F1" "run 800" "run 1000"; }
# A point sighted and recorded by the record key (value 205 = 1).
measured() { printf '%s\n' "$(sight "$1")" "key REC1" "run 1000"; }

script=("package $package" "sys short 30 1" "sys short 76 0" "sys short 205 1" start "sys short 130 0"
    "sys double 58 0" "sys short 40 0")
# The station and a back sight 380 m east of it, sent from the PC with the
# job; set station by keys with the instrument height and the orientation
# on the back sight (the simulator has no circle: the Hz posted is the
# bearing).
STN=1000200030004001 BS="1000200030004002 2512880.120 5634655.430 312.450"
mapfile -t -O ${#script[@]} script < <(ksJob; ksKnown "$STN ${E[S]} ${N[S]} ${H[S]}" "$BS"
    ksSetStation $STN $HI ${BS%% *} "$(ksSight "${E[S]}" "${N[S]}" "${H[S]}" $HI $HR ${BS#* })")
# The program, the start, the arc, by centre, start and end (menu line 3),
# the centre's id A1 typed on its page.
script+=("key 2 7" "key F1" "run 800" "key F2" "key 3")
mapfile -t -O ${#script[@]} script < <(ksText A1; printf '%s\n' "key ENTER" "run 300"; newPoint C; newPoint A; newPoint B)
# Its result: MEAS, back by ESC, STAKE, back by ESC, NEW: the arc-method
# choice again; by centre and start point (menu line 2), both measured.
# The centre's id M1 typed.
script+=(stack "key F2" stack "key ESC" stack "key F3" stack "key ESC" stack "key F1" stack "key 2")
mapfile -t -O ${#script[@]} script < <(ksText M1; printf '%s\n' "key ENTER" "run 300"; measured K; measured L)
# Its result: MEAS, back by ESC, MEAS again; out to the main menu.
script+=(stack "key F2" stack "key ESC" "key F2" stack "key ESC" "key F1" "key ESC" "key ESC" "key ESC" "key ESC"
    stack)

# The data manager's measurement search: the newest record first, then
# LEFT through every record of the job and round again.
script+=("key 3 3 F1" widgets)
for _ in $(seq 1 16); do script+=("key LEFT" widgets); done
script+=("key ESC" "key ESC" "key ESC" stack)

# The format: a line for each code, texts as they come, distances and
# coordinates in metres (unit 20) with four decimals. The line after the
# name line names the format and is not read: a comment.
txt() { frtText "$1"; }
dst() { frtDistance "$1"; }
format=("@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Narcs"
    "// reference-line points and arc records" "@Ds"
    "\$1723000\"R23,%s,%.4f,%.4f\"$(txt 666)$(dst 667)$(dst 668)"
    "\$17A6000\"R106,%.4f\"$(dst 1726)"
    "\$17A7000\"R107,%s,%s,%s,%.4f\"$(txt 104)$(txt 3)$(txt 4)$(dst 1726)")
script+=("serial FORM/SND/3")
for line in "${format[@]}"; do script+=("serial $line"); done
script+=("serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" widgets "key F1" "run 3000" "key ESC")
# The same job as Pomu text.
script+=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")

out=$(printf '%s\n' "${script[@]}" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$')
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"

# The radii from the true coordinates: by centre, start and end the mean of
# the two, by centre and start the one.
dist() { awk -v a="${E[$1]}" -v b="${N[$1]}" -v c="${E[$2]}" -v d="${N[$2]}" \
    'BEGIN { printf "%.6f", sqrt((a - c) ^ 2 + (b - d) ^ 2) }'; }
R1=$(awk -v a="$(dist C A)" -v b="$(dist C B)" 'BEGIN { printf "%.4f", (a + b) / 2 }')
R2=$(awk -v a="$(dist K L)" 'BEGIN { printf "%.4f", a }')

stacks=$(grep -E '^(RefLineApplC|MgrApplC) [0-9 ]+$' <<< "$out" | tr '\n' '|')
check "the walk: each result, its measuring and stake-out and back, a new arc, out to the menu ($stacks)" \
    test "$stacks" = "RefLineApplC 11860|RefLineApplC 11870|RefLineApplC 11860|RefLineApplC 11900|\
RefLineApplC 11860|RefLineApplC 11710|RefLineApplC 11860|RefLineApplC 11870|RefLineApplC 11870|MgrApplC 11300|\
MgrApplC 11300|"
check "the format is taken whole, no line refused" grep -qx 'serial> arcs,3,2,1' <<< "$out"
check "and chosen for the download" grep -qE '^7753 list .*"arcs"$' <<< "$out"

lines=$(grep -E '^serial> R[0-9]+,' <<< "$out" | sed 's/^serial> //')
got=$(tr '\n' '|' <<< "$lines")
agrees() { frtLineAgrees "$lines" "$@"; }
check "FRT: the first arc's result, its points as typed, radius $R1 ($got)" agrees 107 A1 A2 A3 "$R1"
check "FRT: the second arc's result, its sighted points, no end, radius $R2 ($got)" agrees 107 M1 M2 '' "$R2"
for p in A1:C A2:A A3:B M1:K M2:L; do
    check "FRT: point ${p%:*} at its coordinates ($got)" agrees 23 "${p%:*}" "${E[${p#*:}]}" "${N[${p#*:}]}"
done
# From the first arc's centre on (the start's orientation has a line of
# code 23 too).
check "FRT: each arc's result once, after its own points ($got)" \
    test "$(sed -n '/^R23,A1,/,$p' <<< "$lines" | cut -d, -f1 | tr '\n' ' ')" = 'R23 R23 R23 R107 R23 R23 R107 '

# Each arc result the data manager showed: centre, start, end, radius.
shown=$(awk '/^dialog / { arc = ($2 == 10695); row = "" }
        arc && $2 ~ /^(point-id|distance)$/ { last = $2 == "distance"; sub(/^[^"]*" */, ""); sub(/"$/, "")
            row = row $0 ","; if (last) print row }' <<< "$out" | sort -u | tr '\n' '|')
wanted=$(printf 'A1,A2,A3,%.3f m,|M1,M2,------,%.3f m,|' "$R1" "$R2")
check "the data manager shows the two results and no other ($shown)" test "$shown" = "$wanted"

# Pomu: the sighted points as measured, at their coordinates.
for p in M1:K M2:L; do
    row=$(grep -P "^serial> \t\t\d+,\t\"${p%:*}\",.*MEAS;$" <<< "$out" | tr -d '",;' | awk '{ print $4, $5 }')
    check "Pomu: ${p%:*} at ${E[${p#*:}]} ${N[${p#*:}]} ($row)" test "$row" = \
        "$(printf '%.6f %.6f' "${E[${p#*:}]}" "${N[${p#*:}]}")"
done
check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
