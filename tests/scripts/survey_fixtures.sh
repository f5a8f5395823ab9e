# Sourced by the end-to-end scripts that survey a site: the sequences of
# keys and serial lines that several of them start from.

# Station 1 set up over a known point and oriented on point 2: the serial
# lines of a Pomu upload of both points (pomu), then the whole way (setup):
# a job, the points, station 1 with instrument height 1.550, the
# orientation on 2 measured and recorded; back at the main menu. Needs
# package, E0 N0 H0 and E2 N2 H2 set and an observe function that turns
# E N H into the arguments of a measure line.
knownStationSetup() {
    pomu=("serial FORM/SET/1" "serial JOB/SND/COORD/1" "serial HEADER" "serial 	VERSION 1.20" "serial 	UNITS"
        "serial 		ANGULAR DMS" "serial 		LINEAR  METRE" "serial 	END UNITS" "serial END HEADER" "serial DATABASE"
        "serial 	POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"
        "serial 		1,	\"1\",	$E0,	$N0,	$H0,	\"\",	,	FIX;"
        "serial 		2,	\"2\",	$E2,	$N2,	$H2,	\"\",	,	FIX;"
        "serial 	END POINTS" "serial END DATABASE" "serial $(printf '\032')")
    setup=("package $package" start "sys short 76 0" "key 2 F1 F2 F2" "run 900" "key ESC ESC" "${pomu[@]}"
        "key 2 F1 F3" "key 1 ENTER" "run 300" "key F1 ENTER" "run 300" "key 1 . 5 5 0 ENTER" "run 300" "key F2"
        "run 800" "key F4 F1 F1" "key 2 ENTER" "run 300" "measure $(observe $E2 $N2 $H2)" "key F2" "run 300" "key F3 F2" "run 800"
        "key ESC ESC")
}

# The code list "Kerbs" (kerbCodes): KERB with its height 0.15 and its
# material GRANITE, sent as list 1 and made current. A format (kerbFormat)
# whose measurement and code lines print the point id and the code words 41
# to 43, "-" where a word holds nothing, sent into slot 3.
kerbCodes=("serial CODE/SET/Kerbs/1" "serial FORM/SET/1" "serial CODE/SND/1" "serial DEFINITIONS" "serial 	CODELIST"
    'serial 		NAME	"Kerbs"' "serial 		CODES(Code, Name, OBJTYPE, Shortcut)"
    'serial 		"KERB",	"Kerb stone",	POINT,	;' "serial 		END CODES"
    "serial 		ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)"
    'serial 		"Height",	"KERB",	"0.15",	TEXT,	NO,	NO;'
    'serial 		"Material",	"KERB",	"GRANITE",	TEXT,	NO,	NO;' "serial 		END ATTRIBUTES"
    "serial 	END CODELIST" "serial END DEFINITIONS" "serial $(printf '\032')")
kerbFormat=("serial FORM/SND/3")
for line in "@t:FRT" "@i:Melko" "@v:1.00" "@a:x" "@c:x" "@d:x" "@o:x" "@l:x" "%Ncodes" "#WR" "@Ds-" \
    '$1710000"M,%s,%s,%s,%s"011001011011001041011001042011001043' \
    '$1712000"C,%s,%s,%s,%s"011001011011001041011001042011001043'; do
    kerbFormat+=("serial $line")
done
kerbFormat+=("serial $(printf '\032')")

# The measure line of a sight from a station (E0 N0 H0 with the instrument
# and reflector heights) that the instrument reduces to the point E N H:
# angles in radians, the 4 mm prism constant taken out of the distance.
sightLine() { # E0 N0 H0 hi hr E N H
    local hz v sd
    read -r hz v sd <<< "$(trueSight "$@" 0)"
    awk -v hz="$hz" -v v="$v" -v sd="$sd" 'BEGIN { printf "%.12f %.12f %.6f 1 0 rad\n", hz, v, sd - 0.004 }'
}
