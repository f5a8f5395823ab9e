# Sourced by the end-to-end scripts: the Pomu observation text reduced as a
# PC program reduces it (README, "Reducing the observation text on a PC").
#
# pcReduce reads the driver's output and prints a line per SLOPE row that it
# can place: "SETUP-NO ID E N ROLE", E and N in the text's linear unit, ROLE
# ORI for a back-sight or free-station target row, PT for any other. Each
# SETUP block (the station at the FIX row of its number) is reduced on its
# own:
# - the rows that open it and are back sights (ApplType 105, a free
#   station's targets, or a TgtID that has a FIX row, but not a height
#   transfer's ApplType 123) are its run: each row's face-I reading (Hz less
#   half a circle when the flags say face II, Hz counted back clockwise when
#   they say anticlockwise) against the bearing to its FIX row, averaged,
#   orients the run's rows and every row after them in the block;
# - a block that opens with a row of slope distance 0 and no FIX row is
#   oriented by a typed Hz: that row's Hz, in its own face, is the bearing;
#   so is one whose row has a distance (a typed Hz recorded with ALL) when
#   the block has the STN_NO of the block before it, since such a block
#   always opens with a run;
# - a block that opens without either keeps the orientation of the last run
#   before it, the circle as it is (orientation 0) before any;
# - a construction station's block (STN_ID const_, cons_, con_, co_ or c_
#   before an id, or Construction) is on construction's own circle,
#   orientation 0, when the station has a FIX row; without one it is the
#   zeroed set-up, whose rows are not placed.
# Rows without a distance are not placed. The distance is reduced as the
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
            return angular == "DEGS" ? x * pi / 180 : x * pi / 200
        }
        function wrap(a) { while (a > pi) a -= 2 * pi; while (a <= -pi) a += 2 * pi; return a }
        function bearing(e0, n0, e, n,   a) { a = atan2(e - e0, n - n0); return a < 0 ? a + 2 * pi : a }
        function orient(   k, o, sum, first) {
            sum = 0
            for (k = 1; k <= nRun; k++) {
                o = wrap(bearing(stE, stN, fixE[runId[k]], fixN[runId[k]]) - runHz[k])
                if (k == 1) first = o
                sum += first + wrap(o - first)
            }
            ori = lastOri = sum / nRun
        }
        # A row: id, face-I reading, V, distance in metres, ppm, the reading
        # as the circle gave it (clockwise), whether it is a back sight.
        function place(line,   f, id, hz, cw, v, sd, ppm, flags, appl) {
            split(line, f, ",")
            id = clean(f[2]); hz = angle(clean(f[4])); v = angle(clean(f[5]))
            sd = clean(f[6]) * toMetre; ppm = clean(f[9]) + 0; flags = clean(f[11]); appl = clean(f[10])
            if (substr(flags, 7, 1) == "1") hz = 2 * pi - hz
            cw = hz
            if (substr(flags, 8, 1) == "1") hz -= pi
            return id SUBSEP hz SUBSEP v SUBSEP sd SUBSEP ppm SUBSEP cw SUBSEP \
                ((appl == 105 || (id in fixE && appl != 123)) ? "ORI" : "PT")
        }
        function reduce(rec,   r, vr, dv, hd, az) {
            split(rec, r, SUBSEP)
            if (skip || r[4] <= 0) return
            vr = r[3] - cos(pi / 2 - r[3]) * (1 - 0.13) * r[4] / 2 / R
            dv = cos(vr) * r[4]
            hd = (sin(vr) < 0 ? -sin(vr) : sin(vr)) * r[4] * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) * (1 + r[5] * 1e-6)
            az = r[2] + ori
            printf "%s %s %.4f %.4f %s\n", setup, r[1], stE + sin(az) * hd / toMetre, stN + cos(az) * hd / toMetre, \
                opening ? "ORI" : "PT"
        }
        # The block opening ends: its run orients it, or the last one does.
        function opened(   k) {
            if (nRun > 0) orient(); else ori = lastOri
            for (k = 1; k <= nRun; k++) reduce(pend[k])
            opening = 0; nRun = 0
        }
        BEGIN { pi = atan2(0, -1); R = 6378000; toMetre = 1; angular = "GRADS"; CONVFMT = "%.17g"; lastOri = 0 }
        /^\t\tANGULAR / { angular = $2 }
        /^\t\tLINEAR / { toMetre = $2 == "METRE" ? 1 : $2 == "INT_FEET" ? 0.3048 : 1200 / 3937 }
        /^\t\t[0-9]+,.*,\tFIX;$/ { n = split($0, f, ","); id = clean(f[2])
            fixE[id] = clean(f[3]); fixN[id] = clean(f[4]); byNo[clean(f[1])] = id }
        /^\t\tSTN_NO\t/ { again = setup == $2; setup = $2; opening = 1; nRun = 0; first = 1; cons = 0; skip = 0
            placed = setup in byNo; stE = placed ? fixE[byNo[setup]] : 0; stN = placed ? fixN[byNo[setup]] : 0 }
        /^\t\tSTN_ID\t/ { id = clean($2)
            if (id ~ /^(const_|cons_|con_|co_|c_)./ || id == "Construction") {
                cons = 1; skip = !placed; opening = 0; ori = 0 } }
        /^\tSLOPE\(/ { inSlope = 1; next }
        /^\tEND SLOPE/ { if (opening) opened(); inSlope = 0 }
        inSlope && /^\t\t[0-9]+,/ {
            rec = place($0); split(rec, r, SUBSEP)
            if (opening && first && r[7] == "PT" && !(r[1] in fixE) && (r[4] == 0 || again)) {
                ori = lastOri = wrap(r[6] - r[2]); opening = 0; reduce(rec)
            } else if (opening && r[7] == "ORI") {
                runId[++nRun] = r[1]; runHz[nRun] = r[2]; pend[nRun] = rec
            } else {
                if (opening) opened()
                reduce(rec)
            }
            first = 0
        }'
}
