# Sourced by the traverse walks (after driver and package are set): start
# point A (8800000000000001) and back sight B (8800000000000002) in the
# millions, the first two stations of a loop through 11 and 12 with their
# perfect sights (one cycle, both faces; each "Hz V slope" in rad, the Hz
# the bearing as the circle reads it after loading), the steps that start
# the traverse of one cycle from A on B, and the download of the job's
# traverse observations through a received format.
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

keys() { sed 's/./& /g' <<< "$1"; }
id() { echo "88000000000000$1"; }
run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^[#.]{280}$'; }

# Station A towards 11 and station 11 towards 12: back sight, fore sight in
# face I, fore sight and back sight in face II.
A_B_I='5.528080903701 1.560326566657 233.4651'
A_F_I='1.304544277644 1.547363652552 228.0977'
A_F_II='4.446136931234 4.735821654628 228.0977'
A_B_II='2.386488250111 4.722858740522 233.4651'
S11_B_I='4.446136931234 1.592682226099 228.0897'
S11_F_I='2.459276098715 1.546261018257 206.2293'
S11_F_II='5.600868752305 4.736924288922 206.2293'
S11_B_II='1.304544277644 4.690503081080 228.0897'

# A point id that is no fixed point opens the search's job choice after its
# notice; its second softkey enters the point by E, N, H, the first stores it.
newPoint() { # id, E, N, H
    printf '%s\n' "key $(keys "$1")ENTER" "run 300" "run 800" "key F2" "key DOWN" "key $(keys "$2")ENTER" \
        "run 300" "key $(keys "$3")ENTER" "run 300" "key $(keys "$4")ENTER" "run 300" "key F1" "run 800"
}
# From the main menu onto the traverse menu, the traverse of one cycle from
# A on B defined.
traverseFromAOnB() {
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 1 ENTER" "run 300" "key F4"
    newPoint "$(id 01)" 2512500.000 5634700.000 310.000
    newPoint "$(id 02)" 2512340.000 5634870.000 312.400
    printf '%s\n' "key F4"
}
# Occupied towards the fore sight with its instrument height, the measuring
# page opened on it.
occupy() { # fore sight, hi
    printf '%s\n' "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$1")")ENTER" "run 300" \
        "key $(keys "$2")ENTER" "run 300" "key F4" "key 3"
}
# The job's records through a received format of one data line, which
# selects them by their record code, then sent back a line each.
downloadWith() { # the format's data line
    local line
    printf '%s\n' "serial FORM/SND/3"
    for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrows" "@Ds" "$1"; do
        printf '%s\n' "serial $line"
    done
    printf '%s\n' "serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}
# An angle word in gon with six decimals.
frtAngle() { printf '1081100%04d' "$1"; }
# Every traverse observation of the job over the serial line, a line each:
# "R67,id,AngleVal or AngleDiff,Hz gon,V gon,slope,E,N".
downloadObservations() {
    downloadWith "\$1767000\"R67,%s,%s,%.6f,%.6f,%.4f,%.4f,%.4f\"$(frtText 11)$(frtText 40)$(frtAngle 21)$(frtAngle 22)$(frtDistance 31)$(frtDistance 37)$(frtDistance 38)"
}
