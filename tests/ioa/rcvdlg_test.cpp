// The receive dialogs opened as the I/O applications open them: every line
// the peer sends is answered and stored, the end text stores what came, and
// the last answer says how the transfer ended.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ioa/code/coderdlg.h"
#include "ioa/code/codesdlg.h"
#include "ioa/codelist.h"
#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/format/formrdlg.h"
#include "ioa/job/jobrcdlg.h"
#include "ioa/jobtable.h"
#include "ioa/pomu/dlg/pmurcrdd.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmform.h"
#include "frt_fixture.h"
#include "iodlg_fixture.h"

namespace {

using iodlgtest::END_OF_TEXT;
using iodlgtest::Lines;

class ReceiveDialogs : public iodlgtest::IoDialogTest {
protected:
    void SetUp() override
    {
        IoDialogTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(209, 1);
        frttest::resetFormTable();
        sioResetProtocol();
        SerialIOApplicationC::s_bNumberGiven = 0;
        SerialIOApplicationC::s_lastResult = 0;
        jobTableRefresh();
        ASSERT_TRUE(jobTableCreateJob("A", 1, "op", "", ""));
        ASSERT_TRUE(jobTableSelect(1, false));
        m_directory = std::filesystem::temp_directory_path() / ("rcvdlg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_directory);
        pomuSetLogDirectory(m_directory.string().c_str());
    }
    void TearDown() override
    {
        EXPECT_EQ(nullptr, s_pTheFix);
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = nullptr;
        pomuSetLogDirectory(nullptr);
        std::filesystem::remove_all(m_directory);
        frttest::resetFormTable();
        sioResetProtocol();
        IoDialogTest::TearDown();
    }

    static std::int16_t fixCount() { return jobTableGetFixCount(1); }

    std::filesystem::path m_directory;
};

const std::string ZEMF_POINT = "110001+000000P1 810001+00100.00 820001+00200.00 ";

TEST_F(ReceiveDialogs, ZemfPointsAreStoredOneReplyPerLineAndTheEndAnswersOnce)
{
    m_observer.clear();
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"?"}), sent());
    EXPECT_EQ((Lines{"?"}), answer(ZEMF_POINT));
    EXPECT_EQ(1, fixCount());
    EXPECT_EQ("00001", shownText(JobRcvCrdDlgC::ADG_COUNT));
    EXPECT_EQ((Lines{"?"}), answer("c")) << "reply 0 at the end";
    EXPECT_EQ(0, iodlgtest::s_hosts);

    // Escape: the next line is not stored and ends it with a refusal.
    open([] { return new JobRcvCrdDlgC(1); });
    press(OS_KEY_ESC);
    EXPECT_EQ((Lines{"@W127"}), answer(ZEMF_POINT));
    EXPECT_EQ(1, fixCount());
}

// Each received line stands on its own and is answered for what became of
// it: a padded point id is stored whole, a line that cannot be read is
// refused rather than dropped under a positive answer, and a trailing blank
// of one line does not spoil the next.
TEST_F(ReceiveDialogs, EachLineIsReadOnItsOwnAndALineThatCannotBeReadIsRefused)
{
    auto stored = [](const char* i_pPtId) {
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(i_pPtId, "A"));
        return pPoint != nullptr;
    };
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"?"}), answer("110001+      P5 810001+00001.00 820001+00002.00 "));
    EXPECT_TRUE(stored("P5"));
    EXPECT_FALSE(stored("+"));
    EXPECT_EQ((Lines{"@W127"}), answer("110001+000000P6 810001+00001.00 820001+00002.00"));
    EXPECT_EQ((Lines{"@W127"}), answer("110001+000000P6 810001+00001.00 ")) << "no northing";
    EXPECT_FALSE(stored("P6"));
    EXPECT_EQ("00001", shownText(JobRcvCrdDlgC::ADG_COUNT));
    answer("c");

    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"}));
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"?"}), answer("P,Q1,1.5,2.5 "));
    EXPECT_EQ((Lines{"?"}), answer("P,Q2,3.5,4.5"));
    EXPECT_EQ((Lines{"@W127"}), answer("nothing like it"));
    EXPECT_EQ((Lines{"?"}), answer("P,Q3,5.5,6.5"));
    for (const char* ptId : {"Q1", "Q2", "Q3"}) {
        EXPECT_TRUE(stored(ptId)) << ptId;
    }
    EXPECT_EQ(4, fixCount());
    answer("c");
}

// An id the job would cut to 16 characters is refused with reply 4, in the
// built-in Zemf format and in a stored FRT format alike: cut, it would merge
// with a control point of the same first 16 characters. The receive goes on.
TEST_F(ReceiveDialogs, AnIdLongerThanSixteenCharactersIsNotStoredAndTheReceiveGoesOn)
{
    auto pointsNamed = [](const char* i_pPtId) {
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(i_pPtId, "A"));
        return pPoint;
    };
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"?"}), answer("*110001 CTRL-10000000001 810001+000002512345.678 820001+000005712345.678 "));
    EXPECT_EQ((Lines{"@E174"}), answer("*110001CTRL-100000000017 810001+000002512400.001 820001+000005712299.999 "));
    EXPECT_EQ((Lines{"?"}), answer("*110001 CTRL-10000000002 810001+000002512400.001 820001+000005712299.999 "));
    EXPECT_EQ(2, fixCount());
    const auto pKept = pointsNamed("CTRL-10000000001");
    ASSERT_NE(nullptr, pKept);
    EXPECT_DOUBLE_EQ(2512345.678, pKept->getEast()) << "the control point is not overwritten";
    answer("c");

    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"}));
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"@E174"}), answer("P,CTRL-100000000017,1.5,2.5"));
    // Longer than a data word holds: not a line without a point either.
    EXPECT_EQ((Lines{"@E174"}), answer("P,CTRL-1000000000000023,1.5,2.5"));
    EXPECT_EQ((Lines{"?"}), answer("P,Q1,1.5,2.5"));
    EXPECT_EQ(3, fixCount());
    EXPECT_DOUBLE_EQ(2512345.678, pointsNamed("CTRL-10000000001")->getEast());
    answer("c");
}

// A known point keeps the code it arrives with: Zemf carries it in word 71
// (a format's line in word 620). A code longer than the job holds is refused
// as an id is.
TEST_F(ReceiveDialogs, AZemfPointKeepsItsCode)
{
    const struct {
        const char* line;
        const char* reply;
        const char* id;
        const char* code;
    } cases[] = {
        {"*110001+000000000BS-1001 710001+0000KERB-STONE-A 810001+000002512345.678 820001+000005712345.678 ", "?",
         "BS-1001", "KERB-STONE-A"},
        {"110001+000000P2 710001+00000OAK 810001+00100.00 820001+00200.00 ", "?", "P2", "OAK"},
        {"110001+000000P3 810001+00100.00 820001+00200.00 ", "?", "P3", ""},
        {"*110001+000000000BS-1002 710001KERB-STONE-ABCDEF 810001+000002512345.678 820001+000005712345.678 ",
         "@E174", "BS-1002", nullptr},
    };
    open([] { return new JobRcvCrdDlgC(1); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ((Lines{c.reply}), answer(c.line));
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(c.id, "A"));
        if (c.code == nullptr) {
            EXPECT_EQ(nullptr, pPoint);
        } else {
            ASSERT_NE(nullptr, pPoint);
            EXPECT_STREQ(c.code, pPoint->getCode());
        }
    }
    EXPECT_EQ(3, fixCount());
    answer("c");
}

// A coordinate no download could send back (1e11 or more in magnitude) is
// refused on its line as inf is, nothing of its point is stored, and the
// receive goes on; the largest coordinate below it is taken. Zemf words,
// a stored FRT format and the CAD protocol alike.
TEST_F(ReceiveDialogs, ACoordinateNoDownloadCouldSendBackIsRefusedOnItsLineAndTheReceiveGoesOn)
{
    auto stored = [](const char* i_pPtId) {
        return std::unique_ptr<FSFixedPointC>(loadLastFixedPoint(i_pPtId, "A"));
    };
    // A long Zemf word: index, "0001", the value in 17: a text right-aligned,
    // a number's sign first and its digits padded with zeros.
    auto word = [](const char* i_pIndex, const std::string& i_value) {
        const bool bNumber = i_value[0] == '+' || i_value[0] == '-';
        const std::string padded = bNumber ? i_value.substr(0, 1) + std::string(17 - i_value.size(), '0') +
                                                 i_value.substr(1)
                                           : std::string(17 - i_value.size(), ' ') + i_value;
        return std::string(i_pIndex) + "0001" + padded + " ";
    };
    auto zemf = [&word](const char* i_pId, const std::string& i_east, const std::string& i_north,
                        const std::string& i_height) {
        return "*" + word("11", i_pId) + word("81", i_east) + word("82", i_north) + word("83", i_height);
    };
    const struct {
        std::string line;
        const char* reply;
        const char* id;
    } zemfCases[] = {
        {zemf("Z1", "+2512345.678", "+5712345.678", "+312.500"), "?", "Z1"},
        {zemf("Z2", "+1e308", "+5712345.678", "+312.500"), "@W127", "Z2"},
        {zemf("Z3", "+2512345.678", "-1234567890123456", "+312.500"), "@W127", "Z3"},
        {zemf("Z4", "+2512345.678", "+5712345.678", "+100000000000"), "@W127", "Z4"},
        {zemf("Z5", "+99999999999.9999", "-99999999999.9999", "+312.500"), "?", "Z5"},
        {zemf("Z6", "+2512346.678", "+5712346.678", "+313.500"), "?", "Z6"},
    };
    open([] { return new JobRcvCrdDlgC(1); });
    for (const auto& c : zemfCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ((Lines{c.reply}), answer(c.line));
        EXPECT_EQ(std::string(c.reply) == "?", stored(c.id) != nullptr);
    }
    auto pLargest = stored("Z5");
    ASSERT_NE(nullptr, pLargest);
    EXPECT_EQ(99999999999.9999, pLargest->getEast());
    EXPECT_EQ(-99999999999.9999, pLargest->getNorth());
    EXPECT_EQ(3, fixCount());
    EXPECT_EQ("00003", shownText(JobRcvCrdDlgC::ADG_COUNT));
    answer("c");

    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"}));
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"@W127"}), answer("P,F1,1e308,2.5"));
    EXPECT_EQ((Lines{"@W127"}), answer("P,F2,1.5,12345678901234567890"));
    EXPECT_EQ((Lines{"?"}), answer("P,F3,99999999999.9999,2.5"));
    EXPECT_EQ((Lines{"@W127"}), answer("P,F4,1.5,-99999999999.99995")) << "goes out as 100000000000.0000";
    EXPECT_EQ(nullptr, stored("F1"));
    EXPECT_EQ(nullptr, stored("F2"));
    EXPECT_NE(nullptr, stored("F3"));
    EXPECT_EQ(nullptr, stored("F4"));
    EXPECT_EQ(4, fixCount());
    answer("c");

    // A CAD line with its checksum: the sum of its bytes modulo 64, plus 32.
    auto cad = [](const std::string& i_body) {
        unsigned sum = 0;
        for (const char c : i_body) {
            sum = (sum + static_cast<unsigned char>(c)) % 64;
        }
        return i_body + static_cast<char>(sum + 32) + ",";
    };
    ASSERT_EQ("G,P1,100.0,200.0,x,[,", cad("G,P1,100.0,200.0,x,"));
    frttest::resetFormTable();
    boxtest::setStatus(136, 7);
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"\x15,!,"}), answer(cad("G,C1,1e308,200.0,x,")));
    EXPECT_EQ((Lines{"\x15,!,"}), answer(cad("G,C2,100.0,200.0,12345678901234567890,")));
    EXPECT_EQ((Lines{"\x06,R,"}), answer(cad("G,C3,100.0,-99999999999.9999,x,")));
    EXPECT_EQ((Lines{"\x15,!,"}), answer(cad("G,C4,99999999999.99995,200.0,x,")));
    EXPECT_EQ(nullptr, stored("C1"));
    EXPECT_EQ(nullptr, stored("C2"));
    EXPECT_NE(nullptr, stored("C3"));
    EXPECT_EQ(nullptr, stored("C4"));
    EXPECT_EQ(5, fixCount());
    answer("Z,");
}

// A number of a stored format that its type cannot hold (beyond a double
// in a %lf field, a float in a %f one, 32 bits in a %d one) used to read as
// infinity, the mark for no value, and the point was stored without that
// coordinate (or with the integer cut to another number). Each such field
// fails its line as a field without digits does: @W127, nothing stored,
// the receive goes on. A number below the smallest is read as 0 and taken.
TEST_F(ReceiveDialogs, AFormatNumberBeyondItsTypeFailsItsLine)
{
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$2114000\"P,%s,%lf,%lf,%lf\"011001011208200081208200082208200083",
            "$2114000\"F,%s,%lf,%lf,%f\"011001011208200081208200082210200083",
            "$2114000\"I,%s,%lf,%lf,%d\"011001011208200081208200082000000083"}));
    const struct {
        const char* line;
        const char* reply;
        double height;
    } cases[] = {
        {"P,E1,1e400,5712345.678,312.5", "@W127", 0.0},
        {"P,E2,1e309,5712345.678,312.5", "@W127", 0.0},
        {"P,E3,-1e400,5712345.678,312.5", "@W127", 0.0},
        {"P,N1,2512345.678,1e400,312.5", "@W127", 0.0},
        {"P,N2,2512345.678,-1e309,312.5", "@W127", 0.0},
        {"P,H1,2512345.678,5712345.678,1e400", "@W127", 0.0},
        {"P,H2,2512345.678,5712345.678,-1e400", "@W127", 0.0},
        {"F,S1,2512345.678,5712345.678,1e39", "@W127", 0.0},
        {"I,L1,2512345.678,5712345.678,99999999999999999999", "@W127", 0.0},
        {"I,L2,2512345.678,5712345.678,2147483648", "@W127", 0.0},
        {"P,U1,2512345.678,5712345.678,1e-400", "?", 0.0},
        {"F,S2,2512345.678,5712345.678,311.5", "?", 311.5},
        {"I,L3,2512345.678,5712345.678,-2147483648", "?", -2147483648.0},
        {"P,G1,2512345.678,5712345.678,312.5", "?", 312.5},
    };
    open([] { return new JobRcvCrdDlgC(1); });
    std::int16_t taken = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ((Lines{c.reply}), answer(c.line));
        const std::string id = std::string(c.line).substr(2, 2);
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(id.c_str(), "A"));
        if (std::string(c.reply) == "@W127") {
            EXPECT_EQ(nullptr, pPoint);
            continue;
        }
        ++taken;
        ASSERT_NE(nullptr, pPoint);
        EXPECT_EQ(2512345.678, pPoint->getEast());
        EXPECT_EQ(5712345.678, pPoint->getNorth());
        EXPECT_EQ(c.height, pPoint->getHeight());
    }
    EXPECT_EQ(taken, fixCount());
    answer("c");
}

// A number read by %f (without 'l') used to be narrowed to a float:
// 2512345.678 was stored as 2512345.750, and 1e11 as 99999997952, inside
// the range. It is stored as the double its text gives, whatever type 0 or
// 10 its data id names, and checked as on every path: from 1e11 on (or
// rounding to it) the line is refused. A float's range still bounds it.
TEST_F(ReceiveDialogs, AFormatNumberWithoutLIsStoredAsTheDoubleItReads)
{
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$2114000\"T,%s,%f,%f,%f\"011001011200200081200200082200200083",
            "$2114000\"S,%s,%e,%g,%f\"011001011210200081210200082210200083"}));
    const struct {
        const char* line;
        double east; // NaN: refused
        double north;
        double height;
    } cases[] = {
        {"T,T1,2512345.678,5634700.123,312.456789", 2512345.678, 5634700.123, 312.456789},
        {"S,S1,2512345.678,5634700.123,312.456789", 2512345.678, 5634700.123, 312.456789},
        {"T,T2,-99999999999.9999,0.000001,1e-7", -99999999999.9999, 0.000001, 1e-7},
        {"S,S2,12345678.123456,87654321.654321,-0.001", 12345678.123456, 87654321.654321, -0.001},
        {"T,T3,1e11,5634700.123,312.5", NAN, 0, 0},
        {"S,S3,2512345.678,-1e11,312.5", NAN, 0, 0},
        {"T,T4,2512345.678,5634700.123,99999999999.99995", NAN, 0, 0},
        {"S,S4,99999999999.99995,5634700.123,312.5", NAN, 0, 0},
        {"T,T5,2512345.678,5634700.123,1e39", NAN, 0, 0},
        {"S,S5,1e39,5634700.123,312.5", NAN, 0, 0},
    };
    open([] { return new JobRcvCrdDlgC(1); });
    std::int16_t taken = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const bool bRefused = std::isnan(c.east);
        EXPECT_EQ((Lines{bRefused ? "@W127" : "?"}), answer(c.line));
        const std::string id = std::string(c.line).substr(2, 2);
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(id.c_str(), "A"));
        if (bRefused) {
            EXPECT_EQ(nullptr, pPoint);
            continue;
        }
        ++taken;
        ASSERT_NE(nullptr, pPoint);
        EXPECT_EQ(c.east, pPoint->getEast());
        EXPECT_EQ(c.north, pPoint->getNorth());
        EXPECT_EQ(c.height, pPoint->getHeight());
    }
    EXPECT_EQ(taken, fixCount());
    answer("c");
}

// A format line that gives E without N, or N without E, used to be stored
// as half a point, which Pomu then sent with "inf". It is refused as the
// Zemf and CAD receives refuse it; a height alone, or both, is a point.
TEST_F(ReceiveDialogs, AFormatLineWithHalfAPositionIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$2114000\"E,%s,%lf\"011001011208200081", "$2114000\"N,%s,%lf\"011001011208200082",
            "$2114000\"H,%s,%lf\"011001011208200083",
            "$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"}));
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"@W127"}), answer("E,HALF-E-POINT-01,2512345.678"));
    EXPECT_EQ((Lines{"@W127"}), answer("N,HALF-N-POINT-01,5634700.123"));
    EXPECT_EQ((Lines{"?"}), answer("H,HEIGHT-ONLY-001,312.5"));
    EXPECT_EQ((Lines{"?"}), answer("P,POSITION-ONLY-1,2512345.678,5634700.123"));
    EXPECT_EQ(nullptr, std::unique_ptr<FSFixedPointC>(loadLastFixedPoint("HALF-E-POINT-01", "A")));
    EXPECT_EQ(nullptr, std::unique_ptr<FSFixedPointC>(loadLastFixedPoint("HALF-N-POINT-01", "A")));
    std::unique_ptr<FSFixedPointC> pHeight(loadLastFixedPoint("HEIGHT-ONLY-001", "A"));
    ASSERT_NE(nullptr, pHeight);
    EXPECT_FALSE(pHeight->getEast() < HUGE_VAL);
    EXPECT_FALSE(pHeight->getNorth() < HUGE_VAL);
    EXPECT_EQ(312.5, pHeight->getHeight());
    std::unique_ptr<FSFixedPointC> pPosition(loadLastFixedPoint("POSITION-ONLY-1", "A"));
    ASSERT_NE(nullptr, pPosition);
    EXPECT_EQ(5634700.123, pPosition->getNorth());
    EXPECT_FALSE(pPosition->getHeight() < HUGE_VAL);
    EXPECT_EQ(2, fixCount());
    answer("c");
}

// A PC that writes its Zemf numbers as C's printf does pads them with
// blanks before the sign ("%17.4f": "          -5.0000"); they used to be
// refused, and every negative coordinate from such a PC was lost. Blanks
// before the sign are skipped as C's reading skips them; a second sign,
// after blanks or a tab or not, still refuses the line.
TEST_F(ReceiveDialogs, AZemfNumberTakesItsSignAfterTheBlanksThatPadIt)
{
    auto word = [](const char* i_pIndex, const std::string& i_value) {
        return std::string(i_pIndex) + "...1" + std::string(17 - i_value.size(), ' ') + i_value + " ";
    };
    auto zemf = [&word](const char* i_pId, const std::string& i_east, const std::string& i_north,
                        const std::string& i_height) {
        return "*" + word("11", i_pId) + word("81", i_east) + word("82", i_north) + word("83", i_height);
    };
    const struct {
        std::string line;
        const char* id;
        double east; // NaN: refused
        double north;
        double height;
    } cases[] = {
        {zemf("Z1", "-5.0000", "120.2500", "-0.5000"), "Z1", -5.0, 120.25, -0.5},
        {zemf("Z2", "35.1250", "-12345.6789", "+3.7500"), "Z2", 35.125, -12345.6789, 3.75},
        {zemf("Z3", "-00000000005.0000", "+          7.2500", "-          1.0000"), "Z3", -5.0, 7.25, -1.0},
        {zemf("Z4", "--5.0000", "1.0000", "1.0000"), "Z4", NAN, 0, 0},
        {zemf("Z5", "1.0000", "+-5.0000", "1.0000"), "Z5", NAN, 0, 0},
        {zemf("Z6", "1.0000", "1.0000", "-     -5.0000"), "Z6", NAN, 0, 0},
        {zemf("Z7", "-\t-5.0000", "1.0000", "1.0000"), "Z7", NAN, 0, 0},
        {zemf("Z8", "- 5.0000", "1.0000", "1.0000"), "Z8", -5.0, 1.0, 1.0},
    };
    open([] { return new JobRcvCrdDlgC(1); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const bool bTaken = !std::isnan(c.east);
        EXPECT_EQ((Lines{bTaken ? "?" : "@W127"}), answer(c.line));
        std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint(c.id, "A"));
        if (!bTaken) {
            EXPECT_EQ(nullptr, pPoint);
            continue;
        }
        ASSERT_NE(nullptr, pPoint);
        EXPECT_EQ(c.east, pPoint->getEast());
        EXPECT_EQ(c.north, pPoint->getNorth());
        EXPECT_EQ(c.height, pPoint->getHeight());
    }
    EXPECT_EQ(4, fixCount());
    answer("c");
}

// A point needs an id to be found and sent back by: an id word that holds
// only blanks (or nothing), or a format line with coordinates and no id,
// refuses its line in Zemf, in a stored format and in the CAD protocol,
// where it would be stored as a point without a name or dropped under a
// positive answer.
TEST_F(ReceiveDialogs, APointWithoutAnIdIsRefusedOnEveryReceivePath)
{
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"@W127"}), answer("110001+        810001+00100.00 820001+00200.00 "));
    EXPECT_EQ((Lines{"@W127"}), answer("*110001+                810001+000002512345.678 820001+000005712345.678 "));
    EXPECT_EQ((Lines{"@W127"}), answer("110001         830001+00312.50 "));
    EXPECT_EQ((Lines{"?"}), answer("110001+000000P1 810001+00100.00 820001+00200.00 "));
    EXPECT_EQ(1, fixCount());
    answer("c");

    // A format whose point line has no id: its points cannot be stored.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, {"$2114000\"N,%lf,%lf\"208200081208200082"}));
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"@W127"}), answer("N,1.5,2.5"));
    EXPECT_EQ(1, fixCount());
    answer("c");

    auto cad = [](const std::string& i_body) {
        unsigned sum = 0;
        for (const char c : i_body) {
            sum = (sum + static_cast<unsigned char>(c)) % 64;
        }
        return i_body + static_cast<char>(sum + 32) + ",";
    };
    frttest::resetFormTable();
    boxtest::setStatus(136, 7);
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ((Lines{"\x15,!,"}), answer(cad("G,,100.0,200.0,x,")));
    EXPECT_EQ((Lines{"\x15,!,"}), answer(cad("G,   ,100.0,200.0,x,")));
    EXPECT_EQ((Lines{"\x06,R,"}), answer(cad("G,C1,100.0,200.0,x,")));
    EXPECT_EQ(2, fixCount());
    answer("Z,");
}

TEST_F(ReceiveDialogs, TheCadFormatChecksEachLineAndEndsOnZ)
{
    boxtest::setStatus(136, 7);
    m_observer.clear();
    open([] { return new JobRcvCrdDlgC(1); });
    EXPECT_EQ(SIO_MODE_TRANSFER, sioProtocolMode);
    EXPECT_EQ((Lines{"\x06,R,"}), answer("G,P1,100.0,200.0,x,[,")) << "stored";
    EXPECT_EQ(1, fixCount());
    EXPECT_EQ((Lines{"\x15,!,"}), answer("G,P2,100.0,200.0,x,Z,")) << "a wrong checksum";
    EXPECT_EQ(1, fixCount());
    answer("Z,");
    EXPECT_EQ(0, iodlgtest::s_hosts);
    EXPECT_EQ(SIO_MODE_PLAIN, sioProtocolMode) << "the transfer's end resets the line";
}

TEST_F(ReceiveDialogs, APomuImportThatCannotStoreAPointAnswersThePeersClosingLines)
{
    // Waiting for the closing lines: nothing else, a key that ends the
    // wait, a sight posted meanwhile, which stays for the program and
    // must not keep the wait spinning, a request of the PC, which ends
    // the wait and gets its answer, or a PC that went silent, which ends it
    // at the receive time-out.
    enum { NOTHING, KEY, SIGHT, REQUEST, SILENCE };
    for (const int meanwhile : {NOTHING, KEY, SIGHT, REQUEST, SILENCE}) {
        SCOPED_TRACE(meanwhile);
        const bool bKey = meanwhile == KEY;
        ASSERT_EQ(RC_OK, olmetSetSysShort(210, meanwhile == SILENCE ? 5 : 0));
        m_observer.clear();
        open([] { return new PomuRcvCrdDlgC(); });
        ASSERT_FALSE(sent().empty()) << "the job line";
        // No current job any more: the points cannot be stored.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
        m_observer.clear();
        // The import reads the rest of the text itself.
        for (const char* line : {"HEADER", "END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation)",
                                 "\t\t\"P1\", 1, 2, 3;", "\tEND POINTS", "END DATABASE", "c"}) {
            postSerial(line);
        }
        settle();
        Lines lines = sent();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("@E174", lines.back()) << "reply 4: a point was not stored " << ::testing::PrintToString(lines);
        if (meanwhile == SIGHT) {
            ASSERT_TRUE(postMeasurement(1.0, 1.5, true, 25.0, 0));
            settle();
        }
        if (bKey) {
            press(OS_KEY_ESC);
            EXPECT_EQ(0, iodlgtest::s_hosts) << "a key ended the wait";
            EXPECT_EQ((Lines{"@W127"}), answer("c")) << "the root, no longer the transfer, gets the text";
        } else if (meanwhile == REQUEST) {
            EXPECT_EQ((Lines{"A,1,0,0"}), answer("JOB/CONF")) << "served, not swallowed by the wait";
            EXPECT_EQ(0, iodlgtest::s_hosts);
            EXPECT_EQ((Lines{"@W127"}), answer("c")) << "the wait is over";
        } else if (meanwhile == SILENCE) {
            // Each closing line starts the time-out anew.
            advance(4999);
            EXPECT_EQ((Lines{"?"}), answer("c")) << "still waiting";
            advance(5000);
            EXPECT_EQ((Lines{"@W127"}), answer("c")) << "the silence ended the wait: the root gets the text";
        } else {
            EXPECT_EQ((Lines{"?"}), answer("c"));
            EXPECT_EQ((Lines{"?"}), answer("c"));
        }
        EXPECT_EQ(0, iodlgtest::s_hosts);
    }
}

// A PC that stops sending halfway through a Pomu text: the receive ends at
// the receive time-out (short 210) with one refusal, the points stored
// before stay, and the next request is served as the request it is.
TEST_F(ReceiveDialogs, APomuReceiveAbandonedHalfwayEndsAtTheReceiveTimeOut)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(210, 5));
    m_observer.clear();
    open([] { return new PomuRcvCrdDlgC(); });
    m_observer.clear();
    for (const char* line : {"HEADER", "END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation)",
                             "\t\t\"P1\", 1, 2, 3;"}) {
        postSerial(line);
    }
    settle();
    EXPECT_EQ(Lines(5, "?"), sent()) << "each line answered before the wait for the next";
    advance(4999);
    EXPECT_EQ(1, iodlgtest::s_hosts);
    m_observer.clear();
    advance(1);
    EXPECT_EQ(0, iodlgtest::s_hosts);
    EXPECT_EQ((Lines{"@W127"}), sent()) << "one refusal, no job line after it";
    EXPECT_EQ(1, fixCount()) << "P1 stays";
    EXPECT_EQ((Lines{"A,1,1,0"}), answer("JOB/CONF"));
    ASSERT_EQ(RC_OK, olmetSetSysShort(210, 0));
}

// The import stores behind the job table's back: the last job line must
// count the points it stored, not the ones the job held before.
TEST_F(ReceiveDialogs, APomuReceiveEndsWithTheCountOfWhatItStored)
{
    SerialIOApplicationC::s_bNumberGiven = 1;
    m_observer.clear();
    open([] { return new PomuRcvCrdDlgC(); });
    EXPECT_EQ((Lines{"A,1,0,0"}), sent());
    m_observer.clear();
    for (const char* line : {"HEADER", "END HEADER", "DATABASE", "\tPOINTS(PointID, East, North, Elevation)",
                             "\t\t\"P1\", 1, 2, 3;", "\t\t\"P2\", 4, 5, 6;", "\t\t\"P3\", 7, 8, 9;", "\tEND POINTS",
                             "END DATABASE", END_OF_TEXT.c_str()}) {
        postSerial(line);
    }
    settle();
    const Lines lines = sent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("A,1,3,0", lines.back()) << ::testing::PrintToString(lines);
    EXPECT_EQ(3, fixCount());
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

// Each line of a Pomu text is answered for what became of it: a row the
// parser drops (a bad value, no terminator, a bad table header) is refused
// on its line, on the last line of a row continued over two, a point whose
// id is too long gets reply 4, and the rows around them are stored.
TEST_F(ReceiveDialogs, APomuLineWhoseRowIsDroppedIsRefusedOnItsLine)
{
    const struct {
        const char* line;
        const char* reply;
    } lines[] = {
        {"HEADER", "?"},
        {"END HEADER", "?"},
        {"DATABASE", "?"},
        {"\tPOINTS(PointID, East, North, Elevation)", "?"},
        {"\t\t\"CTRL-10000000001\", 2512345.678, 5712345.678, 312.5;", "?"},
        {"\t\t\"CTRL-100000000017\", 2512400.001, 5712299.999, 310.0;", "@E174"},
        {"\t\t\"P3\", 1, x, 3;", "@W127"},
        {"\t\t\"P4\", 1, 2, 3", "@W127"},
        {"\t\t\"P5\", 4,", "?"},
        {"\t\t5, x;", "@W127"},
        {"\t\t\"P6\", 7, 8, 9;", "?"},
        {"\tEND POINTS", "?"},
        {"\tPOINTS PointID, East, North", "@W127"},
        {"\t\t\"P7\", 1, 2;", "@W127"},
        {"\tEND POINTS", "?"},
        {"END DATABASE", "?"},
    };
    m_observer.clear();
    open([] { return new PomuRcvCrdDlgC(); });
    m_observer.clear();
    Lines expected;
    for (const auto& line : lines) {
        postSerial(line.line);
        expected.push_back(line.reply);
    }
    postSerial(END_OF_TEXT.c_str());
    settle();
    Lines replies = sent();
    ASSERT_GE(replies.size(), expected.size()) << ::testing::PrintToString(replies);
    replies.resize(expected.size());
    EXPECT_EQ(expected, replies);
    EXPECT_EQ(2, fixCount()) << "the first control point and P6";
    std::unique_ptr<FSFixedPointC> pKept(loadLastFixedPoint("CTRL-10000000001", "A"));
    ASSERT_NE(nullptr, pKept);
    EXPECT_DOUBLE_EQ(2512345.678, pKept->getEast()) << "not overwritten by the cut id";
    std::unique_ptr<FSFixedPointC> pLast(loadLastFixedPoint("P6", "A"));
    EXPECT_NE(nullptr, pLast);
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

// A row that a download could not send back as it came is dropped on its
// line: a coordinate of 1e11 or more in the metres it would be stored in
// (a number above 1e11 in feet whose metres stay inside is taken), a
// control byte in a quoted text (the end byte 26 would cut the peer's text
// there). Tabs are text; the rows around them are stored.
TEST_F(ReceiveDialogs, APomuRowNoDownloadCouldSendBackIsRefusedOnItsLine)
{
    SerialIOApplicationC::s_bNumberGiven = 1;
    open([] { return new PomuRcvCrdDlgC(); });
    m_observer.clear();
    const struct {
        std::string line;
        const char* reply;
    } lines[] = {
        {"HEADER", "?"},
        {"\tUNITS", "?"},
        {"\t\tLINEAR INT_FEET", "?"},
        {"\tEND UNITS", "?"},
        {"END HEADER", "?"},
        {"DATABASE", "?"},
        {"\tPOINTS(PointID, East, North, Elevation, Code)", "?"},
        {"\t\t\"K1\", 1000, 2000, 100, \"OAK\";", "?"},
        {"\t\t\"K2\", 1e308, 2000, 100, \"OAK\";", "@W127"},
        {"\t\t\"K3\", 1000, 12345678901234567890, 100, \"OAK\";", "@W127"},
        {"\t\t\"K4\", 1000, 2000, -328083989501.3123, \"OAK\";", "@W127"},
        {"\t\t\"K8\", 1000, 2000, -100000000000, \"OAK\";", "?"},
        {"\t\t\"K5\", 99999999999.9999, 2000, 100, \"OAK\";", "?"},
        {"\t\t\"K6\", 1000, 2000, 100, \"OA\x1AK\";", "@W127"},
        {"\t\t\"K7\", 1000, 2000, 100, \"OA\rK\";", "@W127"},
        {"\t\t\"K\x01\", 1000, 2000, 100, \"OAK\";", "@W127"},
        {"\t\t\"K9\", 1000, 2000, 100, \"O\tAK\";", "?"},
        {"\tEND POINTS", "?"},
        {"END DATABASE", "?"},
        {END_OF_TEXT, "A,1,4,0"},
    };
    Lines expected;
    for (const auto& line : lines) {
        postSerial(line.line);
        expected.push_back(line.reply);
    }
    settle();
    EXPECT_EQ(expected, sent());
    EXPECT_EQ(4, fixCount());
    std::unique_ptr<FSFixedPointC> pLargest(loadLastFixedPoint("K5", "A"));
    ASSERT_NE(nullptr, pLargest);
    EXPECT_NEAR(99999999999.9999 * 0.3048, pLargest->getEast(), 1e-3) << "taken in feet, kept in metres";
    std::unique_ptr<FSFixedPointC> pFeet(loadLastFixedPoint("K8", "A"));
    ASSERT_NE(nullptr, pFeet);
    EXPECT_DOUBLE_EQ(-100000000000.0 * 0.3048, pFeet->getHeight()) << "over 1e11 in feet, inside in metres";
    std::unique_ptr<FSFixedPointC> pTab(loadLastFixedPoint("K9", "A"));
    ASSERT_NE(nullptr, pTab);
    EXPECT_STREQ("O\tAK", pTab->getCode());
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

// A row over 192 characters is refused on its own line, the rows after it
// are stored, and the job line at the end counts them.
TEST_F(ReceiveDialogs, APomuRowTooLongToReadIsRefusedAndTheRestIsStoredAndCounted)
{
    SerialIOApplicationC::s_bNumberGiven = 1;
    open([] { return new PomuRcvCrdDlgC(); });
    m_observer.clear();
    const std::string longRow = "\t\t\"CTRL-10000000002\", 2512345." + std::string(142, '6') + ", 5712345.678, 312.5;";
    ASSERT_EQ(193U, longRow.size());
    for (const std::string& line :
         {std::string("HEADER"), std::string("END HEADER"), std::string("DATABASE"),
          std::string("\tPOINTS(PointID, East, North, Elevation)"),
          std::string("\t\t\"CTRL-10000000001\", 2512345.678, 5712345.678, 312.5;"), longRow,
          std::string("\t\t\"CTRL-10000000003\", 2512400.001, 5712299.999, 310.0;"),
          std::string("\t\t\"CTRL-10000000004\", 2512401.001, 5712298.999, 309.0;"), std::string("\tEND POINTS"),
          std::string("END DATABASE"), END_OF_TEXT}) {
        postSerial(line);
    }
    settle();
    const Lines expected = {"?", "?", "?", "?", "?", "@W127", "?", "?", "?", "?", "A,1,3,0"};
    EXPECT_EQ(expected, sent());
    EXPECT_EQ(3, fixCount());
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

// Zemf lines sent while Pomu is expected: each is refused, and the end of
// the text is answered with a refusal rather than the job line, which would
// say the points arrived.
TEST_F(ReceiveDialogs, ZemfLinesWhilePomuIsExpectedAreRefusedToTheEnd)
{
    SerialIOApplicationC::s_bNumberGiven = 1;
    open([] { return new PomuRcvCrdDlgC(); });
    m_observer.clear();
    for (const std::string& line : {ZEMF_POINT, std::string("110001+000000P2 810001+00300.00 820001+00400.00 "),
                                    std::string("110001+000000P3 810001+00500.00 820001+00600.00 "), END_OF_TEXT}) {
        postSerial(line);
    }
    settle();
    EXPECT_EQ((Lines{"@W127", "@W127", "@W127", "@W127"}), sent());
    EXPECT_EQ(0, fixCount());
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

class FormReceive : public ReceiveDialogs {
protected:
    void openFor(std::int16_t i_slot)
    {
        SerialIOApplicationC::s_pTheForm = new FormC(false);
        ASSERT_NE(nullptr, SerialIOApplicationC::s_pTheForm);
        SerialIOApplicationC::s_pTheForm->setTargetNo(i_slot);
        open([] { return new FormRcvDlgC(); });
    }
};

TEST_F(FormReceive, TheBuiltInTextFillsSlotThreeAndMakesItActive)
{
    for (const bool bQuiet : {false, true}) {
        SerialIOApplicationC::s_lastResult = bQuiet ? 268 : 0;
        m_observer.clear();
        openFor(3);
        EXPECT_EQ((Lines{bQuiet ? "?" : ",3,0,0"}), sent());
        const auto lines = frttest::builtinLines();
        ASSERT_EQ(30u, lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ((Lines{"?"}), answer(lines[i])) << lines[i];
            if (i == 9) {
                EXPECT_EQ("quibo_cad", shownText(FormRcvDlgC::ADG_NAME));
            }
        }
        EXPECT_EQ("00030", shownText(FormRcvDlgC::ADG_LINES));
        EXPECT_EQ((Lines{bQuiet ? "?" : "quibo_cad,3,2,1"}), answer(END_OF_TEXT));
        EXPECT_EQ(3, boxtest::status(136));
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
        frttest::resetFormTable();
    }
}

TEST_F(FormReceive, ALineBeyondTheTextBufferIsRefusedAndNotCounted)
{
    openFor(2);
    std::int16_t number = 0;
    for (const std::string& line : frttest::frtText({})) {
        ASSERT_EQ((Lines{"?"}), answer(line));
        ++number;
    }
    const std::string comment = "// " + std::string(1900, 'x');
    Lines last;
    for (int n = 0; n < 20 && last != Lines{"@E174"}; ++n) {
        last = answer(comment);
    }
    EXPECT_EQ((Lines{"@E174"}), last);
    const std::string counted = shownText(FormRcvDlgC::ADG_LINES);
    EXPECT_EQ((Lines{"@E174"}), answer(comment));
    EXPECT_EQ(counted, shownText(FormRcvDlgC::ADG_LINES)) << "a refused line is not counted";
    answer("c");
}

// A line refused in the middle of a format text leaves nothing behind: not
// in the text the slot keeps, not in the format that is loaded, so the
// first download and every later load of the slot read the same lines.
TEST_F(FormReceive, ARefusedLineLeavesNoTraceInTheSlotOrTheLoadedFormat)
{
    const std::string point = "$1714000\"P,%s,%#.3f,%#.3f\"011001011208000081208000082";
    const struct {
        std::string line;
        const char* reply;
    } content[] = {
        {"$1400000\"B\"", "?"},
        // Its key is read before its data ids fail.
        {"$1714000\"P,%s,%#.3f\"01100101120800008X", "@W127"},
        // Marked as seen before the missing letter fails.
        {"#W", "@W127"},
        {std::string("@Dfn") + '\x01' + "a", "@W127"},
        {"@Dd", "?"},
        {"#WG", "?"},
        {"// tab\tinside", "?"},
        {point, "?"},
    };
    openFor(2);
    std::vector<std::string> accepted;
    for (const std::string& line : frttest::frtText({})) {
        ASSERT_EQ((Lines{"?"}), answer(line)) << line;
        accepted.push_back(line);
    }
    for (const auto& c : content) {
        EXPECT_EQ((Lines{c.reply}), answer(c.line)) << c.line;
        if (std::string(c.reply) == "?") {
            accepted.push_back(c.line);
        }
    }
    EXPECT_EQ(std::to_string(100000 + accepted.size()).substr(1), shownText(FormRcvDlgC::ADG_LINES));
    EXPECT_EQ((Lines{"received_format_,2,2,1"}), answer(END_OF_TEXT)) << "named by its first 16 characters";

    std::string expected;
    for (const std::string& line : accepted) {
        expected += line + '\0';
    }
    expected += '\x1A';
    const char* const pSlot = reinterpret_cast<const char*>(BMM_GetFormatRam()) + sizeof(FormatDescriptorC);
    EXPECT_EQ(expected, std::string(pSlot, expected.size())) << "the slot holds the accepted lines only";

    // As received, and as loaded again after another format was used.
    for (const bool bReloaded : {false, true}) {
        SCOPED_TRACE(bReloaded ? "reloaded" : "received");
        FormC form(false);
        if (bReloaded) {
            form.activateZemf();
            form.getLoadedFormat()->reset();
            ASSERT_TRUE(form.activateStored(2));
        }
        ASSERT_TRUE(form.isActiveLoaded());
        FrtFormatC& loaded = *form.getLoadedFormat();
        ASSERT_EQ(2, loaded.getLineCount()) << "the block line and the point line";
        EXPECT_STREQ("P,%s,%#.3f,%#.3f", loaded.getLine(1)->getTemplate());
        EXPECT_EQ(3u, loaded.getLine(1)->m_unDataIdCount);
        EXPECT_EQ('G', loaded.getUnitLetter(FRT_UNIT_ANGLE));
        EXPECT_STREQ("", loaded.getDefaultText(FrtDataIdC::TYPE_DOUBLE)) << "the refused default is not kept";
    }
}

// A text that ends before its name line is no format: refused at the end
// byte, and the format in the slot stays as it was and loads.
TEST_F(FormReceive, ATextWithoutItsNameLineIsRefusedAndTheSlotKeepsItsFormat)
{
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(3, {"$1400000\"B\""}));
    for (const int lines : {0, 1, 5, 9}) {
        SCOPED_TRACE(lines);
        openFor(3);
        const auto text = frttest::frtText({});
        for (int i = 0; i < lines; ++i) {
            ASSERT_EQ((Lines{"?"}), answer(text[static_cast<std::size_t>(i)]));
        }
        EXPECT_EQ((Lines{"@W127"}), answer(END_OF_TEXT)) << "nothing stored";
        EXPECT_EQ(3, boxtest::status(136));
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
        FormC form(false);
        char name[FormatDescriptorC::MAX_NAME + 1] = {};
        EXPECT_TRUE(form.getName(name, sizeof(name), 3));
        EXPECT_STREQ("received_format_", name);
        ASSERT_TRUE(form.activateStored(3));
        ASSERT_TRUE(form.isActiveLoaded()) << "the kept text still loads";
        EXPECT_EQ(1, form.getLoadedFormat()->getLineCount());
    }
}

class CodeListDialogs : public ReceiveDialogs {
protected:
    void SetUp() override
    {
        ReceiveDialogs::SetUp();
        ASSERT_NO_FATAL_FAILURE(nameList());
    }
    // A list named "Road" and the transfer object that finds it, as the
    // code-list applications make it after CODE/SET.
    static void nameList()
    {
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = nullptr;
        {
            CodeC naming;
            naming.eraseList();
            ASSERT_TRUE(naming.setListName("Road", CodeC::LIST_NO));
        }
        SerialIOApplicationC::s_pTheCode = new CodeC();
        ASSERT_NE(nullptr, SerialIOApplicationC::s_pTheCode);
    }
    static void storeEntry(const char* i_pCode)
    {
        FSCodeListEntryC entry;
        entry.setCode(i_pCode);
        ASSERT_TRUE(entry.store());
    }
    static std::uint16_t entries() { return SerialIOApplicationC::s_pTheCode->getEntryCount(CodeC::LIST_NO); }
    // What CODE/CONF answers now, from a code-list object of its own as the
    // request makes it.
    Lines confLine()
    {
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = nullptr;
        m_observer.clear();
        EXPECT_EQ(nullptr, codeListAction(5));
        return sent();
    }
};

const char* const CODE_LINES[] = {"410001+0000TREE ", "410001+00000OAK ", "410001+0000PINE "};

TEST_F(CodeListDialogs, AReceivedListIsStoredUnderItsNameOnlyWhenItEndsWithTheEndByte)
{
    const struct {
        const char* end;
        bool escape;
        std::uint16_t entries;
        const char* reply;
    } cases[] = {{"\x1A", false, 3, "?"}, {"c", false, 0, "?"}, {"x", true, 0, "@W127"}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(nameList());
        pomuCodeBufferReset();
        m_observer.clear();
        open([] { return new CodeRcvDlgC(); });
        EXPECT_EQ((Lines{"?"}), sent());
        int shown = 0;
        for (const char* line : CODE_LINES) {
            EXPECT_EQ((Lines{"?"}), answer(line)) << line;
            EXPECT_EQ(std::to_string(100000 + ++shown).substr(1), shownText(CodeRcvDlgC::ADG_COUNT));
        }
        if (c.escape) {
            press(OS_KEY_ESC);
        }
        EXPECT_EQ((Lines{c.reply}), answer(c.end)) << c.reply;
        EXPECT_EQ(c.entries, entries());
        char name[CodeC::NAME_SIZE] = {};
        SerialIOApplicationC::s_pTheCode->getListName(name, CodeC::LIST_NO);
        EXPECT_STREQ("Road", name);
        if (c.entries != 0) {
            double templateId = 0.0;
            double display = 0.0;
            ASSERT_EQ(RC_OK, olmetGetSysDouble(427, 0, &display, &templateId));
            EXPECT_DOUBLE_EQ(5000.0, templateId);
        }
    }
}

// A receive that ends without a list (ESC, a Pomu text that breaks off)
// leaves the list it found whole: its name, its codes and its count, as
// CODE/CONF reports them and as the next receive finds them.
TEST_F(CodeListDialogs, AnAbortedReceiveKeepsTheListWhole)
{
    const Lines pomuText = {"DEFINITIONS",
                            "\tCODELIST",
                            "\t\tNAME\t\"New\"",
                            "\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)",
                            "\t\t\"Kind\",\t\"LATE\",\t\"x\",\tTEXT,\tNO,\tNO;",
                            "\t\tEND ATTRIBUTES",
                            "\tEND CODELIST",
                            "END DEFINITIONS",
                            "c"};
    for (const bool bPomu : {false, true}) {
        SCOPED_TRACE(bPomu ? "Pomu" : "Zemf");
        ASSERT_NO_FATAL_FAILURE(nameList());
        ASSERT_NO_FATAL_FAILURE(storeEntry("TREE"));
        ASSERT_NO_FATAL_FAILURE(storeEntry("OAK"));
        ASSERT_EQ((Lines{"Road,1,2"}), confLine());
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = new CodeC();
        pomuCodeBufferReset();
        if (bPomu) {
            open([] { return new PomuCodeRcvDlgC(); });
            for (const std::string& line : pomuText) {
                postSerial(line);
            }
            settle();
            answer("c");
        } else {
            open([] { return new CodeRcvDlgC(); });
            EXPECT_EQ((Lines{"?"}), answer(CODE_LINES[2]));
            press(OS_KEY_ESC);
            EXPECT_EQ((Lines{"@W127"}), answer("x"));
        }
        EXPECT_EQ(0, iodlgtest::s_hosts);
        EXPECT_EQ((Lines{"Road,1,2"}), confLine()) << "name and count as before";

        // The next receive takes its list in place of the kept one.
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = new CodeC();
        pomuCodeBufferReset();
        open([] { return new CodeRcvDlgC(); });
        EXPECT_EQ((Lines{"?"}), answer(CODE_LINES[0]));
        EXPECT_EQ((Lines{"?"}), answer("\x1A"));
        EXPECT_EQ((Lines{"Road,1,1"}), confLine());
    }
}

TEST_F(CodeListDialogs, AListIsSentOneEntryPerRequestAndEndsWithTheEndByte)
{
    storeEntry("TREE");
    storeEntry("OAK");
    delete SerialIOApplicationC::s_pTheCode;
    SerialIOApplicationC::s_pTheCode = new CodeC();
    m_observer.clear();
    open([] { return new CodeSndDlgC(); });
    EXPECT_EQ((Lines{"?", "TREE"}), sent());
    // The count shows the entries still to send, the first one sent too.
    EXPECT_EQ("00001", shownText(CodeSndDlgC::ADG_COUNT));
    EXPECT_EQ((Lines{"OAK"}), answer("?"));
    EXPECT_EQ("00000", shownText(CodeSndDlgC::ADG_COUNT));
    EXPECT_EQ((Lines{END_OF_TEXT}), answer("?"));
    EXPECT_EQ(0, iodlgtest::s_hosts) << "the end byte ends the application";
}

TEST_F(CodeListDialogs, APomuListIsSentWholeAtTheFirstRequest)
{
    storeEntry("TREE");
    delete SerialIOApplicationC::s_pTheCode;
    SerialIOApplicationC::s_pTheCode = new CodeC();
    m_observer.clear();
    open([] { return new PomuCodeSndDlgC(); });
    EXPECT_EQ((Lines{"Road,1,1"}), sent());
    const Lines text = answer("?");
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ("HEADER", text.front());
    EXPECT_NE(std::find(text.begin(), text.end(), "DEFINITIONS"), text.end());
    EXPECT_EQ(END_OF_TEXT, text.back());
    EXPECT_EQ((Lines{}), answer("?"));
    EXPECT_EQ(0, iodlgtest::s_hosts);
}

TEST_F(CodeListDialogs, APomuListIsImportedAtTheFirstTextAndAFailedOneAnswersTheClosingLines)
{
    const Lines codes = {"\t\tCODES(Code, Name, OBJTYPE, Shortcut)", "\t\t\"TREE\",\t\"Tree\",\tPOINT,\t7;",
                         "\t\tEND CODES"};
    // An attribute whose code comes only in a later CODES table: the import
    // breaks off (reason 5).
    const Lines attributes = {"\t\tATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)",
                              "\t\t\"Kind\",\t\"LATE\",\t\"x\",\tTEXT,\tNO,\tNO;", "\t\tEND ATTRIBUTES"};
    for (const bool bFails : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(nameList());
        // As the code-list receive application starts it.
        pomuCodeBufferReset();
        m_observer.clear();
        open([] { return new PomuCodeRcvDlgC(); });
        EXPECT_EQ((Lines{"Road,1,0"}), sent()) << "the code-list line";
        m_observer.clear();
        Lines text = {"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"New\""};
        if (!bFails) {
            text.insert(text.end(), codes.begin(), codes.end());
        } else {
            text.insert(text.end(), attributes.begin(), attributes.end());
            text.insert(text.end(), {"\t\tCODES(Code, Name, OBJTYPE, Shortcut)", "\t\t\"LATE\",\t\"l\",\tPOINT,\t;",
                                     "\t\tEND CODES"});
        }
        text.insert(text.end(), {"\tEND CODELIST", "END DEFINITIONS", "c"});
        for (const std::string& line : text) {
            postSerial(line);
        }
        settle();
        const Lines lines = sent();
        ASSERT_FALSE(lines.empty());
        if (bFails) {
            // The rest of the text is read while the closing lines are
            // awaited: its "c" is the first of the two.
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ((Lines{"@E174", "?"}), Lines(lines.end() - 2, lines.end()));
            EXPECT_EQ((Lines{"?"}), answer("c"));
        } else {
            EXPECT_EQ("?", lines.back());
            EXPECT_EQ(1u, entries()) << "TREE";
        }
        EXPECT_EQ(0, iodlgtest::s_hosts);
    }
}

// A received list takes each code once: an empty code and a code already
// received are refused on their lines. A receive that takes no entry and
// refused a line keeps the list it found whole and says so; the end byte
// alone still empties the list.
TEST_F(CodeListDialogs, RefusedLinesNeverCostTheListItsCodes)
{
    const Lines pomuHead = {"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"New\"",
                            "\t\tCODES(Code, Name, OBJTYPE, Shortcut)"};
    const Lines pomuTail = {"\t\tEND CODES", "\tEND CODELIST", "END DEFINITIONS", END_OF_TEXT};
    const struct {
        const char* name;
        bool pomu;
        Lines lines;
        Lines replies;
        const char* last;
        const char* conf;
        std::vector<const char*> codes;
    } cases[] = {
        {"repeated and empty",
         false,
         {"410001+0000PINE ", "410001+0000PINE ", "410001+         ", "410001+    PINE "},
         {"?", "@W127", "@W127", "@W127"},
         "?",
         "Road,1,1",
         {"PINE"}},
        {"every line refused",
         false,
         {"420001+00000OAK ", "garbage", "410001+         "},
         {"@W127", "@W127", "@W127"},
         "@W127",
         "Road,1,2",
         {"TREE", "OAK"}},
        {"end byte alone", false, {}, {}, "?", "Road,1,0", {}},
        {"Pomu repeated and empty",
         true,
         {"\t\t\"PINE\",\t\"p\",\tPOINT,\t;", "\t\t\"PINE\",\t\"q\",\tPOINT,\t;", "\t\t\"\",\t\"e\",\tPOINT,\t;"},
         {"?", "@W127", "@W127"},
         "?",
         "Road,1,1",
         {"PINE"}},
        {"Pomu every row refused",
         true,
         {"\t\t\"\",\t\"e\",\tPOINT,\t;", "\t\t\"\",\t\"f\",\tPOINT,\t;"},
         {"@W127", "@W127"},
         "@W127",
         "Road,1,2",
         {"TREE", "OAK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(nameList());
        ASSERT_NO_FATAL_FAILURE(storeEntry("TREE"));
        ASSERT_NO_FATAL_FAILURE(storeEntry("OAK"));
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = new CodeC();
        pomuCodeBufferReset();
        m_observer.clear();
        if (c.pomu) {
            open([] { return new PomuCodeRcvDlgC(); });
            m_observer.clear();
            Lines text = pomuHead;
            text.insert(text.end(), c.lines.begin(), c.lines.end());
            text.insert(text.end(), pomuTail.begin(), pomuTail.end());
            for (const std::string& line : text) {
                postSerial(line);
            }
            settle();
            // One reply for each line but the end byte, then the last answer.
            Lines want(pomuHead.size(), "?");
            want.insert(want.end(), c.replies.begin(), c.replies.end());
            want.insert(want.end(), pomuTail.size() - 1, "?");
            want.push_back(c.last);
            EXPECT_EQ(want, sent());
        } else {
            open([] { return new CodeRcvDlgC(); });
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ((Lines{c.replies[i]}), answer(c.lines[i])) << c.lines[i];
            }
            EXPECT_EQ((Lines{c.last}), answer(END_OF_TEXT));
        }
        EXPECT_EQ(0, iodlgtest::s_hosts);
        EXPECT_EQ((Lines{c.conf}), confLine());
        for (const char* code : c.codes) {
            FSAddressC address;
            EXPECT_TRUE(FSCodeListC::findCode(code, address)) << code;
        }
        SerialIOApplicationC::s_pTheCode = new CodeC();
    }
}

// A PC that stops sending halfway through a Pomu code list: the receive ends
// at the receive time-out with one refusal and the list before stays whole;
// the next CODE/CONF is served.
TEST_F(CodeListDialogs, APomuListReceiveAbandonedHalfwayKeepsTheList)
{
    ASSERT_NO_FATAL_FAILURE(storeEntry("TREE"));
    ASSERT_EQ(RC_OK, olmetSetSysShort(210, 5));
    delete SerialIOApplicationC::s_pTheCode;
    SerialIOApplicationC::s_pTheCode = new CodeC();
    pomuCodeBufferReset();
    open([] { return new PomuCodeRcvDlgC(); });
    m_observer.clear();
    for (const char* line : {"DEFINITIONS", "\tCODELIST", "\t\tNAME\t\"New\"", "\t\tCODES(Code, Name, OBJTYPE, Shortcut)",
                             "\t\t\"PINE\",\t\"p\",\tPOINT,\t;"}) {
        postSerial(line);
    }
    settle();
    EXPECT_EQ(Lines(5, "?"), sent());
    m_observer.clear();
    advance(5000);
    EXPECT_EQ(0, iodlgtest::s_hosts);
    EXPECT_EQ((Lines{"@W127"}), sent()) << "one refusal, no list line after it";
    EXPECT_EQ((Lines{"Road,1,1"}), confLine());
    FSAddressC address;
    EXPECT_TRUE(FSCodeListC::findCode("TREE", address));
    EXPECT_FALSE(FSCodeListC::findCode("PINE", address));
    ASSERT_EQ(RC_OK, olmetSetSysShort(210, 0));
}

// The code list received in Pomu, numbered: its last line reports the list
// as stored, which is what CODE/CONF answers next. A list erased by
// ERASE/CODE leaves no name for the next list received.
TEST_F(CodeListDialogs, APomuListReceiveEndsWithTheListAsStored)
{
    const Lines text = {"DEFINITIONS",
                        "\tCODELIST",
                        "\t\tNAME\t\"Kerbs\"",
                        "\t\tCODES(Code, Name, OBJTYPE, Shortcut)",
                        "\t\t\"KERB-STONE-A\",\t\"Kerb stone\",\tPOINT,\t;",
                        "\t\t\"TREE\",\t\"Tree\",\tPOINT,\t;",
                        "\t\tEND CODES",
                        "\tEND CODELIST",
                        "END DEFINITIONS",
                        END_OF_TEXT};
    for (const char* name : {"Road", ""}) {
        SCOPED_TRACE(name);
        SerialIOApplicationC::s_bNumberGiven = 1;
        pomuCodeBufferReset();
        m_observer.clear();
        open([] { return new PomuCodeRcvDlgC(); });
        m_observer.clear();
        for (const std::string& line : text) {
            postSerial(line);
        }
        settle();
        const Lines lines = sent();
        ASSERT_FALSE(lines.empty());
        const std::string last = std::string(name) + ",1,2";
        EXPECT_EQ(last, lines.back()) << ::testing::PrintToString(lines);
        EXPECT_EQ(0, iodlgtest::s_hosts);
        EXPECT_EQ((Lines{last}), confLine());
        FSAddressC address;
        EXPECT_TRUE(FSCodeListC::findCode("KERB-STONE-A", address)) << "the code whole";

        // Erased: the next list comes without the erased one's name.
        m_observer.clear();
        EXPECT_EQ(nullptr, codeListAction(2));
        EXPECT_EQ((Lines{"?"}), sent());
        EXPECT_EQ((Lines{",1,0"}), confLine());
        SerialIOApplicationC::s_pTheCode = new CodeC();
    }
}

} // namespace
