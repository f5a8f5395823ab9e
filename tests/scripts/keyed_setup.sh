# Sourced by the end-to-end scripts that stand the instrument on a known
# station the way a surveyor does: the job made from TAC's job list, the
# known points sent from the PC as Pomu text, set station by keys (the
# station's id found in the job, the instrument height typed) and, where the
# script needs one, the orientation measured on a back sight and recorded.
# Each function prints driver lines, one a line, for printf '%s\n' or an
# array (mapfile).

# The keys of a text, one a character.
ksKeys() { sed 's/./& /g; s/ $//' <<< "$1"; }
# JOB1 made (or set) from TAC's job list; back at the main menu.
ksJob() { printf '%s\n' "key 2 F1 F2 F2" "run 900" "key ESC ESC"; }
# The points sent as Pomu text into job 1 (FIX rows): "id E N H" each.
ksKnown() { # "id E N H"...
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" \
        "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local n=0 id e nn h
    for point in "$@"; do
        IFS=" " read -r id e nn h <<< "$point"; n=$((n + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $n "$id" "$e" "$nn" "$h"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# From a start dialog that offers STN on F3: the station found in the job by
# its id (FIND, the first match), the instrument height typed, OK.
ksStation() { # id, instrument height
    printf '%s\n' "key F3" "key $(ksKeys "$1") ENTER" "run 300" "key F1 ENTER" "run 300" \
        "key $(ksKeys "$2") ENTER" "run 300" "key F2" "run 800"
}
# From the same start dialog: -->, ORI, POINT, the back sight by its id, its
# sight posted (a whole measure line), REC, NO to "Another point?".
ksOrient() { # back sight id, measure line
    printf '%s\n' "key F4 F1 F1" "key $(ksKeys "$1") ENTER" "run 300" "$2" "key F3" "run 300" "key F2" "run 800"
}
# Set station from the main menu through TAC's start dialog, oriented on a
# back sight when one is given; back at the main menu.
ksSetStation() { # id, instrument height [back sight id, measure line]
    printf '%s\n' "key 2 F1"
    ksStation "$1" "$2"
    [ $# -gt 2 ] && ksOrient "$3" "$4"
    printf '%s\n' "key ESC ESC"
}
# The measure line of a perfect face-I sight (radians) from the station
# E0 N0 H0 to E N H with the instrument and reflector heights, under the
# ppm (the record's reduction: the ppm on the horizontal distance only),
# the prism constant in force (metres) taken out of the distance.
ksSight() { # E0 N0 H0 hi hr E N H [ppm [prism constant]]
    planSight "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "${9:-0}" |
        awk -v pc="${10:-0}" '{ printf "measure %.12f %.12f %.6f 1 0 rad\n", $1, $2, $3 - pc }'
}
# The keys that type a text into a point id field as the keyboard has it:
# digits, "." and "-" (the sign key) as they stand; a letter in the letter
# mode (F4 switches it while the text is edited), its key pressed once for
# the first letter it bears, twice for the second..., and taken when the
# key's time window closes. A text that starts with a letter opens the
# editor with a digit and clears it (CLR). The editor keeps its mode for the
# next entry, so a text that ends in a letter switches back to digits.
# ENTER is left to the caller.
ksText() { # text
    local text=$1 letters=0 i c k n
    local -a keys=(0 1 2 3 4 5 6 7 8 9)
    local -a bears=("" STU VWX YZ JKL MNO PQR ABC DEF GHI)
    case ${text:0:1} in [A-Z]) printf '%s\n' "key 0" "key F3" ;; esac
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
        [A-Z])
            [ $letters = 1 ] || { printf '%s\n' "key F4"; letters=1; }
            for k in "${keys[@]}"; do
                n=${bears[k]%%"$c"*}
                [ "$n" != "${bears[k]}" ] && break
            done
            printf 'key'; for ((n = ${#n} + 1; n > 0; n--)); do printf ' %s' "$k"; done
            printf '\n%s\n' "run 900" ;;
        [0-9.-])
            [ $letters = 0 ] || { printf '%s\n' "key F4"; letters=0; }
            [ "$c" = - ] && c=+
            printf '%s\n' "key $c" ;;
        *) echo "ksText: no key for '$c'" >&2; return 1 ;;
        esac
    done
    [ $letters = 0 ] || printf '%s\n' "key F4"
}
