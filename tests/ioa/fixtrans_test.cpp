// The fixed-point transfer: received lines of the built-in CAD format, of the
// Zemf words or of a stored format become fixed points of the current job,
// and a job's fixed points go out line by line through the active format.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "frt_fixture.h"
#include "simcore/program_fixture.h"
#include "support/package_builder.h"
#include "support/zemf_os.h"

namespace {

// Drives FixC in both directions against the job storage. A test makes a format active, builds a
// FixC, and then either feeds it lines (beginInput, readReceivedLine or parseReceivedLine, then
// storeReceivedPoint) or calls run until it answers 13. What was received is read back from the
// storage and the job table, what was sent from the serial lines the observer recorded. The tests
// share process-wide state: the storage, the pools of FormC and FixC, the active format and the
// protocol mode. SetUp therefore prepares all of it anew and leaves an empty job J of fixed points
// as the current job.
class FixedPointReceive : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The point publisher names the point's class by a UI text.
        loadPackage(support::PackageBuilder());
        // Shut down first, so that the storage starts afresh even if it is already up.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // The pools are static members and may be up already when a test begins, so a pool is
        // started only when it is down.
        for (ClassPoolC* pPool : {&FormC::s_pool, &FixC::s_pool}) {
            if (!pPool->isUp()) {
                pPool->start();
            }
        }
        frttest::resetFormTable();
        ASSERT_EQ(RC_OK, olmetSetSysShort(209, 1));
        sioResetProtocol();
        // A fatal assertion inside a helper returns from that helper alone. The wrapper makes
        // SetUp stop as well, so no test body runs without its current job.
        ASSERT_NO_FATAL_FAILURE(useNewJob("J"));
    }
    // A new job of fixed points becomes the current job.
    static void useNewJob(const char* i_pName)
    {
        FSJobInfoC job;
        job.setJobName(i_pName);
        ASSERT_TRUE(job.setFileTag(FSItemC::FIXEDPOINT));
        ASSERT_TRUE(job.store());
        // The job has to be in the storage before its name goes into system word 913, and the job
        // table is refreshed last so that it sees both. A FixC built with nullptr as its job name
        // works on the job named here.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pName));
        jobTableRefresh();
    }
    void TearDown() override
    {
        // Transfers and forms live in the test bodies and are destroyed by now, so a form still
        // registered here was left behind. It is checked before the pools are stopped below.
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheForm);
        // Assertions that failed inside the program do not fail a test by themselves. They are
        // counted, and the debug text tells which they were.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        sioResetProtocol();
        FixC::s_pool.stop();
        FormC::s_pool.stop();
        FSStorageC::shutDown();
        // Takes back the formatter that one test replaces, which would otherwise outlast that
        // test.
        setZemfOs(nullptr);
        ProgramTest::TearDown();
    }

    // System word 136 selects the format: 0 for the Zemf words, 7 for the built-in CAD format, 4
    // or 5 for a stored format in that slot. The tests set it before they build the FixC that is
    // to use it.
    static void setActive(std::int16_t i_n) { ASSERT_EQ(RC_OK, olmetSetSysShort(136, i_n)); }

    // The point goes into job J whatever the current job is. Easting comes before northing here,
    // the reverse of a CAD line, and a height of HUGE_VAL means the point has none.
    static void storePoint(const char* i_pPtId, double i_east, double i_north, double i_height,
                           const char* i_pCode = "")
    {
        FSFixedPointC point;
        point.setJobName("J");
        point.setPtId(i_pPtId);
        point.setEast(i_east);
        point.setNorth(i_north);
        point.setHeight(i_height);
        point.setCode(i_pCode);
        ASSERT_TRUE(point.store());
    }

    // Runs the send to its end: the answers of run and the lines sent.
    std::vector<std::int16_t> sendAll(FixC& io_fix, std::vector<std::string>& o_lines)
    {
        // Lines recorded by an earlier send are dropped, so that only those of this one are
        // collected. o_lines itself is appended to, and a caller that uses it twice must empty it.
        m_observer.clear();
        std::vector<std::int16_t> answers;
        // An answer of 12 stands for a line sent, 5 for the block end reported without a line, 13
        // for the finished send. Two points without a frame thus give 12, 12, 13. The bound of 20
        // turns a send that does not finish into a failed comparison instead of an endless loop,
        // so a test must stay below 20 answers.
        for (int n = 0; n < 20; ++n) {
            answers.push_back(io_fix.run());
            if (answers.back() == 13) {
                break;
            }
        }
        for (const auto& sent : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            o_lines.push_back(sent.text);
        }
        return answers;
    }

    // The last fixed point of the id in job J, or none.
    static std::unique_ptr<FSFixedPointC> point(const char* i_pPtId)
    {
        // The loader hands over a record that its caller must delete, so it goes straight into a
        // unique_ptr. Tests that receive into another job than J have to call the loader
        // themselves.
        return std::unique_ptr<FSFixedPointC>(loadLastFixedPoint(i_pPtId, "J"));
    }
};

// A CAD line is G, the point id, northing, easting and height, each field closed by a comma. From
// "G,P1,100.0,200.0,x," the northing is 100 and the easting 200, and "x" holds no number, so the
// height stays unset while the point is still stored.
TEST_F(FixedPointReceive, CadLineStoresNorthingEastingAndNoHeight)
{
    setActive(7);
    {
        // The arguments are the job name (nullptr for the current job), the missing-line flag and
        // the header flag. The block matters: building the transfer switches the protocol mode and
        // destroying it switches back, which is checked right after the block.
        FixC fix(nullptr, false, true);
        EXPECT_STREQ("J", fix.getJobName()) << "the current job";
        EXPECT_TRUE(fix.isCadFormat());
        EXPECT_EQ(SIO_MODE_TRANSFER, sioProtocolMode) << "the CAD format talks the transfer protocol";
        ASSERT_TRUE(fix.beginInput());
        const std::int16_t before = jobTableGetFixCount(1);
        ASSERT_TRUE(fix.parseReceivedLine("G,P1,100.0,200.0,x,"));
        ASSERT_TRUE(fix.storeReceivedPoint());
        EXPECT_EQ(before + 1, jobTableGetFixCount(1));

        // In turn: a wrong leading letter, a northing that is no number, a last field without its
        // closing comma, a line that ends before the easting, and an easting that is no number.
        // The good line that follows shows that a refused line does not spoil the next one.
        for (const char* bad : {"H,P2,1,2,3,", "G,P2,north,2,3,", "G,P2,1,2,3", "G,P2,1,", "G,P2,1,east,,"}) {
            EXPECT_FALSE(fix.parseReceivedLine(bad)) << bad;
        }
        ASSERT_TRUE(fix.parseReceivedLine("G,P3,1.5,2.5,3.5,"));
        ASSERT_TRUE(fix.storeReceivedPoint());
        EXPECT_EQ(before + 2, jobTableGetFixCount(1)) << "every stored point counts";
    }
    EXPECT_EQ(SIO_MODE_PLAIN, sioProtocolMode) << "the transfer's end resets the line";

    const auto p1 = point("P1");
    ASSERT_NE(nullptr, p1);
    EXPECT_DOUBLE_EQ(100.0, p1->getNorth());
    EXPECT_DOUBLE_EQ(200.0, p1->getEast());
    // An unset height is HUGE_VAL. The negated comparison also holds for a NaN, so either counts
    // as no height.
    EXPECT_FALSE(p1->getHeight() < HUGE_VAL) << "no height";
    const auto p3 = point("P3");
    ASSERT_NE(nullptr, p3);
    EXPECT_DOUBLE_EQ(3.5, p3->getHeight());
    EXPECT_EQ(nullptr, point("P2"));
}

// A height field that begins with a number is that number whole, as the
// northing and easting are: taken as "no height", "312.5xyz" would drop the
// height the PC sent. A field that holds no number leaves the height unset.
TEST_F(FixedPointReceive, CadHeightThatBeginsWithANumberMustBeOneFiniteNumber)
{
    setActive(7);
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    // The 0 in a refused row is filler and is not compared. The C library reads "inf" and "nan" as
    // numbers, so they count as beginning with one and are refused as not finite, whereas "x", "-"
    // and "." hold no number at all. 1e400 overflows a double; 1e11 is finite but just outside the
    // range, and 99999999999.9999 is still inside it.
    const struct {
        const char* height;
        FixC::ReceivedT received;
        double stored; // HUGE_VAL: no height
    } cases[] = {
        {"312.5xyz", FixC::ReceivedT::REFUSED, 0},
        {"12e", FixC::ReceivedT::REFUSED, 0},
        {"5 5", FixC::ReceivedT::REFUSED, 0},
        {"3..4", FixC::ReceivedT::REFUSED, 0},
        {"5%", FixC::ReceivedT::REFUSED, 0},
        {"1d3", FixC::ReceivedT::REFUSED, 0},
        {"5-", FixC::ReceivedT::REFUSED, 0},
        {"inf", FixC::ReceivedT::REFUSED, 0},
        {"-infinity", FixC::ReceivedT::REFUSED, 0},
        {"nan", FixC::ReceivedT::REFUSED, 0},
        {"1e400", FixC::ReceivedT::REFUSED, 0},
        {"1e11", FixC::ReceivedT::REFUSED, 0}, // the range of every download
        {"", FixC::ReceivedT::POINT, HUGE_VAL},
        {"   ", FixC::ReceivedT::POINT, HUGE_VAL},
        {"x", FixC::ReceivedT::POINT, HUGE_VAL},
        {"-", FixC::ReceivedT::POINT, HUGE_VAL},
        {".", FixC::ReceivedT::POINT, HUGE_VAL},
        {"312.5", FixC::ReceivedT::POINT, 312.5},
        {" -4.25", FixC::ReceivedT::POINT, -4.25},
        {"1e3", FixC::ReceivedT::POINT, 1000.0},
        {"99999999999.9999", FixC::ReceivedT::POINT, 99999999999.9999},
    };
    int n = 0;
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // A fresh id for every row (H1, H2 and so on) keeps a point stored by an earlier row from
        // being taken for this one.
        const std::string ptId = "H" + std::to_string(++n);
        const std::string line = "G," + ptId + ",100.0,200.0," + c.height + ",";
        ASSERT_EQ(c.received, fix.readReceivedLine(line.c_str()));
        // Storing is asked for after a refused line too: it has to succeed and write nothing.
        ASSERT_TRUE(fix.storeReceivedPoint());
        const auto got = point(ptId.c_str());
        if (c.received == FixC::ReceivedT::REFUSED) {
            EXPECT_EQ(nullptr, got) << "nothing of a refused line";
            continue;
        }
        ++stored;
        ASSERT_NE(nullptr, got);
        EXPECT_DOUBLE_EQ(200.0, got->getEast());
        if (c.stored < HUGE_VAL) {
            EXPECT_DOUBLE_EQ(c.stored, got->getHeight());
        } else {
            EXPECT_FALSE(got->getHeight() < HUGE_VAL) << "no height";
        }
    }
    // The look-ups by id would miss a point stored under some other id; the total catches it. 9 of
    // the 21 rows store a point.
    EXPECT_EQ(stored, jobCountFixedPoints("J"));
}

// Word 11 carries the id, 81 the easting, 82 the northing and 83 the height. A word has 16
// characters, its closing blank included, or 24 when the line begins with "*". The zeros that pad
// an id are dropped, so "000000P1" is stored as P1.
TEST_F(FixedPointReceive, ZemfWordsCarryThePoint)
{
    setActive(0);
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    ASSERT_TRUE(fix.parseReceivedLine("110001+000000P1 830001+00010.00 "));
    ASSERT_TRUE(fix.storeReceivedPoint());
    const auto p1 = point("P1");
    ASSERT_NE(nullptr, p1);
    EXPECT_DOUBLE_EQ(10.0, p1->getHeight());
    // A height point: stored at 0/0 it would go out as a position.
    EXPECT_FALSE(p1->getEast() < HUGE_VAL) << "no easting received";
    EXPECT_FALSE(p1->getNorth() < HUGE_VAL) << "no northing received";

    // A line needs an id and at least a position or a height, and a position counts only with both
    // 81 and 82. These lines are parsed but not stored, so the repeated P2 leaves no points
    // behind.
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"110001+000000P2 810001+00001.00 820001+00002.00 ", true},
        {"110001+000000P2 810001+00001.00 830001+00002.00 ", false}, // 81 without 82, and 83
        {"110001+000000P2 810001+00001.00 820001+00002.00 830001+00003.00 ", true},
        {"810001+00001.00 820001+00002.00 ", false}, // no point id
        {"110001+000000P2 830001+00000000000000010.00 ", false}, // a word of 26 characters
        {"*110001+00000000000000P2 830001+0000000000010.00 ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, fix.parseReceivedLine(c.line)) << c.line;
    }
}

// A word ends at the blank that is its 16th (24th) character, not at the
// first blank: a value padded with blanks is one word. A line with a word
// that does not end so is refused whole, and stores nothing.
TEST_F(FixedPointReceive, ZemfWordsEndAtTheirLengthAndAMalformedWordRefusesTheLine)
{
    setActive(0);
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    // In the P6 line the easting word is "810001-    1.50 ": the sign is the 7th character, eight
    // characters of value follow, and the 16th is the closing blank, which gives -1.5. The last
    // word of X6 has a digit in its 16th place, so the whole line is refused although its id and
    // position are good.
    const struct {
        const char* line;
        const char* ptId; // stored as, or none: refused
        double east;
    } cases[] = {
        {"110001+      P5 810001+00001.00 820001+00002.00 ", "P5", 1.0},
        {"110001+000000P6 810001-    1.50 820001+00002.00 ", "P6", -1.5},
        {"*110001+              P7 810001+0000000000003.00 820001+0000000000004.00 ", "P7", 3.0},
        {"110001+000000P8 810001+00001.00 820001+00002.00   ", "P8", 1.0}, // blanks after the last word
        {"110001+000000X1 810001+00001.00 820001+00002.00", nullptr, 0}, // the last word not ended
        {"110001+000000X2 810001+00001.00 820001+00002.00 83", nullptr, 0}, // a word cut short
        {"110001+000000X3  810001+00001.00 820001+00002.00 ", nullptr, 0}, // a blank too many
        {"110001+000000X4 8A0001+00001.00 820001+00002.00 ", nullptr, 0},  // an index of no digits
        {"110001+000000X5 810001+0000A.00 820001+00002.00 ", nullptr, 0},  // no number
        {"110001+000000X6 810001+00001.00 820001+00002.00 830001+00003.000000000 ", nullptr, 0},
    };
    for (const auto& c : cases) {
        const FixC::ReceivedT got = fix.readReceivedLine(c.line);
        if (c.ptId == nullptr) {
            EXPECT_EQ(FixC::ReceivedT::REFUSED, got) << c.line;
            continue;
        }
        ASSERT_EQ(FixC::ReceivedT::POINT, got) << c.line;
        ASSERT_TRUE(fix.storeReceivedPoint());
        const auto stored = point(c.ptId);
        ASSERT_NE(nullptr, stored) << c.line;
        EXPECT_DOUBLE_EQ(c.east, stored->getEast()) << c.line;
    }
    // Counts the four accepted lines, P5 to P8. Cut at its first blank, a padded id word would end
    // at its sign and put a point under a wrong id, which the look-ups by id cannot show.
    EXPECT_EQ(4, jobCountFixedPoints("J")) << "no point under \"+\", none of a refused line";
    EXPECT_EQ(FixC::ReceivedT::NO_POINT, fix.readReceivedLine("   ")) << "an empty line carries nothing";
}

// Other tests here take these same two lines with format 7 and format 0 active, so it is the
// active format 1 that refuses them and not their content.
TEST_F(FixedPointReceive, PomuFormatTakesNoCoordinateLines)
{
    setActive(1);
    FixC fix("J", false, true);
    fix.beginInput();
    EXPECT_FALSE(fix.parseReceivedLine("G,P1,100.0,200.0,x,"));
    EXPECT_FALSE(fix.parseReceivedLine("110001+000000P1 830001+00010.00 "));
}

// The name given has 21 letters; the first 16, A to P, are kept. The transfer can be built
// although no such job exists.
TEST_F(FixedPointReceive, JobNameKeepsSixteenCharacters)
{
    setActive(0);
    FixC fix("ABCDEFGHIJKLMNOPQRSTU", false, true);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", fix.getJobName());
}

// Follows a format through its life: read line by line and stored in slot 5, loaded from there,
// used to receive, and erased. Its pattern gives the first number to word 81 and the second to
// word 82, so "P,Q1,12.5,7.25" becomes easting 12.5 and northing 7.25, the reverse of the CAD
// order.
TEST_F(FixedPointReceive, StoredFormatReadsItsReceiveLines)
{
    {
        FormC form(false);
        std::int16_t number = 0;
        for (const std::string& line : frttest::frtText({"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"})) {
            ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(line.c_str(), number++)) << line;
        }
        form.endFormatText();
        ASSERT_TRUE(form.storeFormat(5));
    }
    {
        // Loaded from its slot as a later start finds it.
        FormC later(false);
        // The loaded format outlives the FormC that read it. Without this reset the activation
        // could succeed on what is still in memory instead of on what slot 5 holds.
        later.getLoadedFormat()->reset();
        ASSERT_TRUE(later.activateStored(5));
        ASSERT_TRUE(later.isActiveLoaded());
    }
    {
        FixC fix(nullptr, false, true);
        ASSERT_TRUE(fix.beginInput());
        const bool bParsed = fix.parseReceivedLine("P,Q1,12.5,7.25");
        EXPECT_TRUE(bParsed);
        EXPECT_TRUE(fix.storeReceivedPoint());
        // Storing after a refused line answers true, because having nothing to store is no error.
        // That answer alone therefore does not prove that a point was written.
        EXPECT_FALSE(fix.parseReceivedLine("nothing like it"));
        EXPECT_TRUE(fix.storeReceivedPoint()) << "no point id: nothing stored";
    }
    {
        FormC form(false);
        EXPECT_TRUE(form.deleteFormat(5));
        EXPECT_TRUE(form.isEmpty(FormC::ENTRY_LOADED)) << "the active format erased is unloaded";
    }

    const auto q1 = point("Q1");
    ASSERT_NE(nullptr, q1);
    EXPECT_DOUBLE_EQ(12.5, q1->getEast());
    EXPECT_DOUBLE_EQ(7.25, q1->getNorth());
    EXPECT_FALSE(q1->getHeight() < HUGE_VAL) << "a missing height is no height, not 0";
}

// A control byte in an id or a code could not go back out as it came: the
// end byte 26 would end a download where a PC reads it. Refused on every
// coordinate receive, with nothing of the line stored; a tab is a blank.
TEST_F(FixedPointReceive, AnIdOrCodeWithAControlByteIsRefusedOnEveryPath)
{
    // The literals are split after the control byte because a hex escape takes in every hex digit
    // that follows: "\x1AB" would be one escape, not byte 26 and the letter B. The tab in the last
    // row is accepted and stays in the stored id as it came.
    const struct {
        std::int16_t active; // 0 Zemf, 5 the stored format, 7 CAD
        const char* line;
        const char* ptId; // stored as, or none: refused
    } cases[] = {
        {0, "110001+0000SU\x1A" "B 810001+00001.00 820001+00002.00 ", nullptr},
        {0, "110001+000000Z1 810001+00001.00 820001+00002.00 710001+00TR\x1A" "EEE ", nullptr},
        {0, "110001+000000Z2 810001+00001.00 820001+00002.00 710001+00TR\x01" "EEE ", nullptr},
        {0, "110001+000000Z3 810001+00001.00 820001+00002.00 710001+0000TREE ", "Z3"},
        {5, "P,SU\x1A" "B,1,2", nullptr},
        {5, "C,F1,1,2,TR\x1A" "EE", nullptr},
        {5, "C,F2,1,2,TR\x1F" "EE", nullptr},
        {5, "C,F3,1,2,TREE", "F3"},
        {7, "G,SU\x1A" "B,1,2,3,", nullptr},
        {7, "G,C\r1,1,2,3,", nullptr},
        {7, "G,C\t2,1,2,3,", "C\t2"},
    };
    // Slot 5 holds two receive lines, P without a code and C with one, so that the id and the code
    // can each be tried with a control byte.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        5, {"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082",
            "$2114000\"C,%s,%lf,%lf,%s\"011001011208200081208200082011001620"}));
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        setActive(c.active);
        // Built anew for each row, after the row's format has been made active.
        FixC fix(nullptr, false, true);
        ASSERT_TRUE(fix.beginInput());
        const FixC::ReceivedT got = fix.readReceivedLine(c.line);
        ASSERT_TRUE(fix.storeReceivedPoint());
        if (c.ptId == nullptr) {
            EXPECT_EQ(FixC::ReceivedT::REFUSED, got);
        } else {
            ASSERT_EQ(FixC::ReceivedT::POINT, got);
            EXPECT_NE(nullptr, point(c.ptId));
            ++stored;
        }
    }
    EXPECT_EQ(stored, jobCountFixedPoints("J")) << "nothing of a refused line";
}

// Read up to its first stray character, "0x10" would be stored as 0: a
// format line whose last number has characters glued to it stores nothing,
// and the columns a wider line holds after a separator stay taken.
TEST_F(FixedPointReceive, AFormatLineWithCharactersGluedToItsLastNumberStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(5, {"$2114000\"P,%s,%lf,%lf,%lf\"011001011208200081208200082208200083"}));
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    // Read up to the first stray character, these heights would be 0, 5.5, 312.5 and 3, all
    // plausible and all wrong.
    for (const char* bad : {"P,T4,1,2,0x10", "P,T7,1,2,5.5.5", "P,T8,1,2,312.5xyz", "P,T9,1,2,3;DROP"}) {
        EXPECT_EQ(FixC::ReceivedT::REFUSED, fix.readReceivedLine(bad)) << bad;
        ASSERT_TRUE(fix.storeReceivedPoint());
    }
    EXPECT_EQ(0, jobCountFixedPoints("J"));
    // The comma after 312.5 ends the number, so the extra column is ignored. The semicolon in
    // "3;DROP" above is no such separator.
    ASSERT_EQ(FixC::ReceivedT::POINT, fix.readReceivedLine("P,W1,1,2,312.5,extra"));
    ASSERT_TRUE(fix.storeReceivedPoint());
    const auto w1 = point("W1");
    ASSERT_NE(nullptr, w1);
    EXPECT_DOUBLE_EQ(312.5, w1->getHeight());
    EXPECT_EQ(1, jobCountFixedPoints("J"));
}

// Sends two points from J, receives the very same lines into K and compares. The second point has
// no height, which must survive the round trip as no height and not turn into 0.
TEST_F(FixedPointReceive, ZemfSendLinesComeBackAsTheSamePoints)
{
    setActive(0);
    storePoint("CTRL-1000001", 2512345.6789, 5712345.4321, 312.3456);
    storePoint("CTRL-1000002", 2512400.0012, 5712299.9988, HUGE_VAL);
    std::vector<std::string> lines;
    {
        FixC fix(nullptr, true, true);
        EXPECT_EQ((std::vector<std::int16_t>{12, 12, 13}), sendAll(fix, lines));
        EXPECT_EQ(13, fix.run()) << "a finished send stays finished";
    }
    // Each word after the "*" is 24 characters long: "81...1+00002512345.6789 " is six characters
    // of index and filler, the sign, 16 of value and the closing blank. Ids are right-aligned with
    // a blank in the sign's place, so the receiver has to accept both that blank and the dots.
    EXPECT_EQ((std::vector<std::string>{"*11...0     CTRL-1000001 81...1+00002512345.6789 82...1+00005712345.4321 "
                                        "83...1+00000000312.3456 ",
                                        "*11...0     CTRL-1000002 81...1+00002512400.0012 82...1+00005712299.9988 "}),
              lines)
        << "no height word for the point without one";

    // Received into another job: the same points.
    ASSERT_NO_FATAL_FAILURE(useNewJob("K"));
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    for (const auto& line : lines) {
        ASSERT_TRUE(fix.parseReceivedLine(line.c_str())) << line;
        ASSERT_TRUE(fix.storeReceivedPoint()) << line;
    }
    // Loaded directly, since point() looks in job J alone.
    const std::unique_ptr<FSFixedPointC> first(loadLastFixedPoint("CTRL-1000001", "K"));
    const std::unique_ptr<FSFixedPointC> second(loadLastFixedPoint("CTRL-1000002", "K"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The words carry four decimals, as do the points stored above, so nothing is lost but the
    // rounding of a double.
    EXPECT_NEAR(2512345.6789, first->getEast(), 1e-6);
    EXPECT_NEAR(5712345.4321, first->getNorth(), 1e-6);
    EXPECT_NEAR(312.3456, first->getHeight(), 1e-6);
    EXPECT_NEAR(2512400.0012, second->getEast(), 1e-6);
    EXPECT_NEAR(5712299.9988, second->getNorth(), 1e-6);
    EXPECT_FALSE(second->getHeight() < HUGE_VAL) << "still without height";
}

// A known point's code goes out in word 71 and comes back as its code; a
// point without a code sends no word 71, not the code of the point before.
TEST_F(FixedPointReceive, ZemfSendCarriesTheCodeInWord71)
{
    setActive(0);
    // The code has 16 characters and so fills the value of its word completely. K1 is stored
    // before K2, so that a code left over from it would show up in the line of K2.
    storePoint("K1", 10.0, 20.0, HUGE_VAL, "BOUNDARY-STONE16");
    storePoint("K2", 30.0, 40.0, HUGE_VAL);
    std::vector<std::string> lines;
    {
        FixC fix(nullptr, false, true);
        sendAll(fix, lines);
    }
    EXPECT_EQ((std::vector<std::string>{"*11...0               K1 81...1+00000000010.0000 82...1+00000000020.0000 "
                                        "71...0 BOUNDARY-STONE16 ",
                                        "*11...0               K2 81...1+00000000030.0000 82...1+00000000040.0000 "}),
              lines);

    ASSERT_NO_FATAL_FAILURE(useNewJob("K"));
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    for (const auto& line : lines) {
        ASSERT_TRUE(fix.parseReceivedLine(line.c_str())) << line;
        ASSERT_TRUE(fix.storeReceivedPoint()) << line;
    }
    const std::unique_ptr<FSFixedPointC> first(loadLastFixedPoint("K1", "K"));
    const std::unique_ptr<FSFixedPointC> second(loadLastFixedPoint("K2", "K"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("BOUNDARY-STONE16", first->getCode());
    EXPECT_STREQ("", second->getCode());
}

// Where no line can be laid out, the missing-line flag makes the send give the single byte 0x16 in
// place of each point. A receiver can thus still count the points.
TEST_F(FixedPointReceive, ZemfSendGivesAMissingLinePerPointWhereTheOsHasNoFormatter)
{
    setZemfOs(&support::NO_ZEMF_OS);
    setActive(0);
    storePoint("P1", 1.0, 2.0, 3.0);
    storePoint("P2", 4.0, 5.0, 6.0);
    std::vector<std::string> lines;
    {
        FixC fix(nullptr, true, true);
        EXPECT_EQ((std::vector<std::int16_t>{12, 12, 13}), sendAll(fix, lines));
    }
    EXPECT_EQ((std::vector<std::string>{"\x16", "\x16"}), lines);

    // Without the missing-line flag nothing can go out at all.
    lines.clear();
    // Without the flag both points are passed over within the first call of run, which already
    // answers 13.
    FixC quiet(nullptr, false, true);
    EXPECT_EQ((std::vector<std::int16_t>{13}), sendAll(quiet, lines));
    EXPECT_TRUE(lines.empty());
}

// Traced: the block start "B", P1 and P2 answer 12 each, then the end of the points is reported
// once as 5 with no line, the block end "E" answers 12, and 13 finishes. That makes four lines for
// six answers.
TEST_F(FixedPointReceive, FrtSendFramesThePointsAndReportsTheBlockEndOnce)
{
    storePoint("P1", 200.0, 100.0, 5.0);
    storePoint("P2", 20.0, 10.0, 1.0);
    {
        // A deleted point is not sent.
        storePoint("GONE", 0.0, 0.0, 0.0);
        // The record is loaded back from the storage, and the deletion is made on that loaded
        // record.
        const auto gone = point("GONE");
        ASSERT_NE(nullptr, gone);
        ASSERT_TRUE(gone->logDelete());
    }
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, {"$1400000\"B\"", "$1500000\"E\"",
                                               "$1714000\"P,%s,%#.3f,%#.3f\"011001011208000081208000082"}));
    std::vector<std::string> lines;
    {
        FixC fix(nullptr, false, true);
        EXPECT_FALSE(fix.isCadFormat());
        const auto answers = sendAll(fix, lines);
        EXPECT_EQ((std::vector<std::int16_t>{12, 12, 12, 5, 12, 13}), answers);
    }
    EXPECT_EQ((std::vector<std::string>{"B", "P,P1,200.000,100.000", "P,P2,20.000,10.000", "E"}), lines)
        << "easting (81) before northing (82)";
    double counter = 0.0;
    double display = 0.0;
    ASSERT_EQ(RC_OK, olmetGetSysDouble(920, 0, &display, &counter));
    EXPECT_DOUBLE_EQ(1.0, counter) << "the header flag numbers the points from 1";
    frttest::resetFormTable();
}

// A format that asks for feet gets feet, US survey (unit code 22) or
// international (21), and every number is rounded once, from its exact
// digits: 5432118.2584996 is .258 on the page and in the export alike.
TEST_F(FixedPointReceive, FrtSendWritesCoordinatesInTheFormatsUnitRoundedOnce)
{
    storePoint("CTRL-1000001", 2512345.6789, 5712345.4321, HUGE_VAL);
    storePoint("CTRL-1000002", 5432118.2584996, 5432118.2584996, HUGE_VAL);
    // Unit code 20 leaves the values as stored. A US survey foot is slightly longer than an
    // international one, so 2512345.6789 comes to 8242587.448 with code 22 and 8242603.933 with
    // code 21. The second point tests the rounding: taken to four decimals first, 5432118.2584996
    // would become .2585 and from there .259.
    const struct {
        const char* code;
        std::vector<std::string> expected;
    } cases[] = {
        {"20", {"P,CTRL-1000001,2512345.679,5712345.432", "P,CTRL-1000002,5432118.258,5432118.258"}},
        {"22", {"P,CTRL-1000001,8242587.448,18741253.305", "P,CTRL-1000002,17821874.653,17821874.653"}},
        {"21", {"P,CTRL-1000001,8242603.933,18741290.788", "P,CTRL-1000002,17821910.297,17821910.297"}},
    };
    for (const auto& c : cases) {
        // Data ids: unit class, type, unit code, flags, word.
        const std::string code = c.code;
        // The unit code is set into the data ids of both coordinates, so easting and northing are
        // converted alike.
        ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
            4, {"$1714000\"P,%s,%.3f,%.3f\"011001011208" + code + "0081208" + code + "0082"}));
        std::vector<std::string> lines;
        FixC fix(nullptr, false, true);
        sendAll(fix, lines);
        EXPECT_EQ(c.expected, lines) << "unit code " << c.code;
        // The form table is emptied so that the next row's format is stored and loaded anew.
        frttest::resetFormTable();
    }
}

// With the flag on, the point is replaced by the byte 0x16; with it off, the point is passed over
// and the first answer is already 5. The block end goes out in either case, unlike a Zemf send,
// which has no frame.
TEST_F(FixedPointReceive, APointTheFormatCannotLayOutSendsTheMissingLineOrNothing)
{
    storePoint("P1", 1.0, 2.0, 3.0);
    // Only a block end: no line for the fixed points.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, {"$1500000\"E\""}));
    for (const bool bMissingLine : {true, false}) {
        std::vector<std::string> lines;
        FixC fix(nullptr, bMissingLine, false);
        const auto answers = sendAll(fix, lines);
        if (bMissingLine) {
            EXPECT_EQ((std::vector<std::int16_t>{12, 5, 12, 13}), answers);
            EXPECT_EQ((std::vector<std::string>{"\x16", "E"}), lines);
        } else {
            EXPECT_EQ((std::vector<std::int16_t>{5, 12, 13}), answers);
            EXPECT_EQ((std::vector<std::string>{"E"}), lines);
        }
    }
    frttest::resetFormTable();
}

// The missing-line flag is on, yet nothing goes out: that line stands for a point, and a job that
// does not exist has none. After prepareSend has failed, run can still be called and answers 13 at
// once.
TEST_F(FixedPointReceive, ASendOfAJobThatDoesNotExistEndsAtOnce)
{
    setActive(0);
    std::vector<std::string> lines;
    FixC fix("NOJOB", true, true);
    EXPECT_FALSE(fix.prepareSend());
    EXPECT_EQ((std::vector<std::int16_t>{13}), sendAll(fix, lines));
    EXPECT_TRUE(lines.empty());
}

TEST_F(FixedPointReceive, AStationCountsItsLiveMeasurementsUpToTheNextStation)
{
    // Built by hand because useNewJob makes jobs of fixed points only. M does not become the
    // current job, so the transfer and the iterator below are given its name.
    FSJobInfoC job;
    job.setJobName("M");
    ASSERT_TRUE(job.setFileTag(FSItemC::MEASUREMENT));
    ASSERT_TRUE(job.store());
    auto station = [](const char* i_pId) {
        FSStationC record;
        record.setJobName("M");
        record.setPtId(i_pId);
        ASSERT_TRUE(record.store());
    };
    // The mark and the deletion are applied to a record that is already stored, so both come after
    // store. Records belong to the station stored before them, which makes the order of the calls
    // below part of the test.
    auto measurement = [](const char* i_pId, short i_hour, short i_minute, bool i_bDeleted, bool i_bMarked) {
        FSMeasurementC record;
        record.setJobName("M");
        record.setPtId(i_pId);
        record.setDateTime(DateTimeC(2026, 3, 5, i_hour, i_minute, 0));
        ASSERT_TRUE(record.store());
        if (i_bMarked) {
            record.setFlag100(true);
        }
        if (i_bDeleted) {
            ASSERT_TRUE(record.logDelete());
        }
    };
    station("S1");
    measurement("A", 10, 20, false, false);
    measurement("B", 11, 30, true, false);
    measurement("C", 11, 40, false, true);
    measurement("D", 12, 45, false, false);
    station("S2");
    measurement("E", 13, 50, false, false);

    // The value starts at -1 so that a word left unset cannot pass for a count or a time.
    auto word = [](std::uint16_t i_id) {
        const char* pText = nullptr;
        double display = 0.0;
        double value = -1.0;
        std::int32_t unitType = 0;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag)) << i_id;
        return value;
    };
    setActive(0);
    FixC transfer("M", false, false);
    FSJobItemIteratorC records;
    // Without wrapping, next fails at the end of the job. The last station's block depends on
    // that, as no further station closes it.
    records.setWrap(false);
    records.init("M");
    ASSERT_TRUE(records.next()) << "at the first station";
    // A (10:20) and D (12:45) are counted, and S2 ends the block before E. Words 681 and 682
    // therefore hold D's minute and hour, 45 and 12.
    EXPECT_EQ(2, transfer.countStationMeasurements(records)) << "B is deleted and C marked";
    EXPECT_DOUBLE_EQ(2.0, word(433));
    EXPECT_DOUBLE_EQ(45.0, word(681)) << "the time of the last one counted";
    EXPECT_DOUBLE_EQ(12.0, word(682));
    EXPECT_DOUBLE_EQ(9.0, word(311));
    EXPECT_DOUBLE_EQ(1.0, word(312));

    // The last station's block ends with the job.
    while (records.next() && FSItemC::getItemType(records.current()) != FSItemC::FS_STATION) {
    }
    // The loop above can stop at S2 only if the first count left the iterator short of it, so
    // counting a block must not use up the station that follows. Here E alone is counted, and its
    // minute, 50, replaces D's.
    EXPECT_EQ(1, transfer.countStationMeasurements(records));
    EXPECT_DOUBLE_EQ(50.0, word(681));
}

} // namespace
