# Sourced by the scripts that take a code with FNC coding on a program's
# page and follow the program's next point into the job and out: station 1
# in the millions set up and oriented on 2 (survey_fixtures.sh), the code
# list "Kerbs" (KERB, Height 0.15, Material GRANITE) and the format kerbFormat
# (M and C lines with the id and the code words 41-43), the first point id
# typed on the measure & record page. Needs driver and package set.
source "$(dirname "${BASH_SOURCE[0]}")/survey_fixtures.sh"

E0=2512500.000 N0=5634700.000 H0=310.000 HI=1.550 HR=1.500
E2=2512620.000 N2=5634860.000 H2=312.500
observe() { sightLine $E0 $N0 $H0 $HI $HR "$@"; }
knownStationSetup
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }
# The first point id, 16 characters.
ID=4170400901000001
nextId() { echo $((${1:-$ID} + 1)); }
start=("${setup[@]}" "${kerbCodes[@]}" "${kerbFormat[@]}" "key 1" "key $(keys $ID) ENTER" "key ESC" "run 300")
run() { printf '%s\n' "${start[@]}" "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }

# FNC coding on the page shown, TAKE: the list's code KERB, pending.
takeCode=("key FNC 7" "run 500" "key F2" "run 800")
# FNC's settings page on a program's page, SAVE: "Record to" (its second
# page) switched to the interface when asked, "Code order" (its fourth,
# status 138) to extended when asked. (The program menu opens only while
# records go to the job.)
settings() { # job|interface standard|extended
    printf '%s\n' "key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1"
    [ "$1" = interface ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key F2 F2"
    [ "$2" = extended ] && printf '%s\n' "key RIGHT"
    printf '%s\n' "key F3" "run 1600"
}
# Measure & record from the main menu: one point REC'd with the sight to E N
# H, back at the main menu.
recordNext=("key 1" "measure $(observe 2512549.540 5634707.361 312.118)" "key REC1" "run 500" "key ESC" "run 300")

# From the main menu: the data manager on the job's last record, then n
# records back, each view listed.
dataManager() { # n
    printf '%s\n' "key 3 3" "key F1" widgets
    for ((i = 0; i < $1; ++i)); do printf '%s\n' "key LEFT" widgets; done
    printf '%s\n' "key ESC ESC" "run 300"
}
asks=(); for _ in $(seq 1 30); do asks+=("serial ?"); done
# From the main menu: the Zemf download, the job through kerbFormat, Pomu.
downloads=("key 4" "key F1" "run 3000" "key ESC" "serial FORM/SET/3" "serial JOB/RCV/OBSERV/1" "${asks[@]}"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "${asks[@]}")

# The views the data manager listed, in the job's order: each view's title,
# its point id, and a code view's code, joined by |.
views() {
    awk '/^dialog / { if (t != "") v[n++] = t; t = ""; next }
         / string 0 0 / || / point-id / || /^7329 string / { s = $0; sub(/^[^"]*"[ ]*/, "", s); sub(/"$/, "", s)
             t = t == "" ? s : t " " s }
         END { if (t != "") v[n++] = t; for (i = n - 1; i >= 0; --i) printf "%s|", v[i] }' <<< "$1"
}
# The format's lines, joined by |.
formatted() { grep -E '^serial> [MC],' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
# Zemf's code and point lines as "41:code" and "11:id", in the order sent.
zemf() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' |
    tr '\n' ' ' | sed 's/ $//'; }
# Pomu's rows of measured points: id and code, joined by |.
pomuCodes() { grep -P '^serial> \t\t\d+,\t"\d+",.*MEAS;$' <<< "$1" | cut -f4,8 | tr -d '\t' | tr '\n' '|'; }
