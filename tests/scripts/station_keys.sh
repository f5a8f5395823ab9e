# Sourced by the end-to-end scripts that set a station up as a surveyor
# does: the known points sent from the office as a Pomu upload, the station
# chosen and its instrument height typed in TAC's set station, an
# orientation measured on a back sight. Each function prints driver lines,
# one a line (read them with mapfile or "$(...)").

# The keys that type TEXT into an open point-id editor: digits, the point
# and the hyphen (the sign key) as they are; letters in the editor's
# letter mode (F4), one key pressed until its letter comes, the key's time
# window let run out between two letters of one key.
typeId() { # TEXT
    awk -v s="$1" 'BEGIN {
        lists["0"] = "/$%"; lists["1"] = "STU"; lists["2"] = "VWX"; lists["3"] = "YZ "; lists["4"] = "JKL"
        lists["5"] = "MNO"; lists["6"] = "PQR"; lists["7"] = "ABC"; lists["8"] = "DEF"; lists["9"] = "GHI"
        alpha = 0; last = ""
        for (i = 1; i <= length(s); i++) {
            c = substr(s, i, 1); k = ""; p = 0
            for (d in lists) { j = index(lists[d], c); if (j) { k = d; p = j } }
            if (k == "") {
                if (alpha) { print "run 1000"; print "key F4"; alpha = 0 }
                print "key " (c == "-" ? "+" : c); last = ""
            } else {
                if (!alpha) { print "key F4"; alpha = 1 }
                else if (last == k) print "run 1000"
                line = "key"; for (j = 0; j < p; j++) line = line " " k; print line; last = k
            }
        }
        if (alpha) { print "run 1000"; print "key F4" }
    }'
}
# A point id typed into the field that has the focus: a digit opens the
# editor, CLR empties it, the id, ENTER.
typedId() { # id
    printf '%s\n' "key 0" "key F3"
    typeId "$1"
    printf '%s\n' "key ENTER" "run 300"
}
# A number typed digit by digit (a minus with the sign key), then ENTER.
typedNumber() { # number
    printf 'key %s ENTER\n' "$(sed 's/-/+/; s/./& /g; s/ $//' <<< "$1")"
    echo "run 300"
}

# The known points sent as Pomu text into job JOB (default 1), each
# "ID E N H" as one argument, FIX points. The office's upload: no key
# pressed, the instrument at its main menu.
knownPoints() { # [-j JOB] points...
    local job=1 n=0 id e north h
    [ "$1" = -j ] && { job=$2; shift 2; }
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/$job" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    for point in "$@"; do
        read -r id e north h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$north" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}

# TAC's job dialog from the main menu: JOB1 (the job the instrument starts
# with) set as TAC's job; back at the main menu.
tacJob() {
    printf '%s\n' "key 2 F1 F2 F2" "run 900" "key ESC ESC"
}

# Set station from the main menu (PROG, TAC, STN): the station's id typed
# and found in the job, the instrument height typed, SET; TAC's page is
# left open for an orientation (orientedOn) or left with tacDone.
stationByKeys() { # id hi
    printf '%s\n' "key 2 F1 F3"
    typedId "$1"
    printf '%s\n' "key F1 ENTER" "run 300"
    typedNumber "$2"
    printf '%s\n' "key F2" "run 800"
}
# From TAC's page after set station: set orientation (-->, ORI, POINT) on
# the back sight ID, the measure line given (the perfect sight to it, as
# "HZ V SD VALID RC [unit]"), measured and recorded (ALL), SET.
orientedOn() { # id measure-args
    echo "key F4 F1 F1"
    typedId "$1"
    printf '%s\n' "measure $2" "key F3" "run 300" "key F2" "run 800"
}
# Out of TAC to the main menu.
tacDone() {
    echo "key ESC ESC"
}
# Set station from a program's start dialog (STN) on a point that the job
# does not hold: its id typed, its coordinates typed in the coordinate
# entry (ENH) and stored, the instrument height typed, SET; back on the
# start dialog.
stationAt() { # id E N H hi
    echo "key F3"
    typedId "$1"
    printf '%s\n' "key F3" "key DOWN"
    typedNumber "$2"; typedNumber "$3"; typedNumber "$4"
    printf '%s\n' "key F1" "run 800"
    typedNumber "$5"
    printf '%s\n' "key F2" "run 800"
}
# The same from the main menu through TAC; TAC's page left open.
stationTyped() { # id E N H hi
    echo "key 2 F1"
    stationAt "$@"
}
# The reflector height typed on measure & record's page (R.ht) from the main
# menu; the focus back on the point id, as the page starts; back at the
# main menu.
reflectorHeight() { # hr
    printf '%s\n' "key 1" "key DOWN"
    typedNumber "$1"
    printf '%s\n' "key UP UP" "key ESC"
}
