// The Pomu import: lines taken from the serial line with a reply each, the
// error log, points stored as fixed points of the current job, and a code
// list put in place of the active one through the code buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "appl/com/cse_data.h"
#include "ioa/pomu/pomupars.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const Lines POINT_TEXT = {"\tUNITS", "\t\tLINEAR USER 2.0", "\tEND UNITS", "END HEADER", "DATABASE",
                          "\tPOINTS(PointNo, PointID, East, North, Elevation)",
                          "\t\t1, \"P1\", 200.0, 400.0, 10.0;", "\tEND POINTS", "END DATABASE"};

struct PointS {
    std::string id;
    double east;
    double north;
    double height;
    std::string code;
};

class PomuImport : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // No root runs here: the current code's pools are brought up by hand.
        cseStartPools();
        sioResetProtocol();
        // CTest runs the tests as parallel processes: the folder is the process's own.
        m_directory = std::filesystem::temp_directory_path() /
                      ("pomu_import_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_directory);
        pomuSetLogDirectory(m_directory.string().c_str());
        ASSERT_EQ(0, setCodeListTemplateId(1000));
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        EXPECT_EQ(0, g_usPomuMode);
        pomuSetLogDirectory(nullptr);
        std::filesystem::remove_all(m_directory);
        cseStopPools();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    // Queues the lines and the closing "c", then imports.
    std::uint16_t import(const char* i_pFirst, const Lines& i_rest, std::uint16_t i_usMode, bool i_bClose = true)
    {
        for (const std::string& line : i_rest) {
            EXPECT_TRUE(postSerial(line));
        }
        if (i_bClose) {
            EXPECT_TRUE(postSerial("c"));
        }
        return PomuReaderC::import(i_pFirst, i_usMode);
    }
    std::uint32_t reason() const
    {
        std::uint32_t value = 99;
        pomuGetImportError(&value);
        return value;
    }
    Lines sent() const
    {
        Lines lines;
        for (const simtest::Notification& seen : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(seen.text);
        }
        return lines;
    }
    std::string log() const
    {
        std::ifstream in(pomuGetLogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void createJob(const char* i_pName)
    {
        FSJobInfoC header;
        header.setJobName(i_pName);
        header.setOperator("OP");
        ASSERT_TRUE(header.store());
    }
    static void storeFixedPoint(const char* i_pJob, const char* i_pId)
    {
        FSFixedPointC point;
        point.setJobName(i_pJob);
        point.setPtId(i_pId);
        point.setEast(1.0);
        point.setNorth(2.0);
        point.setHeight(3.0);
        ASSERT_TRUE(point.store());
    }
    static std::vector<PointS> points(const char* i_pJob)
    {
        std::vector<PointS> found;
        FSFixPtIteratorC iterator;
        iterator.initJob(i_pJob);
        const int total = iterator.total();
        FSFixedPointC point;
        for (int i = 0; i < total; ++i, iterator.next()) {
            if (point.restore(iterator.current()) && !point.isLogDeleted()) {
                found.push_back({point.getPtId(), point.getEast(), point.getNorth(), point.getHeight(), point.getCode()});
            }
        }
        return found;
    }
    static bool findEntry(const char* i_pCode, FSCodeListEntryC& o_entry)
    {
        FSAddressC address;
        return FSCodeListC::findCode(i_pCode, address) && o_entry.restore(address) && !o_entry.isLogDeleted();
    }
    static Lines codeList(const Lines& i_codes, const Lines& i_attributes, const char* i_pTemplate = nullptr)
    {
        Lines text = {"\tCODELIST", "\t\tNAME\t\"New\""};
        if (i_pTemplate != nullptr) {
            text.push_back(std::string("\t\tTEMPLATE_ID\t") + i_pTemplate);
        }
        text.push_back("\t\tCODES(Code, Name, OBJTYPE, Shortcut)");
        text.insert(text.end(), i_codes.begin(), i_codes.end());
        text.push_back("\t\tEND CODES");
        if (!i_attributes.empty()) {
            text.push_back("\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)");
            text.insert(text.end(), i_attributes.begin(), i_attributes.end());
            text.push_back("\t\tEND ATTRIBUTES");
        }
        text.push_back("\tEND CODELIST");
        text.push_back("END DEFINITIONS");
        return text;
    }

    std::filesystem::path m_directory;
};

TEST_F(PomuImport, ATextFromTheSerialLineAddsItsPointToTheCurrentJob)
{
    createJob("J1");
    EXPECT_EQ(POMU_IMPORT_OK, import("HEADER", POINT_TEXT, 3));
    EXPECT_EQ(0U, reason());

    const std::vector<PointS> stored = points("J1");
    ASSERT_EQ(1U, stored.size());
    EXPECT_EQ("P1", stored[0].id);
    EXPECT_DOUBLE_EQ(100.0, stored[0].east);
    EXPECT_DOUBLE_EQ(200.0, stored[0].north);
    EXPECT_DOUBLE_EQ(5.0, stored[0].height);

    EXPECT_EQ(Lines(10, "?"), sent()) << "one reply per line handed out, none for the closing c";
    const std::string summary = std::string("\n") + pomuGetInputPath() + " - 0 error(s), 0 warning(s)\n";
    const std::string text = log();
    ASSERT_GE(text.size(), summary.size());
    EXPECT_EQ(summary, text.substr(text.size() - summary.size()));
}

TEST_F(PomuImport, PointsWithoutPositionOrElevation)
{
    createJob("J1");
    EXPECT_EQ(POMU_IMPORT_OK,
              import("DATABASE",
                     {"\tPOINTS(PointID, East, North, Elevation)", "\t\t\"H\", , , 7.5;", "\t\t\"N\", , , ;",
                      "\t\t\"EN\", 1.0, 2.0, ;", "\tEND POINTS", "END DATABASE"},
                     2));
    EXPECT_EQ(0U, reason()) << "a row without values is dropped without a reason";
    const std::vector<PointS> stored = points("J1");
    ASSERT_EQ(2U, stored.size()) << "the row with neither position nor elevation is dropped";
    EXPECT_EQ("H", stored[0].id);
    // What was not received is unset, as on a point entered without it.
    EXPECT_EQ(HUGE_VAL, stored[0].east);
    EXPECT_EQ(HUGE_VAL, stored[0].north);
    EXPECT_DOUBLE_EQ(7.5, stored[0].height);
    EXPECT_EQ("EN", stored[1].id);
    EXPECT_EQ(HUGE_VAL, stored[1].height);
}

// A point row is stored only as it could go back out: both coordinates of
// its position or neither (a lone East or North would be stored beside a
// North or East of 0), an id that is more than blanks, and coordinates that
// stay below 1e11 once rounded to the four places a format writes. Each
// refused row is answered on its own line, and the rows around it stored.
TEST_F(PomuImport, ARowWithHalfAPositionNoIdOrACoordinateThatRoundsToTheLimitIsRefused)
{
    createJob("J1");
    const struct {
        const char* row;
        const char* reply;
    } rows[] = {
        {"\t\t\"E1\", 200.0, , 10.0;", "@W127"},
        {"\t\t\"V14\", , 200.0, 10.0;", "@W127"},
        {"\t\t\"N1\", , 200.0, ;", "@W127"},
        {"\t\t\"\", 1.0, 2.0, 3.0;", "@W127"},
        {"\t\t\"   \", 1.0, 2.0, 3.0;", "@W127"},
        {"\t\t, 1.0, 2.0, 3.0;", "@W127"},
        {"\t\t\"R1\", 99999999999.99995, 2.0, 3.0;", "@W127"},
        {"\t\t\"R2\", 1.0, -99999999999.99995, 3.0;", "@W127"},
        {"\t\t\"R3\", 1.0, 2.0, 99999999999.99995;", "@W127"},
        {"\t\t\"R4\", 99999999999.9999, -99999999999.9999, 3.0;", "?"},
        {"\t\t\"H\", , , 7.5;", "?"},
        {"\t\t\"B\", 1.0, 2.0, ;", "?"},
        {"\t\t\" X \", 1.0, 2.0, 3.0;", "?"},
    };
    Lines text = {"END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation)"};
    Lines expected(1 + text.size(), "?");
    for (const auto& row : rows) {
        text.push_back(row.row);
        expected.push_back(row.reply);
    }
    for (const char* line : {"\tEND POINTS", "END DATABASE"}) {
        text.push_back(line);
        expected.push_back("?");
    }
    import("HEADER", text, 3);
    EXPECT_EQ(expected, sent());
    std::vector<std::string> ids;
    for (const PointS& point : points("J1")) {
        ids.push_back(point.id);
    }
    EXPECT_EQ((Lines{"R4", "H", "B", " X "}), ids);
    const std::vector<PointS> stored = points("J1");
    ASSERT_EQ(4U, stored.size());
    EXPECT_EQ(99999999999.9999, stored[0].east);
    EXPECT_EQ(-99999999999.9999, stored[0].north);
}

// The limit holds for the metres stored, whatever unit the text is in: a
// point at the edge of the range, downloaded in feet or links, has a
// number above 1e11 in that unit and is taken back; one whose metres would
// round to 1e11 is refused on its line.
TEST_F(PomuImport, TheCoordinateRangeHoldsForTheStoredMetresInEveryUnit)
{
    createJob("J1");
    const struct {
        const char* unit;
        const char* value;
        bool bTaken;
        double metres;
    } cases[] = {
        {"US_SURVEY_FEET", "328083333333.333008", true, 99999999999.9999},
        {"US_SURVEY_FEET", "-328083333333.333008", true, -99999999999.9999},
        {"US_SURVEY_FEET", "328083333333.3331", true, 99999999999.99994},
        {"US_SURVEY_FEET", "328083333333.3333", false, 0.0},
        {"INT_FEET", "328083989501.311951", true, 99999999999.9999},
        {"INT_FEET", "-328083989501.3123", false, 0.0},
        {"LINKS", "497096953789.8", true, 497096953789.8 * 0.66 * 0.3048},
        {"LINKS", "497096953790.0", false, 0.0},
        {"USER 2.0", "199999999999.9998", true, 99999999999.9999},
        {"USER 0.5", "49999999999.99998", false, 0.0},
        {"METRE", "99999999999.9999", true, 99999999999.9999},
        {"METRE", "99999999999.99995", false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.value);
        m_observer.clear();
        FSJobC::deleteFixpFile("J1");
        const std::string v = c.value;
        const Lines text = {"\tUNITS", std::string("\t\tLINEAR ") + c.unit, "\tEND UNITS", "END HEADER", "DATABASE",
                            "\tPOINTS(PointID, East, North, Elevation)", "\t\t\"P\", " + v + ", " + v + ", " + v + ";",
                            "\tEND POINTS", "END DATABASE"};
        import("HEADER", text, 3);
        Lines expected(1 + text.size(), "?");
        expected[7] = c.bTaken ? "?" : "@W127";
        EXPECT_EQ(expected, sent());
        const std::vector<PointS> stored = points("J1");
        ASSERT_EQ(c.bTaken ? 1U : 0U, stored.size());
        if (c.bTaken) {
            EXPECT_EQ(c.metres, stored[0].east);
            EXPECT_EQ(c.metres, stored[0].north);
            EXPECT_EQ(c.metres, stored[0].height);
        }
    }
}

// The instrument's own coordinate download, sent back as a receive, is
// taken whole in every linear unit the header names: ids and codes of 16
// characters that the writer escapes to 32 and coordinates at the edge of
// their range make its longest rows, and each is answered "?" and stored as
// it was. The download of the points taken back is the same download.
TEST_F(PomuImport, TheInstrumentsOwnDownloadIsTakenBackWholeInEveryUnit)
{
    const std::string quotes(16, '"');
    const std::string backslashes(16, '\\');
    std::string mixed;
    for (int i = 0; i < 8; ++i) {
        mixed += "\"\\";
    }
    ASSERT_EQ(16U, mixed.size());
    const std::vector<PointS> points0 = {
        {quotes, 99999999999.9999, -99999999999.9999, -99999999999.9999, backslashes},
        {backslashes, -99999999999.9999, 99999999999.9999, 99999999999.9999, quotes},
        {mixed, -12345678901.2345, 98765432109.8765, -4567.8912, mixed},
        {"KERB-2026-0001", 2512340.125, 5712340.25, 312.375, ""},
    };
    // Writes the current job as the coordinate send does.
    auto download = [this]() {
        const std::size_t before = sent().size();
        EXPECT_EQ(0, PomuWriterC::write(0, 0, true, true));
        EXPECT_EQ(0, PomuWriterC::write(29, 0, true, true));
        EXPECT_EQ(0, PomuWriterC::write(40, 0, true, true));
        const Lines all = sent();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    // The POINTS rows without their record numbers.
    auto rows = [](const Lines& i_lines) {
        Lines found;
        for (const std::string& line : i_lines) {
            if (line.rfind("\t\t", 0) == 0 && line.find(",\t\"") != std::string::npos && line.back() == ';' &&
                line.find("FIX;") != std::string::npos) {
                found.push_back(line.substr(line.find(',')));
            }
        }
        return found;
    };
    for (const std::int16_t unit : {0, 1, 2}) {
        SCOPED_TRACE("short 41 = " + std::to_string(unit));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        m_observer.clear();
        createJob("J1");
        for (const PointS& p : points0) {
            FSFixedPointC point;
            point.setJobName("J1");
            point.setPtId(p.id.c_str());
            point.setEast(p.east);
            point.setNorth(p.north);
            point.setHeight(p.height);
            point.setCode(p.code.c_str());
            ASSERT_TRUE(point.store());
        }
        ASSERT_EQ(RC_OK, olmetSetSysShort(41, unit));
        const Lines first = download();
        ASSERT_EQ(points0.size(), rows(first).size());
        std::size_t longest = 0;
        for (const std::string& line : first) {
            longest = std::max(longest, line.size());
        }
        EXPECT_GT(longest, 130U) << "rows longer than a line once could be";
        EXPECT_LE(longest, POMU_RAW_LINE);

        m_observer.clear();
        const Lines back(first.begin() + 1, first.end());
        EXPECT_EQ(POMU_IMPORT_OK, import(first.front().c_str(), back, 3)) << log();
        EXPECT_EQ(Lines(first.size(), "?"), sent()) << "every line taken";
        const std::vector<PointS> stored = points("J1");
        ASSERT_EQ(points0.size(), stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(points0[i].id, stored[i].id);
            EXPECT_EQ(points0[i].code, stored[i].code);
            EXPECT_NEAR(points0[i].east, stored[i].east, 1e-6) << points0[i].id;
            EXPECT_NEAR(points0[i].north, stored[i].north, 1e-6) << points0[i].id;
            EXPECT_NEAR(points0[i].height, stored[i].height, 1e-6) << points0[i].id;
        }
        EXPECT_EQ(rows(first), rows(download())) << "sent back as it came";
        ASSERT_EQ(RC_OK, olmetSetSysShort(41, 0));
    }
}

// A header line that would make every following row read wrongly is
// refused on its own line and changes nothing: a separator that is the
// comment character, a separator or terminator that is a blank or the
// other's character. The terminator ';' is its default, taken whether it
// restates it or brings it back. A LINEAR line that names no unit the reader converts (a word of another
// table, a word of none, USER without a factor above 0, no word) is
// refused too, and with it every point row of the text: nothing is stored
// in a unit that was not understood. LINEAR UNKNOWN is metres.
TEST_F(PomuImport, AHeaderLineThatWouldMisreadTheRowsIsRefusedAndAnUnknownUnitRefusesThePoints)
{
    createJob("J1");
    const char* const row = "\t\t\"P\", 4.0, 6.0, 1.0;";
    const struct {
        Lines header;
        std::size_t refused; // 1-based line of the header refused, 0 none
        const char* row;
        bool bStored;
        double east;
    } cases[] = {
        {{"\tSEPARATOR ';'"}, 1, row, true, 4.0},
        {{"\tSEPARATOR ' '"}, 1, row, true, 4.0},
        {{"\tSEPARATOR '\t'"}, 1, row, true, 4.0},
        {{"\tTERMINATOR ','"}, 1, row, true, 4.0},
        {{"\tTERMINATOR ';'"}, 0, row, true, 4.0},
        {{"\tSEPARATOR '|'", "\tTERMINATOR '#'", "\tTERMINATOR ';'"}, 0, "\t\t\"P\"| 4.0| 6.0| 1.0;", true, 4.0},
        {{"\tSEPARATOR '|'", "\tTERMINATOR '|'"}, 2, "\t\t\"P\"| 4.0| 6.0| 1.0;", true, 4.0},
        {{"\tSEPARATOR '|'", "\tTERMINATOR '#'"}, 0, "\t\t\"P\"| 4.0| 6.0| 1.0#", true, 4.0},
        {{"\tUNITS", "\t\tLINEAR FURLONG", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR GRADS", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR USER", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR USER 0", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR USER -2.0", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR FURLONG", "\t\tLINEAR METRE", "\tEND UNITS"}, 2, row, false, 0.0},
        {{"\tUNITS", "\t\tLINEAR UNKNOWN", "\tEND UNITS"}, 0, row, true, 4.0},
        {{"\tUNITS", "\t\tLINEAR USER 2.0", "\tEND UNITS"}, 0, row, true, 2.0},
        {{"\tUNITS", "\t\tLINEAR INT_FEET", "\tEND UNITS"}, 0, row, true, 4.0 * 0.3048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.header));
        m_observer.clear();
        FSJobC::deleteFixpFile("J1");
        Lines text = c.header;
        // The column list is split at the separator in force, as the rows.
        const bool bBar = std::string(c.row).find('|') != std::string::npos;
        for (const char* line : {"END HEADER", "DATABASE",
                                 bBar ? "\tPOINTS(PointID| East| North| Elevation)"
                                      : "\tPOINTS(PointID, East, North, Elevation)",
                                 c.row, "\tEND POINTS", "END DATABASE"}) {
            text.push_back(line);
        }
        const std::uint16_t result = import("HEADER", text, 3);
        EXPECT_EQ(c.refused != 0 ? POMU_IMPORT_WITH_ERRORS : POMU_IMPORT_OK, result);
        Lines expected(1 + text.size(), "?");
        if (c.refused != 0) {
            expected[c.refused] = "@W127";
        }
        if (!c.bStored) {
            expected[1 + c.header.size() + 3] = "@W127";
        }
        EXPECT_EQ(expected, sent());
        const std::vector<PointS> stored = points("J1");
        ASSERT_EQ(c.bStored ? 1U : 0U, stored.size());
        if (c.bStored) {
            EXPECT_DOUBLE_EQ(c.east, stored[0].east);
        }
    }
}

// An OFFSETS line whose value cannot be read used to be passed over: every
// later point was stored without the offset the PC sent. It is refused on
// its line, and so is every POINTS row after it, as after a LINEAR line
// that names no unit; a later good OFFSETS line does not take that back.
// Offsets that can be read are added as before.
TEST_F(PomuImport, AnOffsetThatCannotBeReadRefusesItselfAndEveryPointAfterIt)
{
    createJob("J1");
    const struct {
        Lines offsets;
        std::size_t refused; // 1-based line among the offsets refused, 0 none
        double north;        // of the first point; NaN: no point stored
        double height;
    } cases[] = {
        {{"\t\tNORTH 2000.25x"}, 1, NAN, NAN},
        {{"\t\tNORTH abc"}, 1, NAN, NAN},
        {{"\t\tELEVATION 1e309"}, 1, NAN, NAN},
        {{"\t\tELEVATION -1e400"}, 1, NAN, NAN},
        {{"\t\tEAST"}, 1, NAN, NAN},
        {{"\t\tEAST 10.0 20.0"}, 1, NAN, NAN},
        {{"\t\tNORTH abc", "\t\tNORTH 2000.25"}, 1, NAN, NAN},
        {{"\t\tNORTH 2000.25", "\t\tEAST 1,5"}, 2, NAN, NAN},
        {{"\t\tNORTH 2000.25"}, 0, 5634700.125 + 2000.25, 310.5},
        {{"\t\tNORTH 2000.25", "\t\tELEVATION -0.5"}, 0, 5634700.125 + 2000.25, 310.0},
        {{"\t\tNORTH - 2000.25"}, 0, 5634700.125 - 2000.25, 310.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.offsets));
        m_observer.clear();
        FSJobC::deleteFixpFile("J1");
        Lines text = {"\tOFFSETS"};
        text.insert(text.end(), c.offsets.begin(), c.offsets.end());
        for (const char* line : {"\tEND OFFSETS", "END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation)",
                                 "\t\t\"CTRL-POINT-0001\", 2512340.125, 5634700.125, 310.5;",
                                 "\t\t\"CTRL-POINT-0002\", 2512350.5, 5634710.75, 311.0;", "\tEND POINTS",
                                 "END DATABASE"}) {
            text.push_back(line);
        }
        const std::uint16_t result = import("HEADER", text, 3);
        const bool bStored = !std::isnan(c.north);
        EXPECT_EQ(bStored ? POMU_IMPORT_OK : POMU_IMPORT_WITH_ERRORS, result);
        Lines expected(1 + text.size(), "?");
        if (!bStored) {
            expected[1 + c.refused] = "@W127";
            const std::size_t firstRow = 1 + 1 + c.offsets.size() + 4;
            expected[firstRow] = expected[firstRow + 1] = "@W127";
        }
        EXPECT_EQ(expected, sent());
        const std::vector<PointS> stored = points("J1");
        ASSERT_EQ(bStored ? 2U : 0U, stored.size());
        if (bStored) {
            EXPECT_DOUBLE_EQ(2512340.125, stored[0].east);
            EXPECT_DOUBLE_EQ(c.north, stored[0].north);
            EXPECT_DOUBLE_EQ(c.height, stored[0].height);
        }
    }
}

TEST_F(PomuImport, PointsAreStoredOnlyUnderTheirModeBit)
{
    createJob("J1");
    EXPECT_EQ(POMU_IMPORT_OK, import("HEADER", POINT_TEXT, 28));
    EXPECT_TRUE(points("J1").empty());
}

TEST_F(PomuImport, AProjectReplacesTheJobsPointsOnlyWhenSomeJobHoldsFixedPoints)
{
    const Lines project = {"\tPROJECT", "\t\tNAME\t\"Other\"", "\tEND PROJECT", "END HEADER", "DATABASE",
                           "\tPOINTS(PointID, East, North, Elevation)", "\t\t\"NEW\", 1, 2, 3;", "\tEND POINTS",
                           "END DATABASE"};
    createJob("J1");
    storeFixedPoint("J1", "OLD");
    EXPECT_EQ(POMU_IMPORT_OK, import("HEADER", project, 3));
    std::vector<PointS> stored = points("J1");
    ASSERT_EQ(1U, stored.size());
    EXPECT_EQ("NEW", stored[0].id) << "the job's old points are deleted";

    // No job holds a fixed point: the job stays as it is and gains the point.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    createJob("J1");
    EXPECT_EQ(POMU_IMPORT_OK, import("HEADER", project, 3));
    stored = points("J1");
    ASSERT_EQ(1U, stored.size());
    EXPECT_EQ("NEW", stored[0].id);

    // A job that does not exist is created by its header record.
    EXPECT_EQ(RC_OK, olmetSetSysString(913, "J2"));
    EXPECT_EQ(POMU_IMPORT_OK, import("HEADER", project, 1));
    FSJobInfoC* pJob = FSJobC::loadJobInfo("J2");
    ASSERT_NE(nullptr, pJob);
    EXPECT_STREQ("", pJob->getOperator());
    delete pJob;
}

TEST_F(PomuImport, ACodeListReplacesTheActiveOneWithItsAttributes)
{
    FSCodeListInfoC name;
    name.setName("Old");
    ASSERT_TRUE(name.store());
    FSCodeListEntryC old;
    old.setCode("GONE");
    ASSERT_TRUE(old.store());

    EXPECT_EQ(POMU_IMPORT_OK,
              import("DEFINITIONS",
                     codeList({"\t\t\"TREE\",\t\"Tree\",\tPOINT,\t7;", "\t\t\"WALL\",\t\"Wall\",\tLINE,\t150;"},
                              {"\t\t\"Kind\",\t\"TREE\",\t\"  oak\",\tTEXT,\tNO,\tYES;",
                               "\t\t\"Height\",\t\"TREE\",\t2.5,\tREAL,\tYES,\tYES;",
                               "\t\t\"Count\",\t\"TREE\",\t3.9,\tINT,\tNO,\tNO;",
                               "\t\t\"Other\",\t\"TREE\",\t\"x\",\tBLOB,\tNO,\tNO;"}),
                     28));
    EXPECT_EQ(0U, reason());
    FSCodeListEntryC entry;
    EXPECT_FALSE(findEntry("GONE", entry)) << "the old list is deleted";
    ASSERT_TRUE(findEntry("TREE", entry));
    EXPECT_STREQ("Tree", entry.getDescription());
    EXPECT_EQ(7, entry.getCodeNo());
    EXPECT_EQ(1, entry.getAttribCount()) << "object type POINT";
    struct {
        const char* name;
        const char* value;
        std::int32_t type;
        std::int32_t mode;
    } const expected[] = {{"Kind", "oak", 3, 1}, {"Height", "2.5000", 2, 2}, {"Count", "3", 1, 0}, {"Other", "x", 0, 0}};
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(expected[i].name, entry.getAttribName(i));
        EXPECT_STREQ(expected[i].value, entry.getAttribDefault(i));
        EXPECT_EQ(expected[i].type, entry.getAttribType(i));
        EXPECT_EQ(expected[i].mode, entry.getAttribFlags(i));
    }
    ASSERT_TRUE(findEntry("WALL", entry));
    EXPECT_EQ(2, entry.getAttribCount());
    EXPECT_NE(150, entry.getCodeNo()) << "a shortcut of 100 or more is not taken";

    std::uint16_t templateId = 99;
    getCodeListTemplateId(&templateId);
    EXPECT_EQ(0, templateId) << "no TEMPLATE_ID in the text";
    EXPECT_STREQ("Old", pomuCodeBufferReplacedName());
}

TEST_F(PomuImport, TheTemplateIdOfTheTextIsTaken)
{
    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", codeList({"\t\t\"A\",\t\"A\",\tPOINT,\t;"}, {}, "4711"), 28));
    std::uint16_t templateId = 0;
    getCodeListTemplateId(&templateId);
    EXPECT_EQ(4711, templateId);
}

TEST_F(PomuImport, ANinthAttributeIsIgnored)
{
    Lines attributes;
    for (int i = 1; i <= 9; ++i) {
        attributes.push_back("\t\t\"A" + std::to_string(i) + "\",\t\"TREE\",\t\"v\",\tTEXT,\tNO,\tNO;");
    }
    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", codeList({"\t\t\"TREE\",\t\"T\",\tPOINT,\t;"}, attributes), 28));
    EXPECT_EQ(0U, reason());
    FSCodeListEntryC entry;
    ASSERT_TRUE(findEntry("TREE", entry));
    EXPECT_STREQ("A8", entry.getAttribName(7));
}

TEST_F(PomuImport, TheStoreBreaksOffOnAFullBufferAndOnAnAttributeBeforeItsCode)
{
    Lines codes;
    for (int i = 0; i < 201; ++i) {
        codes.push_back("\t\t\"C" + std::to_string(i) + "\",\t\"c\",\tPOINT,\t;");
    }
    EXPECT_EQ(POMU_IMPORT_BROKEN_OFF, import("DEFINITIONS", codeList(codes, {}), 28, false));
    EXPECT_EQ(static_cast<std::uint32_t>(POMU_REASON_BUFFER_FULL), reason());
    EXPECT_EQ(200, pomuCodeBufferCount());
    EXPECT_EQ(0, g_usPomuMode);

    // The attribute's code comes in a later CODES table.
    Lines text = {"\tCODELIST",
                  "\t\tNAME\t\"New\"",
                  "\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)",
                  "\t\t\"Kind\",\t\"LATE\",\t\"v\",\tTEXT,\tNO,\tNO;",
                  "\t\tEND ATTRIBUTES",
                  "\t\tCODES(Code, Name, OBJTYPE, Shortcut)",
                  "\t\t\"LATE\",\t\"l\",\tPOINT,\t;",
                  "\t\tEND CODES",
                  "\tEND CODELIST",
                  "END DEFINITIONS"};
    m_pCore->getSerialQueue().deleteAll();
    EXPECT_EQ(POMU_IMPORT_BROKEN_OFF, import("DEFINITIONS", text, 28, false));
    EXPECT_EQ(static_cast<std::uint32_t>(POMU_REASON_NO_CODE), reason());
}

TEST_F(PomuImport, TheCurrentCodeStaysOnlyWhenTheNewListHasIt)
{
    FSCodeListEntryC current;
    current.setCode("TREE");
    getCodingData()->setCode(current);
    getCodingData()->exportToParams();
    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", codeList({"\t\t\"TREE\",\t\"T\",\tPOINT,\t;"}, {}), 28));
    FSCodeC code;
    getCodingData()->getCode(&code);
    EXPECT_STREQ("TREE", code.getCode());
    char published[64] = "";
    ASSERT_EQ(RC_OK, olmetGetSysString(41, published));
    EXPECT_STREQ("TREE", published);

    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", codeList({"\t\t\"WALL\",\t\"W\",\tLINE,\t;"}, {}), 28));
    getCodingData()->getCode(&code);
    EXPECT_STREQ("", code.getCode());
    ASSERT_EQ(RC_OK, olmetGetSysString(41, published));
    EXPECT_STREQ("", published) << "the cleared code is written to its system value";
}

TEST_F(PomuImport, TheInputEndsOnAKeyOrTheEndByte)
{
    createJob("J1");
    struct {
        const char* what;
        std::string last;
        bool key;
        const char* finalReply;
    } const cases[] = {
        {"key press", "", true, "@W127"},
        {"end byte", "\x1A", false, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_observer.clear();
        for (const char* line : {"\tPOINTS(PointID, East, North, Elevation)", "\t\t\"K\", 1, 2, 3;"}) {
            EXPECT_TRUE(postSerial(line));
        }
        if (c.key) {
            EXPECT_TRUE(postKey(14));
        } else {
            EXPECT_TRUE(postSerial(c.last));
        }
        // A text that ends inside DATABASE is broken off, with no reason.
        EXPECT_EQ(POMU_IMPORT_BROKEN_OFF, PomuReaderC::import("DATABASE", 2));
        EXPECT_EQ(0U, reason());
        EXPECT_NE(std::string::npos, log().find("Error: 2012")) << "the open sections are reported";
        const Lines replies = sent();
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(c.finalReply, replies.back());
        m_pCore->getKeyQueue().deleteAll();
    }
    EXPECT_EQ(2U, points("J1").size()) << "the rows read before stay stored";
}

// A raw line over 192 characters cannot be read whole: cut, its row could
// carry a value that was never sent. It is refused on its own line and the
// text goes on; a row or column list that it would continue goes with it.
// A line of 192 characters, longer than any the writer sends, is read whole.
TEST_F(PomuImport, ALineOverOneHundredNinetyTwoCharactersIsDroppedAndTheTextGoesOn)
{
    createJob("J1");
    // 192 and 193 characters: an easting with a long tail of digits.
    const std::string fullRow = "\t\t\"CTRL-10000000007\", 2512345." + std::string(141, '6') + ", 5712345.678, 312.5;";
    ASSERT_EQ(POMU_RAW_LINE, fullRow.size());
    const std::string longRow = "\t\t\"CTRL-10000000002\", 2512345." + std::string(142, '6') + ", 5712345.678, 312.5;";
    ASSERT_EQ(193U, longRow.size());
    const std::string longTail = "\t\t5712345.678, " + std::string(177, '3') + ";";
    ASSERT_EQ(193U, longTail.size());
    const std::string longColumns = "\tNorth, " + std::string(182, ' ') + "Elevation)";
    ASSERT_GT(longColumns.size(), 192U);
    const struct {
        std::string line;
        const char* reply;
    } text[] = {
        {"END HEADER", "?"},
        {"DATABASE", "?"},
        {"\tPOINTS(PointID, East, North, Elevation)", "?"},
        {"\t\t\"CTRL-10000000001\", 2512345.678, 5712345.678, 312.5;", "?"},
        {longRow, "@W127"},
        {"\t\t\"CTRL-10000000003\", 2512400.001, 5712299.999, 310.0;", "?"},
        {"\t\t\"CTRL-10000000004\", 2512401.001,", "?"},
        {longTail, "@W127"},
        {"\t\t\"CTRL-10000000005\", 2512402.001, 5712298.999, 309.0;", "?"},
        {fullRow, "?"},
        {"\tEND POINTS", "?"},
        {"\tPOINTS(PointID, East,", "?"},
        {longColumns, "@W127"},
        {"\t\t\"CTRL-10000000006\", 1, 2, 3;", "@W127"},
        {"\tEND POINTS", "?"},
        {"END DATABASE", "?"},
    };
    Lines rest;
    Lines expected = {"?"}; // the first line
    for (const auto& line : text) {
        rest.push_back(line.line);
        expected.push_back(line.reply);
    }
    EXPECT_EQ(POMU_IMPORT_WITH_ERRORS, import("HEADER", rest, 3));
    EXPECT_EQ(expected, sent());
    std::vector<std::string> ids;
    for (const PointS& point : points("J1")) {
        ids.push_back(point.id);
    }
    EXPECT_EQ((Lines{"CTRL-10000000001", "CTRL-10000000003", "CTRL-10000000005", "CTRL-10000000007"}), ids);
    const std::string logged = log();
    for (const char* error : {"Error in Line: 6,  Error: 2001", "Error in Line: 9,  Error: 2001",
                              "Error in Line: 14,  Error: 2001"}) {
        EXPECT_NE(std::string::npos, logged.find(error)) << error << "\n" << logged;
    }
}

// A known point keeps the code of its row, up to the 16 characters that a
// code of the code list has. A longer code is refused on its row as on
// CODES (cut, the point would be stored under another code); the rows
// around it are stored.
TEST_F(PomuImport, PointsKeepTheCodeOfTheirRowAndALongerCodeRefusesTheRow)
{
    createJob("J1");
    const Lines text = {"END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation, Code)",
                        "\t\t\"K1\", 1.0, 2.0, 3.0, \"TREE\";",
                        "\t\t\"K2\", 1.0, 2.0, 3.0, \"BOUNDARY-STONE16\";",
                        "\t\t\"K3\", 1.0, 2.0, 3.0, \"BOUNDARY-STONE-17\";",
                        "\t\t\"K4\", 1.0, 2.0, 3.0, ;",
                        "\tEND POINTS", "END DATABASE"};
    EXPECT_EQ(POMU_IMPORT_WITH_ERRORS, import("HEADER", text, 3));
    Lines expected(1 + text.size(), "?");
    expected[1 + 5] = "@W127"; // the 17-character code
    EXPECT_EQ(expected, sent());
    std::vector<std::string> stored;
    for (const PointS& point : points("J1")) {
        stored.push_back(point.id + "=" + point.code);
    }
    EXPECT_EQ((Lines{"K1=TREE", "K2=BOUNDARY-STONE16", "K4="}), stored) << "no point under a cut code";
}

// Lines that are not Pomu (a Zemf or FRT text sent while Pomu is expected)
// are refused one by one until a section of a Pomu text begins; a text with
// none leaves a reason for the receive to answer with. After HEADER a line
// the parser only passes over keeps its positive answer.
TEST_F(PomuImport, LinesBeforeTheFirstSectionAreRefused)
{
    createJob("J1");
    const Lines zemf = {"110001+000000P2 810001+00100.00 820001+00200.00 ",
                        "*110001+000000000BS-1001 810001+000002512345.678 820001+000005712345.678 "};
    EXPECT_EQ(POMU_IMPORT_WITH_ERRORS, import("110001+000000P1 810001+00100.00", zemf, 3));
    EXPECT_EQ(Lines(3, "@W127"), sent());
    EXPECT_EQ(static_cast<std::uint32_t>(POMU_REASON_NOT_POMU), reason());
    EXPECT_TRUE(points("J1").empty());

    m_observer.clear();
    Lines text = {"garbage", "HEADER", "END HEADER", "METEO", "\tELEMENTS(StnNo, StnID)", "\tEND ELEMENTS",
                  "END METEO"};
    text.insert(text.end(), POINT_TEXT.begin() + 4, POINT_TEXT.end());
    EXPECT_EQ(POMU_IMPORT_WITH_ERRORS, import("junk", text, 3));
    Lines expected = {"@W127", "@W127"};
    expected.resize(1 + text.size(), "?");
    EXPECT_EQ(expected, sent());
    EXPECT_EQ(0U, reason());
    EXPECT_EQ(1U, points("J1").size());
}

// A code of the code list has up to 16 characters, as the list, the Pomu
// writer and Zemf carry it: it arrives whole. A longer one is refused on its
// row (cut, two codes would merge), and so is an attribute row naming it;
// the rest of the list is stored.
TEST_F(PomuImport, CodesOfSixteenCharactersArriveWholeAndLongerOnesAreRefusedOnTheirRow)
{
    const Lines text = codeList({"\t\t\"KERB-STONE-A\",\t\"Kerb\",\tPOINT,\t;",
                                 "\t\t\"BOUNDARY-STONE16\",\t\"Stone\",\tPOINT,\t;",
                                 "\t\t\"BOUNDARY-STONE-17\",\t\"Other\",\tPOINT,\t;"},
                                {"\t\t\"Kind\",\t\"KERB-STONE-A\",\t\"granite\",\tTEXT,\tNO,\tNO;",
                                 "\t\t\"Kind\",\t\"BOUNDARY-STONE-17\",\t\"x\",\tTEXT,\tNO,\tNO;"});
    EXPECT_EQ(POMU_IMPORT_WITH_ERRORS, import("DEFINITIONS", text, 28));
    EXPECT_EQ(0U, reason()) << "a refused row does not break the list off";
    Lines expected(1 + text.size(), "?");
    expected[1 + 5] = "@W127"; // the 17-character code
    expected[1 + 9] = "@W127"; // its attribute
    EXPECT_EQ(expected, sent());
    FSCodeListEntryC entry;
    ASSERT_TRUE(findEntry("KERB-STONE-A", entry));
    EXPECT_STREQ("Kind", entry.getAttribName(0));
    EXPECT_STREQ("granite", entry.getAttribDefault(0));
    EXPECT_TRUE(findEntry("BOUNDARY-STONE16", entry));
    EXPECT_FALSE(findEntry("BOUNDARY-STONE-1", entry)) << "no code cut to 16";
    EXPECT_FALSE(findEntry("BOUNDARY", entry)) << "nor to 8";
    EXPECT_EQ(2, pomuCodeBufferCount());
}

// The list holds each code and each attribute of a code once, found without
// regard to case as the coding program finds them: a code differing only in
// case and an attribute row naming an attribute its code holds are refused
// on their rows, the rest is stored and the code keeps its first value.
TEST_F(PomuImport, ACodeOrAnAttributeRepeatedInAnyCaseIsRefusedOnItsRow)
{
    const Lines text = codeList({"\t\t\"KERB\",\t\"Kerb stone\",\tPOINT,\t;", "\t\t\"kerb\",\t\"Kerb\",\tPOINT,\t;",
                                 "\t\t\"TREE\",\t\"Tree\",\tPOINT,\t;"},
                                {"\t\t\"Height\",\t\"KERB\",\t\"0.15\",\tTEXT,\tNO,\tNO;",
                                 "\t\t\"Material\",\t\"KERB\",\t\"GRANITE\",\tTEXT,\tNO,\tNO;",
                                 "\t\t\"Height\",\t\"kerb\",\t\"0.10\",\tTEXT,\tNO,\tNO;",
                                 "\t\t\"HEIGHT\",\t\"KERB\",\t1.5,\tREAL,\tNO,\tNO;",
                                 "\t\t\"Species\",\t\"tree\",\t\"OAK\",\tTEXT,\tNO,\tNO;"});
    // Refused where it is stored, as a code already taken is: no error of
    // the text.
    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", text, 28));
    EXPECT_EQ(0U, reason()) << "a refused row does not break the list off";
    Lines expected(1 + text.size(), "?");
    expected[1 + 4] = "@W127";  // kerb
    expected[1 + 10] = "@W127"; // Height of kerb
    expected[1 + 11] = "@W127"; // HEIGHT of KERB
    EXPECT_EQ(expected, sent());
    EXPECT_EQ(2, pomuCodeBufferCount());
    FSCodeListEntryC entry;
    ASSERT_TRUE(findEntry("KERB", entry));
    EXPECT_STREQ("KERB", entry.getCode());
    EXPECT_STREQ("Kerb stone", entry.getDescription());
    const std::pair<const char*, const char*> attributes[] = {{"Height", "0.15"}, {"Material", "GRANITE"}, {"", ""}};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_STREQ(attributes[i].first, entry.getAttribName(i)) << i;
        EXPECT_STREQ(attributes[i].second, entry.getAttribDefault(i)) << i;
    }
    ASSERT_TRUE(findEntry("TREE", entry));
    EXPECT_STREQ("Species", entry.getAttribName(0)) << "an attribute row finds its code in any case";
    EXPECT_STREQ("OAK", entry.getAttribDefault(0));
}

TEST_F(PomuImport, AFirstLineIsCutToSixteenCharacters)
{
    // "DEFINITIONS" padded beyond 16 characters loses its tail, which is
    // what the keyword needs to be recognised still.
    EXPECT_EQ(POMU_IMPORT_OK, import("DEFINITIONS     trailing", codeList({"\t\t\"A\",\t\"A\",\tPOINT,\t;"}, {}), 28));
    EXPECT_EQ(std::string::npos, log().find("trailing"));
}

TEST_F(PomuImport, AnErrorLogThatCannotBeOpenedReadsNothing)
{
    pomuSetLogDirectory((m_directory / "missing" / "deeper").string().c_str());
    EXPECT_TRUE(postSerial("DATABASE"));
    EXPECT_EQ(POMU_IMPORT_NO_FILE, PomuReaderC::import("HEADER", 3));
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(m_pCore->getSerialQueue().IsEmpty()) << "no line was requested";
    EXPECT_EQ(0, g_usPomuMode);
}

TEST_F(PomuImport, CodeBufferTakesTwoHundredEntriesAndFindsAttributesByCode)
{
    pomuCodeBufferReset();
    FSCodeListEntryC entry;
    for (int i = 0; i < POMU_CODE_BUFFER_SIZE; ++i) {
        entry.setCode(("K" + std::to_string(i)).c_str());
        ASSERT_EQ(0, pomuCodeBufferAdd(entry));
    }
    EXPECT_EQ(POMU_CODE_BUFFER_FULL, pomuCodeBufferAdd(entry));
    PomuAttributeRecS attribute{};
    std::snprintf(attribute.m_szAttribute, sizeof(attribute.m_szAttribute), "Big");
    std::snprintf(attribute.m_szCode, sizeof(attribute.m_szCode), "K199");
    attribute.m_ulDataType = POMU_WORD_INT;
    attribute.m_dDefault = 1e30;
    EXPECT_EQ(0, pomuCodeBufferSetAttribute(attribute));
    EXPECT_STREQ("2147483647", pomuCodeBufferEntry(199).getAttribDefault(0)) << "saturated, not undefined";
    attribute.m_ucFlags = PomuAttributeRecS::NO_DEFAULT;
    EXPECT_EQ(POMU_CODE_REFUSED, pomuCodeBufferSetAttribute(attribute)) << "an attribute the code holds";
    std::snprintf(attribute.m_szAttribute, sizeof(attribute.m_szAttribute), "Small");
    EXPECT_EQ(0, pomuCodeBufferSetAttribute(attribute));
    EXPECT_STREQ("0", pomuCodeBufferEntry(199).getAttribDefault(1)) << "a missing number counts as 0";
    std::snprintf(attribute.m_szCode, sizeof(attribute.m_szCode), "NONE");
    EXPECT_EQ(POMU_CODE_BUFFER_FULL, pomuCodeBufferSetAttribute(attribute));
    pomuCodeBufferReset();
    EXPECT_EQ(0, pomuCodeBufferCount());
    EXPECT_STREQ("", pomuCodeBufferEntry(199).getAttribName(0));
    // The slots still hold the entries of before: neither their codes nor
    // the empty code of a slot never filled find one.
    std::snprintf(attribute.m_szCode, sizeof(attribute.m_szCode), "K199");
    EXPECT_EQ(POMU_CODE_BUFFER_FULL, pomuCodeBufferSetAttribute(attribute));
    attribute.m_szCode[0] = '\0';
    EXPECT_EQ(POMU_CODE_BUFFER_FULL, pomuCodeBufferSetAttribute(attribute));
    EXPECT_STREQ("", pomuCodeBufferEntry(199).getAttribName(0));
}

// An attribute belongs to a code of the list it comes with: one whose code
// came only in an earlier import, or with an empty Code, breaks the import
// off (reason 5) and the list before stays, as for a code never received.
TEST_F(PomuImport, AnAttributeOfACodeNotInThisImportBreaksOffAndKeepsTheList)
{
    ASSERT_EQ(POMU_IMPORT_OK, import("DEFINITIONS", codeList({"\t\t\"TREE\",\t\"T\",\tPOINT,\t;"}, {}), 28));
    for (const char* code : {"TREE", ""}) {
        SCOPED_TRACE(code);
        m_observer.clear();
        const std::string attribute = std::string("\t\t\"Kind\",\t\"") + code + "\",\t\"v\",\tTEXT,\tNO,\tNO;";
        EXPECT_EQ(POMU_IMPORT_BROKEN_OFF,
                  import("DEFINITIONS", codeList({"\t\t\"WALL\",\t\"W\",\tLINE,\t;"}, {attribute}), 28, false));
        EXPECT_EQ(static_cast<std::uint32_t>(POMU_REASON_NO_CODE), reason());
        FSCodeListEntryC entry;
        ASSERT_TRUE(findEntry("TREE", entry)) << "the list before stays";
        EXPECT_STREQ("", entry.getAttribName(0));
        EXPECT_FALSE(findEntry("WALL", entry));
        m_pCore->getSerialQueue().deleteAll();
    }
}

// A row the reader passes over because the part that would hold it is
// missing (DATABASE, POINTS, CODELIST, CODES, or the key line of its
// CODELIST), or because it stands among key lines (HEADER, its UNITS and
// PROJECT, a CODELIST outside its tables), is refused on its line and
// nothing of it is stored; the lines of sections the reader has no use
// for, and every keyword and header line, are answered as read. The rows
// around them are taken.
TEST_F(PomuImport, RowsTheReaderPassesOverAreRefusedOnTheirLines)
{
    using Replies = std::vector<std::pair<std::string, std::string>>;
    const char* const table = "\tPOINTS(PointID, East, North, Elevation)";
    const char* const codes = "\t\tCODES(Code, Name, OBJTYPE, Shortcut)";
    const struct {
        const char* what;
        std::uint16_t mode;
        Replies lines;
        Lines stored; // the points of J1, or the codes of the list
    } cases[] = {
        {"POINTS without DATABASE", 3,
         {{"HEADER", "?"}, {"END HEADER", "?"}, {table, "?"}, {"\t\t\"A\", 1, 0, 0;", "@W127"},
          {"A,1,0,0", "@W127"}, {"\tEND POINTS", "?"}, {"DATABASE", "?"}, {table, "?"},
          {"\t\t\"B\", 1, 2, 3;", "?"}, {"\tEND POINTS", "?"}, {"END DATABASE", "?"}},
         {"B"}},
        {"rows in DATABASE without POINTS", 3,
         {{"DATABASE", "?"}, {"\t\t\"A\", 1, 0, 0;", "@W127"}, {"\t\t-1, 0, 0;", "@W127"}, {table, "?"},
          {"\t\t\"B\", 1, 2, 3;", "?"}, {"\tEND POINTS", "?"}, {"END DATABASE", "?"}},
         {"B"}},
        {"sections the reader has no use for", 3,
         {{"DATABASE", "?"}, {table, "?"}, {"\t\t\"B\", 1, 2, 3;", "?"},
          {"\t\tTHEMINFO(PointNo, PointID, Attribute, Value)", "?"}, {"\t\t\t1,\t\"B\",\t\"K\",\t2;", "@W127"},
          {"\t\tEND THEMINFO", "?"}, {"\tEND POINTS", "?"}, {"END DATABASE", "?"}, {"METEO", "?"},
          {"\tELEMENTS(StnNo, StnID)", "?"}, {"\t\t1,\t\"S\";", "?"}, {"\tEND ELEMENTS", "?"},
          {"END METEO", "?"}},
         {"B"}},
        {"CODES without CODELIST", 28,
         {{"DEFINITIONS", "?"}, {codes, "?"}, {"\t\t\"TREE\",\t\"T\",\tPOINT,\t;", "@W127"}, {"\t\tEND CODES", "?"},
          {"\t\t\"PINE\",\t\"P\",\tPOINT,\t;", "@W127"}, {"END DEFINITIONS", "?"}},
         {"OLD"}},
        {"rows directly in HEADER", 3,
         {{"HEADER", "?"}, {"\tVERSION 1.20", "?"}, {"\t\"A\", 1, 0, 0;", "@W127"}, {"\t12, 1, 2;", "@W127"},
          {"  -1, 0, 0;", "@W127"}, {"\t+1, 0, 0;", "@W127"}, {"\tSYSTEM\t\"PC\"", "?"}, {"\tOTHERKEY 5", "?"},
          {"END HEADER", "?"}, {"DATABASE", "?"}, {table, "?"}, {"\t\t\"B\", 1, 2, 3;", "?"}, {"\tEND POINTS", "?"},
          {"END DATABASE", "?"}},
         {"B"}},
        {"rows in HEADER's UNITS and PROJECT", 3,
         {{"HEADER", "?"}, {"\tUNITS", "?"}, {"\t\tLINEAR  METRE", "?"}, {"\t\t\"A\", 1, 0, 0;", "@W127"},
          {"\tEND UNITS", "?"}, {"\tPROJECT", "?"}, {"\t\t7, 1, 0, 0;", "@W127"}, {"\tEND PROJECT", "?"},
          {"END HEADER", "?"}, {"DATABASE", "?"}, {table, "?"}, {"\t\t\"B\", 1, 2, 3;", "?"}, {"\tEND POINTS", "?"},
          {"END DATABASE", "?"}},
         {"B"}},
        {"a row in CODELIST outside its tables", 28,
         {{"DEFINITIONS", "?"}, {"\tCODELIST", "?"}, {"\t\tNAME\t\"L\"", "?"},
          {"\t\t\"PINE\",\t\"P\",\tPOINT,\t;", "@W127"}, {codes, "?"}, {"\t\t\"TREE\",\t\"T\",\tPOINT,\t;", "?"},
          {"\t\tEND CODES", "?"}, {"\tEND CODELIST", "?"}, {"END DEFINITIONS", "?"}},
         // OLD, stored without a list of its own, is not replaced.
         {"OLD", "TREE"}},
        {"CODELIST without its key line", 28,
         {{"DEFINITIONS", "?"}, {"\tCODELIST", "?"}, {codes, "?"}, {"\t\t\"TREE\",\t\"T\",\tPOINT,\t;", "@W127"},
          {"\t\tEND CODES", "?"}, {"\tEND CODELIST", "?"}, {"END DEFINITIONS", "?"}},
         {"OLD"}},
    };
    createJob("J1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FSJobC::deleteFixpFile("J1");
        FSCodeListC::deleteCodeList();
        FSCodeListEntryC old;
        old.setCode("OLD");
        ASSERT_TRUE(old.store());
        m_observer.clear();
        Lines text;
        Lines expected;
        for (const auto& [line, reply] : c.lines) {
            text.push_back(line);
            expected.push_back(reply);
        }
        import(text[0].c_str(), Lines(text.begin() + 1, text.end()), c.mode);
        EXPECT_EQ(expected, sent());
        Lines stored;
        if (c.mode == 3) {
            for (const PointS& point : points("J1")) {
                stored.push_back(point.id);
            }
        } else {
            for (const char* code : {"OLD", "TREE", "PINE"}) {
                FSCodeListEntryC entry;
                if (findEntry(code, entry)) {
                    stored.push_back(code);
                }
            }
        }
        EXPECT_EQ(c.stored, stored);
    }
}

// A known point keeps its code and nothing else: the attribute values of a
// THEMINFO row have no record to go to, so every row of the table is
// refused on its line, whatever point it names and however it reads, and
// the point and its code are stored all the same. The lines that open and
// close the known parts of POINTS are taken. An ANNOTATIONS row is stored
// nowhere either, so it is refused whether it repeats its point's code,
// differs from it, names no point of the text or is no row at all; the
// point keeps the code of its POINTS row. A row after the parts is not
// read, and a THEMINFO table after END POINTS is read by no one: each is
// refused, not answered as taken.
TEST_F(PomuImport, ThemInfoRowsAreRefusedAndTheirPointsKeepTheirCodes)
{
    using Replies = std::vector<std::pair<std::string, std::string>>;
    const char* const table = "\tPOINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)";
    const char* const them = "\t\tTHEMINFO(PointNo, PointID, Attribute, Value)";
    const char* const kerb = "\t\t7,\t\"2026.0417.0301\",\t2745180.000,\t5254391.000,\t211.000,\t\"KERB\",\t,\tFIX;";
    const char* const wall = "\t\t9,\t\"2026.0417.0302\",\t2745185.250,\t5254396.125,\t211.430,\t\"WALL\",\t,\tMEAS;";
    const struct {
        const char* what;
        Replies lines;
        std::uint16_t result;
        std::vector<PointS> stored;
    } cases[] = {
        {"one point, two attributes",
         {{"DATABASE", "?"}, {table, "?"}, {kerb, "?"}, {them, "?"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"Height\",\t\"0.15\";", "@W127"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"Material\",\t\"GRANITE\";", "@W127"}, {"\t\tEND THEMINFO", "?"},
          {"\tEND POINTS", "?"}, {"END DATABASE", "?"}},
         POMU_IMPORT_OK,
         {{"2026.0417.0301", 2745180.0, 5254391.0, 211.0, "KERB"}}},
        {"several points, a point not in the text, a malformed row, ANNOTATIONS and a row after them",
         {{"DATABASE", "?"}, {table, "?"}, {kerb, "?"}, {wall, "?"}, {them, "?"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"Height\",\t0.15;", "@W127"},
          {"\t\t\t9,\t\"2026.0417.0302\",\t\"Height\",\t1.2;", "@W127"},
          {"\t\t\t4,\t\"NOT.IN.TEXT\",\t\"Height\",\t3;", "@W127"}, {"\t\t\t9,\t\"2026.0417.0302\";", "@W127"},
          {"\t\tGRANITE", "@W127"}, {"\t\tEND THEMINFO", "?"},
          {"\t\tANNOTATIONS(PointNo, PointID, Annotation)", "?"}, {"\t\t\t9,\t\"2026.0417.0302\",\t\"WALL\";", "@W127"},
          {"\t\tEND ANNOTATIONS", "?"}, {"\t\t11,\t\"2026.0417.0303\",\t2745190.0,\t5254401.0,\t212.0;", "@W127"},
          {"\tEND POINTS", "?"}, {"END DATABASE", "?"}},
         POMU_IMPORT_OK,
         {{"2026.0417.0301", 2745180.0, 5254391.0, 211.0, "KERB"},
          {"2026.0417.0302", 2745185.25, 5254396.125, 211.43, "WALL"}}},
        {"THEMINFO left open by END POINTS, its column list on two lines",
         {{"DATABASE", "?"}, {table, "?"}, {kerb, "?"}, {"\t\tTHEMINFO(PointNo, PointID,", "?"},
          {"\t\t\tAttribute, Value)", "?"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"Height\",\t\"0.15\";", "@W127"}, {"\tEND POINTS", "?"},
          {"END DATABASE", "?"}},
         POMU_IMPORT_OK,
         {{"2026.0417.0301", 2745180.0, 5254391.0, 211.0, "KERB"}}},
        {"ANNOTATIONS rows equal to, unlike or unknown to POINTS, a part not known, THEMINFO after END POINTS",
         {{"DATABASE", "?"}, {table, "?"}, {kerb, "?"}, {wall, "?"},
          {"\t\tANNOTATIONS(PointNo, PointID, Annotation)", "?"},
          {"\t\t\t9,\t\"2026.0417.0302\",\t\"WALL\";", "@W127"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"LAMP\";", "@W127"},
          {"\t\t\t4,\t\"2026.0417.0377\",\t\"TREE\";", "@W127"},
          {"\t\t\t7,\t\"2026.0417.03019999\",\t\"POLE\";", "@W127"},
          {"\t\t\tthis is not a row at all", "@W127"}, {"\t\tEND ANNOTATIONS", "?"},
          {"\t\tFOO(PointNo, Bar)", "@W127"}, {"\t\t\t7,\t1;", "@W127"}, {"\t\tEND FOO", "@W127"},
          {"\tEND POINTS", "?"}, {"\tTHEMINFO(PointNo, PointID, Attribute, Value)", "?"},
          {"\t\t9,\t\"2026.0417.0302\",\t\"Material\",\t\"GRANITE\";", "@W127"}, {"\tEND THEMINFO", "?"},
          {"END DATABASE", "?"}},
         POMU_IMPORT_WITH_ERRORS,
         {{"2026.0417.0301", 2745180.0, 5254391.0, 211.0, "KERB"},
          {"2026.0417.0302", 2745185.25, 5254396.125, 211.43, "WALL"}}},
        {"the text ends inside THEMINFO",
         {{"DATABASE", "?"}, {table, "?"}, {kerb, "?"}, {them, "?"},
          {"\t\t\t7,\t\"2026.0417.0301\",\t\"Height\",\t\"0.15\";", "@W127"}},
         POMU_IMPORT_BROKEN_OFF,
         {{"2026.0417.0301", 2745180.0, 5254391.0, 211.0, "KERB"}}},
    };
    createJob("J1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FSJobC::deleteFixpFile("J1");
        m_observer.clear();
        Lines text;
        Lines expected;
        for (const auto& [line, reply] : c.lines) {
            text.push_back(line);
            expected.push_back(reply);
        }
        EXPECT_EQ(c.result, import(text[0].c_str(), Lines(text.begin() + 1, text.end()), POMU_IMPORT_POINTS));
        EXPECT_EQ(expected, sent());
        const std::vector<PointS> stored = points("J1");
        ASSERT_EQ(c.stored.size(), stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(c.stored[i].id, stored[i].id);
            EXPECT_EQ(c.stored[i].code, stored[i].code);
            EXPECT_NEAR(c.stored[i].east, stored[i].east, 1e-6);
            EXPECT_NEAR(c.stored[i].north, stored[i].north, 1e-6);
            EXPECT_NEAR(c.stored[i].height, stored[i].height, 1e-6);
        }
        m_pCore->getSerialQueue().deleteAll();
    }
}

} // namespace
