// The Pomu writer: the sections of a job and of the code list as the lines
// the serial line sends, and the code-list template id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "appl/com/com_rec.h"
#include "ioa/jobtrans.h"
#include "ioa/pomu/pomupars.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioline.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const DateTimeC MARCH_5_2001(2001, 3, 5, 10, 20, 30);
// The text the writer gives for MARCH_5_2001: day-month-year, a slash, then the time with one
// decimal of a second. The two constants must be changed together, since the tests store the one
// and expect the other.
const char DATE_TEXT[] = "05-03-2001/10:20:30.0";

// Each test stores records through the record layer, calls one section of the writer and compares
// the lines the observer saw on the serial output. The helpers use the job name "J1", so a test
// has to create that job first. The order of the store calls matters as well, because it decides
// which station and corrections a measurement belongs to.
class PomuWriter : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        sioResetProtocol();
        // System string 13 is the instrument name that comes out as "N" in the SYSTEM line and in
        // the CONFIGS and INSTRUMENTS rows.
        ASSERT_EQ(RC_OK, olmetSetSysString(13, "N"));
        // Values 40 to 43 select the units for angle, length, temperature and pressure. With 0 in
        // each the header says GRADS, METRE, CELSIUS and HPA, which is the state the expected
        // texts start from.
        for (std::uint16_t unit = 40; unit <= 43; ++unit) {
            ASSERT_EQ(RC_OK, olmetSetSysShort(unit, 0));
        }
        // With template id 0 the code list has no TEMPLATE_ID line. An id left by another test
        // would shift the lines after NAME.
        ASSERT_EQ(0, setCodeListTemplateId(0));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        EXPECT_EQ(0, g_usPomuMode);
        // The record objects of the test body are locals and already destroyed here, so anything
        // still used in the pool was left behind by the called code. This has to be read before
        // the storage is shut down; a null manager counts as nothing left.
        const MemoryManagerC* pPool = FSItemC::s_pool.getManager();
        EXPECT_TRUE(pPool == nullptr || pPool->getUsed() == 0) << "record objects left on the heap";
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    // The lines sent since the last call.
    Lines sent()
    {
        Lines lines;
        for (const simtest::Notification& seen : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(seen.text);
        }
        // The observer keeps every serial line of the test, and m_seen counts those already handed
        // out, so only the tail is new. The observer's list must not be cleared within a test, or
        // m_seen would point past its end.
        Lines fresh(lines.begin() + static_cast<std::ptrdiff_t>(m_seen), lines.end());
        m_seen = lines.size();
        return fresh;
    }
    // Sends one section and returns just its lines; the first sent() drops whatever earlier calls
    // left over. The begin and end flags add the enclosing lines where a section shares its block
    // with others: section 29 with both gives DATABASE to END DATABASE, while variant 1 with
    // neither gives bare rows.
    Lines written(std::uint32_t i_section, std::int32_t i_variant, bool i_begin = false, bool i_end = false)
    {
        sent();
        EXPECT_EQ(0, PomuWriterC::write(i_section, i_variant, i_begin, i_end));
        return sent();
    }

    // Stores the header record and makes the job current through system string 913, which is how
    // the writer finds it. The function returns void because the ASSERT macros leave it with a
    // plain return; such a failure ends this helper but not the calling test.
    static void createJob(const char* i_pName, const char* i_pOperator = "OP")
    {
        FSJobInfoC header;
        header.setJobName(i_pName);
        header.setOperator(i_pOperator);
        header.setCreationDate(MARCH_5_2001);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pName));
    }
    // The record number as the writer prints it: block times 100000 plus index, so block 2 with
    // index 37 gives 200037. Numbers stay distinct as long as the index has at most five digits.
    static std::string number(const FSAddressC& i_address)
    {
        return std::to_string(i_address.getBlock() * 100000 + i_address.getIndex());
    }
    // HUGE_VAL for a coordinate means that the point does not have it. The record id is read after
    // store(), and the tests use it to predict the row's PointNo.
    static FSAddressC storeFixedPoint(const char* i_pId, double i_east, double i_north, double i_height,
                                      const char* i_pCode = "")
    {
        FSFixedPointC point;
        point.setJobName("J1");
        point.setPtId(i_pId);
        point.setEast(i_east);
        point.setNorth(i_north);
        point.setHeight(i_height);
        point.setCode(i_pCode);
        EXPECT_TRUE(point.store());
        return point.getRecId();
    }
    static FSAddressC storeStation(const char* i_pId, const char* i_pCode = "")
    {
        FSStationC station;
        station.setJobName("J1");
        station.setPtId(i_pId);
        station.setCode(i_pCode);
        // Without coordinates the station gets no POINTS row of its own, and targets measured from
        // it have no coordinates either. Tests that need reduced coordinates build their station
        // themselves.
        station.setEast(HUGE_VAL);
        station.setNorth(HUGE_VAL);
        station.setHeight(HUGE_VAL);
        station.setInstrumentHeight(1.5);
        station.setDateTime(MARCH_5_2001);
        EXPECT_TRUE(station.store());
        return station.getRecId();
    }
    static FSAddressC storeCorrections(double i_ppm, double i_addConst)
    {
        FSCorrectionsC corrections;
        corrections.setJobName("J1");
        corrections.setPpm(i_ppm);
        corrections.setPrismConstant(i_addConst);
        corrections.setValue(4, 12.0);   // dry temperature
        corrections.setValue(5, 1013.0); // pressure
        corrections.setRefractionCoeff(0.13);
        corrections.setDateTime(MARCH_5_2001);
        EXPECT_TRUE(corrections.store());
        return corrections.getRecId();
    }
    // Members left out of a braced initialiser keep these defaults, and values are taken in
    // declaration order: {"T2", 1.0, 4.0, false} changes id, hz, v and flagsSet but keeps the
    // reflector height of 1.6. Reordering the members would silently change the callers.
    struct MeasS {
        const char* id = "T1";
        double hz = 1.0;
        double v = 1.5;
        bool flagsSet = true;
        double refHt = 1.6;
    };
    // No link to a station or corrections record is set here. The measurement gets the links from
    // what was stored before it, so a test must store the station and the corrections first.
    static FSAddressC storeMeasurement(const MeasS& i_meas)
    {
        FSMeasurementC measurement;
        measurement.setJobName("J1");
        measurement.setPtId(i_meas.id);
        measurement.setHz(i_meas.hz);
        measurement.setV(i_meas.v);
        measurement.setSlopeDist(10.0);
        measurement.setIsDistanceAvailable(true);
        measurement.setReflectorHeight(i_meas.refHt);
        measurement.setDateTime(MARCH_5_2001);
        // The character goes out as its number: 'd' is 100 in the ApplType column.
        measurement.setApplicationId('d');
        // The three flags are set or cleared together. In the expected SLOPE rows a measurement
        // with them set ends in 00000000, and T2, which has them cleared, in 00001111.
        measurement.setCorrFlag173(i_meas.flagsSet);
        measurement.setCorrFlag178(i_meas.flagsSet);
        measurement.setCorrFlag171(i_meas.flagsSet);
        EXPECT_TRUE(measurement.store());
        return measurement.getRecId();
    }

    std::size_t m_seen = 0;
};

TEST_F(PomuWriter, FullHeaderOfTheCurrentJobAndTheCodeListHeader)
{
    createJob("J1");
    // Variant 0 is the full header, and its VERSION line ends in a tab. The short header of
    // variant 5 has neither that tab nor the UNITS and PROJECT blocks, so the two VERSION texts
    // cannot share one constant.
    EXPECT_EQ((Lines{"HEADER", "\tVERSION 1.20\t", "\tSYSTEM\t\"N\"", "\tUNITS", "\t\tANGULAR GRADS", "\t\tLINEAR  METRE",
                     "\t\tTEMP    CELSIUS", "\t\tPRESS   HPA", "\t\tTIME    DMY", "\tEND UNITS", "\tPROJECT",
                     "\t\tNAME\t\"J1\"", "\t\tOPERATOR\t\"OP\"", "\t\tCREATION_DATE\t05-03-2001/10:20:30.0",
                     "\tEND PROJECT", "END HEADER"}),
              written(0, 0, true, true));
    EXPECT_EQ((Lines{"HEADER", "\tVERSION 1.20", "\tSYSTEM\t\"N\"", "END HEADER"}), written(0, 5, true, true));

    // Without the job's header record: the project's texts are empty.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "NONE"));
    const Lines noJob = written(0, 0, true, true);
    // One line less than the 16 of the full header: NAME and OPERATOR stay with empty texts, but
    // CREATION_DATE is left out, which moves END PROJECT up to index 13.
    ASSERT_EQ(15U, noJob.size());
    EXPECT_EQ("\t\tNAME\t\"\"", noJob[11]);
    EXPECT_EQ("\t\tOPERATOR\t\"\"", noJob[12]);
    EXPECT_EQ("\tEND PROJECT", noJob[13]);
}

TEST_F(PomuWriter, UnitLinesFollowTheInstrumentsUnits)
{
    // One unit setting: the system value, what it is set to, and the index of the header line that
    // must change. Index 4 is ANGULAR, since HEADER, VERSION, SYSTEM and UNITS come before it.
    struct CaseS {
        std::uint16_t id;
        std::int16_t value;
        std::size_t line;
        const char* text;
    };
    const CaseS cases[] = {
        {40, 1, 4, "\t\tANGULAR DEGS"},  {40, 2, 4, "\t\tANGULAR DMS"},        {40, 3, 4, "\t\tANGULAR USER 16.000"},
        {41, 1, 5, "\t\tLINEAR  US_SURVEY_FEET"}, {41, 2, 5, "\t\tLINEAR  INT_FEET"}, {42, 1, 6, "\t\tTEMP    FAHRENHEIT"},
        {43, 1, 7, "\t\tPRESS   MMHG"},  {43, 4, 7, "\t\tPRESS   INHG"},        {43, 3, 7, "\t\tPRESS   HPA"},
    };
    for (const CaseS& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(c.id, c.value)) << c.text;
        EXPECT_EQ(c.text, written(0, 0).at(c.line));
        // Back to the default, so that each case changes a single unit. The call to at() above
        // throws if the header is too short, which fails the test instead of reading past the end.
        ASSERT_EQ(RC_OK, olmetSetSysShort(c.id, 0));
    }
}

TEST_F(PomuWriter, FixedPointRowsByWhatThePointHas)
{
    createJob("J1");
    const FSAddressC p1 = storeFixedPoint("P1", 100.0, 200.0, 10.0);
    const FSAddressC p2 = storeFixedPoint("P2", HUGE_VAL, HUGE_VAL, 10.0);
    const FSAddressC p3 = storeFixedPoint("P3", 5.0, 6.0, HUGE_VAL);
    // Neither position nor height: nothing to send, so P4 must not appear in the rows below.
    storeFixedPoint("P4", HUGE_VAL, HUGE_VAL, HUGE_VAL);
    // The point is stored complete, read back by its address and then deleted, so only the
    // deletion can be what keeps P5 out of the rows.
    FSFixedPointC deleted;
    ASSERT_TRUE(deleted.restore(storeFixedPoint("P5", 1.0, 1.0, 1.0)));
    ASSERT_TRUE(deleted.logDelete());
    // Half a position is none: such a point used to go out with "inf".
    const FSAddressC p6 = storeFixedPoint("P6", 2512345.678, HUGE_VAL, 312.5);
    // The lone north value is dropped as half a position, and without a height nothing remains. P7
    // therefore has no row, whereas P6 still has one for its height.
    storeFixedPoint("P7", HUGE_VAL, 5634700.123, HUGE_VAL);
    // NAN counts as a missing coordinate just as HUGE_VAL does, so P8 looks like P6 in the output.
    const FSAddressC p8 = storeFixedPoint("P8", 2512345.678, NAN, 312.5);

    // Rows follow the order of storing, and a missing value leaves its field empty but keeps the
    // comma, so later columns stay in place. Known points have an empty Date.
    EXPECT_EQ((Lines{"DATABASE", "\tPOINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)",
                     "\t\t" + number(p1) + ",\t\"P1\",\t100.000000,\t200.000000,\t10.000000,\t\"\",\t\t,\tFIX;",
                     "\t\t" + number(p2) + ",\t\"P2\",\t,\t,\t10.000000,\t\"\",\t\t,\tFIX;",
                     "\t\t" + number(p3) + ",\t\"P3\",\t5.000000,\t6.000000,\t,\t\"\",\t\t,\tFIX;",
                     "\t\t" + number(p6) + ",\t\"P6\",\t,\t,\t312.500000,\t\"\",\t\t,\tFIX;",
                     "\t\t" + number(p8) + ",\t\"P8\",\t,\t,\t312.500000,\t\"\",\t\t,\tFIX;", "\tEND POINTS",
                     "END DATABASE"}),
              written(29, 0, true, true));
}

TEST_F(PomuWriter, MeasurementRowsCarryCodeDateAndClassEvenWithoutCoordinates)
{
    createJob("J1");
    const FSAddressC t1 = storeMeasurement({});
    // The code is not part of the measurement. It is a record of its own, found by job name and
    // point id, and may be stored after the measurement.
    FSCodeExtC code;
    code.setJobName("J1");
    code.setPtId("T1");
    code.setCode("TREE");
    ASSERT_TRUE(code.store());

    // There is no station in this job, yet the measured point has its row here. The SLOPE table
    // differs: a measurement without a station has no row there.
    EXPECT_EQ((Lines{"\t\t" + number(t1) + ",\t\"T1\",\t,\t,\t,\t\"TREE\",\t" + DATE_TEXT + "\t,\tMEAS;"}), written(29, 1));
    EXPECT_TRUE(written(29, 9).empty()) << "no stake-out points";
    EXPECT_TRUE(written(29, 3).empty()) << "no source of that variant";
}

TEST_F(PomuWriter, CodeListRowsEscapeQuotesAndWriteAttributeModes)
{
    FSCodeListInfoC name;
    name.setName("Mine");
    ASSERT_TRUE(name.store());
    FSCodeListEntryC tree;
    tree.setCode("TREE");
    tree.setDescription("Tree");
    // For a code list entry this value selects the OBJTYPE column, not how many attributes follow:
    // 1 gives POINT, 2 LINE and 3 POLYGON. TREE has two attributes written although the value is
    // 1.
    tree.setAttributeCount(1); // the object type POINT
    tree.setAttributeName(0, "Height");
    tree.setAttributeType(0, 2);
    tree.setAttributeDefault(0, "2.5");
    // Mode 2 comes out as MANDATORY YES and HIDDEN NO, mode 1 as MANDATORY NO and HIDDEN YES. The
    // type decides the quoting of the default: type 2 is REAL and goes out bare, type 3 is TEXT
    // and goes out in quotes.
    tree.setAttributeMode(0, 2);
    tree.setAttributeName(1, "Kind");
    tree.setAttributeType(1, 3);
    tree.setAttributeDefault(1, "oak");
    tree.setAttributeMode(1, 1);
    tree.setAttributeName(2, "Ignored");
    // Type 0 marks an unused attribute, so the name "Ignored" must not reach the ATTRIBUTES table.
    tree.setAttributeType(2, 0);
    ASSERT_TRUE(tree.store());
    FSCodeListEntryC quoted;
    quoted.setCode("A\"B\"");
    quoted.setDescription("Q\"d");
    quoted.setShortcut(7);
    quoted.setAttributeCount(3);
    ASSERT_TRUE(quoted.store());

    // All codes come first and then all attributes, each attribute row naming its code. TREE has
    // no shortcut set, so its last field is empty before the semicolon.
    const Lines expected = {"DEFINITIONS",
                            "\tCODELIST",
                            "\t\tNAME\t\"Mine\"",
                            "\t\tCODES(Code, Name, OBJTYPE, Shortcut)",
                            "\t\t\"TREE\",\t\"Tree\",\tPOINT,\t;",
                            "\t\t\"A\\\"B\\\"\",\t\"Q\\\"d\",\tPOLYGON,\t7;",
                            "\t\tEND CODES",
                            "\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)",
                            "\t\t\"Height\",\t\"TREE\",\t2.5,\tREAL,\tYES,\tNO;",
                            "\t\t\"Kind\",\t\"TREE\",\t\"oak\",\tTEXT,\tNO,\tYES;",
                            "\t\tEND ATTRIBUTES",
                            "\tEND CODELIST",
                            "END DEFINITIONS"};
    EXPECT_EQ(expected, written(4, 5, true, true));

    // A template id other than 0 adds one line directly after NAME, at index 3.
    ASSERT_EQ(0, setCodeListTemplateId(1000));
    const Lines withTemplate = written(4, 5, true, true);
    ASSERT_GT(withTemplate.size(), 3U);
    EXPECT_EQ("\t\tTEMPLATE_ID\t1000", withTemplate[3]);
}

TEST_F(PomuWriter, TemplateIdIsDoubleSystemValue427)
{
    // The id is a 16-bit number kept in a double system value. A double holds each such number
    // exactly, so the id comes back unchanged.
    EXPECT_EQ(0, setCodeListTemplateId(5000));
    double display = 0.0;
    double value = 0.0;
    ASSERT_EQ(RC_OK, olmetGetSysDouble(427, 22, &display, &value));
    EXPECT_DOUBLE_EQ(5000.0, value);
    std::uint16_t id = 0;
    EXPECT_EQ(0, getCodeListTemplateId(&id));
    EXPECT_EQ(5000, id);
}

TEST_F(PomuWriter, ConfigsAndSlopeRowsOfAStation)
{
    createJob("J1");
    const FSAddressC station = storeStation("S1");
    // Stored before both measurements so that both refer to this one record. Its prism constant
    // becomes AddConst, and sharing it gives both rows CfgNo 1.
    storeCorrections(0.0, 0.0344);
    const FSAddressC t1 = storeMeasurement({});
    // A vertical angle of 4.0 is beyond pi, unlike T1's 1.5. The expected row has the horizontal
    // angle as 2 pi - 1.0, about 336.338 gon, while the vertical angle goes out as it is, about
    // 254.648 gon.
    const FSAddressC t2 = storeMeasurement({"T2", 1.0, 4.0, false});
    const std::string no = std::to_string(station.getBlock() * 100000 + station.getIndex());

    // The configurations go out before the slope rows, as in a whole export, so the CfgNo of the
    // rows below refers to the row just sent. This call opens THEODOLITE and the one for section
    // 43 closes it.
    EXPECT_EQ((Lines{"THEODOLITE", "\tCONFIGS(CfgNo, InstrName, Date, AddConst)",
                     std::string("\t\t1,\t\"N\",\t") + DATE_TEXT + ",\t0.034400;", "\tEND CONFIGS"}),
              written(41, 0, true, false))
        << "two measurements, one correction record: one configuration";
    // Angles in gon, as the header's "ANGULAR GRADS" says.
    auto gon = [](double i_rad) {
        char text[32];
        std::snprintf(text, sizeof(text), "%f", i_rad / 3.14159265358979 * 200.0);
        return std::string(text);
    };
    const std::string mirrored = gon(2.0 * M_PI - 1.0) + ",\t" + gon(4.0);
    EXPECT_EQ((Lines{"\tSETUP", "\t\tSTN_NO\t" + no, "\t\tSTN_ID\t\"S1\"", "\t\tINST_HT\t1.500000;", "\tEND SETUP",
                     "\tSLOPE(TgtNo, TgtID, CfgNo, Hz, Vz, SDist, RefHt, Date, Ppm, ApplType, Flags)",
                     "\t\t" + number(t1) + ",\t\"T1\",\t1,\t" + gon(1.0) + ",\t" + gon(1.5) +
                         ",\t10.000000,\t1.600000,\t" + DATE_TEXT +
                         ",\t0.000000,\t100,\t00000000;",
                     "\t\t" + number(t2) + ",\t\"T2\",\t1,\t" + mirrored + ",\t10.000000,\t1.600000,\t" +
                         DATE_TEXT + ",\t0.000000,\t100,\t00001111;",
                     "\tEND SLOPE", "END THEODOLITE"}),
              written(43, 0, false, true));
}

// A measurement without a reflector height (no corrections record, or one
// whose height was never set) keeps every column of the SLOPE header in its
// place, CfgNo, RefHt and Ppm left empty: a PC that reads by the header
// finds the date under Date and the flags under Flags.
TEST_F(PomuWriter, ASlopeRowWithoutReflectorHeightHasEveryColumnOfItsHeader)
{
    const struct {
        const char* what;
        bool bCorrections;
    } cases[] = {{"no corrections record", false}, {"no reflector height", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case needs a storage without the first case's station, because the test looks
        // at the first SLOPE table it finds.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        createJob("J1");
        storeStation("S1");
        if (c.bCorrections) {
            storeCorrections(0.0, 0.0344);
        }
        // The first case does store a height of 1.6, yet the expected row leaves RefHt empty,
        // since the measurement has no corrections record. In the second case the record exists
        // and the height itself is missing.
        const FSAddressC target = storeMeasurement({"T1", 1.0, 1.5, true, c.bCorrections ? HUGE_VAL : 1.6});
        written(41, 0, true, false);
        const Lines lines = written(43, 0, false, true);
        const auto header = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& i_line) { return i_line.rfind("\tSLOPE(", 0) == 0; });
        ASSERT_NE(lines.end(), header);
        ASSERT_NE(lines.end(), header + 1);
        const std::string& row = *(header + 1);
        // Counting commas compares the number of fields: 10 commas for 11 columns. This works
        // because the ids used here contain no comma.
        EXPECT_EQ(std::count(header->begin(), header->end(), ','), std::count(row.begin(), row.end(), ','))
            << "as many fields as the header has columns: " << row;
        // 63.661977 and 95.492966 are 1.0 and 1.5 rad in gon, as SetUp left the angle unit at 0.
        EXPECT_EQ("\t\t" + number(target) + ",\t\"T1\",\t,\t63.661977,\t95.492966,\t10.000000,\t,\t" +
                      DATE_TEXT + ",\t,\t100,\t00000000;",
                  row);
    }
}

// The longest row the writer sends: a measured point with an id of 16
// quotes and a code of 16 backslashes (each escaped to 32), its date, and
// coordinates at the negative edge of their range in US feet. With a record
// number of the 7 digits of the flash's last block it has 178
// characters, within the 192 the reader takes.
TEST_F(PomuWriter, TheLongestRowFitsTheLineTheReaderTakes)
{
    createJob("J1");
    constexpr double EDGE = -99999999999.9999;
    FSStationC station;
    station.setJobName("J1");
    station.setPtId("S1");
    station.setEast(EDGE);
    station.setNorth(EDGE);
    station.setHeight(EDGE);
    station.setInstrumentHeight(0.0);
    station.setDateTime(MARCH_5_2001);
    ASSERT_TRUE(station.store());
    storeCorrections(0.0, 0.0);
    // The orientation lets the measurement be reduced to coordinates. Instrument height, reflector
    // height and distance are all 0, so the target falls on the station and takes over its extreme
    // coordinates.
    FSOrientationResultC orientation;
    orientation.setJobName("J1");
    orientation.setPtId("S1");
    orientation.setFace(true);
    ASSERT_TRUE(orientation.store());
    const std::string quotes(16, '"');
    const std::string backslashes(16, '\\');
    FSMeasurementC measurement;
    measurement.setJobName("J1");
    measurement.setPtId(quotes.c_str());
    measurement.setHz(1.0);
    measurement.setV(M_PI / 2.0);
    measurement.setSlopeDist(0.0);
    measurement.setIsDistanceAvailable(true);
    measurement.setReflectorHeight(0.0);
    measurement.setDateTime(MARCH_5_2001);
    ASSERT_TRUE(measurement.store());
    FSCodeExtC code;
    code.setJobName("J1");
    code.setPtId(quotes.c_str());
    code.setCode(backslashes.c_str());
    ASSERT_TRUE(code.store());
    // Feet make the longest numbers: each coordinate gets 20 characters, against 19 in metres,
    // because the factor 3937/1200 adds a digit before the point.
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 1));

    std::string escapedId;
    std::string escapedCode;
    for (int i = 0; i < 16; ++i) {
        escapedId += "\\\"";
        escapedCode += "\\\\";
    }
    // Exact arithmetic would end in about .333005. Doubles of this size are 2^-14, or about
    // 0.000061, apart, and the nearest one prints as .333008.
    const std::string feet = "-328083333333.333008";
    const std::string no = number(measurement.getRecId());
    const Lines rows = written(29, 1);
    ASSERT_EQ(1U, rows.size());
    EXPECT_EQ("\t\t" + no + ",\t\"" + escapedId + "\",\t" + feet + ",\t" + feet + ",\t" + feet + ",\t\"" + escapedCode +
                  "\",\t" + DATE_TEXT + "\t,\tMEAS;",
              rows[0]);
    // The largest record number: the last block, an index of five digits.
    const std::string largest = std::to_string((FlashBlockManagerC::MAX_BLOCKS - 1) * 100000 + 99999);
    // The flash of the test is nearly empty, so the real record number is shorter than the longest
    // possible one. Its length is swapped for that of the largest number instead of filling the
    // storage.
    const std::size_t longest = rows[0].size() - no.size() + largest.size();
    EXPECT_EQ(178U, longest);
    EXPECT_LE(longest, POMU_RAW_LINE);
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 0));
}

// Under a feet header every length is in feet, the instrument height too,
// with angles in DMS or gon;
// the ppm is a ratio and stays as the corrections record holds it; DMS
// angles keep their hundredths of a second (a whole second is 3 mm at
// 584 m) and an exact angle prints no stray digit.
TEST_F(PomuWriter, UnderAFeetHeaderLengthsAreInFeetPpmAsRecordedAndDmsToTheHundredth)
{
    constexpr double PI = 3.14159265358979;
    // Turns degrees, minutes and seconds into the radians that a measurement stores. 108 degrees
    // and 0.44 seconds must print as 108.000044: after the point come two digits each of minutes,
    // seconds and hundredths of a second.
    auto dmsToRad = [PI](double i_degrees, double i_minutes, double i_seconds) {
        return (i_degrees + i_minutes / 60.0 + i_seconds / 3600.0) * PI / 180.0;
    };
    createJob("J1");
    storeStation("S1");
    storeCorrections(12.5, 0.0);
    storeMeasurement({"T1", dmsToRad(108.0, 0.0, 0.44), dmsToRad(90.0, 0.0, 0.0), true});
    // Splits a row at its commas and strips the leading tabs of each field. An empty field stays
    // in the list as an empty string, so the index equals the column number; the last field keeps
    // its semicolon. A quoted text with a comma would be split too, so the ids here have none.
    auto fields = [](const std::string& i_row) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t comma = i_row.find(','); ; comma = i_row.find(',', start)) {
            std::string field = i_row.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            field.erase(0, field.find_first_not_of('\t'));
            out.push_back(field);
            if (comma == std::string::npos) {
                return out;
            }
            start = comma + 1;
        }
    };
    // Each case pairs a foot with an angle unit, so lengths and angles must follow their own
    // settings. In gon the same direction is 108.000122 * 10 / 9 = 120.000136.
    const struct {
        std::int16_t linear;
        double footInMetres;
        std::int16_t angular;
        const char* hz;
        const char* v;
    } feet[] = {{1, 1200.0 / 3937.0, 2, "108.000044", "90.000000"}, {2, 0.3048, 0, "120.000136", "100.000000"}};
    for (const auto& unit : feet) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(40, unit.angular));
        ASSERT_EQ(RC_OK, olmetSetSysShort(41, unit.linear));
        written(41, 0, true, false);
        const Lines lines = written(43, 0, false, true);
        // The two feet differ within the printed digits: 10 m is 32.808333 US survey feet but
        // 32.808399 international feet, so a mix-up of the units fails the comparison.
        auto inFeet = [&unit](double i_metres) {
            char text[32];
            std::snprintf(text, sizeof(text), "%f", i_metres / unit.footInMetres);
            return std::string(text);
        };
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ("\t\tINST_HT\t" + inFeet(1.5) + ";", lines.at(3)) << unit.linear;
        // Five lines of SETUP and the SLOPE header come before the first row, which puts it at
        // index 6.
        const std::vector<std::string> row = fields(lines.at(6));
        ASSERT_EQ(11u, row.size()) << lines.at(6);
        EXPECT_EQ(unit.hz, row[3]) << "Hz";
        EXPECT_EQ(unit.v, row[4]) << "V";
        EXPECT_EQ(inFeet(10.0), row[5]) << "SDist";
        EXPECT_EQ(inFeet(1.6), row[6]) << "RefHt";
        EXPECT_EQ("12.500000", row[8]) << "Ppm";
    }
}

TEST_F(PomuWriter, SlopeRowsGoToTheStationTheirRecordsLinkTo)
{
    createJob("J1");
    // Stored while there is no station yet, so it has no station to stand under.
    storeMeasurement({"early"});
    const FSAddressC s1 = storeStation("S1");
    const FSAddressC a = storeMeasurement({"A"});
    FSStationC gone;
    ASSERT_TRUE(gone.restore(storeStation("GONE")));
    ASSERT_TRUE(gone.logDelete());
    // The last station before this measurement is deleted. The row must neither fall back to S1
    // nor move on to S2.
    storeMeasurement({"lost"});
    const FSAddressC s2 = storeStation("S2");
    FSMeasurementC deleted;
    ASSERT_TRUE(deleted.restore(storeMeasurement({"del"})));
    ASSERT_TRUE(deleted.logDelete());
    const FSAddressC b = storeMeasurement({"B"});
    const FSAddressC s3 = storeStation("S3");

    Lines rows;
    // Keeps the station names, the rows of A and B and the table ends, each cut at the first
    // comma. A stray row of another measurement would be filtered out here; the count of 23 lines
    // below is what catches it.
    for (const std::string& line : written(43, 0)) {
        if (line.rfind("\t\tSTN_ID", 0) == 0 || line.rfind("\t\t" + number(a), 0) == 0 ||
            line.rfind("\t\t" + number(b), 0) == 0 || line == "\tEND SLOPE") {
            rows.push_back(line.substr(0, line.find(',')));
        }
    }
    EXPECT_EQ((Lines{"\t\tSTN_ID\t\"S1\"", "\t\t" + number(a), "\tEND SLOPE", "\t\tSTN_ID\t\"S2\"",
                     "\t\t" + number(b), "\tEND SLOPE", "\t\tSTN_ID\t\"S3\"", "\tEND SLOPE"}),
              rows)
        << "no rows for a measurement before any station, after a deleted station, or deleted itself";
    // A station sends seven lines even without measurements, as S3 does: five for SETUP, the SLOPE
    // header and END SLOPE. That makes 3 * 7 + 2 = 23.
    EXPECT_EQ(23U, written(43, 0).size()) << "three stations of seven lines, two rows";
    // Each row stands under the station its measurement's record links to.
    for (const auto& [measurement, station] : {std::pair{a, s1}, std::pair{b, s2}}) {
        FSMeasurementC record;
        ASSERT_TRUE(record.restore(measurement));
        EXPECT_TRUE(record.getStationRecId() == station);
    }
    (void)s3;
}

TEST_F(PomuWriter, AJobWithoutMeasurementsStillHasOneConfiguration)
{
    createJob("J1");
    // With no measurement to take a configuration from, the addition constant comes from system
    // value 58. The row then has number 0 and an empty date.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.02, 0));
    EXPECT_EQ((Lines{"\tCONFIGS(CfgNo, InstrName, Date, AddConst)", "\t\t0,\t\"N\",\t,\t0.020000;", "\tEND CONFIGS"}),
              written(41, 0));
    // The instrument number is a double and loses its fraction on output: 4711.9 gives 4711, not
    // 4712.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(12, 4711.9, 0));
    EXPECT_EQ((Lines{"THEODOLITE", "\tINSTRUMENTS(Name, TheoNo, EDMNo, V_TYPE)", "\t\t\"N\",\t4711,\t0,\tZENITH;",
                     "\tEND INSTRUMENTS", "END THEODOLITE"}),
              written(40, 0, true, true));
    EXPECT_EQ((Lines{"METEO", "\tELEMENTS(StnNo, StnID, Date, DryTemp, AtmPress, RefCoeff)", "\tEND ELEMENTS",
                     "END METEO"}),
              written(37, 0));
}

TEST_F(PomuWriter, MeteoRowsOncePerStationAndCorrectionRecord)
{
    createJob("J1");
    const FSAddressC s1 = storeStation("S1");
    storeCorrections(0.0, 0.0);
    storeMeasurement({"A"});
    storeMeasurement({"B"});
    const FSAddressC s2 = storeStation("S2");
    storeMeasurement({"C"});
    // The corrections record goes out once, with the first station that used it. S2 brings no new
    // record and so gets no row.
    EXPECT_EQ((Lines{"METEO", "\tELEMENTS(StnNo, StnID, Date, DryTemp, AtmPress, RefCoeff)",
                     "\t\t" + number(s1) + ",\t\"S1\",\t" + DATE_TEXT + ",\t12.000000,\t1013.000000,\t0.130000;",
                     "\tEND ELEMENTS", "END METEO"}),
              written(37, 0))
        << "S2's measurement uses the same correction record";
    (void)s2;
}

// The weather that the record layer stores from the instrument's values
// comes out of the observation export as it went in: the writer and the
// exporter follow the one layout of the corrections record.
TEST_F(PomuWriter, MeteoRowsCarryTheWeatherTheRecordLayerStored)
{
    createJob("J1");
    // System value 531 is the pressure and 532 the dry temperature. The table prints them the
    // other way round, DryTemp first, so swapped fields would show in the comparison.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(531, 1013.25, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(532, 18.5, 0));
    const FSAddressC s1 = storeStation("S1");
    // The record layer builds this record itself from the system values. It has to come before the
    // measurement, which then refers to it.
    ASSERT_TRUE(recordCorrections('d', 0, false));
    storeMeasurement({"A"});
    const Lines lines = written(37, 0);
    ASSERT_EQ(5U, lines.size());
    const std::string prefix = "\t\t" + number(s1) + ",\t\"S1\",\t";
    ASSERT_EQ(prefix, lines[2].substr(0, prefix.size())) << lines[2];
    double dryTemp = 0.0;
    double atmPress = 0.0;
    // The prefix ends where the date begins, so the next comma is the one after the date. The date
    // itself is skipped, as the test does not set it.
    const std::size_t afterDate = lines[2].find(",\t", prefix.size());
    ASSERT_NE(std::string::npos, afterDate) << lines[2];
    ASSERT_EQ(2, std::sscanf(lines[2].c_str() + afterDate, ",\t%lf,\t%lf,", &dryTemp, &atmPress)) << lines[2];
    EXPECT_DOUBLE_EQ(18.5, dryTemp) << "DryTemp";
    EXPECT_DOUBLE_EQ(1013.25, atmPress) << "AtmPress";
}

TEST_F(PomuWriter, MeteoWithoutCorrectionRecordsGivesOneEmptyRowPerStation)
{
    createJob("J1");
    const FSAddressC s1 = storeStation("S1");
    storeMeasurement({"A"});
    const FSAddressC s2 = storeStation("S2");
    storeMeasurement({"B"});
    const Lines lines = written(37, 0);
    ASSERT_EQ(6U, lines.size());
    // Cuts off the two opening and two closing lines and leaves the station rows. A walk over all
    // measurements for each station would give four rows here instead of two.
    EXPECT_EQ((Lines{"\t\t" + number(s1) + ",\t\"S1\",\t,\t,\t,\t;", "\t\t" + number(s2) + ",\t\"S2\",\t,\t,\t,\t;"}),
              Lines(lines.begin() + 2, lines.end() - 2))
        << "one walk over the measurements, not one per station";
}

TEST_F(PomuWriter, MeteoKeepsNoMoreCorrectionRecordsThanItsTableHolds)
{
    createJob("J1");
    // The upper bound is included, so there is one station with its own corrections record more
    // than MAX_METEO.
    for (int n = 0; n <= PomuWriterC::MAX_METEO; ++n) {
        const std::string id = "S" + std::to_string(n);
        storeStation(id.c_str());
        storeCorrections(0.0, 0.0);
        storeMeasurement({id.c_str()});
    }
    // MAX_METEO + 1 rows and the four enclosing lines. Only the number of lines is checked, not
    // what the last row contains.
    EXPECT_EQ(PomuWriterC::MAX_METEO + 1U + 4U, written(37, 0).size());
}

TEST_F(PomuWriter, ThemInfoAndAnnotationsOfCodedPointsAndStations)
{
    createJob("J1");
    const FSAddressC station = storeStation("S1", "WALL");
    const FSAddressC t1 = storeMeasurement({});
    // The attribute names are in one record and their values in the code record, which refers to
    // the names by record id. The names must therefore be stored first.
    FSCodeAttributesC names;
    names.setJobName("J1");
    names.setAttribute(0, "Height");
    names.setAttribute(1, "Kind");
    names.setAttribute(2, "None");
    ASSERT_TRUE(names.store());
    FSCodeExtC code;
    code.setJobName("J1");
    code.setPtId("T1");
    code.setCode("TREE");
    code.setAttribute(0, "2.5");
    code.setAttributeType(0, 2);
    code.setAttribute(1, "oak");
    code.setAttributeType(1, 3);
    // This attribute has a name and a value but no type set, and THEMINFO leaves it out.
    code.setAttribute(2, "x");
    ASSERT_TRUE(code.setAttributesRecId(names.getRecId()));
    ASSERT_TRUE(code.store());

    // The measured point's attributes go to THEMINFO, while the station, which has only a code,
    // goes to ANNOTATIONS. The end flag then closes both POINTS and DATABASE.
    EXPECT_EQ((Lines{"\t\tTHEMINFO(PointNo, PointID, Attribute, Value)", "\t\t\t" + number(t1) + ",\t\"T1\",\t\"Height\",\t2.5;",
                     "\t\t\t" + number(t1) + ",\t\"T1\",\t\"Kind\",\t\"oak\";", "\t\tEND THEMINFO",
                     "\t\tANNOTATIONS(PointNo, PointID, Annotation)", "\t\t\t" + number(station) + ",\t\"S1\",\t\"WALL\";",
                     "\t\tEND ANNOTATIONS", "\tEND POINTS", "END DATABASE"}),
              written(29, 4, false, true));
}

// What the parser reads back from written lines.
struct ReadBackS {
    static inline Lines s_lines;
    static inline std::size_t s_next = 0;
    static inline std::string s_log;
    static inline std::vector<PomuPointRecS> s_points;
    static inline std::vector<PomuCodeRecS> s_codes;
    static inline std::vector<PomuAttributeRecS> s_attributes;

    // Returns the next line, or null once all are used, which ends the parser's input. At most
    // i_usMax characters and the terminating zero are written, so the buffer needs i_usMax + 1
    // bytes; a longer line would be cut.
    static char* source(char* o_pDest, std::uint16_t i_usMax)
    {
        if (s_next >= s_lines.size()) {
            return nullptr;
        }
        std::snprintf(o_pDest, std::size_t{i_usMax} + 1, "%s", s_lines[s_next++].c_str());
        return o_pDest;
    }
    static void log(const char* i_pLine) { s_log += i_pLine; }
    // The kind tells which structure the untyped pointer refers to, so each cast must match its
    // constant. Records are copied into the lists, and other kinds are passed over.
    static std::uint16_t store(std::uint16_t i_usKind, const void* i_pRecord)
    {
        if (i_usKind == POMU_REC_POINT) {
            s_points.push_back(*static_cast<const PomuPointRecS*>(i_pRecord));
        } else if (i_usKind == POMU_REC_CODE) {
            s_codes.push_back(*static_cast<const PomuCodeRecS*>(i_pRecord));
        } else if (i_usKind == POMU_REC_ATTRIBUTE) {
            s_attributes.push_back(*static_cast<const PomuAttributeRecS*>(i_pRecord));
        }
        return 0;
    }
    static std::uint16_t parse(Lines i_lines)
    {
        s_lines = std::move(i_lines);
        s_next = 0;
        s_log.clear();
        s_points.clear();
        s_codes.clear();
        s_attributes.clear();
        pomuSetLineSource(source);
        pomuSetLogSink(log);
        pomuResetParser();
        const std::uint16_t result = pomuParseText(store);
        // Takes the static functions out again, so that the parser does not go on reading lines or
        // writing to the log of this test.
        pomuSetLineSource(nullptr);
        pomuSetLogSink(nullptr);
        return result;
    }
};

TEST_F(PomuWriter, AnObservationExportReadsBackAsItsPointsWithTheKnownWarnings)
{
    createJob("J1");
    storeFixedPoint("F1", 1.0, 2.0, 3.0);
    storeStation("S1");
    storeCorrections(0.0, 0.0);
    storeMeasurement({});
    Lines text;
    // Variant 1 comes first because it carries the begin flag that opens DATABASE and POINTS.
    // Variant 0, the known points, is not in the list, so F1 is not among the points read back.
    for (const std::int32_t variant : {1, 6, 7, 8, 9, 2}) {
        const Lines section = written(29, variant, variant == 1, false);
        text.insert(text.end(), section.begin(), section.end());
    }
    Lines rest = written(0, 0, true, true);
    rest.insert(rest.end(), text.begin(), text.end());
    // The elements of a braced list are evaluated from left to right, so the sections are written
    // in the order shown. As arguments of a function call they would have no fixed order.
    for (const Lines& section : {written(29, 4, false, true), written(37, 0, true, true), written(40, 0, true, false),
                                 written(41, 0), written(43, 0, false, true)}) {
        rest.insert(rest.end(), section.begin(), section.end());
    }

    EXPECT_EQ(POMU_END_OF_INPUT, ReadBackS::parse(rest));
    // The position of METEO as a line number counted from 1, as the parser reports it. The parser
    // skips everything from there to the end, so the THEODOLITE sections add no reports.
    const std::string meteo = std::to_string(std::find(rest.begin(), rest.end(), "METEO") - rest.begin() + 1);
    EXPECT_EQ("Warning in Line: 5,  Warning: 7010   Text: ANGULAR\n"
              "Warning in Line: 7,  Warning: 7010   Text: TEMP\n"
              "Warning in Line: 8,  Warning: 7010   Text: PRESS\n"
              "Warning in Line: 13,  Warning: 7010   Text: OPERATOR\n"
              "Warning in Line: " + meteo + ",  Warning: 7011   Text: METEO\n"
              "Warning in Line: " + meteo + ",  Warning: 7000   Text: lines " + meteo + " - " +
                  std::to_string(rest.size()) + " will be ignored\n",
              ReadBackS::s_log);
    // The station has no coordinates and so no row; the measurement, never
    // reduced, still has one.
    ASSERT_EQ(1U, ReadBackS::s_points.size());
    EXPECT_STREQ("T1", ReadBackS::s_points[0].m_szPointId);
    EXPECT_EQ(POMU_WORD_MEAS, ReadBackS::s_points[0].m_ulClass);
    // The mask leaves the two low bits, which hold both of these marks, and ignores other flags.
    EXPECT_EQ(PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION, ReadBackS::s_points[0].m_ucFlags & 3);
}

// Known points go out with their codes and read back with them whole, up
// to the 16 characters of a code.
TEST_F(PomuWriter, KnownPointCodesReadBackWhole)
{
    createJob("J1");
    storeFixedPoint("F1", 1.0, 2.0, 3.0, "BOUNDARY-STONE16");
    storeFixedPoint("F2", 1.0, 2.0, 3.0);
    EXPECT_EQ(POMU_END_OF_INPUT, ReadBackS::parse(written(29, 0, true, true)));
    EXPECT_EQ("", ReadBackS::s_log);
    ASSERT_EQ(2U, ReadBackS::s_points.size());
    EXPECT_STREQ("BOUNDARY-STONE16", ReadBackS::s_points[0].m_szCode);
    EXPECT_STREQ("", ReadBackS::s_points[1].m_szCode);
}

// Every quoted text goes out with a backslash before each double quote and
// each backslash, the escape the reader takes back: point ids and codes,
// station and target ids and the operator come back as stored, and an id
// without either goes out byte for byte.
TEST_F(PomuWriter, QuotedTextsGoOutEscapedAndReadBackAsStored)
{
    createJob("J1", "O\"P\\");
    // Each text serves as id and as code. "A,B" checks that a comma inside quotes does not end the
    // field, and the single backslash that it does not swallow the closing quote.
    const char* const ids[] = {"\"Q\"", "A\"B", "A\\B", "A,B", "\\\"", "\\", "PLAIN-7"};
    for (const char* id : ids) {
        storeFixedPoint(id, 1.0, 2.0, 3.0, id);
    }
    const Lines points = written(29, 0, true, true);
    EXPECT_EQ(POMU_END_OF_INPUT, ReadBackS::parse(points));
    EXPECT_EQ("", ReadBackS::s_log);
    ASSERT_EQ(std::size(ids), ReadBackS::s_points.size());
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_STREQ(ids[i], ReadBackS::s_points[i].m_szPointId);
        EXPECT_STREQ(ids[i], ReadBackS::s_points[i].m_szCode);
    }
    // Two lines come before the rows and two after, so ids[i] is in points[i + 2].
    ASSERT_EQ(std::size(ids) + 4, points.size());
    EXPECT_NE(std::string::npos, points[2].find(",\t\"\\\"Q\\\"\",\t")) << points[2];
    EXPECT_NE(std::string::npos, points[4].find(",\t\"A\\\\B\",\t")) << points[4];
    EXPECT_NE(std::string::npos, points[8].find(",\t\"PLAIN-7\",\t1.000000,\t2.000000,\t3.000000,\t\"PLAIN-7\",\t"))
        << points[8];

    const Lines header = written(0, 0, true, true);
    EXPECT_NE(header.end(), std::find(header.begin(), header.end(), "\t\tOPERATOR\t\"O\\\"P\\\\\""));

    storeStation("S\"1");
    storeCorrections(0.0, 0.0);
    const FSAddressC target = storeMeasurement({"T\\1"});
    const Lines setups = written(43, 0);
    EXPECT_NE(setups.end(), std::find(setups.begin(), setups.end(), "\t\tSTN_ID\t\"S\\\"1\""));
    const std::string row = "\t\t" + number(target) + ",\t\"T\\\\1\",\t";
    EXPECT_NE(setups.end(), std::find_if(setups.begin(), setups.end(),
                                         [&row](const std::string& i_line) { return i_line.rfind(row, 0) == 0; }));
    const Lines meteo = written(37, 0);
    ASSERT_EQ(5U, meteo.size());
    EXPECT_NE(std::string::npos, meteo[2].find(",\t\"S\\\"1\",\t")) << meteo[2];
}

TEST_F(PomuWriter, ACodeListExportReadsBackWithoutReports)
{
    FSCodeListEntryC tree;
    tree.setCode("T\"Q");
    tree.setDescription("Tree");
    tree.setAttributeCount(2);
    tree.setShortcut(12);
    tree.setAttributeName(0, "Kind");
    tree.setAttributeType(0, 3);
    tree.setAttributeDefault(0, "oak");
    tree.setAttributeMode(0, 2);
    ASSERT_TRUE(tree.store());
    // The short header is used because the full one has lines the parser warns about, and the log
    // must stay empty here.
    Lines text = written(0, 5, true, true);
    const Lines definitions = written(4, 5, true, true);
    text.insert(text.end(), definitions.begin(), definitions.end());

    EXPECT_EQ(POMU_END_OF_INPUT, ReadBackS::parse(text));
    EXPECT_EQ("", ReadBackS::s_log);
    ASSERT_EQ(1U, ReadBackS::s_codes.size());
    EXPECT_STREQ("T\"Q", ReadBackS::s_codes[0].m_szCode);
    EXPECT_EQ(POMU_WORD_LINE, ReadBackS::s_codes[0].m_ulObjType);
    EXPECT_EQ(12, ReadBackS::s_codes[0].m_usShortcut);
    ASSERT_EQ(1U, ReadBackS::s_attributes.size());
    EXPECT_STREQ("oak", ReadBackS::s_attributes[0].m_szDefault);
    EXPECT_EQ(POMU_WORD_YES, ReadBackS::s_attributes[0].m_ulMandatory);
    EXPECT_EQ(POMU_WORD_NO, ReadBackS::s_attributes[0].m_ulHidden);
}

TEST_F(PomuWriter, OtherSectionsWriteNothingAndTheErrorWordIsCleared)
{
    // An error left from before must not survive: a call to the writer clears it even when the
    // section, like 5 here, has nothing to send.
    pomuSetWriteError(23);
    EXPECT_TRUE(written(5, 0, true, true).empty());
    EXPECT_EQ(0, pomuGetWriteError());
}

} // namespace
