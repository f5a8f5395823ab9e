# Sourced by the end-to-end scripts that send Pomu text or follow sights into it.
# The SLOPE rows of a driver's output as "STN_NO:TgtID" pairs, one a set-up
# and row, on one line.
pomuSlopeRows() { # output
    awk '/^serial> \t\tSTN_NO\t/ { stn = $3 }
        /^serial> \t\t[0-9]+,\t"/ && stn != "" { split($0, f, "\""); print stn ":" f[2] }' <<< "$1" | tr '\n' ' '
}
# The record number of the fixed point (a station) of the id at the height
# (as Pomu writes it, six decimals).
pomuFixedNumber() { # output, id, height
    grep -P "^serial> \t\t\d+,\t\"$2\",.*\t${3//./\\.},.*FIX;$" <<< "$1" | tr -d '",' | awk '{ print $2 }'
}
# The set-ups that the METEO rows name, and those of the SETUP sections:
# "STN_NO:STN_ID", one a line.
pomuMeteoNames() { # output
    awk '/^serial> \tELEMENTS\(/ { m = 1; next } /^serial> \tEND ELEMENTS/ { m = 0 }
        m { split($0, f, "\""); n = $2; sub(/,$/, "", n); print n ":" f[2] }' <<< "$1"
}
pomuSetupNames() { # output
    awk '/^serial> \t\tSTN_NO\t/ { n = $3 } /^serial> \t\tSTN_ID\t/ { split($0, f, "\""); print n ":" f[2] }' <<< "$1"
}
# Whether the METEO rows name set-ups of the SETUP sections only, the one
# given among them.
pomuMeteoNamesSetup() { # output, "STN_NO:STN_ID"
    local meteo
    meteo=$(pomuMeteoNames "$1")
    grep -qxF "$2" <<< "$meteo" && ! grep -vxF -f <(pomuSetupNames "$1") <<< "$meteo" > /dev/null
}
# The driver on the simulator's package (driver, package and work set by the
# script), without frames and beeps.
pomuRun() {
    printf '%s\n' "package $package" start "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'
}
# What the instrument sent after the n-th marker (the output of "sys short
# 210"; 0: before the first), each line ended by "|".
pomuSentAfter() { # output, n
    awk -v n="$2" '/^short 210 = / { m++; next } m == n && /^serial> / { sub(/^serial> /, ""); print }' <<< "$1" |
        tr '\n' '|'
}
# The Pomu text of a download in a driver's output: the lines from HEADER to
# the end byte, with the bytes the driver prints as \xNN (the backslash
# among them) as they went.
pomuDownload() { # output
    sed -n '/^serial> HEADER$/,/^serial> \x1a$/ { s/^serial> //; p }' <<< "$1" |
        perl -pe 's/\\x([0-9A-Fa-f]{2})/chr(hex($1))/ge'
}
