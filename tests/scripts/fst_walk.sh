# Sourced by the free-station walks under a ppm of -143 (after driver and
# package are set): the true station and three targets in the millions,
# perfect sights to them, the helpers that drive and read the driver, and
# the steps that set the instrument up and start free station on its first
# target (the station's id and the instrument height typed at its start).
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.800 PPM=-143
STN=2512500000000001
ID1=770000000011 E1=2512640.123 N1=5634810.456 H1=322.789
ID2=770000000012 E2=2512380.250 N2=5634905.870 H2=305.120
ID3=770000000013 E3=2512455.600 N3=5634512.340 H3=298.400
# "Hz V slope" in rad from the station to E N H, the distance before the
# ppm (no prism constant).
sight() { planSight $E0 $N0 $H0 $HI $HR "$1" "$2" "$3" $PPM; } # E N H
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
near() { # what, got, want, tolerance
    awk -v g="$2" -v w="$3" -v t="$4" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(g != "" && d <= t) }' ||
        { echo "FAILED: $1: got '$2', want $3 (tolerance $4)"; failures=$((failures + 1)); }
}
value() { sed -n "s/^double $2 = //p" <<< "$1" | tail -1; }

# A target typed, its point stored through the coordinate entry.
target() { # id, E, N, H
    printf '%s\n' "key $(keys "$1") ENTER" "run 300" "key F3" "key DOWN" "key $(keys "$2") ENTER" "run 300" \
        "key $(keys "$3") ENTER" "run 300" "key $(keys "$4") ENTER" "run 300" "key F1" "run 800"
}
all() { printf '%s\n' "sys short 160 1" "measure $(sight "$@") 1 0 rad" "key F1" "run 800"; } # E N H

start=("package $package" start "sys short 30 0" "sys short 76 0" "sys double 538 0.13" "sys double 58 0"
    "sys double 522 $PPM" "sys double 523 $PPM" "sys double 524 0" "sys double 87 $HR" "sys short 171 0"
    "sys short 225 0" "key 2 5" "key F1" "key $(keys $STN) ENTER" "run 300" "key $(keys $HI) ENTER" "run 300"
    "key F3")
