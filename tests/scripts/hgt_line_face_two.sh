#!/usr/bin/env bash
# A height transfer from set station after an orientation in face II: the
# circle stays the one that orientation set, so each target's line to the
# interface reads its sight by that orientation's face, as the job's record
# of the same sight is reduced. Station A oriented on a back sight in face
# II; then set station on B (its stored height 14 m off) and, from its
# instrument-height page, a height transfer over two towers, the first
# sighted in face I, the second in face II; perfect sights from true points
# in the millions. "Record to" and "Block names" (coordinates in the line)
# are set on the settings page. With records to the interface each
# target's line carries the tower's E, N and H (1 mm) and equals word for
# word the Zemf line the job's record of the same sight gives in a download
# with records to the job.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/keyed_setup.sh"

HI=1.620 HR=1.835
A="2026121600011 6899600.000 1450200.000 210.000"
BS="2026121600012 6899952.440 1450011.180 214.250"
B_TRUE="6899640.250 1450430.500 212.750"
B="2026121600013 6899640.250 1450430.500 226.750"
T1="2026121600077 6899820.115 1450390.775 294.876"
T2="2026121600078 6899455.330 1450655.910 301.220"

keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }'; }
# The perfect sight from E0 N0 H0 to E N H in FACE (1 or 2): face II at Hz +
# 180 degrees and V = 360 degrees - V.
sight() { # E0 N0 H0 E N H face
    planSight "$1" "$2" "$3" $HI $HR "$4" "$5" "$6" 0 | awk -v face="$7" '{
        pi = atan2(0, -1); hz = $1; v = $2
        if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
        printf "measure %.12f %.12f %.6f 1 0 rad\n", hz, v, $3 }'
}
# The settings page that FNC offers while the transfer runs (the programs
# cannot be started with records to the interface), its second page:
# "Record to" on the job or the interface, "Block names" on coordinates;
# SAVE, which leaves the FNC menu: ESC.
settings() { # to: job|i
    printf '%s\n' "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1"
    [ "$1" = i ] && echo "key RIGHT"
    printf '%s\n' "key DOWN DOWN RIGHT" "key F3" "run 1600" "key ESC" "run 300"
}
# A tower found by its id and measured with ALL in FACE from B.
tower() { # "id E N H", face, first
    local id e n h
    read -r id e n h <<< "$1"
    [ "$3" = 1 ] || printf '%s\n' "key F1" "run 300"
    printf '%s\n' "key $(keys "$id") ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300"
    [ "$3" = 1 ] && printf '%s\n' "key DOWN DOWN" "key $(keys $HR) ENTER" "run 300"
    printf '%s\n' "key F4 F4 F4" "$(sight $B_TRUE "$e" "$n" "$h" "$2")" "key F1" "run 800"
}
# The walk with records to the job or the interface; the Zemf lines of the
# towers: those sent, or the job's download after it.
walk() { # to: job|i
    local steps
    mapfile -t steps < <(ksJob; ksKnown "$A" "$BS" "$B" "$T1" "$T2"
        ksSetStation ${A%% *} $HI ${BS%% *} "$(read -r _ e n h <<< "$BS"; sight ${A#* } "$e" "$n" "$h" 2)"
        printf '%s\n' "key 2 F1 F3" "key $(keys ${B%% *}) ENTER" "run 300" "key F1 ENTER" "run 300" \
            "key $(keys $HI) ENTER" "run 300" "key F3" "run 300"
        settings "$1"
        tower "$T1" 1 1; tower "$T2" 2 2
        printf '%s\n' "key F4 F1" "run 800" "key ESC" "run 300"
        [ "$1" = job ] && printf '%s\n' "key ESC ESC ESC" "run 300" "serial FORM/SET/0" "key 4" "key F1" "run 3000" \
            "key ESC")
    run "package $package" start "sys short 30 0" "sys double 58 0" "${steps[@]}" | sed -n 's/^serial> //p' |
        grep -E "^\*11\.\.\.0 +(${T1%% *}|${T2%% *}) " | sed 's/ *$//'
}
word() { grep -o -E "(^| )$2\.\.\.[0-9][ +-][^ ]*" <<< "$1" | sed -E 's/^ ?[0-9]+\.\.\.[0-9]//; s/^ +//'; }

job=$(walk job)
sent=$(walk i)
[ -n "${DUMP:-}" ] && printf 'job:\n%s\nsent:\n%s\n' "$job" "$sent" > "$DUMP"
for t in "$T1" "$T2"; do
    read -r id e n h <<< "$t"
    line=$(grep -E "^\*11\.\.\.0 +$id " <<< "$sent")
    record=$(grep -E "^\*11\.\.\.0 +$id " <<< "$job")
    check "$id: one line sent ($line)" test "$(grep -c . <<< "$line")" -eq 1
    check "$id: one line in the job's download ($record)" test "$(grep -c . <<< "$record")" -eq 1
    le=$(word "$line" 81) ln=$(word "$line" 82) lh=$(word "$line" 83)
    echo "$id: sent E $le N $ln H $lh for $e $n $h"
    check "$id: the line on the tower's truth ($le $ln $lh for $e $n $h)" \
        eval 'near "$le" $e 0.001 && near "$ln" $n 0.001 && near "$lh" $h 0.001'
    check "$id: the line is the job's record [$line] [$record]" test -n "$line" -a "$line" = "$record"
done
check "the driver had nothing to complain about ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"
exit $failures
