#!/usr/bin/env bash
# A PC's request sent while a box that a program put on its own stack is up:
# set orientation's "Another point?" (2270), its "Orientation set" (2140)
# and set station's "Station set" (3090). The request closes the box as its
# time-out or ESC closes it (the orientation set, the station set, the
# program ended as after 800 ms) and is then served as if no box had been
# up: its replies, the job it switched to and what follows are those of the
# same request sent once the box closed by itself. A line that is no
# request closes the box without a reply. Driven through the headless
# driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

E0=1000.000 N0=2000.000 H0=100.000
BS="2 1100.000 2100.000 101.000"
# A job with station 1 and back sight 2; TAC's start dialog, STN: station
# 1 found, instrument height 1.550, OK: "Station set" is up.
mapfile -t station < <(printf '%s\n' "package $package" "sys short 30 0" start; ksJob; ksKnown "1 $E0 $N0 $H0" "$BS"
    printf '%s\n' "key 2 F1"; ksStation 1 1.550 | grep -v '^run 800$')
# From there, the orientation on 2: DIST and REC bring "Another point?".
another=("${station[@]}" "run 800" "key F4 F1 F1" "key 2 ENTER" "run 300"
    "$(ksSight $E0 $N0 $H0 1.550 1.500 ${BS#* })" "key F2" "key F3" "run 300")
# NO: "Orientation set" is up.
oriented=("${another[@]}" "key F2")

# The run's replies, stacks and values from the marker on, joined by |.
run() {
    printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$' |
        sed '1,/^short 30 = 0$/d' | tr '\n' '|'
}
# Reading the beep switch marks where the part compared begins.
mark=("sys short 30")
after=(stack "sys string 913" "sys double 426" "sys double 84" "serial JOB/CONF/LIST" stack)

# The box each state shows, and how it closes without a key of the surveyor.
declare -A closes=([station]="run 800" [another]="key ESC|run 800" [oriented]="run 800")
declare -A box=([station]="SetStationApplC 3090" [another]="SetOrientationApplC 2130 2270"
    [oriented]="SetOrientationApplC 2140")
for state in station another oriented; do
    declare -n keys=$state
    IFS='|' read -r -a closing <<< "${closes[$state]}"
    up=$(run "${keys[@]}" "${mark[@]}" stack)
    check "$state: the box is up ($up)" grep -qF "|${box[$state]}|" <<< "|$up"
    for request in "JOB/CONF/LIST" "JOB/SET/B/2"; do
        boxed=$(run "${keys[@]}" "${mark[@]}" "serial $request" "${after[@]}")
        plain=$(run "${keys[@]}" "${closing[@]}" "${mark[@]}" "serial $request" "${after[@]}")
        check "$request under the $state box: served as once the box closed ($boxed / $plain)" \
            test "$boxed" = "$plain"
        check "$request under the $state box: answered at once ($boxed)" grep -q '^serial> ' <<< "${boxed%%|*}"
    done
    switched=$(run "${keys[@]}" "${mark[@]}" "serial JOB/SET/B/2" "sys string 913")
    check "JOB/SET/B/2 under the $state box: job 2 is the current job ($switched)" \
        grep -q '|string 913 = B|$' <<< "$switched"
done

# Orientation and station are in force after the request as after the box.
set=$(run "${another[@]}" "${mark[@]}" "serial JOB/CONF/LIST" "sys double 426")
check "the request under \"Another point?\" set the orientation ($set)" \
    grep -qE '\|double 426 = 0\.78539816' <<< "$set"

# A line that is no request closes the box without a reply, as its time-out.
for state in station oriented; do
    declare -n keys=$state
    boxed=$(run "${keys[@]}" "${mark[@]}" "serial hello" stack)
    plain=$(run "${keys[@]}" "run 800" "${mark[@]}" stack)
    check "other text closes the $state box without a reply ($boxed / $plain)" test "$boxed" = "$plain"
done

check "the driver had nothing to complain about" test ! -s "$work/err.txt"
exit $failures
