# Shared by the construction scripts: station 1 in the millions, set up and
# oriented on 2 by keys (knownStationSetup), a line A - B at about 35
# degrees, an as-built point Q near it, and the perfect sights to them
# (k 0.13, R 6378 km, prism constant 4 mm). Needs check.sh first, and
# $driver, $package and $work.
source "$(dirname "${BASH_SOURCE[0]}")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
A=(2512535.250 5634742.800 311.240)
B=(2512562.782 5634782.119 311.905)
Q=(2512550.100 5634770.450 311.600)
azimuth() { awk -v e1="$1" -v n1="$2" -v e2="$3" -v n2="$4" 'BEGIN { printf "%.15f", atan2(e2 - e1, n2 - n1) }'; }
AZ=$(azimuth "${A[0]}" "${A[1]}" "${B[0]}" "${B[1]}")
# The measure arguments of a sight from station 1 to E N H, the circle
# turned by T rad (the line's azimuth once the line system is set up).
observe() { # E N H [T]
    local hz v sd
    read -r hz v sd <<< "$(trueSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" -v t="${4:-0}" 'BEGIN { pi = atan2(0, -1); hz -= t
        while (hz < 0) hz += 2 * pi; while (hz >= 2 * pi) hz -= 2 * pi
        printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
knownStationSetup
# The same set-up with its back sight on 2 read in face II only (Hz + half
# a circle, V = full circle - V): its circle is set for face II (121 = 1).
inFaceTwo() {
    awk '{ pi = atan2(0, -1); hz = $1 + pi; if (hz >= 2 * pi) hz -= 2 * pi
        printf "%.12f %.12f %s %s %s %s\n", hz, 2 * pi - $2, $3, $4, $5, $6 }' <<< "$1"
}
setupFaceTwo=()
for line in "${setup[@]}"; do
    [ "$line" = "measure $(observe $E2 $N2 $H2)" ] && line="measure $(inFaceTwo "$(observe $E2 $N2 $H2)")"
    setupFaceTwo+=("$line")
done
keys() { sed 's/./& /g' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
# jobPoints := the lines by which a PC sends the points ID E N H ... as
# fixed points of the job in Pomu text.
pcPoints() { # ID E N H [ID E N H ...]
    local rows=() n=1
    while [ $# -ge 4 ]; do
        rows+=("$(printf 'serial \t\t%s,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;' $n "$1" "$2" "$3" "$4")")
        shift 4; n=$((n + 1))
    done
    jobPoints=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
        "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
        "${rows[@]}" "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
}
