# Sourced by the end-to-end scripts that follow sights into Pomu text.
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
