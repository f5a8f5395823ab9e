# Steps shared by the scripts that fill a job to its last records: the
# driver on a flash of $sectors sectors (its frames and beeps left out), a
# new job made from TAC's start dialog, and the current job filled with
# points measured with ALL from measure & record (ids from 1001 on).
headless() { "$driver" --flash-sectors $sectors 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
new_job() { printf '%s\n' "key 2 F1 F2 F1" "run 300" "key $(keys "$1") ENTER" "run 300" "key F1" "run 900" "key ESC ESC"; }
fill() { # n
    printf '%s\n' "key 1" "key $(keys 1001) ENTER" "run 300"
    local i
    for ((i = 1; i <= $1; i++)); do
        printf '%s\n' "measure $((i * 7 % 360)).5 $((80 + i % 20)).25 $((10 + i % 50)).125 1 0 deg" "key F1" stack
    done
    echo "key ESC"
}
