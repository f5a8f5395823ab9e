# Sourced by the README checks: a walk the README gives as a table of keys
# and the driver script in docs/examples that it names, read the same way so
# that they can be compared.
#
# The backquoted words of the second column of the table between
# "<!-- MARKER:" and "<!-- /MARKER -->", one a line.
readmeTable() { # readme, marker
    awk -v start="<!-- $2:" -v end="<!-- /$2 -->" 'index($0, start) == 1 { on = 1; next } index($0, end) == 1 { exit }
        on && /^\| / && !/^\|---/ { n = split($0, cells, "|"); print cells[3] }' "$1" | grep -o '`[^`]*`' | tr -d '`'
}
# The same from a driver script: keys one by one, requests as sent, a file of
# docs/examples sent inline after its request by its name, a measurement as
# Hz V distance; waits, reads and comments are the user's own.
scriptWalk() { # script, examples folder, request, file, [request, file]...
    local script=$1 dir=$2 pairs=""
    shift 2
    while [ $# -ge 2 ]; do pairs+="$1 $2 "; shift 2; done
    awk -v dir="$dir" -v pairs="$pairs" '
        BEGIN { np = split(pairs, p, " ")
                for (j = 1; j < np; j += 2) { name[p[j]] = p[j + 1]; k = 0
                    while ((getline line < (dir "/" p[j + 1])) > 0) sent[p[j], ++k] = line; count[p[j]] = k } }
        function file(request,    i) { for (i = 1; i <= count[request]; i++) {
                if ((getline) <= 0 || $0 != "serial " sent[request, i]) { print "MISMATCH in " name[request]; return } }
            print name[request] }
        /^key / { for (i = 2; i <= NF; i++) print $i; next }
        /^measure / { print $2, $3, $4; next }
        /^serial / { line = substr($0, 8); print line; if (line in name) file(line) }' "$script"
}
