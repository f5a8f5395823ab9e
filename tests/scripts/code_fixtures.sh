# Sourced by the end-to-end scripts that record coded points with the code
# list "Site" and read them back through every download. Needs check.sh
# (work), the driver and package, and for rec a truth array of "E N H" by
# name and an observe function (survey_fixtures.sh).

run() { printf '%s\n' "$@" | "$driver" 2>> "$work/err.txt" | grep -v -E '^([#.]{280}|beep .*)$'; }
keys() { sed 's/./& /g; s/ $//' <<< "$1"; }

# The code list "Site" (KERB: Height 0.15, Material GRANITE; TREE: Species
# OAK), sent as Pomu text and made current.
codeList=("serial CODE/SET/Site/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Site"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' 'serial 		"TREE",	"Single tree",	POINT,	;'
    "serial 		END CODES" "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;' 'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;'
    'serial 		"Species",	"TREE",	"OAK",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $(printf '\032')")
# "Code order" on the settings page of FNC (its fourth page) switched to
# the other of its two values, SAVE: from a measuring page.
codeAfter=("key FNC" "key F4 F4 F4 F4" "key F2" "key DOWN DOWN" "run 1" "key F2 F2" "key RIGHT" "key F3" "run 1600")
# The coding program shows the current code (the list's first at the
# start); the code list field steps to the other one (of two); TAKE.
takeShown=("key FNC 7" "run 500" "key F2" "run 800")
takeOther=("key FNC 7" "run 500" "key DOWN DOWN" "key RIGHT" "run 300" "key F2" "run 800")
id() { echo "key $(keys "$1") ENTER"; }
rec() { printf '%s\n' "measure $(observe ${truth[$1]})" "key REC1" "run 500"; }

# A format laid out as CSV with the code words (41-43) and the attribute
# names (642, 643) on the measurement and code lines, sent into slot 3.
format=("serial FORM/SND/3")
words="$(frtText 11)$(frtText 41)$(frtText 42)$(frtText 43)$(frtText 642)$(frtText 643)"
for line in "@t:FRT" "@i:Codes" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:CSV" "%Ncodes" "#WR" "@Ds-" \
    "\$1710000\"M,%s,%s,%s,%s,%s,%s\"$words" "\$1712000\"C,%s,%s,%s,%s,%s,%s\"$words"; do
    format+=("serial $line")
done
format+=("serial $(printf '\032')")
asks=(); for _ in $(seq 1 30); do asks+=("serial ?"); done
# The Zemf download (data transfer, its first softkey), the format's, Pomu's.
downloads=("key 4" "key F1" "run 3000" "key ESC" "${format[@]}" "serial JOB/RCV/OBSERV/1" "${asks[@]}"
    "serial FORM/SET/1" "serial JOB/RCV/OBSERV/1" "${asks[@]}")
# The data manager on the job's last record, LEFT n times, then DEL (with
# its question on a measurement); back at the main menu.
deleteBack() { # n, measurement|code
    printf '%s\n' "key 3 3" "key F1"
    for ((i = 0; i < $1; ++i)); do echo "key LEFT"; done
    printf '%s\n' widgets "key F3"
    [ "$2" = measurement ] && echo "key F1"
    printf '%s\n' "run 900" "key ESC ESC" "run 300"
}
# What the data manager's view showed when DEL was pressed.
deleted() { grep -E '^(7288|7328) string|^(7289|7331) point-id' <<< "$1" | sed 's/.*"\s*\(.*\)"$/\1/' |
    tr '\n' ' ' | sed 's/ $//'; }
# The downloads, read back: Zemf's point and code words, the format's lines,
# Pomu's POINTS codes and THEMINFO rows.
zemf() { grep -E '^serial> \*(11|41)' <<< "$1" | sed -E 's/^serial> \*(11|41)\.\.\.0 +([^ ]+) .*/\1:\2/' |
    tr '\n' ' ' | sed 's/ $//'; }
formatted() { grep -E '^serial> [MC],' <<< "$1" | sed 's/^serial> //' | tr '\n' '|'; }
pomuCodes() { grep -P '^serial> \t\t\d+,\t"\d{10,16}",.*MEAS;$' <<< "$1" | cut -f4,8 | tr -d '\t' | tr '\n' '|'; }
themInfo() { grep -P '^serial> \t\t\t\d+,\t"\d+",\t"' <<< "$1" | cut -f5-7 | tr -d '\t' | tr '\n' '|'; }
