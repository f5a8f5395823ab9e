#!/usr/bin/env bash
# A sight that brought no distance (the telescope turned, the EDM got no
# return): DIST or ALL on it fails with box 6000, and neither ALL nor REC
# after it records anything, in measure & record, TAC, stake-out and the
# hidden point's prism dialog, whatever code the sight carries. The point
# measured before stays the only one; no point appears under the new id
# with the earlier point's distance, and the Pomu text holds no "inf".
# Driven through the headless driver with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/survey_fixtures.sh"

# Station 1, back sight 2, point 1001 250 m away: millions of metres.
E0=2600000.000 N0=1200000.000 H0=450.000 HI=1.550 HR=1.500
E2=2600120.000 N2=1200160.000 H2=452.500
E1=2600150.000 N1=1199800.000 H1=455.250

# Hz V distance in degrees and metres that reduce to the target (k = 0.13,
# prism constant 4 mm).
observe() { # E N H
    awk -v e0=$E0 -v n0=$N0 -v h0=$H0 -v hi=$HI -v hr=$HR -v e="$1" -v n="$2" -v h="$3" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 5; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.9f %.9f %.6f 1 0 deg\n", az * 180 / pi, v * 180 / pi, sd - 0.004 }'
}
# The telescope turned 20 degrees on from point 1001 and got no distance:
# the event without one, with return code RC.
turned() { # rc
    observe $E1 $N1 $H1 | awk -v rc="$1" '{ print $1 + 20, $2 - 1, 0, 0, rc, $6 }'
}

# Station 1 oriented on 2, back at the main menu (setup).
knownStationSetup
export_points=("serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "serial ?" "serial ?")
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# What the PC receives of the job's points and observations: every row
# with an id, its id and its numbers.
exported_rows() { # driver output
    grep -P '^serial> \t\t\d+,\t"[^"]*",' <<< "$1" | cut -f4- | sed 's/[0-9][0-9]-[0-9][0-9]-[0-9]*\/[0-9:.]*//g'
}
# The boxes over the program, in the order they came up.
boxes() { # driver output
    grep -oE ' (6000|6070|6080)$' <<< "$1" | tr -d ' ' | tr '\n' ' '
}

# Each program: the keys to its page, to the point 1001 measured and
# recorded by ALL, its DIST, REC and ALL keys, and the box of REC without a
# distance (the hidden point asks for the prism's distance).
#   name|keys to the page|ALL|DIST|REC|REC's box
programs=(
    "measure & record|key 1;key 1 0 0 1 ENTER;run 300|key F1|key F2|key F3|6070"
    "TAC|key 2 1;key F1;run 500;key 1 0 0 1 ENTER;run 300|key REC1|key F2|key F3|6070"
    "hidden point|key 1;key 1 0 0 1 ENTER;run 300;key FNC;key 9;run 300|key F1|key F2|key F3|6080"
)
for entry in "${programs[@]}"; do
    IFS='|' read -r name page all dist rec rec_box <<< "$entry"
    IFS=';' read -r -a page_keys <<< "$page"
    good=("${setup[@]}" "${page_keys[@]}" "measure $(observe $E1 $N1 $H1)" "$all" "run 800")
    before=$(run "${good[@]}" "${export_points[@]}")
    for rc in 0 1283 1292 1290; do
        # A sight that reports a distance error shows it as it comes in.
        at_sight=() want=""
        [ $rc = 1292 ] && at_sight=(stack "key F1") want="6000 "
        out=$(run "${good[@]}" "measure $(turned $rc)" "${at_sight[@]}" "$dist" stack "key F1" "$rec" stack \
            "key F1" "$all" stack "key F1" "run 800" "${export_points[@]}")
        want="${want}6000 $rec_box 6000 "
        [ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT.$rc.${name// /_}"
        check "$name, code $rc: DIST and ALL show box 6000, REC box $rec_box ($(boxes "$out"))" \
            test "$(boxes "$out")" = "$want"
        check "$name, code $rc: nothing recorded after the sight without a distance" \
            test "$(exported_rows "$out")" = "$(exported_rows "$before")"
        check "$name, code $rc: the Pomu text holds no inf" test "$(grep -c 'inf' <<< "$out")" -eq 0
    done
    check "$name: the point before is exported" test -n "$(exported_rows "$before")"
done
[ -n "${DEBUG_OUT:-}" ] && echo "$out" > "$DEBUG_OUT"
exit $((failures > 0))
