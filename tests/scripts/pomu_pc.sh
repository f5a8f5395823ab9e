# Sourced by the end-to-end scripts: the Pomu observation text reduced as a
# PC program reduces it (README, "Reducing the observation text on a PC").
#
# pcReduce reads the driver's output and prints a line per SLOPE row that it
# can place: "SETUP-NO ID E N ROLE", E and N in the text's linear unit, ROLE
# ORI for a back-sight or free-station target row, PT for any other. Under
# each SETUP (the station at the FIX row of its number) a run of rows whose
# ApplType is 105 (a free station's targets) or whose TgtID has a FIX row (a
# set orientation's back sights) orients the circle: each row's face-I
# reading (Hz less half a circle when the flags say face II, Hz counted back
# clockwise when they say anticlockwise) against the bearing to its FIX row,
# averaged. That orientation places the run's own rows and every row after
# it, up to the next run. Rows before the first run of their SETUP and rows
# without a distance are not placed. The distance is reduced as the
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
            ori = sum / nRun; oriented = 1; nRun = 0
        }
        function place(line,   f, id, hz, v, sd, ppm, flags, vr, dv, hd, az, role) {
            split(line, f, ",")
            id = clean(f[2]); hz = angle(clean(f[4])); v = angle(clean(f[5]))
            sd = clean(f[6]) * toMetre; ppm = clean(f[9]) + 0; flags = clean(f[11])
            if (substr(flags, 7, 1) == "1") hz = 2 * pi - hz
            if (substr(flags, 8, 1) == "1") hz -= pi
            role = (clean(f[10]) == 105 || (id in fixE)) ? "ORI" : "PT"
            return id SUBSEP hz SUBSEP v SUBSEP sd SUBSEP ppm SUBSEP role
        }
        function reduce(rec,   r, vr, dv, hd, az) {
            split(rec, r, SUBSEP)
            if (!oriented || r[4] <= 0) return
            vr = r[3] - cos(pi / 2 - r[3]) * (1 - 0.13) * r[4] / 2 / R
            dv = cos(vr) * r[4]
            hd = (sin(vr) < 0 ? -sin(vr) : sin(vr)) * r[4] * (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) * (1 + r[5] * 1e-6)
            az = r[2] + ori
            printf "%s %s %.4f %.4f %s\n", setup, r[1], stE + sin(az) * hd / toMetre, stN + cos(az) * hd / toMetre, r[6]
        }
        function flush(   k) {
            if (nRun == 0) return
            orient()
            for (k = 1; k <= nPend; k++) reduce(pend[k])
            nPend = 0
        }
        BEGIN { pi = atan2(0, -1); R = 6378000; toMetre = 1; angular = "GRADS"; CONVFMT = "%.17g" }
        /^\t\tANGULAR / { angular = $2 }
        /^\t\tLINEAR / { toMetre = $2 == "METRE" ? 1 : $2 == "INT_FEET" ? 0.3048 : 1200 / 3937 }
        /^\t\t[0-9]+,.*,\tFIX;$/ { n = split($0, f, ","); id = clean(f[2])
            fixE[id] = clean(f[3]); fixN[id] = clean(f[4]); byNo[clean(f[1])] = id }
        /^\t\tSTN_NO\t/ { setup = $2; oriented = 0; nRun = 0; nPend = 0
            stE = fixE[byNo[setup]]; stN = fixN[byNo[setup]] }
        /^\tSLOPE\(/ { inSlope = 1; next }
        /^\tEND SLOPE/ { flush(); inSlope = 0 }
        inSlope && /^\t\t[0-9]+,/ {
            rec = place($0); split(rec, r, SUBSEP)
            if (r[6] == "ORI") {
                runId[++nRun] = r[1]; runHz[nRun] = r[2]; pend[++nPend] = rec
            } else {
                flush(); reduce(rec)
            }
        }'
}
