#!/usr/bin/env bash
# Programs recording into a job with room for only a few records. On a
# flash of five sectors: JOB1 with the known points 1 and 2, set station on
# 1 oriented on 2, the code list "Kerbs"; a spare job 3; JOB1 set again and
# filled with points until it has room for ROOM of them more (the spare job
# holds the last free block). Each case then records in its program what
# does not fit whole: the storing-failed box, JOB1's count in JOB/CONF/LIST
# and its Pomu observation text unchanged, the point id not advanced and
# the program where it was; then the data manager deletes the spare job and
# the same keys record whole: the count grows, the point goes out once.
# ROOM is the most a case's recording does not fit in: the first of its
# records would (measure & record's point before its code, stake-out's),
# so that a recording stored in part would show.
set -u
driver=$1
package=$2
case=$3
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/program_code_fixtures.sh"
source "$(dirname "$0")/station_keys.sh"
source "$(dirname "$0")/full_job_fixtures.sh"
sectors=5

begin() {
    printf '%s\n' "${setup[@]}" "${kerbCodes[@]}" "${early[@]}"
    new_job 3
    printf '%s\n' "${otherJob[@]}"
}
state() {
    printf '%s\n' "sys short 210" "sys double 21" "sys double 426" "sys string 72" "serial JOB/CONF/LIST" "serial ?" "serial ?" "serial ?" \
        "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?" "sys string 11"
}
A="2512531.214 5634744.870 311.402"
# Known points of sixteen characters, a target and a back sight, sent from
# the office.
T=4071000000000077 ET=2512655.125 NT=5634590.375 HT=318.940
O=4071000000000055 EO=2512388.250 NO=5634802.625 HO=309.115
mapfile -t knownT < <(knownPoints "$T $ET $NT $HT" "$O $EO $NO $HO")
# From the main menu: the height transfer from measure & record's FNC menu,
# T found as its target; the perfect sight to T posted.
hgtFindT=("key 1" "key FNC 5" "run 300" "key $(keys $T) ENTER" "run 300" "key F4 F2" "run 300" "key F1" "run 300")
sightT=("key F4 F4 F4" "measure $(observe $ET $NT $HT)")
# TAC's job list from the main menu: the other job of the two made current.
otherJob=("key 2 F1 F2" "run 300" "key RIGHT" "run 300" "key F2" "run 900" "key ESC ESC")
# The road: a straight alignment north from (N 5634700, E 2512520) to
# chainage 100, uploaded through its transfer, and a format (slot 3) that
# gives each of its stake-out results (R) with its id and code; before the
# job fills. From the main menu its stake-out at chainage 40; the perfect
# sight to a prism 1 m east of the line, measured. Its pages: the first
# (the chainage), the fourth (the code's pending mark), back to the first.
roadEarly=("key 2" "key F4 F4 F4 F1" "key F1" "key 3" "run 800" "key LEFT" "key DOWN" "key RIGHT" "key F1" "key F1"
    "run 800" 'serial $0.000,0,99999999.999,5634700.000,2512520.000$'
    'serial $100.000,3,0,5634800.000,2512520.000$' "serial Upload Finish" "key F1" "key ESC ESC ESC ESC" "run 300"
    "serial FORM/SND/3")
for line in "@t:FRT" "@i:Road" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nroad" "#WR" "@Ds-" \
    "\$17AL000\"R,%s,%s\"$(frtText 666)$(frtText 41)"; do
    roadEarly+=("serial $line")
done
roadEarly+=("serial $(printf '\032')")
roadAt40=("key 2" "key F4 F4 F4 F1" "key F1" "key 2 1" "key 4 0 ENTER" "run 500" "key UP")
roadSight=("measure $(observe 2512521 5634740 311)" "key F1")
roadPages=(widgets "key PAGE PAGE PAGE" widgets "key PAGE")
roadDownload=("key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000" "key ESC" "run 300")
typed() { printf '%s\n' "key $(keys $ID) ENTER" "run 300"; }
# Each case: the room left (fill points), the stack of its refusal, the keys
# from the main menu to the recording, the keys that record. Some cases also
# bring what the job takes before it fills (early), keys that only the
# refused walk takes first (only), look at the page the refusal leaves
# (probe) and read the job through a format after each state (extra).
ID=4071001 prep=() kept=0 after=() early=() probe=() extra=() only=()
case $case in
meas_code)
    ROOM=2 refusal='MeasRecC 300 6040|MeasRecC 300|'
    keys=("key 1" "$(typed)" "${takeCode[@]}" "measure $(observe $A)") record=("key F1") ;;
remote_height)
    ROOM=0 ID=40710050001 refusal='RehApplC 5200 6040|RehApplC 5200|'
    keys=("key 2 6" "key F1" "$(typed)" "measure $(observe $A)") record=("key F1") ;;
area)
    ROOM=0 refusal='AreaC 4900 6040|AreaC 4900|'
    keys=("key 2 4 F1" "$(typed)" "measure $(observe $A)") record=("key F1") ;;
missing_line)
    ROOM=0 refusal='MlnApplC 4610 6040|MlnApplC 4610|'
    keys=("key 2 3" "key F1" "key F1" "$(typed)" "measure $(observe $A)") record=("key F1") ;;
# The back sight 2 measured again and REC: its id is the back sight's, the
# next point id stays the fill's.
set_orientation)
    ROOM=0 ID=2 refusal='SetOrientationApplC 2130 6040|SetOrientationApplC 2130|'
    keys=("key 2 F1 F4 F1 F1" "key 2 ENTER" "run 300" "measure $(observe $E2 $N2 $H2)") record=("key F3") ;;
# The back sight recorded (it fits: two records), then NO to "Another
# point?": its result does not. (A request over the serial line leaves the
# program, so the state is taken before the back sight.)
set_orientation_no)
    ROOM=1 ID="" kept=2 refusal='SetOrientationApplC 2130 6040|SetOrientationApplC 2130 2270|'
    prep=("key 2 F1 F4 F1 F1" "key 2 ENTER" "run 300" "measure $(observe $E2 $N2 $H2)" "key F3" "run 300")
    keys=() record=("key F2") ;;
# The manual orientation (set orientation, MAN.) aimed at 2, an Hz typed and
# SET: its run (target, sight, result) does not fit and the page stays with
# the circle, the orientation and the back sight as they were; with room the
# run goes in once, under 3 (the job holds 2).
manual_orientation)
    ROOM=0 ID="" refusal='SetOrientationApplC 2120 6040|SetOrientationApplC 2120|'
    keys=("key 2 F1 F4 F1 F1" "run 300" "key F4 F2" "run 300" "measure $(observe $E2 $N2 $H2)" "run 300"
        "key 5 0 ENTER" "run 300") record=("key F3" "run 300") ;;
# A free station at A on the known points 1 and 2, each measured with ALL
# (each target's sight goes into the job then: two records); its store (the
# station, the targets' block, the result) does not fit, and the program
# goes back to its result.
free_station)
    ROOM=9 ID=4071009 kept=4 refusal='FreeStationApplC 3880 6040|FreeStationApplC 3800|'
    read -r ea na ha <<< "$A"
    keys=("key 2 5 F1" "$(typed)" "key 1 . 5 5 0 ENTER" "run 300" "key F3" "run 300"
        "key 1 ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300"
        "measure $(sightLine $ea $na $ha $HI $HR $E0 $N0 $H0)" "key F1" "run 800" "key F4 F1"
        "key 2 ENTER" "run 300" "key F2" "run 300" "key ENTER" "run 300"
        "measure $(sightLine $ea $na $ha $HI $HR $E2 $N2 $H2)" "key F1" "run 800" "key F3" "run 300")
    record=("key F4" "run 800") ;;
# The hidden point from measure & record's FNC menu, a code taken on its
# first prism's page, the two prisms measured with ALL (each goes into the
# job then); its point and the code after it do not fit. Left with the code
# pending, it hands the code to measure & record; started again, the code
# page shows it pending and OK leaves it measure & record's, whose next
# point takes it.
hidden_point)
    ROOM=3 ID=4071003 kept=2 refusal='HiddenPointApplC 3230 6040|HiddenPointApplC 3230|'
    read -r ea na _ <<< "$A"
    keys=("key 1" "key $(keys 4071001) ENTER" "run 300" "key FNC F4 F4 F3" "run 300" "${takeCode[@]}"
        "measure $(sightLine $E0 $N0 $H0 $HI 0 $ea $na 314.402)" "key F1" "run 900"
        "measure $(sightLine $E0 $N0 $H0 $HI 0 $ea $na 313.402)" "key F1" "run 900")
    record=("key F2" "run 1000") after=("measure $(observe $A)" "key F1" "run 300") ;;
# Stake-out of point 2 by polar values, the point measured and recorded.
stake_out)
    ROOM=1 ID="" refusal='StakeOutApplC 4100 6040|StakeOutApplC 4100|'
    keys=("key 2 F2" "key F1" "run 1000" "key F4 F3" "key DOWN DOWN DOWN" "key 1 2 . 5 ENTER" "run 400" "key F1"
        "measure 100 100 20 1 0" "key F1") record=("key F2") ;;
# The height transfer from measure & record's FNC menu, after the
# orientation was set anew in job 3 on the back sight O (found in JOB1 by
# the search over all jobs), so that JOB1 owes a copy of it (JOB1 set
# current again takes the corrections' record: one record). T found as its
# target, the code taken on its page and T measured with ALL: the
# orientation's copy, T's row, its sight and the code do not fit, though
# the first of them would. The target page stays on T with the code
# pending. Left so, the program hands the code to measure & record; with
# room (job 3 deleted) the same keys leave it measure & record's, T's
# sight goes in once with the orientation (the run copied went with job
# 3) and its row, and measure & record's next point takes the code.
height_transfer_target)
    ROOM=9 ID="" kept=1 refusal='HgtApplC 5020 6040|HgtApplC 5020|'
    early=("${knownT[@]}")
    only=("${otherJob[@]}" "key 2 F1 F4 F1 F1" "key $(keys $O) ENTER" "run 1100" "key RIGHT" "key F1" "run 300" "key F1"
        "run 300" "measure $(observe $EO $NO $HO)" "key F3 F2" "run 800" "key ESC ESC ESC" "${otherJob[@]}")
    keys=("${hgtFindT[@]}" "${takeCode[@]}" "key ESC" "${sightT[@]}") record=("key F1" "run 800")
    probe=(widgets "key PAGE" widgets "key PAGE" widgets "key PAGE" widgets "key PAGE")
    after=("key ESC" "key F1" "run 300" "measure $(observe $A)" "key F1" "run 300") ;;
# Station 1 set up without a height (the office sent none), the height
# transfer's target T measured with ALL (its row and sight go in), then
# STORE: the result, T's residual and the station record with the height
# found do not fit, though the first of them would. The result page stays,
# 86 stays unset, 912 and 88 as they were, and no "Station height set".
# Left then, job 3 made current and the stake-out started: the set-up it
# copies into job 3 has the station without a height. With room (job 3
# deleted) the same keys store it once and set 86.
height_transfer_store)
    ROOM=3 ID="" kept=2 refusal='HgtApplC 5100 6040|HgtApplC 5100|'
    # The office's row of 1 sent with its elevation empty.
    setup=("${setup[@]/$'\t'$H0,$'\t'/$'\t',$'\t'}") early=("${knownT[@]}")
    keys=("${hgtFindT[@]}" "${sightT[@]}" "key F1" "run 800") record=("key ENTER" "run 300")
    probe=("sys double 86" "sys string 912" "sys double 88" "key ESC" "key F1" "run 300" "key ESC" "${otherJob[@]}"
        "key 2 F2" "key F1" "run 1000" "key ESC ESC ESC" "serial FORM/SET/1" "serial JOB/RCV/OBSERV/2" "serial ?"
        "serial ?" "serial ?" "${otherJob[@]}" "sys string 913")
    after=("run 800" stack "sys double 86" "sys string 912") ;;
# The road's stake-out at chainage 40 (typed), the code taken on its page,
# a prism beside the line measured and REC: the result and its code do not
# fit, though the result alone would. The page stays at 40 with the code
# pending, no "Stored" box; with room the result goes in once under 40's
# id, the code with it.
road_code)
    ROOM=1 ID="" refusal='RodApplC 15090 6040|RodApplC 15090|'
    early=("${roadEarly[@]}") keys=("${roadAt40[@]}" "${takeCode[@]}" "${roadSight[@]}") record=("key F2")
    probe=("${roadPages[@]}") extra=("${roadDownload[@]}") ;;
# The same over a result at 40 recorded before the job filled: REC asks to
# replace it, YES; refused, the old result stays as it was.
road_code_replace)
    ROOM=1 ID="" refusal='RodApplC 15090 6040|RodApplC 15090|'
    early=("${roadEarly[@]}" "${roadAt40[@]}" "${roadSight[@]}" "key F2" "run 800" "key ESC ESC ESC ESC ESC" "run 300")
    keys=("${roadAt40[@]}" "${takeCode[@]}" "${roadSight[@]}") record=("key F2" "key F1")
    probe=("${roadPages[@]}") extra=("${roadDownload[@]}") ;;
*) echo "FAILED: no case $case"; exit 1 ;;
esac
ROOM=${ROOM_OVERRIDE:-$ROOM}
mapfile -t start < <(begin)
box=$( { printf '%s\n' "${start[@]}"; fill 1500; } | headless | grep -E '^MeasRecC 300( |$)' | grep -n -m1 ' 6040$' |
    cut -d: -f1)
check "JOB1 fills up within 1500 points" test -n "$box"
mapfile -t before < <(fill $((${box:-1} - 1 - ROOM)); state)
out=$( { printf '%s\n' "${start[@]}" "${before[@]}" "${only[@]}" "${prep[@]}" "${keys[@]}" "${record[@]}" stack "key F1" stack "${probe[@]}" \
        "key ESC ESC ESC ESC"
    state; printf '%s\n' "${extra[@]}"
    printf '%s\n' "key 3 1 RIGHT" widgets "key F2" "key F1" "run 800" "key ESC ESC ESC" "${prep[@]}" "${keys[@]}" "${record[@]}" stack \
        "${after[@]}" \
        "key ESC ESC ESC ESC"
    state; printf '%s\n' "${extra[@]}"; } | headless)
[ -n "${DUMP:-}" ] && echo "$out" > "$DUMP"
part() { awk -v n="$1" '/^short 210 = / { m++; next } m == n' <<< "$out"; }
before=$(part 1) refused=$(part 2) after=$(part 3)
conf() { grep -E '^serial> JOB1,1,[0-9]+,[0-9]+$' <<< "$1" | head -n 1; }
text() { sed -n '/^serial> Pomu,1,1,3$/,$p' <<< "$1" | sed '1,/^serial> JOB1,1,/d' | grep '^serial> ' | sed '/^serial> \x1a$/q'; }
got=$(sed '1,/^string 11 = /d' <<< "$before" | grep -E '^[A-Za-z]+C( [0-9]+)*$' | grep -vE '^[A-Za-z]+C$' | tr '\n' '|')
check "$case: the box, F1 closes it and the program stays ($got)" test "$got" = "$refusal"
count() { conf "$1" | cut -d, -f4; }
check "$case: JOB1's count unchanged but for $kept records before ($(conf "$before") | $(conf "$refused"))" \
    test -n "$(conf "$before")" -a "$(count "$refused")" = $(($(count "$before") + kept))
[ $kept = 0 ] && check "$case: JOB1's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
if [ -z "$ID" ] || [ $case = set_orientation ] || [ $case = free_station ]; then
    check "$case: the next point id as it was ($(grep '^string 11 = ' <<< "$refused"))" \
        test "$(grep '^string 11 = ' <<< "$refused")" = "$(grep '^string 11 = ' <<< "$before")"
else
    check "$case: the id $ID neither in the text nor advanced ($(grep '^string 11 = ' <<< "$refused"))" \
        test -z "$(grep "\"$ID\"" <<< "$(text "$refused")")" -a "$(grep '^string 11 = ' <<< "$refused")" = "string 11 = $ID"
fi
check "$case: the spare job 3 deleted" grep -qx '7101 list 79 42 201 24 24 "3"' <<< "$refused"
check "$case: with room, JOB1's count grew ($(conf "$after"))" test "$(conf "$after")" != "$(conf "$refused")"
[ $case = free_station ] && check "$case: the station neither in the text before nor more than once after" \
    test -z "$(grep "\"$ID\"" <<< "$(text "$refused")")" -a \
        "$(grep -cP "^serial> \t\t\d+,\t\"$ID\",.*FIX;$" <<< "$(text "$after")")" = 1
[ $case = hidden_point ] && check "$case: with room, the hidden point once on its truth, without the code" \
    test "$(grep -cP "^serial> \t\t\d+,\t\"$ID\",\t2512531\.214000,\t5634744\.870000,\t311\.402000,\t\"\",.*MEAS;$" \
        <<< "$(text "$after")")" = 1
[ $case = hidden_point ] && check "$case: the code once, with measure & record's next point" \
    test "$(grep -cP "^serial> \t\t\d+,\t\"(?!$ID\")[^\"]+\",\t2512531\.214000,\t5634744\.870000,\t311\.402000,\t\"KERB\",.*MEAS;$" \
        <<< "$(text "$after")")" = 1
[ -n "$ID" ] && [ $case != free_station ] && [ $case != hidden_point ] && slope() { grep -cP "^serial> \t\t\d+,\t\"$ID\",\t\d+,\t" <<< "$(text "$1")"; }
[ -n "$ID" ] && [ $case != free_station ] && [ $case != hidden_point ] && check "$case: with room, one observation of $ID more ($(slope "$refused") then $(slope "$after"))" \
    test "$(slope "$after")" = $(($(slope "$refused") + 1))
[ $case = meas_code ] && check "$case: with room, the point carries its code" \
    grep -qP "^serial> \t\t\d+,\t\"$ID\",.*\"KERB\",.*MEAS;$" <<< "$(text "$after")"
if [ $case = manual_orientation ]; then
    # 21 is the reading at 2: the bearing to 2 (426) while the circle is
    # not turned, the 50 typed once it is.
    circle() { grep -E '^(double 426|string 72) = ' <<< "$1" | tr '\n' '|'; }
    check "$case: 426 and 72 as they were ($(circle "$refused"))" \
        test -n "$(circle "$before")" -a "$(circle "$refused")" = "$(circle "$before")"
    reading() { awk '/^double 21 = / { r = $4 } /^double 426 = / { o = $4 } END { printf "%.9f %.9f", r, o }' <<< "$1"; }
    check "$case: the circle not turned, 2 read at its bearing ($(reading "$refused"))" \
        awk -v r="$(reading "$refused")" 'BEGIN { split(r, a, " "); exit !(a[1] != "" && (a[1] - a[2]) ^ 2 < 1e-16) }'
    check "$case: with room, the circle reads the 50 typed at 2 ($(reading "$after"))" \
        awk -v r="$(reading "$after")" 'BEGIN { split(r, a, " "); exit !((a[1] - 50 * atan2(0, -1) / 180) ^ 2 < 1e-16) }'
    check "$case: with room, 72 names the run's id 3 ($(grep '^string 72 = ' <<< "$after"))" \
        grep -qx 'string 72 = 3' <<< "$after"
    runRows() { grep -cP "^serial> \t\t\d+,\t\"3\",\t\d+,\t" <<< "$(text "$1")"; }
    check "$case: the run's sight in the text once, with room only ($(runRows "$refused") then $(runRows "$after"))" \
        test "$(runRows "$refused")" = 0 -a "$(runRows "$after")" = 1
fi
if [ $case = height_transfer_target ]; then
    check "$case: JOB1's observation text unchanged" test "$(text "$before")" = "$(text "$refused")"
    check "$case: the target page stays on $T" grep -qE "^5048 point-id .*\"$T\"$" <<< "$before"
    check "$case: the code pending on it" grep -qE '^5023 string .*"\*"$' <<< "$before"
    # T's row (FIX), its point and its sight by height transfer (application
    # 123); O's row, the orientation's target; measure & record's point
    # with the code, the code's attributes.
    rows() { local t; t=$(text "$1")
        printf '%s ' "$(grep -cP "^serial> \t\t\d+,\t\"$T\",.*\tFIX;$" <<< "$t")" \
            "$(grep -cP "^serial> \t\t\d+,\t\"$T\",\t$ET\d*,\t$NT\d*,\t$HT\d*,\t\"\",.*\tMEAS;$" <<< "$t")" \
            "$(grep -cP "^serial> \t\t\d+,\t\"$T\",\t\d+,\t.*,\t123,\t\d+;$" <<< "$t")" \
            "$(grep -cP "^serial> \t\t\d+,\t\"$O\",\t$EO\d*,\t$NO\d*,\t$HO\d*,.*\tFIX;$" <<< "$t")" \
            "$(grep -cP "^serial> \t\t\d+,\t\"\d+\",\t2512531\.214\d*,\t5634744\.870\d*,\t311\.402\d*,\t\"KERB\",.*\tMEAS;$" <<< "$t")" \
            "$(grep -cP '^serial> \t\t\t\d+,\t"\d+",\t"(Height",\t"0\.15|Material",\t"GRANITE)";$' <<< "$t")"; }
    check "$case: refused, none of T, O nor the code ($(rows "$refused"))" test "$(rows "$refused")" = "0 0 0 0 0 0 "
    check "$case: with room, T's row, point and sight, O's row, the coded point and its two attributes once ($(rows "$after"))" \
        test "$(rows "$after")" = "1 1 1 1 1 2 "
fi
if [ $case = height_transfer_store ]; then
    first() { grep -m1 "^$1 = " <<< "$before" | sed 's/^[^=]*= //'; }
    check "$case: refused, 86 unset, 912 and 88 as set station left them ($(first 'double 86') $(first 'string 912') $(first 'double 88'))" \
        test "$(first 'double 86') $(first 'string 912') $(first 'double 88')" = "inf 1 1.55"
    check "$case: JOB1 current again after job 3 ($(first 'string 913'))" test "$(first 'string 913')" = JOB1
    # Station 1's FIX rows in a Pomu text, each with its elevation (none
    # when empty).
    stationRows() { grep -P "^serial> \t\t\d+,\t\"1\",\t$E0\d*,\t$N0\d*,\t[\d.]*,.*\tFIX;$" <<< "$1" |
        awk -F',\t' '{ printf "%s|", $5 == "" ? "none" : $5 }'; }
    job3=$(awk '/^serial> HEADER$/ { t = ""; keep = 0 } { t = t $0 "\n" } /^serial> \t\tNAME\t"3"$/ { keep = 1 }
        /^serial> \x1a$/ { if (keep) printf "%s", t; keep = 0 }' <<< "$before")
    check "$case: the set-up copied into job 3 has the station without a height ($(stationRows "$job3"))" \
        test "$(stationRows "$job3")" = "none|"
    check "$case: and its instrument height" grep -qxP 'serial> \t\tINST_HT\t1\.550000;' <<< "$job3"
    check "$case: refused, JOB1 holds no height of the station ($(stationRows "$(text "$refused")"))" \
        test "$(stationRows "$(text "$refused")")" = "none|"
    # With room: "Station height set", the program ended; 86 the truth.
    check "$case: with room, the box that the height is set" grep -qx 'HgtApplC 5100 5145' <<< "$refused"
    set86=$(grep -m1 '^double 86 = ' <<< "$refused" | sed 's/^[^=]*= //')
    check "$case: with room, 86 the station's true height ($set86)" \
        awk -v h="${set86:-x}" -v t=$H0 'BEGIN { exit !(h != "x" && (h - t) ^ 2 < 0.001 ^ 2) }'
    check "$case: with room, 912 still 1" grep -qx 'string 912 = 1' <<< "$refused"
    check "$case: with room, the target's row and sight, the result, the residual and the station once ($(count "$refused") then $(count "$after"))" \
        test "$(count "$after")" = $(($(count "$refused") + 5))
    check "$case: with room, JOB1 holds the station at its height once ($(stationRows "$(text "$after")"))" \
        test "$(stationRows "$(text "$after")")" = "none|310.000000|"
fi
if [ $case = road_code ] || [ $case = road_code_replace ]; then
    shown() { grep -E "^$1 " <<< "$before" | sed 's/.*"\([^"]*\)"$/\1/' | tr '\n' '|'; }
    check "$case: the page stays at chainage 40 ($(shown '15091 coordinate'))" \
        test "$(shown '15091 coordinate')" = "        40.000 m|"
    check "$case: the code stays pending on the road's page ($(shown '43 string'))" test "$(shown '43 string')" = "*|"
    results() { grep '^serial> R,' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
    old=""; [ $case = road_code_replace ] && old="R,APA+,-|"
    check "$case: refused, the job's results as they were ($(results "$refused"))" test "$(results "$refused")" = "$old"
    check "$case: with room, the result at 40 (APA+) once, with its code ($(results "$after"))" \
        test "$(results "$after")" = "R,APA+,KERB|"
fi
if [ -s "$work/err.txt" ]; then
    echo "FAILED: the driver reported errors"; head "$work/err.txt"; failures=$((failures + 1))
fi
exit $failures
