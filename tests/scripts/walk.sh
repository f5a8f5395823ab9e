# Sourced by the walks through the programs with real values: a job with
# known points of full length, the walk's keys with `widgets` after each, and
# the check that every text drawn lies whole inside the display, clear of the
# other widgets and the softkey row, that no field shows only the start of
# its value, and that no id the program asked for is missing.
# Expects $driver and $package; uses check.sh's $work and $failures.

# The package's large font inks rows 3 to 23 of its 24-row cell: two rows
# 21 px apart do not touch. Fonts not listed here count their whole cell.
ink_tops="24:3"
display_w=280
display_h=160
softkey_top=136
# Dialogs whose rows take a smaller font that is added in a change of its
# own; the walk passes them without judging their layout.
unjudged_dialogs="5020 10050 10100"

# The job: made in the data manager with a name of sixteen digits, and three
# known points sent into it over the serial line as Pomu text, with ids and
# codes of full length and coordinates as long as a coordinate field holds.
job_name=1234567890123456
station_id=STATION-ABCDEFG1
backsight_id=BACKSIGHT-ABCDE2
stake_id=STAKE-POINT-ABC3
prepare=("package $package" start "run 500" "key 3 1 F1" "key $(echo $job_name | sed 's/./& /g')ENTER" "run 300"
    "key F2" "run 1000" "key ESC ESC ESC"
    "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
    "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
    "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    "serial 		1,	\"$station_id\",	1234567.891,	-9999999.999,	9999.999,	\"CODE-ABCDEFGHIJK\",	,	FIX;"
    "serial 		2,	\"$backsight_id\",	-9999999.999,	1234567.891,	-999.999,	\"CODE-ABCDEFGHIJ2\",	,	FIX;"
    "serial 		3,	\"$stake_id\",	1234667.891,	-9999899.999,	1234.567,	\"CODE-ABCDEFGHIJ3\",	,	FIX;"
    "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")

# Runs the walk: the job prepared, then the lines, `widgets` after each key
# (one a line, as a surveyor presses them), measurement and dialog shown, `misses` at the end. Output in $work/walk.txt, errors in
# $work/walk.err.
run_walk() { # script lines...
    local line name
    printf '%s\n' "${prepare[@]}" > "$work/walk.in"
    for line in "$@"; do
        case $line in
        key\ *) for name in ${line#key }; do printf 'key %s\nwidgets\n' "$name"; done ;;
        measure\ * | show\ *) printf '%s\nwidgets\n' "$line" ;;
        *) printf '%s\n' "$line" ;;
        esac
    done >> "$work/walk.in"
    echo misses >> "$work/walk.in"
    "$driver" < "$work/walk.in" > "$work/walk.txt" 2> "$work/walk.err"
}

# What the walk's widgets lines break, one a line: a field that shows only
# the start of its value, a text outside the display or in the softkey row,
# two texts whose ink overlaps; and every id the package lacked.
walk_faults() {
    awk -v inks="$ink_tops" -v unjudged="$unjudged_dialogs" -v W="$display_w" -v H="$display_h" -v SK="$softkey_top" '
    BEGIN {
        n = split(inks, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], p, ":"); top[p[1]] = p[2] }
        n = split(unjudged, ids, " "); for (i = 1; i <= n; i++) skip[ids[i]] = 1
    }
    function flush(   i, j) {
        for (i = 1; i <= count; i++) {
            if (bar && by[i] + bh[i] > SK) print where ": " line[i] " reaches into the softkey row"
            for (j = i + 1; j <= count; j++)
                if (bx[i] < bx[j] + bw[j] && bx[j] < bx[i] + bw[i] && by[i] < by[j] + bh[j] && by[j] < by[i] + bh[i])
                    print where ": " line[i] " overlaps " line[j]
        }
        count = 0; bar = 0
    }
    /^dialog [0-9]+ page / { flush(); where = ($2 in skip) ? "" : $0; next }
    /^missing / { print "after the walk: " $0; next }
    where != "" && /^[0-9]+ [a-z-]+ -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ [0-9]+ "/ {
        if (/ cut "/) print where ": " $0
        if ($2 == "softkeys") { bar = 1; next }
        if ($5 == 0) next
        if ($3 < 0 || $4 < 0 || $3 + $5 > W || $4 + $6 > H) print where ": " $0 " lies outside the display"
        t = ($7 in top) ? top[$7] : 0
        count++; line[count] = $0; bx[count] = $3; bw[count] = $5; by[count] = $4 + t; bh[count] = $6 - t
        next
    }
    { flush(); where = "" }
    END { flush() }' "$work/walk.txt"
}

# Walks and checks: the lines run without an error, nothing breaks a rule,
# and each value given with -v is drawn whole somewhere on the way.
walk() { # what, [-v value]..., script lines...
    local what=$1; shift
    local values=()
    while [ "${1:-}" = -v ]; do values+=("$2"); shift 2; done
    run_walk "$@"
    # While a program's start timer runs no dialog is shown: nothing to draw.
    local errors; errors=$(grep -v ': no dialog is shown$' "$work/walk.err")
    check "$what: the driver takes every line ($(head -c 300 <<< "$errors"))" test -z "$errors"
    local faults; faults=$(walk_faults)
    check "$what: every text whole, in its place, every id there:
$faults" test -z "$faults"
    local value
    for value in "${values[@]}"; do
        check "$what: $value is drawn whole" grep -qF -- "$value" <(grep -E '^[0-9]+ [a-z-]+ ' "$work/walk.txt" | grep -v ' cut "')
    done
}
