# Sourced by the end-to-end scripts: the Pomu observation text reduced as a
# PC program reduces it (README, "Reducing the observation text on a PC").
#
# pcReduce reads the driver's output and prints a line per SLOPE row that it
# can place: "SETUP-NO ID E N ROLE", E and N in the text's linear unit, ROLE
# ORI for a back-sight or free-station target row, PT for any other. A
# station is the FIX row whose PointNo is its STN_NO, never a row found by
# its id (construction's co_ station on two job points has two FIX rows of
# one id, one in the line's system, one in the job's). A row is a back
# sight of the FIX row of its TgtID with the highest PointNo below its
# TgtNo: a FIX row of that id after it is a point entered after the sight.
# Each SETUP block (the station at the FIX row of its number) is reduced on
# its own:
# - a block that follows an empty block (no SLOPE rows) of its STN_NO holds
#   one orientation run and nothing else: its rows with a FIX row, and a
#   free station's rows (ApplType 105), are back sights: each row's face-I
#   reading (Hz less half a circle when the flags say face II, Hz counted
#   back clockwise when they say anticlockwise) against the bearing to its
#   FIX row, averaged, orients the block; a row there without a FIX row is
#   a typed Hz: its Hz, in its own face, is the bearing;
# - every other block keeps the orientation of the last run before it, the
#   circle as it is (orientation 0) before any, whatever its first row is;
# - a construction station's block (STN_ID const_, cons_, con_, co_ or c_
#   before an id, or Construction) is on construction's own circle,
#   orientation 0, when the station has a FIX row; without one it is the
#   zeroed set-up, whose rows are not placed;
# - a free station's row (ApplType 105) outside a run is a sight of a free
#   station left before its store, not placed.
# Angles are read in the unit of the text's ANGULAR line: GRADS, DEGS, DMS,
# or USER f, f units a gon (mil: USER 16.000). Rows without a distance are
# not placed. The distance is reduced as the
# instrument reduces it: refraction k 0.13, the earth's curvature and the
# row's Ppm.
pcReduce() {
    sed -n 's/^serial> //p' | awk '
        function clean(s) { gsub(/[\t ";]/, "", s); return s }
        function angle(s,   d, m, x) {
            x = s + 0
            if (angular == "DMS") {
                d = int(x); m = int((x - d) * 100 + 1e-9)
                return (d + m / 60 + ((x - d) * 100 - m) * 100 / 3600) * pi / 180
            }
            if (angular == "USER") return x / perGon * pi / 200
            return angular == "DEGS" ? x * pi / 180 : x * pi / 200
        }
        function wrap(a) { while (a > pi) a -= 2 * pi; while (a <= -pi) a += 2 * pi; return a }
        function bearing(e0, n0, e, n,   a) { a = atan2(e - e0, n - n0); return a < 0 ? a + 2 * pi : a }
        # The PointNo of the FIX row a sight of id numbered tgtNo read: the
        # highest of the id below tgtNo; "" for none.
        function fixOf(id, tgtNo,   k, no, best) {
            best = ""
            for (k = 1; k <= nFixOf[id]; k++) {
                no = fixNoOf[id, k]
                if (no < tgtNo && (best == "" || no > best)) best = no
            }
            return best
        }
        # A row: id, face-I reading, V, distance in metres, ppm, the reading
        # as the circle gave it (clockwise), whether it is a back sight of a
        # run (a FIX row, or ApplType 105), the PointNo of its FIX row.
        function place(line,   f, id, hz, cw, v, sd, ppm, flags, appl, fix) {
            split(line, f, ",")
            id = clean(f[2]); hz = angle(clean(f[4])); v = angle(clean(f[5]))
            sd = clean(f[6]) * toMetre; ppm = clean(f[9]) + 0; flags = clean(f[11]); appl = clean(f[10])
            fix = fixOf(id, clean(f[1]) + 0)
            if (substr(flags, 7, 1) == "1") hz = 2 * pi - hz
            cw = hz
            if (substr(flags, 8, 1) == "1") hz -= pi
            return id SUBSEP hz SUBSEP v SUBSEP sd SUBSEP ppm SUBSEP cw SUBSEP \
                ((appl == 105 || fix != "") ? "ORI" : "PT") SUBSEP fix SUBSEP appl
        }
        function reduce(rec,   r, vr, dv, hd, az) {
            split(rec, r, SUBSEP)
            if (skip || r[4] <= 0) return
            vr = r[3] - cos(pi / 2 - r[3]) * (1 - 0.13) * r[4] / 2 / R
            dv = cos(vr) * r[4]
            hd = (sin(vr) < 0 ? -sin(vr) : sin(vr)) * r[4] * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) * (1 + r[5] * 1e-6)
            az = r[2] + ori
            printf "%s %s %.4f %.4f %s\n", setup, r[1], stE + sin(az) * hd / toMetre, stN + cos(az) * hd / toMetre, r[7]
        }
        # A run block ends: its back sights orient it (their turns
        # averaged), or its typed Hz does; then its rows are reduced.
        function runEnds(   k, r, o, sum, first, n, typed) {
            sum = 0; n = 0; typed = 0
            for (k = 1; k <= nRows; k++) {
                split(pend[k], r, SUBSEP)
                if (r[7] == "ORI" && r[8] != "") {
                    o = wrap(bearing(stE, stN, fixE[r[8]], fixN[r[8]]) - r[2])
                    if (++n == 1) first = o
                    sum += first + wrap(o - first)
                } else if (r[7] != "ORI" && !typed) {
                    typed = 1; o = wrap(r[6] - r[2])
                }
            }
            if (n > 0) ori = lastOri = sum / n; else if (typed) ori = lastOri = o
            for (k = 1; k <= nRows; k++) reduce(pend[k])
        }
        BEGIN { pi = atan2(0, -1); R = 6378000; toMetre = 1; angular = "GRADS"; CONVFMT = "%.17g"; lastOri = 0 }
        # USER f: f units a gon (mil: 16).
        /^\t\tANGULAR / { angular = $2; perGon = $2 == "USER" ? $3 + 0 : 1
            if (angular == "USER" && perGon <= 0) { print "pcReduce: ANGULAR USER without its units a gon" > "/dev/stderr"; exit 1 } }
        /^\t\tLINEAR / { toMetre = $2 == "METRE" ? 1 : $2 == "INT_FEET" ? 0.3048 : 1200 / 3937 }
        /^\t\t[0-9]+,.*,\tFIX;$/ { n = split($0, f, ","); id = clean(f[2]); no = clean(f[1]) + 0
            fixE[no] = clean(f[3]); fixN[no] = clean(f[4]); fixNoOf[id, ++nFixOf[id]] = no }
        /^\t\tSTN_NO\t/ { runBlock = blocks > 0 && setup == $2 && nRows == 0; blocks++
            setup = $2; nRows = 0; cons = 0; skip = 0; ori = lastOri
            placed = (setup + 0) in fixE; stE = placed ? fixE[setup + 0] : 0; stN = placed ? fixN[setup + 0] : 0 }
        /^\t\tSTN_ID\t/ { id = clean($2)
            if (id ~ /^(const_|cons_|con_|co_|c_)./ || id == "Construction") {
                cons = 1; skip = !placed; runBlock = 0; ori = 0 } }
        /^\tSLOPE\(/ { inSlope = 1; next }
        /^\tEND SLOPE/ { if (runBlock) runEnds(); inSlope = 0 }
        inSlope && /^\t\t[0-9]+,/ {
            rec = place($0); nRows++
            # Outside a run a row of the free station (105) is a sight of
            # one left before its store, from a place the text does not hold.
            if (runBlock) pend[nRows] = rec
            else if (rec !~ (SUBSEP "105$")) { sub("ORI" SUBSEP, "PT" SUBSEP, rec); reduce(rec) }
        }'
}
