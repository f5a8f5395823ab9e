// The Pomu parser: lines, values, table headers and rows, and the section
// grammar with the records it hands to the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pomu_fixture.h"

namespace {

using pomutest::idsOf;
using pomutest::PomuParserTest;

// Adds scan(), which fills the whole field anew before each call. That matters because a scan can
// change the kind in the field, as POMU_KIND_TEXT_OR_NUM does, and a reused field would then be
// read as the wrong kind.
class PomuParser : public PomuParserTest {
protected:
    // Scans one value of a kind, as a row would.
    static std::uint16_t scan(std::uint32_t i_kind, const char* i_pText, PomuFieldS* o_pField,
                              std::uint32_t i_length = 0)
    {
        *o_pField = PomuFieldS{{0, "", i_kind, i_length}, 0, {}};
        const char* p = i_pText;
        return pomuScanValue(o_pField, p);
    }
};

TEST_F(PomuParser, LinearUserUnitHalvesThePointsAndNoHeaderRecordWithoutKeyLines)
{
    // The factor of a user unit is a divisor: 200.0 / 2.0 gives East 100.0, 400.0 gives North
    // 200.0 and Elevation 10.0 becomes 5.0. UNITS is a subsection, so it does not count as a key
    // line of HEADER.
    EXPECT_EQ(POMU_END_OF_INPUT, parse({"HEADER", "\tUNITS", "\t\tLINEAR USER 2.0", "\tEND UNITS", "END HEADER",
                                        "DATABASE", "\tPOINTS(PointNo, PointID, East, North, Elevation)",
                                        "\t\t1, \"P1\", 200.0, 400.0, 10.0;", "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ("", s_log);
    EXPECT_EQ(0, g_pomuParser.m_usErrors);
    EXPECT_EQ(0, g_pomuParser.m_usWarnings);

    // The order is part of the contract with the store: the list of keys comes before the record
    // they filled, and the list of columns before the first row.
    const std::vector<std::uint16_t> expected = {POMU_REC_UNITS_KEYS, POMU_REC_UNITS, POMU_REC_POINTS_COLUMNS,
                                                 POMU_REC_POINT};
    EXPECT_EQ(expected, kinds()) << "HEADER read no key line: no records 1 and 5";

    EXPECT_EQ((std::vector<std::uint32_t>{POMU_KEY_LINEAR}), idsOf(storedOf(POMU_REC_UNITS_KEYS)[0]));
    const auto units = storedOf(POMU_REC_UNITS)[0].as<PomuUnitsRecS>();
    EXPECT_EQ(POMU_WORD_LINEAR_USER, units.m_ulLinear);
    EXPECT_DOUBLE_EQ(2.0, units.m_dLinearFactor);
    EXPECT_EQ((std::vector<std::uint32_t>{POMU_COL_POINT_NO, POMU_COL_POINT_ID, POMU_COL_EAST, POMU_COL_NORTH,
                                          POMU_COL_ELEVATION}),
              idsOf(storedOf(POMU_REC_POINTS_COLUMNS)[0]));

    const auto point = storedOf(POMU_REC_POINT)[0].as<PomuPointRecS>();
    EXPECT_EQ(1U, point.m_ulPointNo);
    EXPECT_STREQ("P1", point.m_szPointId);
    EXPECT_DOUBLE_EQ(100.0, point.m_dEast);
    EXPECT_DOUBLE_EQ(200.0, point.m_dNorth);
    EXPECT_DOUBLE_EQ(5.0, point.m_dElevation);
    EXPECT_EQ(0, point.m_ucFlags & (PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION));
}

TEST_F(PomuParser, HeaderKeysAndProjectGoToTheStoreAndForeignKeysAreWarned)
{
    // The text has no TIME line and no SEPARATOR line, so the defaults are tested too: the date is
    // read day first, 05-03-2001 being 5 March, and the separator is a comma.
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"HEADER", "\tVERSION 1.20\t", "\tSYSTEM\t\"N\"", "\tUNITS", "\t\tANGULAR GRADS", "\tEND UNITS",
                     "\tPROJECT", "\t\tNAME\t\"J1\"", "\t\tOPERATOR\t\"OP\"",
                     "\t\tCREATION_DATE\t05-03-2001/10:20:30.0", "\tEND PROJECT", "END HEADER"}));
    EXPECT_EQ("Warning in Line: 5,  Warning: 7010   Text: ANGULAR\n"
              "Warning in Line: 9,  Warning: 7010   Text: OPERATOR\n",
              s_log);

    const auto header = storedOf(POMU_REC_HEADER).at(0).as<PomuHeaderRecS>();
    EXPECT_FLOAT_EQ(1.2F, header.m_fVersion);
    EXPECT_STREQ("N", header.m_szSystem);
    EXPECT_EQ(',', header.m_cSeparator);
    EXPECT_EQ((std::vector<std::uint32_t>{POMU_KEY_VERSION, POMU_KEY_SYSTEM}),
              idsOf(storedOf(POMU_REC_HEADER_KEYS).at(0)));

    const auto project = storedOf(POMU_REC_PROJECT).at(0).as<PomuProjectRecS>();
    EXPECT_STREQ("J1", project.m_szName);
    EXPECT_EQ(2001, project.m_creation.m_sYear);
    EXPECT_EQ(3, project.m_creation.m_sMonth);
    EXPECT_EQ(5, project.m_creation.m_sDay);
    EXPECT_EQ(20, project.m_creation.m_sMinute);
}

TEST_F(PomuParser, CodeListRowsErrorsAndWords)
{
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"List\"", "\t\tTEMPLATE_ID\t1000",
                     "; a comment line", "", "\t\tCODES(Code, Name, OBJTYPE, Shortcut)",
                     "\t\t\"TREE\",\t\"Tree\",\tLINE,\t;",           // line 8
                     "\t\t\"ABCDEFGHIJ\",\t\"Ten\",\tMETRE,\t5;",    // line 9: word not allowed
                     "\t\t\"X\",\t\"Odd\",\tBLOB,\t;",                // line 10: word in no table
                     "\t\tEND CODES",
                     "\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)",
                     "\t\t\"Height\",\t\"TREE\",\t2.5,\tREAL,\tYES,\tNO;", "\t\tEND CODES",
                     "\t\t\"Kind\",\t\"TREE\",\t\"oak\",\tTEXT,\tNO,\tYES;", "\t\tEND ATTRIBUTES", "\tEND CODELIST",
                     "END DEFINITIONS"}));
    // A word that belongs to another table (METRE as object type) is error 2050, a word of no
    // table (BLOB) is only warning 7014, and an END line that names another section is error 2150.
    // None of them stops the parse.
    EXPECT_EQ("Error in Line: 9,  Error: 2050\n"
              "Warning in Line: 10,  Warning: 7014   Text: BLOB\n"
              "Error in Line: 14,  Error: 2150\n",
              s_log);

    const auto codes = storedOf(POMU_REC_CODE);
    // All three rows are stored, including the two with a reported word: a bad word spoils its
    // column, not its row.
    ASSERT_EQ(3U, codes.size());
    const auto tree = codes[0].as<PomuCodeRecS>();
    EXPECT_STREQ("TREE", tree.m_szCode);
    EXPECT_STREQ("Tree", tree.m_szName);
    EXPECT_EQ(POMU_WORD_LINE, tree.m_ulObjType);
    EXPECT_EQ(PomuCodeRecS::NO_SHORTCUT, tree.m_ucFlags & PomuCodeRecS::NO_SHORTCUT);
    const auto cut = codes[1].as<PomuCodeRecS>();
    EXPECT_STREQ("ABCDEFGHIJ", cut.m_szCode) << "a code of the list has up to 16 characters";
    // The column's field is carried from row to row. TREE left LINE in it and the refused METRE
    // does not overwrite it, while the unknown BLOB in the next row does, with POMU_WORD_UNKNOWN.
    EXPECT_EQ(POMU_WORD_LINE, cut.m_ulObjType) << "METRE is no object type: the row keeps LINE";
    EXPECT_EQ(5, cut.m_usShortcut);
    EXPECT_EQ(0, cut.m_ucFlags & PomuCodeRecS::NO_SHORTCUT);
    EXPECT_EQ(POMU_WORD_UNKNOWN, codes[2].as<PomuCodeRecS>().m_ulObjType);

    // "END CODES" inside ATTRIBUTES left the table open for the next row.
    const auto attributes = storedOf(POMU_REC_ATTRIBUTE);
    ASSERT_EQ(2U, attributes.size());
    const auto height = attributes[0].as<PomuAttributeRecS>();
    EXPECT_STREQ("Height", height.m_szAttribute);
    EXPECT_DOUBLE_EQ(2.5, height.m_dDefault);
    EXPECT_EQ(POMU_WORD_REAL, height.m_ulDataType);
    EXPECT_EQ(POMU_WORD_YES, height.m_ulMandatory);
    EXPECT_EQ(POMU_WORD_NO, height.m_ulHidden);
    EXPECT_EQ(0, height.m_ucFlags & PomuAttributeRecS::NO_DEFAULT);
    const auto kind = attributes[1].as<PomuAttributeRecS>();
    EXPECT_STREQ("oak", kind.m_szDefault);
    EXPECT_DOUBLE_EQ(0.0, kind.m_dDefault) << "the Default column reads a number or a text anew in every row";

    const auto list = storedOf(POMU_REC_CODELIST);
    ASSERT_EQ(1U, list.size());
    EXPECT_EQ(1000, list[0].as<PomuCodeListRecS>().m_usTemplateId);
    EXPECT_STREQ("List", list[0].as<PomuCodeListRecS>().m_szName);
    // Code and attribute rows reach the store before the record of the list they belong to, so a
    // store learns the list's name and template id only at the end.
    EXPECT_EQ(POMU_REC_CODELIST, s_stored.back().kind) << "the code list closes after its rows";
}

TEST_F(PomuParser, TheTextEndingInsideDatabaseBreaksOffAfterTheRowsBeforeIt)
{
    EXPECT_EQ(POMU_BREAK_OFF, parse({"DATABASE", "\tPOINTS(PointID, East, North)", "\t\t\"A\", 1.0, 2.0;",
                                     "\t\t\"B\", 3.0, 4.0;", "END DATABASE"}));
    EXPECT_EQ("Error in Line: 5,  Error: 2150\n"
              "Error in Line: 5,  Error: 2012\n",
              s_log);
    EXPECT_EQ(2U, storedOf(POMU_REC_POINT).size());
}

TEST_F(PomuParser, TheTextEndingInsideAnOpenCodeListStoresNoCodeList)
{
    // CODES is closed properly and only END CODELIST is missing. That line is what sends the
    // list's record, so a store can be left with code rows and no list.
    EXPECT_EQ(POMU_BREAK_OFF,
              parse({"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"L\"", "\t\tCODES(Code)", "\t\t\"A\";", "\t\tEND CODES"}));
    EXPECT_EQ(1U, storedOf(POMU_REC_CODE).size());
    EXPECT_TRUE(storedOf(POMU_REC_CODELIST).empty());
}

TEST_F(PomuParser, AStoreRefusalBreaksOffAtOnceButAPointRefusalDoesNot)
{
    s_refuseKind = POMU_REC_CODE;
    // The refused row A was recorded before the store answered, hence one record; row B is never
    // offered.
    EXPECT_EQ(POMU_BREAK_OFF, parse({"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"L\"", "\t\tCODES(Code)", "\t\t\"A\";",
                                     "\t\t\"B\";", "\t\tEND CODES", "\tEND CODELIST", "END DEFINITIONS"}));
    EXPECT_EQ(1U, storedOf(POMU_REC_CODE).size());

    // Starts the second text from a fresh parser, an empty store and an empty log. It also sets
    // s_refuseKind back to 0, so the new kind has to be set after it.
    SetUp();
    s_refuseKind = POMU_REC_POINT;
    // Both points are refused, yet both are offered and the text is read to its end: a refused
    // point costs only itself.
    EXPECT_EQ(POMU_END_OF_INPUT, parse({"DATABASE", "\tPOINTS(PointID, East, North)", "\t\t\"A\", 1, 1;", "\t\t\"B\", 2, 2;",
                                        "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ(2U, storedOf(POMU_REC_POINT).size());
}

TEST_F(PomuParser, UnknownAndMisplacedPartsAreSkippedWithTheirLineRange)
{
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"stray text", "HEADER", "\tPOINTS", "\t\tx", "\tEND POINTS", "END HEADER", "END HEADER",
                     "DEFINITIONS", "\tFOO", "END DEFINITIONS", "METEO", "\tELEMENTS(StnNo)", "\tEND ELEMENTS",
                     "END METEO", "THEODOLITE"}));
    EXPECT_EQ("Error in Line: 1,  Error: 2500\n"
              // A section keyword in the wrong place, up to the parent's END line.
              "Error in Line: 3,  Error: 2104\n"
              "Warning in Line: 3,  Warning: 7000   Text: lines 3 - 5 will be ignored\n"
              "Error in Line: 7,  Error: 2150\n"
              "Warning in Line: 9,  Warning: 7011   Text: FOO\n"
              "Warning in Line: 9,  Warning: 7000   Text: line 9 will be ignored\n"
              // No END line ends a skip at the top level: to the end of the text.
              "Warning in Line: 11,  Warning: 7011   Text: METEO\n"
              "Warning in Line: 11,  Warning: 7000   Text: lines 11 - 15 will be ignored\n",
              s_log);
}

TEST_F(PomuParser, SeparatorTerminatorCommentsAndContinuedRows)
{
    // The two characters apply from the lines after them, the column list included. The semicolon
    // still starts a comment once '#' is the terminator, as after the column list and on row D.
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"HEADER", "\tSEPARATOR '|'", "\tTERMINATOR '#'", "END HEADER", "DATABASE",
                     "\tPOINTS(PointID| East| North| Elevation) ; columns", "\t\t\"A;B\"| 1| 2| 3# comment",
                     "\t\t\"C\"| 4|", "\t\t5| 6#", "\t\t\"D\"| 5| 6| 7 ; no terminator",
                     "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ("Error in Line: 10,  Error: 2051\n", s_log);
    const auto points = storedOf(POMU_REC_POINT);
    ASSERT_EQ(2U, points.size());
    EXPECT_STREQ("A;B", points[0].as<PomuPointRecS>().m_szPointId) << "a ';' inside quotes is text";
    EXPECT_DOUBLE_EQ(3.0, points[0].as<PomuPointRecS>().m_dElevation);
    const auto continued = points[1].as<PomuPointRecS>();
    EXPECT_STREQ("C", continued.m_szPointId);
    EXPECT_DOUBLE_EQ(4.0, continued.m_dEast);
    EXPECT_DOUBLE_EQ(5.0, continued.m_dNorth);
    EXPECT_DOUBLE_EQ(6.0, continued.m_dElevation);
}

TEST_F(PomuParser, ARowContinuedOnALineThatStartsWithTheTerminatorEndsThere)
{
    // Row E ends in a separator, so the next line belongs to it. That line begins with ';', which
    // closes the row here instead of being dropped as a comment; otherwise row F would be taken
    // for the rest of E.
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"DATABASE", "\tPOINTS(PointID, East, North, Elevation)", "\t\t\"E\", 1.5, 2.5,", "; rest",
                     "\t\t\"F\", 2, 3, 4;", "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ("", s_log);
    const auto points = storedOf(POMU_REC_POINT);
    ASSERT_EQ(2U, points.size());
    EXPECT_DOUBLE_EQ(1.5, points[0].as<PomuPointRecS>().m_dEast);
    EXPECT_DOUBLE_EQ(2.5, points[0].as<PomuPointRecS>().m_dNorth);
    // The row was ended before its fourth column, which counts as an empty value: the flag is set
    // and no error is logged.
    EXPECT_NE(0, points[0].as<PomuPointRecS>().m_ucFlags & PomuPointRecS::NO_ELEVATION);
    EXPECT_STREQ("F", points[1].as<PomuPointRecS>().m_szPointId);
}

TEST_F(PomuParser, TheCommentCutKnowsQuotesAndEscapes)
{
    // The first two lines lose their leading blanks and everything behind the first ';' outside
    // quotes; the ';' itself stays and a newline follows it. The third has no ';' and is 200
    // characters long, of which 192 arrive.
    feed({"  \"a\\\";b\", 'x;', 1; rest", "\"it's; here\"; 'c' ; d", std::string(200, 'x')});
    char line[POMU_LINE_SIZE];
    ASSERT_EQ(POMU_OK, pomuNextLine(line));
    EXPECT_STREQ("\"a\\\";b\", 'x;', 1;\n", line) << "an escaped quote does not end the text";
    ASSERT_EQ(POMU_OK, pomuNextLine(line));
    EXPECT_STREQ("\"it's; here\";\n", line) << "a single quote inside double quotes is text";
    ASSERT_EQ(POMU_OK, pomuNextLine(line));
    EXPECT_EQ(POMU_RAW_LINE, std::strlen(line)) << "a raw line is cut to its 192 characters";
    EXPECT_EQ(POMU_END_OF_INPUT, pomuNextLine(line));
    // Only lines that were delivered are counted; the call that met the end of the input adds
    // nothing.
    EXPECT_EQ(3, g_pomuParser.m_usLineNo);
}

TEST_F(PomuParser, PointsFlagsOffsetsAndPassedOverSubTables)
{
    // Row 7 leaves East and North empty, row 8 Elevation as well. THEMINFO is a table inside
    // POINTS that is passed over in silence, and from there on nothing more of POINTS is read, so
    // row 9 is lost although it is well formed.
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"HEADER", "\tOFFSETS", "\t\tEAST 1000.0", "\tEND OFFSETS", "END HEADER", "DATABASE",
                     "\tPOINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)",
                     "\t\t7,\t\"H\",\t,\t,\t12.5,\t\"\",\t\t,\tFIX;", "\t\t8,\t\"M\", , , ,\"C\",\t05-03-2001/10:20:30.0\t,\tMEAS;",
                     "\t\tTHEMINFO(PointNo, PointID, Attribute, Value)", "\t\t\t8,\t\"M\",\t\"A\",\t1;", "\t\tEND THEMINFO",
                     "\t\t9,\t\"after\",\t1,\t2,\t3,\t\"\",\t,\tFIX;", "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ("", s_log);
    const auto points = storedOf(POMU_REC_POINT);
    ASSERT_EQ(2U, points.size()) << "rows after THEMINFO are passed over";
    const auto height = points[0].as<PomuPointRecS>();
    EXPECT_EQ(PomuPointRecS::NO_POSITION, height.m_ucFlags & (PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION));
    // With the offset of 1000.0 added regardless, the empty East would read 1000.0 and look like a
    // real coordinate.
    EXPECT_DOUBLE_EQ(0.0, height.m_dEast) << "the offset is added to given coordinates only";
    EXPECT_DOUBLE_EQ(12.5, height.m_dElevation);
    EXPECT_EQ(POMU_WORD_FIX, height.m_ulClass);
    const auto empty = points[1].as<PomuPointRecS>();
    EXPECT_EQ(PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION,
              empty.m_ucFlags & (PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION));
    EXPECT_EQ(POMU_WORD_MEAS, empty.m_ulClass);
    EXPECT_STREQ("C", empty.m_szCode);
    EXPECT_EQ(2001, empty.m_date.m_sYear);
    const auto offsets = storedOf(POMU_REC_OFFSETS).at(0).as<PomuOffsetsRecS>();
    EXPECT_DOUBLE_EQ(1000.0, offsets.m_dEast);
}

TEST_F(PomuParser, UnclosedSubSectionsAndTablesAreReported)
{
    EXPECT_EQ(POMU_END_OF_INPUT, parse({"HEADER", "\tUNITS", "\t\tTIME MJD", "\tPROJECT", "\t\tNAME \"x\" junk",
                                        "\tEND POINTS"}));
    EXPECT_EQ("Error in Line: 4,  Error: 2012\n" // UNITS ended by PROJECT
              "Error in Line: 5,  Error: 2500\n" // a word after the quoted text
              "Error in Line: 6,  Error: 2150\n"
              "Error in Line: 6,  Error: 2012\n" // the end of the text inside PROJECT ...
              "Error in Line: 6,  Error: 2012\n", // ... and inside HEADER
              s_log);
    EXPECT_EQ(POMU_WORD_MJD, g_pomuParser.m_ulTimeFormat) << "TIME takes effect at once";
    EXPECT_TRUE(storedOf(POMU_REC_PROJECT).empty()) << "no project from an unfinished text";
}

TEST_F(PomuParser, ValueScannersByKind)
{
    struct CaseS {
        std::uint32_t kind;
        const char* text;
        std::uint16_t result;
        double value; // the value read, by kind
    };
    // A blank may stand between sign and digits. A number outside its type is a syntax error, as
    // 40000 is for a short, but a byte is capped instead: 256 gives 255 with POMU_ERR_TOO_LONG.
    // The word inf is refused, though strtod would accept it. Nothing before the separator is
    // POMU_MISSING, not 0.
    const CaseS cases[] = {
        {POMU_KIND_SHORT, "- 5", POMU_OK, -5},
        {POMU_KIND_SHORT, "40000", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_USHORT, "-5", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_USHORT, "65535 ", POMU_OK, 65535},
        {POMU_KIND_USHORT, "12x", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_BYTE, "255", POMU_OK, 255},
        {POMU_KIND_BYTE, "256", POMU_ERR_TOO_LONG, 255},
        {POMU_KIND_ULONG, "4294967295", POMU_OK, 4294967295.0},
        {POMU_KIND_ULONG, "4294967296", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_DOUBLE, "- 1.5e2", POMU_OK, -150},
        {POMU_KIND_DOUBLE, "1e999", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_DOUBLE, "inf", POMU_ERR_SYNTAX, 0},
        {POMU_KIND_DOUBLE, "  , 1", POMU_MISSING, 0},
        {POMU_KIND_FLOAT, "1.20\t", POMU_OK, 1.2F},
        {POMU_KIND_CHAR, "'|'", POMU_OK, '|'},
        {POMU_KIND_CHAR, "'ab'", POMU_ERR_SYNTAX, 0},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.text);
        PomuFieldS field{};
        EXPECT_EQ(c.result, scan(c.kind, c.text, &field));
        // A byte that is too large still leaves its capped value in the field, so that result is
        // compared as well. For the other failures the value in the table is not looked at.
        if (c.result == POMU_OK || c.result == POMU_ERR_TOO_LONG) {
            const PomuValueU& v = field.m_value;
            // The value is a union, so the member must be picked by kind. The expected float is
            // written as 1.2F because the double 1.2 differs from the widened float by more than
            // EXPECT_DOUBLE_EQ allows.
            const double value = c.kind == POMU_KIND_SHORT    ? v.m_s
                                 : c.kind == POMU_KIND_USHORT ? v.m_us
                                 : c.kind == POMU_KIND_BYTE   ? v.m_uc
                                 : c.kind == POMU_KIND_ULONG  ? v.m_ul
                                 : c.kind == POMU_KIND_FLOAT  ? v.m_f
                                 : c.kind == POMU_KIND_CHAR   ? v.m_c
                                                              : v.m_d;
            EXPECT_DOUBLE_EQ(c.value, value);
        }
    }
}

TEST_F(PomuParser, TextsWordsBitsAndRawValues)
{
    PomuFieldS field{};
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_TEXT, "\"say \\\"hi\\\"\" ,", &field, 17));
    EXPECT_STREQ("say \"hi\"", field.m_value.m_sz);
    // The length counts the end mark: 9 leaves room for 8 characters, so ABCDEFGHIJ is cut to
    // ABCDEFGH and the cut is reported.
    EXPECT_EQ(POMU_ERR_TOO_LONG, scan(POMU_KIND_TEXT, "\"ABCDEFGHIJ\";", &field, 9));
    EXPECT_STREQ("ABCDEFGH", field.m_value.m_sz);
    EXPECT_EQ(POMU_ERR_SYNTAX, scan(POMU_KIND_TEXT, "\"open", &field, 9));
    EXPECT_EQ(POMU_ERR_SYNTAX, scan(POMU_KIND_TEXT, "bare,", &field, 9));

    // A word ends at the first blank, and what follows it up to the separator is ignored.
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_WORD, "GRADS extra,", &field));
    EXPECT_EQ(POMU_WORD_GRADS, field.m_value.m_ul);
    // USER is the spelling of more than one word id, POMU_WORD_LINEAR_USER among them. A plain
    // scan gives the first; it takes the LINEAR key to arrive at the linear one.
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_WORD, "USER", &field));
    EXPECT_EQ(POMU_WORD_USER, field.m_value.m_ul) << "the first match wins";

    // Blanks between the digits are skipped, so eight digits remain: 128 + 1 = 0x81. Too few
    // digits are a syntax error, while a length of 4 is refused with POMU_BAD_SIZE.
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_BITS, "1000 0001", &field, 8));
    EXPECT_EQ(0x81, field.m_value.m_uc);
    EXPECT_EQ(POMU_ERR_SYNTAX, scan(POMU_KIND_BITS, "100", &field, 8));
    EXPECT_EQ(POMU_BAD_SIZE, scan(POMU_KIND_BITS, "1", &field, 4));

    // A raw value runs up to the separator and keeps its trailing blank.
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_RAW, "any thing ,", &field));
    EXPECT_STREQ("any thing ", field.m_value.m_sz);

    // Kind 10 says which of the two it read.
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_TEXT_OR_NUM, "\"t\"", &field, 41));
    // The scanner writes the kind it found back into the field, which tells the caller whether to
    // read m_sz or m_d.
    EXPECT_EQ(POMU_KIND_TEXT, field.m_entry.m_ulKind);
    EXPECT_EQ(POMU_OK, scan(POMU_KIND_TEXT_OR_NUM, "3.5", &field, 41));
    EXPECT_EQ(POMU_KIND_DOUBLE, field.m_entry.m_ulKind);
    EXPECT_DOUBLE_EQ(3.5, field.m_value.m_d);

    // The cut text gives 2001; the open quote, the bare word and the three digits give 2500 each.
    // POMU_BAD_SIZE leaves no report. The line number is 0 because no line was fetched from the
    // source.
    EXPECT_EQ("Error in Line: 0,  Error: 2001\n"
              "Error in Line: 0,  Error: 2500\n"
              "Error in Line: 0,  Error: 2500\n"
              "Error in Line: 0,  Error: 2500\n",
              s_log)
        << "the reports of the failed scans only";
}

TEST_F(PomuParser, DatesInEveryNotation)
{
    struct CaseS {
        std::uint32_t format;
        const char* text;
        std::uint16_t result;
        PomuDateS date;
    };
    // MJD counts days from midnight: day 51544 is 1 January 2000, .5 is 12 o'clock and .75 is 18
    // o'clock. The value 0 gives a date of zeros instead of the calendar day it would name. The
    // other three formats read the same 5 March from different orders and need the seconds, with
    // nothing left behind them.
    const CaseS cases[] = {
        {POMU_WORD_MJD, "51544.5", POMU_OK, {2000, 1, 1, 12, 0, 0, 0}},
        {POMU_WORD_MJD, "51544.75", POMU_OK, {2000, 1, 1, 18, 0, 0, 0}},
        {POMU_WORD_MJD, "0", POMU_OK, {0, 0, 0, 0, 0, 0, 0}},
        {POMU_WORD_MJD, "1e300", POMU_ERR_SYNTAX, {}},
        {POMU_WORD_DMY, "05-03-2001/10:20:30.0", POMU_OK, {2001, 3, 5, 10, 20, 30, 0}},
        {POMU_WORD_DMY, "05-03-2001/10:20:30.25", POMU_OK, {2001, 3, 5, 10, 20, 30, 250}},
        {POMU_WORD_MDY, "03-05-2001/10:20:30.5", POMU_OK, {2001, 3, 5, 10, 20, 30, 50}},
        {POMU_WORD_YMD, "2001-03-05/10:20:30.0", POMU_OK, {2001, 3, 5, 10, 20, 30, 0}},
        {POMU_WORD_DMY, "05-03-2001/10:20", POMU_ERR_SYNTAX, {}},
        {POMU_WORD_DMY, "05-03-2001/10:20:30.0x", POMU_ERR_SYNTAX, {}},
        {POMU_WORD_UNKNOWN, "05-03-2001/10:20:30.0", POMU_NOT_FOUND, {}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.text);
        // Set by hand because scan() bypasses the UNITS section, whose TIME line would choose the
        // format.
        g_pomuParser.m_ulTimeFormat = c.format;
        PomuFieldS field{};
        ASSERT_EQ(c.result, scan(POMU_KIND_DATE, c.text, &field));
        if (c.result == POMU_OK) {
            const PomuDateS& d = field.m_value.m_date;
            EXPECT_EQ(c.date.m_sYear, d.m_sYear);
            EXPECT_EQ(c.date.m_sMonth, d.m_sMonth);
            EXPECT_EQ(c.date.m_sDay, d.m_sDay);
            EXPECT_EQ(c.date.m_sHour, d.m_sHour);
            EXPECT_EQ(c.date.m_sMinute, d.m_sMinute);
            EXPECT_EQ(c.date.m_sSecond, d.m_sSecond);
            EXPECT_EQ(c.date.m_sFraction, d.m_sFraction);
        }
    }
}

TEST_F(PomuParser, TableHeadersUnknownColumnsAndTheDescriptorPool)
{
    EXPECT_EQ(POMU_END_OF_INPUT, parse({"DATABASE", "\tPOINTS(PointID, Colour,", "\t\tEast, North)",
                                        "\t\t\"A\", red, 4, 5;", "\tEND POINTS", "END DATABASE"}));
    EXPECT_EQ("Warning in Line: 2,  Warning: 7012   Text: Colour\n", s_log);
    EXPECT_EQ((std::vector<std::uint32_t>{POMU_COL_POINT_ID, 0, POMU_COL_EAST, POMU_COL_NORTH}),
              idsOf(storedOf(POMU_REC_POINTS_COLUMNS).at(0)));
    EXPECT_DOUBLE_EQ(4.0, storedOf(POMU_REC_POINT).at(0).as<PomuPointRecS>().m_dEast);

    // Sixteen columns: one more than there are descriptors.
    char line[POMU_LINE_SIZE] = "POINTS(A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P)";
    s_log.clear();
    // The failing call leaves the 15 descriptors it obtained in the parser's list. The caller has
    // to release them with pomuFreeColumns(), which the count of 0 below confirms.
    EXPECT_EQ(POMU_NO_COLUMN, pomuParseTableHeader(POMU_KEYS_POINTS, line));
    EXPECT_EQ(15, DataLstC::s_pool.getManager()->getUsed());
    for (const DataLstC* pColumn = g_pomuParser.m_pColumns; pColumn != nullptr; pColumn = pColumn->m_pNext) {
        EXPECT_TRUE(pColumn->isValid());
    }
    pomuFreeColumns();
    EXPECT_EQ(0, DataLstC::s_pool.getManager()->getUsed());

    // A failed header skips its table through the END line.
    pomuResetParser();
    feed({"\t\t1, 2;", "\tEND POINTS", "NEXT"});
    char bad[POMU_LINE_SIZE] = "POINTS PointID";
    s_log.clear();
    EXPECT_EQ(POMU_ERR_SYNTAX, pomuParseTableHeader(POMU_KEYS_POINTS, bad));
    EXPECT_EQ("Error in Line: 0,  Error: 2010\n", s_log);
    char next[POMU_LINE_SIZE];
    EXPECT_EQ(POMU_OK, pomuNextLine(next));
    EXPECT_STREQ("NEXT", next);
}

TEST_F(PomuParser, TooManyColumnsSkipTheWholeTable)
{
    // The first table asks for 16 columns, one too many: its row is skipped and never reaches the
    // store. The second table can be read only if the descriptors of the first were given back.
    EXPECT_EQ(POMU_END_OF_INPUT,
              parse({"DATABASE", "\tPOINTS(A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P)", "\t\t1;", "\tEND POINTS",
                     "\tPOINTS(PointID)", "\t\t\"ok\";", "\tEND POINTS", "END DATABASE"}));
    // Searched for within the log, since other reports about the same header are of no interest
    // here.
    EXPECT_NE(std::string::npos, s_log.find("Error in Line: 2,  Error: 2011\n"));
    ASSERT_EQ(1U, storedOf(POMU_REC_POINT).size());
    EXPECT_STREQ("ok", storedOf(POMU_REC_POINT)[0].as<PomuPointRecS>().m_szPointId);
}

TEST_F(PomuParser, NamesOfSectionsAndWordsAndMetres)
{
    const char* pName = nullptr;
    EXPECT_EQ(POMU_OK, pomuSectionName(POMU_CODELIST, &pName));
    EXPECT_STREQ("CODELIST", pName);
    // The name is set even when there is none to give, so a caller can print it without checking
    // the result.
    EXPECT_EQ(POMU_NO_NAME, pomuSectionName(POMU_METEO, &pName));
    EXPECT_STREQ("UNKNOWN", pName);
    EXPECT_EQ(POMU_OK, pomuValueWord(POMU_WORD_LINEAR_USER, &pName));
    EXPECT_STREQ("USER", pName);
    EXPECT_EQ(POMU_NO_NAME, pomuValueWord(999, &pName));

    // The factor counts for the user unit alone, as a divisor: 1.0 / 4.0 = 0.25. Feet and links
    // have fixed sizes, a link being 0.66 of a foot, and an unknown unit passes the value through
    // as metres.
    g_pomuParser.m_dLinearFactor = 4.0;
    EXPECT_DOUBLE_EQ(0.3048, pomuToMetres(POMU_WORD_INT_FEET, 1.0));
    EXPECT_DOUBLE_EQ(0.3048006096012192, pomuToMetres(POMU_WORD_US_SURVEY_FEET, 1.0));
    EXPECT_DOUBLE_EQ(0.66 * 0.3048, pomuToMetres(POMU_WORD_LINKS, 1.0));
    EXPECT_DOUBLE_EQ(0.25, pomuToMetres(POMU_WORD_LINEAR_USER, 1.0));
    EXPECT_DOUBLE_EQ(1.0, pomuToMetres(POMU_WORD_UNKNOWN, 1.0));

    struct EndCaseS {
        const char* line;
        std::uint32_t id;
        std::uint16_t result;
    };
    // The result tells a table reader what the line is: its own END, the END of another section,
    // an END with a name not accepted, a keyword that opens a section while this one is still
    // open, or, with POMU_NOT_FOUND, an ordinary row. A comment, or a ';' and a newline, may
    // follow the name.
    const EndCaseS ends[] = {
        {"\tEND POINTS", POMU_POINTS, POMU_OK},       {"END POINTS ; note", POMU_POINTS, POMU_OK},
        {"END POINTS;\n", POMU_POINTS, POMU_OK},
        {"END DATABASE", POMU_POINTS, POMU_WRONG_END}, {"END METEO", POMU_POINTS, POMU_ERR_END_WORD},
        {"POINTS(", POMU_POINTS, POMU_ERR_UNCLOSED},   {"\"x\", 1;", POMU_POINTS, POMU_NOT_FOUND},
    };
    for (const EndCaseS& e : ends) {
        EXPECT_EQ(e.result, pomuCheckEnd(e.line, e.id)) << e.line;
    }
}

TEST_F(PomuParser, UserFactorsThatCannotDivideLeaveTheUnit)
{
    // Coordinates are divided by the factor, so 0 would turn them into infinities. Neither the
    // zero nor the missing factor is taken: the unit stays metres with a factor of 1.0 and the
    // parse still reaches the end of the text.
    EXPECT_EQ(POMU_END_OF_INPUT, parse({"HEADER", "\tUNITS", "\t\tLINEAR USER 0", "\t\tLINEAR USER", "\tEND UNITS",
                                        "END HEADER"}));
    EXPECT_EQ(POMU_WORD_METRE, g_pomuParser.m_ulLinearUnit);
    EXPECT_DOUBLE_EQ(1.0, g_pomuParser.m_dLinearFactor);
}

} // namespace
