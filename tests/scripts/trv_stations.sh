# Sourced by the walks of what a traverse leaves (after driver and package
# are set): the truth of a traverse from A (8800000000000001, back sight B
# ...02) through 11, 12 and 13, in the millions, with each station's
# instrument height and each target's reflector height; perfect sights
# computed from it; the keys that measure a station of one cycle, send
# known points from the PC and leave the program.
source "$(dirname "${BASH_SOURCE[0]}")/trv_common.sh"

declare -A E N H
E[01]=2512500.000 N[01]=5634700.000 H[01]=310.000
E[02]=2512340.000 N[02]=5634870.000 H[02]=312.400
E[11]=2512720.000 N[11]=5634760.000 H[11]=315.200
E[12]=2512850.000 N[12]=5634600.000 H[12]=320.100
E[13]=2512780.000 N[13]=5634420.000 H[13]=318.000
# A side shot.
E[77]=2512805.000 N[77]=5634712.500 H[77]=316.250
# Instrument height at each station, reflector height on each target.
declare -A HI=([01]=1.552 [11]=1.488 [12]=1.601 [13]=1.523) HR=([01]=1.620 [02]=1.600 [11]=1.700 [12]=1.650
    [13]=1.550 [77]=1.500)

# A sight from station S to point P in FACE (1 or 2), "Hz V slope" in rad,
# the slope LONG metres long.
sight() { # S P face [long]
    trueSight "${E[$1]}" "${N[$1]}" "${H[$1]}" "${HI[$1]}" "${HR[$2]}" "${E[$2]}" "${N[$2]}" "${H[$2]}" 0 |
        awk -v face="$3" -v long="${4:-0}" '{ pi = atan2(0, -1); hz = $1; v = $2
            if (face == 2) { hz += pi; if (hz >= 2 * pi) hz -= 2 * pi; v = 2 * pi - v }
            printf "%.12f %.12f %.6f", hz, v, $3 + long }'
}
# Occupied towards the fore sight with its instrument height, the measuring
# page opened on it; the back sight in face I.
openStation() { # station, back sight, fore sight
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$3")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" \
        "key 3" "key $(keys "${HR[$2]}")ENTER" "run 300" "measure $(sight "$1" "$2" 1) 1 0 rad" "key REC1"
}
# The rest of the station: the fore sight in face I, both in face II; then
# the station ends onto the menu.
endStation() { # station, back sight, fore sight, [long]
    printf '%s\n' "key $(keys "${HR[$3]}")ENTER" "run 300" "measure $(sight "$1" "$3" 1 "${4:-0}") 1 0 rad" \
        "key REC1" "measure $(sight "$1" "$3" 2 "${4:-0}") 1 0 rad" "key REC1" \
        "measure $(sight "$1" "$2" 2) 1 0 rad" "key REC1" "run 800" "key F1"
}
station() { openStation "$@"; endStation "$@"; }
# Fixed points sent from the PC as Pomu text, ids as id() gives them.
sendPoints() { # numbers...
    printf '%s\n' "serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" \
        "serial 	UNITS" "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" \
        "serial END HEADER" "serial DATABASE" "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
    local k=0 p
    for p in "$@"; do
        k=$((k + 1))
        printf 'serial \t\t%d,\t"%s",\t%s,\t%s,\t%s,\t"",\t,\tFIX;\n' $k "$(id "$p")" "${E[$p]}" "${N[$p]}" "${H[$p]}"
    done
    printf '%s\n' "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')"
}
# A job, the given points sent into it as known points.
prepare() { # numbers...
    printf '%s\n' "package $package" "sys short 30 1" "sys short 205 1" start "sys short 130 0" "sys double 58 0" \
        "key 2 F1 F2 F2" "run 900" "key ESC ESC"
    sendPoints "$@"
}
# From the main menu into the traverse, a traverse of one cycle from FIRST
# (A when not given) on B defined.
startTraverse() { # [first]
    printf '%s\n' "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key UP" "key 1 ENTER" "run 300" "key F4" \
        "key $(keys "$(id "${1:-01}")")ENTER" "run 300" "key ESC" "key $(keys "$(id 02)")ENTER" "run 300" "key ESC" \
        "key F4"
}
# The traverse of one cycle from A on B, both sent as known points first.
begin() { # known points...
    prepare "$@"
    startTraverse
}
# Station S occupied and oriented on its back sight to read 0, a side shot
# to SHOT, then its back sight measured in face I.
orientedStation() { # station, back sight, fore sight, side shot
    printf '%s\n' "# station $1" "key 2" "key DOWN DOWN DOWN" "key $(keys "$(id "$3")")ENTER" "run 300" \
        "key $(keys "${HI[$1]}")ENTER" "run 300" "key F4" "key 3" "key F4 F1" "key F2 F3" "key ESC" \
        "key 4" "key $(keys "$(id "$4")")ENTER" "run 300" "key $(keys "${HR[$4]}")ENTER" "run 300" \
        "measure $(sight "$1" "$4" 1) 1 0 rad" "key ENTER" "run 300" "key ESC" stack \
        "key 3" "key $(keys "${HR[$2]}")ENTER" "run 300" "measure $(sight "$1" "$2" 1) 1 0 rad" "key REC1"
}
# Out of the traverse: from its menu to the start dialog, then ESC, the exit
# question answered YES.
leave() { printf '%s\n' "key ESC" "key ESC" "run 300" stack; }

# Back into the traverse from the programs menu it left to, its last
# traverse taken over unchanged in the settings.
resume() {
    printf '%s\n' "key ESC" "key 2" "key F4 F4 F4 F2" "key F1" "key 1" "key F4" stack
}
# The job's records through a received format of the given data lines, each
# selecting them by its record code; sent back a line each.
downloadLines() { # data lines...
    local line
    printf '%s\n' "serial FORM/SND/3"
    for line in "@t:FRT" "@i:Walkabout" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Nrows" "@Ds" "$@"; do
        printf '%s\n' "serial $line"
    done
    printf '%s\n' "serial $(printf '\032')" "key 4" "key DOWN DOWN RIGHT" "key F1" "run 3000"
}
