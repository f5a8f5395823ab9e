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
