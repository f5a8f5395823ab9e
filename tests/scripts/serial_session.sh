# Sourced, after check.sh, by the scripts that talk to the onboard software
# over the serial line; they set $driver and $package first.
# run NAME LINES... runs the lines on a fresh simulator with the UI package
# (jobs of one file) and keeps the replies and the asked-for values in
# $work/NAME.txt; expect NAME LINES... checks that those are the lines.
run() { # name, lines...
    local name=$1; shift
    printf '%s\n' "package $package" start "sys short 209 1" "$@" stop | "$driver" > "$work/$name.out" 2> "$work/$name.err"
    grep -E '^(serial> |short [0-9]+ =|double [0-9]+ =)' "$work/$name.out" > "$work/$name.txt"
    check "$name: no script errors ($(head -c 300 "$work/$name.err"))" test ! -s "$work/$name.err"
}
expect() { # name, expected lines...
    local name=$1; shift
    local got
    got=$(cat "$work/$name.txt")
    local want
    want=$(printf '%s\n' "$@")
    check "$name: got [$got]" test "$got" = "$want"
}

# For the coordinate receives into job A. withFormatJob FORMAT-LINES...
# sets job: the lines that make A current and receive the format into
# slot 3. withDownloads ASKS sets downloads: the lines that send job A in
# Pomu, in Zemf and in the format of slot 3, each answered ASKS times.
withFormatJob() { # format lines...
    job=("serial JOB/SET/A/1" "serial FORM/SND/3")
    local line
    for line in "$@"; do job+=("serial $line"); done
    job+=("serial $(printf '\032')")
}
withDownloads() { # asks
    local asks=() i
    for ((i = 0; i < $1; i++)); do asks+=("serial ?"); done
    downloads=("serial FORM/SET/1" "serial JOB/RCV/COORD/1" "${asks[@]}"
        "serial FORM/SET/0" "serial JOB/RCV/COORD/1" "${asks[@]}"
        "serial FORM/SET/3" "serial JOB/RCV/COORD/1" "${asks[@]}")
}
# The replies of a receive: from the request (marked by reading the active
# format just before it) to the job line that counts what was stored.
received() { # name
    awk 'on { text = text $0 "|" } on && /^serial> A,1,[0-9]+,0$/ && n++ { print text; exit }
         /^short 136 = / { on = 1 }' "$work/$1.txt"
}
# The point lines of each download: Pomu rows, Zemf blocks, format lines.
points() { # name
    printf '%s %s %s' "$(grep -cE '^serial> 		[0-9]+,	"' "$work/$1.txt")" \
        "$(grep -cE '^serial> \*11' "$work/$1.txt")" "$(grep -cE '^serial> P,' "$work/$1.txt")"
}
# How many lines sent back hold a control byte, a lone end byte aside: the
# driver prints the end byte as it is and the others (but TAB) as \xNN.
controlLines() { # file of driver output
    local eot
    eot=$(printf '\032')
    grep '^serial> ' "$1" | grep -vx "serial> $eot" | grep -cE "$eot|\\\\x[01][0-9A-F]"
}
# A CAD line with its checksum, the sum of its bytes modulo 64 plus 32.
cad() { # body
    local sum=0 i c
    for ((i = 0; i < ${#1}; i++)); do
        printf -v c '%d' "'${1:i:1}"
        sum=$(((sum + c) % 64))
    done
    printf '%s%b,' "$1" "\\$(printf '%03o' $((sum + 32)))"
}
# The CAD replies of a run, ACK or NAK each: the driver writes their bytes
# as \x06 and \x15.
cadReplies() { # name
    grep -xE 'serial> \\x(06,R|15,!),' "$work/$1.txt" | sed 's/.*x06.*/ACK/; s/.*x15.*/NAK/' | tr '\n' ' '
}
