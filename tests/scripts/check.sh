# Sourced by the end-to-end scripts: a work folder of their own, removed on
# exit, and check, which counts the failures the script exits with.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, command...
    local what=$1; shift
    if ! "$@"; then echo "FAILED: $what"; failures=$((failures + 1)); fi
}
# The perfect sight from a station to a point: Hz and V in rad and the slope
# distance before the ppm, as the instrument's reduction (k 0.13, R 6378 km)
# takes them back to the point.
trueSight() { # E0 N0 H0 hi hr E N H ppm
    awk -v e0="$1" -v n0="$2" -v h0="$3" -v hi="$4" -v hr="$5" -v e="$6" -v n="$7" -v h="$8" -v ppm="$9" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn); if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R))
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 50; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.12f %.12f %.6f", az, v, sd / (1 + ppm * 1e-6) }'
}
# Whether exactly one of the lines (an FRT format's output, "Rcode,field,...")
# is the record code's line with the wanted fields: texts as they stand,
# numbers with a decimal point to half a unit of the fourth decimal.
frtLineAgrees() { # lines, code, wanted fields...
    local lines=$1 code=$2; shift 2
    awk -F, -v w="R$code,$(IFS=,; echo "$*")" 'BEGIN { n = split(w, want, ",") }
        $1 == want[1] && NF == n { bad = 0
            for (i = 2; i <= n; i++) {
                if (want[i] ~ /^-?[0-9.]+$/ && want[i] ~ /[.]/) { if ((($i - want[i]) ^ 2) > 0.00005 ^ 2) bad = 1 }
                else if ($i != want[i]) bad = 1 }
            if (!bad) found++ }
        END { exit found != 1 }' <<< "$lines"
}
# The data-id fields of an FRT data line: a text word as it comes, and a
# distance word in metres (unit 20) with four decimals.
frtText() { printf '0110001%04d' "$1"; }
frtDistance() { printf '2082000%04d' "$1"; }
# The same sight where the ppm scales the horizontal distance only, as the
# record reduces it (its height difference takes no ppm); the circle turned
# by TURN rad when given.
planSight() { # E0 N0 H0 hi hr E N H ppm [turn]
    awk -v e0="$1" -v n0="$2" -v h0="$3" -v hi="$4" -v hr="$5" -v e="$6" -v n="$7" -v h="$8" -v ppm="$9" \
        -v turn="${10:-0}" 'BEGIN {
        R = 6378000; k = 0.13; pi = atan2(0, -1)
        de = e - e0; dn = n - n0; d = sqrt(de * de + dn * dn); dv = h - h0 - hi + hr
        az = atan2(de, dn) - turn; if (az < 0) az += 2 * pi
        hs = d / (1 - dv / ((dv < 0 ? -dv : dv) + 2 * R)) / (1 + ppm * 1e-6)
        sd = sqrt(hs * hs + dv * dv); vp = atan2(hs, dv); v = vp
        for (i = 0; i < 50; i++) v = vp + sin(v) * (1 - k) * sd / 2 / R
        printf "%.12f %.12f %.6f", az, v, sd }'
}
