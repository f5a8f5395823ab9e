// The road program's stored results and its data transfer on the whole road
// with the simulator's UI package: the two result viewers paging round and
// deleting the job's records, the road data lines as sent and as received,
// and the transfer dialog's downloads over the simulated serial line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_dcsp.h"
#include "appl/rod/rod_dlg.h"
#include "appl/rod/rod_dsrp.h"
#include "appl/rod/rod_dtsm.h"
#include "appl/rod/rod_line.h"
#include "appl/rod/rod_msg.h"
#include "fill_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "quarlo/simcls.h"
#include "rod_appl_fixture.h"

namespace {

using namespace rodtest;

void storeStakeout(const char* i_pcId, double i_east, double i_north, double i_height, const char* i_pcText)
{
    FSRoadStakeoutResultC record;
    record.setJobName("JOB1");
    record.setPtId(i_pcId);
    record.setValue1(i_east);
    record.setValue2(i_north);
    record.setValue3(i_height);
    record.setText(i_pcText);
    ASSERT_TRUE(record.store()) << i_pcId;
}

void storeCross(const char* i_pcId, double i_value)
{
    FSRoadCrossResultC record;
    record.setJobName("JOB1");
    record.setPtId(i_pcId);
    record.setValue(i_value);
    ASSERT_TRUE(record.store()) << i_pcId;
}

class RodResultTest : public RodApplTest {
protected:
    static RodSRPDlgC* srp() { return dynamic_cast<RodSRPDlgC*>(road()->getCurrentDlg()); }
    static RodCSPDlgC* csp() { return dynamic_cast<RodCSPDlgC*>(road()->getCurrentDlg()); }
    void openViewer(int i_state)
    {
        startToMainMenu();
        goTo(i_state);
    }
    template <class IterT, class RecordT>
    static int liveRecords()
    {
        IterT iter;
        iter.startJob("JOB1");
        const int total = iter.total();
        int live = 0;
        for (int i = 0; i < total; ++i, iter.next()) {
            RecordT record;
            live += record.restore(iter.current()) && !record.isLogDeleted() ? 1 : 0;
        }
        return live;
    }
    // The ids of the job's live records of the kind, in stored order.
    template <class IterT, class RecordT>
    static std::vector<std::string> liveIds()
    {
        IterT iter;
        if constexpr (std::is_same_v<IterT, FSFixPtIteratorC>) {
            iter.initJob("JOB1");
        } else {
            iter.startJob("JOB1");
        }
        const int total = iter.total();
        std::vector<std::string> ids;
        for (int i = 0; i < total; ++i, iter.next()) {
            RecordT record;
            if (record.restore(iter.current()) && !record.isLogDeleted()) {
                ids.emplace_back(record.getPtId());
            }
        }
        return ids;
    }
    static std::vector<std::string> pointIds() { return liveIds<FSFixPtIteratorC, FSFixedPointC>(); }
    static std::vector<std::string> elementKeys() { return liveIds<FSRoadElementIteratorC, FSRoadElementC>(); }
    std::vector<std::string> serialOut() const
    {
        std::vector<std::string> lines;
        for (const simtest::Notification& n : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(n.text);
        }
        return lines;
    }
};

TEST_F(RodResultTest, ViewerOpensOnTheNewestAndPagesRound)
{
    storeStakeout("A", 1.0, 10.0, 100.0, "first");
    storeStakeout("B", 2.0, 20.0, 200.0, "second");
    storeStakeout("5B9I-aI", 3.0, 30.0, 300.0, "Curve");
    openViewer(RodApplC::ROD_SRP);
    EXPECT_EQ(WStringC("3/3"), srp()->getPageText());
    EXPECT_EQ(WStringC("1234.500 m"), srp()->getChainageText());
    EXPECT_DOUBLE_EQ(-2.25, srp()->getOffset());
    EXPECT_DOUBLE_EQ(30.0, srp()->getNorth()) << "value 2";
    EXPECT_DOUBLE_EQ(3.0, srp()->getEast()) << "value 1";
    EXPECT_DOUBLE_EQ(300.0, srp()->getHeight());
    EXPECT_EQ(WStringC("Curve"), srp()->getKeyPointText());

    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(WStringC("1/3"), srp()->getPageText());
    EXPECT_EQ(WStringC("first"), srp()->getKeyPointText());
    EXPECT_TRUE(srp()->getChainageText().isEmpty()) << "an id without a sign";
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(WStringC("3/3"), srp()->getPageText());
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(WStringC("2/3"), srp()->getPageText());

    // ESC and the back softkey both lead to the viewer menu.
    press(KEY_ESC);
    EXPECT_EQ(RodApplC::ROD_VPM, road()->getApplState());
    goTo(RodApplC::ROD_SRP);
    press(KEY_F1);
    EXPECT_EQ(RodApplC::ROD_VPM, road()->getApplState());
}

TEST_F(RodResultTest, ViewerWithOneRecordStaysOnIt)
{
    storeCross("K0+1", 4.5);
    openViewer(RodApplC::ROD_CSP);
    EXPECT_EQ(WStringC("1/1"), csp()->getPageText());
    EXPECT_DOUBLE_EQ(4.5, csp()->getValue());
    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(WStringC("1/1"), csp()->getPageText());
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(WStringC("1/1"), csp()->getPageText());
    EXPECT_EQ(WStringC("1.240 m"), csp()->getChainageText());
    EXPECT_DOUBLE_EQ(0.001, csp()->getOffset());

    // In feet the chainage is in feet, as the offset and height beside it.
    boxtest::setStatus(41, 1);
    goTo(RodApplC::ROD_CSP);
    EXPECT_EQ(WStringC("4.07 ft"), csp()->getChainageText());
    boxtest::setStatus(41, 0);
}

TEST_F(RodResultTest, DeleteShownThenDeleteAllOfTheViewersTypeOnly)
{
    storeStakeout("1+0", 1.0, 1.0, 1.0, "a");
    storeStakeout("2+0", 2.0, 2.0, 2.0, "b");
    storeCross("3+0", 3.0);
    openViewer(RodApplC::ROD_SRP);
    ASSERT_EQ(WStringC("2/2"), srp()->getPageText());
    // "No" deletes nothing.
    press(KEY_F2);
    ASSERT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
    press(KEY_F2);
    EXPECT_EQ(WStringC("2/2"), srp()->getPageText());
    press(KEY_F2);
    press(KEY_F1);
    ASSERT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(WStringC("1/1"), srp()->getPageText());
    EXPECT_EQ(WStringC("0.001 m"), srp()->getChainageText());
    press(KEY_F2);
    press(KEY_F1);
    advance(800);
    EXPECT_EQ(WStringC("-/-"), srp()->getPageText());
    EXPECT_FALSE(srp()->getOffset() < HUGE_VAL);
    EXPECT_FALSE(srp()->getNorth() < HUGE_VAL);
    press(KEY_F2);
    EXPECT_EQ(DamNoRecordDlgC::DIALOG_ID, shownId());
    advance(800);

    storeStakeout("4+0", 4.0, 4.0, 4.0, "c");
    storeStakeout("5+0", 5.0, 5.0, 5.0, "d");
    goTo(RodApplC::ROD_SRP);
    EXPECT_EQ(WStringC("2/2"), srp()->getPageText());
    press(KEY_F3);
    ASSERT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(WStringC("-/-"), srp()->getPageText());
    EXPECT_EQ(0, (liveRecords<FSRoadStakeoutResultIteratorC, FSRoadStakeoutResultC>()));
    EXPECT_EQ(1, (liveRecords<FSRoadCrossResultIteratorC, FSRoadCrossResultC>()));
}

TEST_F(RodResultTest, PointIdsDecodeToChainageAndOffset)
{
    struct IdCase {
        const char* id;
        bool ok;
        double chainage;
        double offset;
    };
    for (const IdCase& c : {IdCase{"5B9I-aI", true, 1234.5, -2.25}, IdCase{"0+0", true, 0.0, 0.0},
                            IdCase{"APA-WG", true, 40.0, -2.0}, IdCase{"5Ca+", true, 20.0, 0.0},
                            IdCase{"A", false, 0, 0}, IdCase{"A+B+C", false, 0, 0}, IdCase{"+5", false, 0, 0},
                            IdCase{"A.B+C", false, 0, 0}}) {
        double chainage = 0.0;
        double offset = 0.0;
        EXPECT_EQ(c.ok, RodResultViewDlgC::decodePointId(c.id, chainage, offset)) << c.id;
        if (c.ok) {
            EXPECT_NEAR(c.chainage, chainage, 1e-9) << c.id;
            EXPECT_NEAR(c.offset, offset, 1e-9) << c.id;
            WStringC again;
            RoadDataC::makePointIdFromChainage(chainage, offset, again);
            EXPECT_EQ(WStringC(c.id), again) << "the id made again";
        } else {
            EXPECT_FALSE(chainage < HUGE_VAL) << c.id;
        }
    }
}

// The viewers' page text: "-/-" once "position/total" is longer than the
// field takes (5 characters on the alignment and point viewers, 9 on the
// result viewers), never a cut-off count.
TEST(RodViewerPageText, ShowsPositionAndTotalOrDashesWhenTooLong)
{
    struct PageTextC : RodDlgC {
        using RodDlgC::pageText;
    };
    struct PageCase {
        int position;
        int total;
        std::size_t maxLength;
        const char* text;
    };
    for (const PageCase& c : {PageCase{1, 3, 5, "1/3"}, PageCase{9, 999, 5, "9/999"}, PageCase{10, 100, 5, "-/-"},
                              PageCase{0, 0, 5, "0/0"}, PageCase{1234, 5678, 9, "1234/5678"},
                              PageCase{12345, 5678, 9, "-/-"}}) {
        EXPECT_EQ(WStringC(c.text), PageTextC::pageText(c.position, c.total, c.maxLength))
            << c.position << "/" << c.total << " in " << c.maxLength;
    }
}

TEST_F(RodResultTest, DownloadLinesCarryEveryFieldAndUnsetValuesEmpty)
{
    FSFixedPointC point;
    point.setPtId("P1");
    point.setNorth(1000.0);
    point.setEast(2000.0);
    point.setHeight(50.0);
    point.setCode("TREE");
    rodline::LineS line;
    ASSERT_TRUE(rodline::formatPoint(point, line));
    EXPECT_STREQ("P1,1000.000,2000.000,50.000,TREE&", line.m_sz);
    point.setHeight(HUGE_VAL);
    ASSERT_TRUE(rodline::formatPoint(point, line));
    EXPECT_STREQ("P1,1000.000,2000.000,,TREE&", line.m_sz);

    FSRoadStakeoutResultC stakeout;
    stakeout.setPtId("S1");
    stakeout.setValue1(2000.0);
    stakeout.setValue2(1000.0);
    stakeout.setValue3(50.0);
    stakeout.setText("ZH");
    ASSERT_TRUE(rodline::formatStakeout(stakeout, line));
    EXPECT_STREQ("S1,1000.000,2000.000,50.000,ZH!", line.m_sz);

    FSRoadCrossResultC cross;
    cross.setPtId("Q0u+eK");
    cross.setValue(12.3456);
    ASSERT_TRUE(rodline::formatCross(cross, line));
    EXPECT_STREQ("Q0u+eK,12.346#", line.m_sz);

    FSRoadElementC element;
    element.setPtId("100.000");
    element.setElementType(1);
    element.setRadius(-250.0);
    element.setNorth(1000.0);
    element.setEast(2000.0);
    ASSERT_TRUE(rodline::formatElement(element, line));
    EXPECT_STREQ("100.000,1,-250.000,1000.000,2000.000$", line.m_sz);

    // Too long for a line: not formatted.
    point.setPtId("ABCDEFGHIJKLMNOP");
    point.setCode("QRSTUVWXYZABCDEF");
    point.setNorth(-1234567.0);
    point.setEast(-7654321.0);
    EXPECT_FALSE(rodline::formatPoint(point, line));
}

TEST_F(RodResultTest, ReceivedLinesAreCutByTheFieldRules)
{
    struct ElementCase {
        const char* line;
        const char* key;
        int type;
        double radius;
        double north;
        double east;
    };
    const ElementCase elements[] = {
        {"$100.000,1,-250,1000,2000$", "100.000", 1, -250.0, 1000.0, 2000.0},
        {"$ 100.000 , 1 , -250 , 1000 , 2000 $", " 100.000 ", 1, -250.0, 1000.0, 2000.0},
        {"$1200,3,,5712345.678,2512345.678$", "1200", 3, HUGE_VAL, 5712345.678, 2512345.678},
        {"$+0.5,+2,+1e3,-99999999999.9994,99999999999.9994$", "+0.5", 2, 1000.0, -99999999999.9994, 99999999999.9994},
        {"$1234567890.12345,2,0,1,2$", "1234567890.12345", 2, 0.0, 1.0, 2.0},
        {"$-12.5,0,,1,2$", "-12.5", 0, HUGE_VAL, 1.0, 2.0},
        // Any type the record's byte holds: the road's check shows it.
        {"$7,127,,1,2$", "7", 127, HUGE_VAL, 1.0, 2.0},
        {"$8,-128,,1,2$", "8", -128, HUGE_VAL, 1.0, 2.0},
    };
    for (const ElementCase& c : elements) {
        const char* pcBody = nullptr;
        std::size_t length = 0;
        ASSERT_EQ(rodline::FramingT::FRAMED, rodline::framedBody(c.line, '$', pcBody, length)) << c.line;
        rodline::ElementS e;
        ASSERT_TRUE(rodline::parseElement(pcBody, length, e)) << c.line;
        EXPECT_STREQ(c.key, e.m_key) << c.line;
        EXPECT_EQ(c.type, e.m_type) << c.line;
        EXPECT_EQ(c.radius, e.m_radius) << c.line;
        EXPECT_EQ(c.north, e.m_north) << c.line;
        EXPECT_EQ(c.east, e.m_east) << c.line;
    }
    struct PointCase {
        const char* line;
        const char* id;
        double north;
        double east;
        double height;
        const char* code;
    };
    const PointCase points[] = {
        {"&P1,1000,2000,,TREE&", "P1", 1000.0, 2000.0, HUGE_VAL, "TREE"},
        {"&P2,1000,2000,50,&", "P2", 1000.0, 2000.0, 50.0, ""},
        {"&P4,1,2,3,A,B&", "P4", 1.0, 2.0, 3.0, "A,B"},
        {"&P5,1,2,  ,C&", "P5", 1.0, 2.0, HUGE_VAL, "C"},
        {"& P6,1,2,,&", " P6", 1.0, 2.0, HUGE_VAL, ""},
        {"&ABCDEFGHIJKLMNOP,1,2,3,QRSTUVWXYZABCDEF&", "ABCDEFGHIJKLMNOP", 1.0, 2.0, 3.0, "QRSTUVWXYZABCDEF"},
        {"&Q\t1,1,2,,T\tX&", "Q\t1", 1.0, 2.0, HUGE_VAL, "T\tX"}, // a tab is a blank
    };
    for (const PointCase& c : points) {
        const char* pcBody = nullptr;
        std::size_t length = 0;
        ASSERT_EQ(rodline::FramingT::FRAMED, rodline::framedBody(c.line, '&', pcBody, length)) << c.line;
        rodline::PointS p;
        ASSERT_TRUE(rodline::parsePoint(pcBody, length, p)) << c.line;
        EXPECT_STREQ(c.id, p.m_id) << c.line;
        EXPECT_EQ(c.north, p.m_north) << c.line;
        EXPECT_EQ(c.east, p.m_east) << c.line;
        EXPECT_EQ(c.height, p.m_height) << c.line;
        EXPECT_STREQ(c.code, p.m_code) << c.line;
    }
    // Not framed by the kind: another kind, no closing character, no line.
    const char* pcBody = nullptr;
    std::size_t length = 0;
    for (const char* line : {"&P1,1,2,3,A&", "$K", "Upload Finishx", ""}) {
        EXPECT_EQ(rodline::FramingT::NOT_FRAMED, rodline::framedBody(line, '$', pcBody, length)) << line;
    }
    // Opened as a record but longer than a line, closed or cut by the read.
    for (const char* line : {"$123456789012345678901234567890123456789012345678901234567$",
                             "$123456789012345678901234567890123456789012345678901234567"}) {
        EXPECT_EQ(rodline::FramingT::TOO_LONG, rodline::framedBody(line, '$', pcBody, length)) << line;
    }
}

// A received line is stored only when each number field is wholly one
// number that every download can send back and the position is there:
// atof would have stored 25125 for "25125\xC400.0000", 5 for a decimal
// comma's second half, 0 for "+" and for an empty N.
TEST_F(RodResultTest, AReceivedLineWithANumberThatIsNotWhollyOneInRangeIsNoRecord)
{
    const char* const elements[] = {
        "$100,1,,5634740.000,25125\xC4" "00.0000$", // a byte above 127
        "$100,1,,5634740.000,5634740,5$",        // a decimal comma
        "$100,1,,+,2512345.678$",                // a sign alone
        "$100,1,,nan,2512345.678$",
        "$100,1,,inf,2512345.678$",
        "$100,1,,5634740.000,$",                 // no E
        "$100,1,,5634740.000$",                  // E not reached
        "$100$",
        "$",
        "$100,1,,1e308,2512345.678$",
        "$100,1,,12345678901234567890,2512345.678$",
        "$100,1,,100000000000,2512345.678$",
        "$100,1,,99999999999.9995,2512345.678$", // rounds to 1e11 at the millimetre
        "$100,1,,5634740.000,-99999999999.9995$",
        "$100,1,99999999999.9999,5634740.000,2512345.678$",
        "$100,1,1e308,5634740.000,2512345.678$", // the radius
        "$100,1.5,,5634740.000,2512345.678$",    // the type
        "$100,,,5634740.000,2512345.678$",
        // A type the record's byte cannot hold: cut to it, 65536 would run
        // as a straight, 257 as a curve.
        "$100,65536,,5634740.000,2512345.678$",
        "$100,257,,5634740.000,2512345.678$",
        "$100,128,,5634740.000,2512345.678$",
        "$100,-129,,5634740.000,2512345.678$",
        "$100,99999999999,,5634740.000,2512345.678$",
        "$100,1,,0x10,2512345.678$",
        "$100,1,,5634740.000,25 12$",
        // The key: not wholly one number, it would run at the number its
        // start reads as (1 for a chainage written "1+200").
        "$1+200,1,,5634740.000,2512345.678$",
        "$100.0x,1,,5634740.000,2512345.678$",
        "$0x10,1,,5634740.000,2512345.678$",
        "$K,1,,5634740.000,2512345.678$",
        "$,1,,5634740.000,2512345.678$",
        "$  ,1,,5634740.000,2512345.678$",
        "$nan,1,,5634740.000,2512345.678$",
        "$1e11,1,,5634740.000,2512345.678$",
    };
    const char* const points[] = {
        "&P3,,,,&", "&P3,1000,,,&", "&P3,1000,2000,x,&", "&P3,1000,2000,1e11,&", "&P3,1e308,2000,,&",
        "&P3,1000,2000,+,&", "&P3&", "&P3,-99999999999.9995,2000,,&", "&P3,1000,2000,99999999999.9995,&",
    };
    // Framed by its kind, and parsed as a record of that kind.
    auto taken = [](const char* i_pLine) {
        const char kind = i_pLine[0];
        const char* pcBody = nullptr;
        std::size_t length = 0;
        EXPECT_EQ(rodline::FramingT::FRAMED, rodline::framedBody(i_pLine, kind, pcBody, length)) << i_pLine;
        rodline::PointS point;
        rodline::ElementS element;
        return kind == rodline::KIND_POINT ? rodline::parsePoint(pcBody, length, point)
                                           : rodline::parseElement(pcBody, length, element);
    };
    for (const char* line : elements) {
        EXPECT_FALSE(taken(line)) << line;
    }
    for (const char* line : points) {
        EXPECT_FALSE(taken(line)) << line;
    }
}

// A text is stored as it came or not at all: cut to a record's 16
// characters, two ids would become one point; a control byte would go back
// out inside the download's line; a point without an id is one no program
// can find.
TEST_F(RodResultTest, AReceivedTextTooLongOrWithAControlByteOrAPointWithoutIdIsNoRecord)
{
    const char* const lines[] = {
        "&ABCDEFGHIJKLMNOPQ,1000,2000,,TREE&", // id of 17
        "&P1,1000,2000,,ABCDEFGHIJKLMNOPQ&",   // code of 17
        "&P1,1000,2000,,A,B,C,D,E,F,G,H,I&",   // code of 17, commas and all
        "&,1000,2000,50,&",
        "&   ,1000,2000,50,&",
        "&\t,1000,2000,50,&",
        // A control byte would go back out inside the download's line.
        "&Q\x1A" "1,1000,2000,50,&",
        "&\x01" "P1,1000,2000,50,&",
        "&P1,1000,2000,50,T\x1A" "X&",
        "&P1,1000,2000,50,T\rX&",
        "&P1,1000,2000,50,\x1F&",
        "$100\x1A,1,-250,1000,2000$",
        "$1234567890.123456,1,-250,1000,2000$", // key of 17
    };
    for (const char* line : lines) {
        const char kind = line[0];
        const char* pcBody = nullptr;
        std::size_t length = 0;
        ASSERT_EQ(rodline::FramingT::FRAMED, rodline::framedBody(line, kind, pcBody, length)) << line;
        rodline::PointS point;
        rodline::ElementS element;
        EXPECT_FALSE(kind == rodline::KIND_POINT ? rodline::parsePoint(pcBody, length, point)
                                                 : rodline::parseElement(pcBody, length, element))
            << line;
    }
}

TEST_F(RodResultTest, DownloadSendsTheLinesAndTheFinishLineOrFailsOnALineTooLong)
{
    FSFixedPointC point;
    point.setJobName("JOB1");
    point.setPtId("P1");
    point.setNorth(1000.0);
    point.setEast(2000.0);
    point.setHeight(50.0);
    point.setCode("TREE");
    ASSERT_TRUE(point.store());
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    // Download (the direction's second entry) of points (the first data).
    press(KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"P1,1000.000,2000.000,50.000,TREE&", "Download Finish&"}), serialOut());
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId()) << "waiting for the reply";
    advance(RodTransmitDlgC::LINE_TIMEOUT_MS);
    ASSERT_EQ(RodMsg15315C::DIALOG_ID, shownId());
    press(KEY_F1);

    // A record whose line does not fit: no finish line, the failure box.
    m_observer.clear();
    FSFixedPointC big;
    big.setJobName("JOB1");
    big.setPtId("ABCDEFGHIJKLMNOP");
    big.setNorth(-1234567.0);
    big.setEast(-7654321.0);
    big.setHeight(HUGE_VAL);
    big.setCode("QRSTUVWXYZABCDEF");
    ASSERT_TRUE(big.store());
    press(KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"P1,1000.000,2000.000,50.000,TREE&"}), serialOut());
    ASSERT_EQ(RodMsg15310C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
}

TEST_F(RodResultTest, UploadedAlignmentReplacesTheJobsElementsWithoutIpNumbers)
{
    FSRoadElementC old;
    old.setJobName("JOB1");
    old.setPtId("0.000");
    old.setValue4(3);
    ASSERT_TRUE(old.store());
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    press(SimTest::OS_KEY_LEFT); // upload
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_RIGHT); // the alignment
    press(KEY_F1);
    ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
    press(KEY_F1);
    advance(800);
    ASSERT_TRUE(postSerial("$100.000,1,-250,1000,2000$"));
    settle();
    ASSERT_TRUE(postSerial("Upload Finish"));
    settle();
    ASSERT_EQ(RodMsg15315C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"Upload Start", "Upload Start"}), serialOut());

    std::vector<std::pair<std::string, int>> elements;
    FSRoadElementIteratorC iter;
    iter.startJob("JOB1");
    const int total = iter.total();
    for (int i = 0; i < total; ++i, iter.next()) {
        FSRoadElementC element;
        if (element.restore(iter.current()) && !element.isLogDeleted()) {
            elements.emplace_back(element.getPtId(), element.getValue4());
            EXPECT_EQ(1, element.getValue5());
            EXPECT_EQ(-250.0, element.getValue3());
            EXPECT_EQ(1000.0, element.getNorth());
            EXPECT_EQ(2000.0, element.getEast());
        }
    }
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"100.000", 0}}), elements);
}

// A line that is no record as it came (a number or key not wholly one in
// range, a type the record's byte cannot hold, no E, longer than a line)
// is not stored and not acknowledged: the upload ends as failed, as a
// failed store ends it but without the storing-failed box, and the lines
// before it stay.
TEST_F(RodResultTest, ALineThatIsNoRecordEndsTheUploadAsFailedAndKeepsTheLinesBefore)
{
    const std::string tooLong = "$K," + std::string(60, '1') + "$";
    bool bFirst = true;
    for (const std::string& bad : {std::string("$200.000,1,-250,5634740,5,2000$"), std::string("$200.000,1,,+,2000$"),
                                  std::string("$200.000,65536,-250,1000,2000$"), std::string("$200.000,128,,1000,2000$"),
                                  std::string("$200.000,1,,1e308,2000$"), std::string("$200.000,1,,1000,$"),
                                  std::string("$1+200,1,-250,1000,2000$"), tooLong}) {
        SCOPED_TRACE(bad);
        if (bFirst) {
            startToMainMenu();
            goTo(RodApplC::ROD_TRANSMIT);
            press(SimTest::OS_KEY_LEFT); // upload
            press(OS_KEY_DOWN);
            press(SimTest::OS_KEY_RIGHT); // the alignment
            bFirst = false;
        }
        m_observer.clear();
        press(KEY_F1);
        ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
        press(KEY_F1);
        advance(800);
        ASSERT_TRUE(postSerial("$100.000,1,-250,1000,2000$"));
        settle();
        ASSERT_TRUE(postSerial(bad.c_str()));
        settle();
        EXPECT_EQ(RodMsg15310C::DIALOG_ID, shownId()) << "transfer failed, no storing-failed box";
        press(KEY_F1);
        EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
        EXPECT_EQ((std::vector<std::string>{"Upload Start", "Upload Start"}), serialOut()) << "none for the line";
        std::vector<std::string> keys;
        FSRoadElementIteratorC iter;
        iter.startJob("JOB1");
        const int total = iter.total();
        for (int i = 0; i < total; ++i, iter.next()) {
            FSRoadElementC element;
            if (element.restore(iter.current()) && !element.isLogDeleted()) {
                keys.emplace_back(element.getPtId());
            }
        }
        EXPECT_EQ((std::vector<std::string>{"100.000"}), keys);
    }
}

// A point line whose id or code a record cannot keep as it came, or whose id
// names no point, is refused like any line that is no record: no
// acknowledgement, "Transfer failed", the points received before it kept.
TEST_F(RodResultTest, APointLineWithAnIdOrCodeThatCannotBeKeptEndsTheUploadAsFailed)
{
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    press(SimTest::OS_KEY_LEFT); // upload of points
    for (const char* bad : {"&ABCDEFGHIJKLMNOPQ,1000,2000,50,&", "&P2,1000,2000,50,ABCDEFGHIJKLMNOPQ&",
                            "&,1000,2000,50,&", "&  ,1000,2000,50,&", "&Q\x1A" "1,1000,2000,50,&",
                            "&P2,1000,2000,50,T\x1A" "X&"}) {
        SCOPED_TRACE(bad);
        m_observer.clear();
        press(KEY_F1);
        ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
        press(KEY_F1);
        advance(800);
        ASSERT_TRUE(postSerial("&ABCDEFGHIJKLMNOP,1000,2000,50,&"));
        settle();
        ASSERT_TRUE(postSerial(bad));
        settle();
        EXPECT_EQ(RodMsg15310C::DIALOG_ID, shownId());
        press(KEY_F1);
        EXPECT_EQ((std::vector<std::string>{"Upload Start", "Upload Start"}), serialOut()) << "none for the line";
        EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJKLMNOP"}), pointIds());
    }
}

// Deleting the old records frees no room in the flash: an upload that could
// not store even one record would only leave the job without them. It is
// refused before the deletion, without "Upload Start".
TEST_F(RodResultTest, AnUploadIntoAFlashWithNoRoomForARecordDeletesNothing)
{
    FSRoadElementC old;
    old.setJobName("JOB1");
    old.setPtId("0.000");
    old.setValue4(3);
    ASSERT_TRUE(old.store());
    ASSERT_GT(filltest::fillWithFixedPoints("JOB1"), 1000);
    plat::resetAssertFailures();
    const std::vector<std::string> points = pointIds();

    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    press(SimTest::OS_KEY_LEFT); // upload
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_RIGHT); // the alignment
    press(KEY_F1);
    ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodMsg15310C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<std::string>{"0.000"}), elementKeys());

    press(SimTest::OS_KEY_LEFT); // the points
    press(KEY_F1);
    ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodMsg15310C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(points, pointIds());
    EXPECT_TRUE(serialOut().empty()) << "no \"Upload Start\"";
}

// No block is free, but the last block of the job's fixed-point file has
// room: the upload goes ahead as the store would take its lines.
TEST_F(RodResultTest, AnUploadGoesAheadWithRoomInTheFilesLastBlockAndNoFreeBlock)
{
    FSRoadElementC old;
    old.setJobName("JOB1");
    old.setPtId("0.000");
    ASSERT_TRUE(old.store());
    // Filled once the program has started: its start records into the
    // measurement file.
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    ASSERT_GT(filltest::fillWithMeasurements("JOB1"), 1000);
    plat::resetAssertFailures();
    ASSERT_EQ(0, FSItemC::getFreeBlockCount());
    press(SimTest::OS_KEY_LEFT); // upload
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_RIGHT); // the alignment
    press(KEY_F1);
    press(KEY_F1);
    advance(800);
    ASSERT_TRUE(postSerial("$100.000,1,-250,1000,2000$"));
    settle();
    ASSERT_TRUE(postSerial("Upload Finish"));
    settle();
    EXPECT_EQ(RodMsg15315C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"Upload Start", "Upload Start"}), serialOut());
    EXPECT_EQ((std::vector<std::string>{"100.000"}), elementKeys());
}

TEST_F(RodResultTest, DownloadEndsAtTheComputersReply)
{
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    press(SimTest::OS_KEY_RIGHT);
    press(SimTest::OS_KEY_RIGHT); // download of cross-section results: none in the job
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_RIGHT);
    press(SimTest::OS_KEY_RIGHT);
    press(KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"Download Finish#"}), serialOut());
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
    advance(100);
    ASSERT_TRUE(postSerial("OK"));
    settle();
    EXPECT_EQ(RodMsg15315C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
}

TEST_F(RodResultTest, UploadWaitsForLinesThroughTimerExpiries)
{
    startToMainMenu();
    goTo(RodApplC::ROD_TRANSMIT);
    press(SimTest::OS_KEY_LEFT); // upload of points
    press(KEY_F1);
    press(KEY_F1);
    advance(800);
    m_observer.clear();
    // A timer that expires during the upload neither ends it nor makes it
    // miss a line.
    advance(9000);
    ASSERT_TRUE(postTimer(1));
    settle();
    ASSERT_TRUE(postSerial("&P1,1,2,3,&"));
    settle();
    EXPECT_EQ((std::vector<std::string>{"Upload Start"}), serialOut());
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
    advance(9999);
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId()) << "10000 ms since the last line";
    advance(1);
    ASSERT_EQ(RodMsg15310C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodTransmitDlgC::DIALOG_ID, shownId());
}

} // namespace
