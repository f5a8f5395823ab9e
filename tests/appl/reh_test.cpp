// Remote height from its start dialog: the reference measured with or
// without a reflector, the base point, the remote points recorded, the
// reflector height kept aside while the telescope only aims, and the
// program-wide keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "appl/com/poweroffpool.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/reh/reh_appl.h"
#include "appl/reh/reh_dref.h"
#include "appl/reh/reh_drem.h"
#include "appl/reh/reh_msg.h"
#include "appl/rli/rli_msg.h"
#include "hgt_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "quarlo/bmmsimul.h"

namespace {

using namespace hgttest;

class RehTest : public HgtApplTest {
protected:
    void SetUp() override
    {
        HgtApplTest::SetUp();
        setText(11, "R1");
        setDouble(87, 1.5);
        // Refraction 1 takes out the earth's curvature: value 33 is then
        // the flat height difference that aim() makes.
        setDouble(538, 1.0);
        boxtest::setStatus(160, 1);
    }
    RehApplC* reh() { return dynamic_cast<RehApplC*>(topAppl()); }
    // The start dialog, then its start softkey: 5200.
    void startReh()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new RehApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(RehApplC::DLG_START, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
    }
    // A measurement event whose height difference (value 33: the slope
    // distance times cos V, plus instrument height, less reflector height,
    // without curvature) is as given.
    void aim(double i_heightDiff)
    {
        constexpr double SLOPE_DIST = 100.0;
        const double vertical = i_heightDiff - value(88) + value(87);
        postMeasurement(0.5, std::acos(vertical / SLOPE_DIST), true, SLOPE_DIST, 0);
        settle();
        // DIST, and the sight's event that brings its distance to the page.
        ASSERT_EQ(RC_OK, BMM_MeasureDistance());
        postMeasurement(0.5, std::acos(vertical / SLOPE_DIST), true, SLOPE_DIST, 0);
        settle();
        ASSERT_NEAR(i_heightDiff, value(33), 1e-9);
    }
    static bool isPowerOffKept87()
    {
        const PowerOffPool::EntryT* const pEntry = PowerOffPool::findEntry(87, PowerOffPool::POOL_SYSTEM);
        return pEntry != nullptr && pEntry->valueKind != PowerOffPool::KIND_INACTIVE;
    }
};

TEST_F(RehTest, TheStartSoftkeyOpensTheReferenceWhateverTheDestinationAndEscLeadsBackOut)
{
    for (const std::int16_t destination : {0, 1}) {
        SCOPED_TRACE(destination);
        boxtest::setStatus(76, destination);
        startReh();
        press(OS_KEY_ESC);
        EXPECT_EQ(RehApplC::DLG_START, shownId());
        press(OS_KEY_ESC);
        EXPECT_EQ(nullptr, reh());
    }
}

// Mode 0: reference height difference 10.0 plus reflector 1.5; the remote
// point at 25.0 lies 25.0 - 11.5 + 1.5 = 15.0 above the ground point.
TEST_F(RehTest, ModeZeroAddsTheReflectorHeightToTheChangeOfHeightDifference)
{
    startReh();
    aim(10.0);
    softkey(RehRefPtDlg1C::SK_REC, RehRefPtDlg1C::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    EXPECT_DOUBLE_EQ(11.5, reh()->getRefHeightDiff());
    aim(25.0);
    EXPECT_EQ("15.000 m", shownText(RehRemPtDlgC::ADG_REM_HEIGHT));
}

// The remote point before the telescope moves is the reference's reflector:
// the instrument takes the reflector height of 0 set for aiming into the
// height difference it measured with 1.5, so the page shows 1.5 above the
// ground, not 0.
TEST_F(RehTest, TheRemotePointBeforeTheTelescopeMovesIsTheReflectorsCentre)
{
    startReh();
    aim(10.0);
    softkey(RehRefPtDlg1C::SK_REC, RehRefPtDlg1C::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, value(87));
    EXPECT_NEAR(11.5, value(33), 1e-9) << "the measured sight with the reflector height now in force";
    EXPECT_EQ("1.500 m", shownText(RehRemPtDlgC::ADG_REM_HEIGHT));
}

TEST_F(RehTest, ModeOneMeasuresFromTheBasePoint)
{
    startReh();
    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    ASSERT_EQ(RehRefPtDlg2C::DIALOG_ID, shownId());
    EXPECT_EQ(0, boxtest::status(160)) << "the distance is cleared on activation";
    aim(10.0);
    softkey(RehRefPtDlg2C::SK_REC, RehRefPtDlg2C::DIALOG_ID);
    ASSERT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
    aim(-2.0);
    EXPECT_EQ("12.000 m", shownText(RehBasePtDlgC::ADG_REF_ABOVE_BASE));
    softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    aim(20.0);
    EXPECT_EQ("22.000 m", shownText(RehRemPtDlgC::ADG_REM_HEIGHT));
}

// The textbook remote height through the simulated instrument: the reference
// measured with its reflector (slope distance S at V1), then the telescope
// raised to V2 without a distance. The remote point stands above the
// reference, so its height is hr + S sin V1 (cot V2 - cot V1); from a base
// point aimed at Vb it is S sin V1 (cot V2 - cot Vb). Texts in millimetres.
class RehTextbookTest : public RehTest {
protected:
    static constexpr double GON = 3.14159265358979 / 200.0;
    static constexpr double S = 25.0;
    static constexpr double V1 = 95.0 * GON;
    static constexpr double VB = 104.0 * GON;
    static constexpr double V2 = 70.0 * GON;

    static double cot(double i_v) { return std::cos(i_v) / std::sin(i_v); }
    static std::string metres(double i_value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f m", i_value);
        return text;
    }
    // The instrument's EDM measured S at V1 and the distance is recorded.
    void measureReference(AdgetC::IdT i_dialog, SoftkeysAdgC::SoftkeyIdT i_all)
    {
        boxtest::setStatus(160, 0);
        postMeasurement(0.5, V1, true, S, 0);
        settle();
        softkey(i_all, i_dialog);
    }
    // The telescope turned to V without a distance, as to a point without
    // a reflector.
    void turnTo(double i_v)
    {
        postMeasurement(0.5, i_v, false, 0.0, 0);
        settle();
    }
};

TEST_F(RehTextbookTest, ModeZeroShowsTheHeightAboveTheReferenceGround)
{
    startReh();
    measureReference(RehRefPtDlg1C::DIALOG_ID, RehRefPtDlg1C::SK_ALL);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    turnTo(V2);
    EXPECT_EQ(metres(1.5 + S * std::sin(V1) * (cot(V2) - cot(V1))), shownText(RehRemPtDlgC::ADG_REM_HEIGHT));
    EXPECT_DOUBLE_EQ(0.0, value(87)) << "the reflector height is aside while the telescope aims";
}

TEST_F(RehTextbookTest, ModeOneShowsTheHeightAboveTheBasePoint)
{
    startReh();
    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    measureReference(RehRefPtDlg2C::DIALOG_ID, RehRefPtDlg2C::SK_ALL);
    ASSERT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
    turnTo(VB);
    const double horizontal = S * std::sin(V1);
    EXPECT_EQ(metres(horizontal * (cot(V1) - cot(VB))), shownText(RehBasePtDlgC::ADG_REF_ABOVE_BASE));
    softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    turnTo(V2);
    EXPECT_EQ(metres(horizontal * (cot(V2) - cot(VB))), shownText(RehRemPtDlgC::ADG_REM_HEIGHT));
}

TEST_F(RehTest, TheAimingDialogsCheckEveryField)
{
    startReh();
    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    aim(10.0);
    softkey(RehRefPtDlg2C::SK_REC, RehRefPtDlg2C::DIALOG_ID);
    ASSERT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
    boxtest::expectValidityCovers(*reh()->getActiveDlg(), {5241, 5242, 5243, 5244, 5245, 5246, 5247, 5248, 5249, 5260});
    softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    boxtest::expectValidityCovers(*reh()->getActiveDlg(),
                                  {5271, 5272, 5273, 5274, 5275, 5276, 5277, 5278, 5279, 5280, 5290});
}

TEST_F(RehTest, ABaseTakenBeforeAnyHeightDifferenceGivesNoHeight)
{
    startReh();
    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    aim(10.0);
    softkey(RehRefPtDlg2C::SK_REC, RehRefPtDlg2C::DIALOG_ID);
    ASSERT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
    // The distance gone, the dialog becomes active again (as after another
    // program on top) and has read no height difference since.
    boxtest::setStatus(160, 0);
    reh()->getActiveDlg()->onDeactivate();
    reh()->getActiveDlg()->onActivate();
    softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(reh()->getBaseHeightDiff() < HUGE_VAL);
    aim(20.0);
    EXPECT_NE(std::string::npos, shownText(RehRemPtDlgC::ADG_REM_HEIGHT).find("--"));
}

// The dialogs that only aim keep the reflector height aside (and in the
// power-off pool); leaving them or covering them gives it back.
TEST_F(RehTest, TheReflectorHeightIsZeroOnlyWhileTheAimingDialogsAreActive)
{
    startReh();
    EXPECT_EQ(1.5, value(87));
    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    EXPECT_EQ(0.0, value(87));
    EXPECT_TRUE(isPowerOffKept87());
    press(OS_KEY_ESC);
    ASSERT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
    EXPECT_EQ(1.5, value(87));
    EXPECT_FALSE(isPowerOffKept87());

    softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
    aim(10.0);
    softkey(RehRefPtDlg2C::SK_REC, RehRefPtDlg2C::DIALOG_ID);
    ASSERT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, value(87));
    softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, value(87));
    EXPECT_TRUE(isPowerOffKept87());
    // Another program over the dialog gives the height back.
    press(OS_KEY_FNC);
    EXPECT_EQ(1.5, value(87));
}

TEST_F(RehTest, TheReflectorHeightTypedInTheReferenceIsWrittenAtOnce)
{
    startReh();
    EXPECT_EQ("1.500 m", shownText(RehRefPtDlg1C::ADG_REFL_HEIGHT));
    press(OS_KEY_DOWN);
    type("1.7");
    EXPECT_NEAR(1.7, value(87), 1e-9);
}

TEST_F(RehTest, RemotePointsRecordedInARowAdvanceTheirIdsUnderOneReference)
{
    for (const std::int16_t destination : {0, 1}) {
        SCOPED_TRACE(destination);
        boxtest::setStatus(76, 0);
        setText(11, "R1");
        startReh();
        aim(10.0);
        softkey(RehRefPtDlg1C::SK_REC, RehRefPtDlg1C::DIALOG_ID);
        ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
        EXPECT_EQ("R2", text(11));
        boxtest::setStatus(76, destination);
        const std::size_t before = types().size();
        m_observer.clear();
        for (int n = 0; n < 3; ++n) {
            aim(20.0 + n);
            softkey(RehRemPtDlgC::SK_REC, RehRemPtDlgC::DIALOG_ID);
            if (destination == 0) {
                EXPECT_EQ(RehMsg5300C::DIALOG_ID, shownId());
                advance(900);
            }
            EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
        }
        // Stored or sent, each point advances the id.
        EXPECT_EQ("R5", text(11));
        std::vector<std::string> sentIds;
        for (const auto& n : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            if (n.text.compare(0, 7, "*11...0") == 0) {
                std::string id = n.text.substr(7, 17);
                sentIds.push_back(id.erase(0, id.find_first_not_of(' ')));
            }
        }
        const std::vector<std::string> expectedIds =
            destination == 0 ? std::vector<std::string>() : std::vector<std::string>({"R2", "R3", "R4"});
        EXPECT_EQ(expectedIds, sentIds);
        const std::vector<int> all = types();
        const std::vector<int> added(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(destination == 0 ? 3 : 0, std::count(added.begin(), added.end(), 10));
        EXPECT_EQ(destination == 0 ? 3 : 0, std::count(added.begin(), added.end(), 17));
        if (destination == 0) {
            FSJobItemIteratorC iter;
            iter.setWrap(false);
            iter.init(text(913).c_str());
            const char* const remoteIds[] = {"R2", "R3", "R4"};
            int found = 0;
            for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
                if (FSItemC::getItemType(iter.current()) != 17) {
                    continue;
                }
                FSRemoteHeightResultC record;
                ASSERT_TRUE(record.restore(iter.current()));
                EXPECT_STREQ("R1", record.getText1());
                EXPECT_STREQ(remoteIds[found], record.getText2());
                EXPECT_NEAR(20.0 + found - 11.5 + 1.5, record.getValue1(), 1e-9);
                ++found;
            }
            EXPECT_EQ(3, found);
        }
        // A new reference takes the last advanced id.
        softkey(RehRemPtDlgC::SK_NEW_REF, RehRemPtDlgC::DIALOG_ID);
        ASSERT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
        EXPECT_EQ("R5", shownText(RehRefPtDlg1C::ADG_POINT_ID));
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(nullptr, reh());
    }
}

TEST_F(RehTest, EscInTheRemotePointAsksBeforeItLeaves)
{
    startReh();
    aim(10.0);
    softkey(RehRefPtDlg1C::SK_REC, RehRefPtDlg1C::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    for (const std::uint16_t key : {OS_KEY_F2, OS_KEY_ESC}) {
        press(OS_KEY_ESC);
        ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
        press(key);
        EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(0.0, value(87));
    }
    press(OS_KEY_ESC);
    press(OS_KEY_F1);
    EXPECT_EQ(RehApplC::DLG_START, shownId());
    EXPECT_EQ(1.5, value(87));
}

TEST_F(RehTest, TheRecordKeyRecordsAndStaysTheSoftkeyRecordsAndGoesOn)
{
    boxtest::setStatus(205, 1);
    startReh();
    const std::size_t before = types().size();
    aim(10.0);
    press(OS_KEY_REC_1);
    EXPECT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
    EXPECT_EQ(before + 1, types().size());
    EXPECT_EQ("R2", text(11));
    softkey(RehRefPtDlg1C::SK_ALL, RehRefPtDlg1C::DIALOG_ID);
    EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
}

TEST_F(RehTest, TheUserKeyStartsHeightTransferOnlyFromTheReference)
{
    boxtest::setStatus(30, 1);
    startReh();
    aim(10.0);
    softkey(RehRefPtDlg1C::SK_REC, RehRefPtDlg1C::DIALOG_ID);
    ASSERT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    boxtest::setStatus(204, 4);
    press(OS_KEY_USER);
    EXPECT_EQ(HgtMsg5170C::DIALOG_ID, shownId());
    advance(1700);
    EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
    EXPECT_NE(nullptr, reh()) << "nothing started";
    boxtest::setStatus(204, 14);
    m_observer.clear();
    press(OS_KEY_USER);
    const auto heard = beeps();
    ASSERT_GE(heard.size(), ALARM.size());
    EXPECT_TRUE(std::equal(ALARM.begin(), ALARM.end(), heard.begin()));

    // From the reference it starts height transfer for remote height, and
    // the reference comes back when that ends.
    softkey(RehRemPtDlgC::SK_NEW_REF, RehRemPtDlgC::DIALOG_ID);
    ASSERT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
    boxtest::setStatus(204, 4);
    press(OS_KEY_USER);
    auto* const pHgt = dynamic_cast<HgtApplC*>(topAppl());
    ASSERT_NE(nullptr, pHgt);
    EXPECT_EQ(HgtApplC::MODE_REMOTE_HEIGHT, pHgt->getMode());
    press(OS_KEY_ESC);
    EXPECT_EQ(RehRefPtDlg1C::DIALOG_ID, shownId());
    EXPECT_NE(nullptr, reh());
}

// A remote point is the point plumb above or below the one the distance
// measured, wherever aside of it the telescope was aimed: the page shows the
// reference's east and north, and the measurement record (Hz, V, slope
// distance), reduced by the job as every reader reduces it, and the line to
// the PC, word by word and reduced by a PC, give that one point. Before, the
// record took the telescope's Hz and placed the point on the remote sight,
// 26 mm off at 85 m for 0.02 gon aside.
class RehRemotePlaceTest : public RehTest {
protected:
    static constexpr double GON = 3.14159265358979323846 / 200.0;
    static constexpr double K = 0.13;
    static constexpr double STATION_E = 2745120.355;
    static constexpr double STATION_N = 5254330.871;
    static constexpr double STATION_H = 212.604;

    // Angles in gon as the circle reads them (face II beyond V 200), the
    // distance in metres; mode 1 aims at a base on the reference's vertical
    // before the remote point.
    struct CaseS {
        const char* m_pName;
        int m_mode;
        double m_hzRef;
        double m_vRef;
        double m_slope;
        double m_vBase;
        double m_hzRemote;
        double m_vRemote;
    };
    struct SightS {
        double m_hz = HUGE_VAL;
        double m_v = HUGE_VAL;
        double m_slope = HUGE_VAL;
        double m_east = HUGE_VAL;
        double m_north = HUGE_VAL;
        double m_height = HUGE_VAL;
    };
    struct PlaceS {
        double m_east;
        double m_north;
        double m_height;
    };
    // What the page showed for the remote point and the instrument's east
    // and north of the reference's distance.
    struct ShownS {
        PlaceS m_page;
        double m_referenceE;
        double m_referenceN;
    };

    void SetUp() override
    {
        RehTest::SetUp();
        setDouble(538, K);
        setDouble(84, STATION_E);
        setDouble(85, STATION_N);
        setDouble(86, STATION_H);
        // The line's layout with the target's coordinates.
        boxtest::setStatus(135, 1);
    }
    static double shownNumber(AdgetC::IdT i_id) { return std::stod(shownText(i_id)); }
    // The field book's reduction of a sight from the station, face I
    // oriented (the fixture's circle reads bearings).
    static PlaceS reduce(double i_hz, double i_v, double i_slope)
    {
        const FSMeasurementC::SightReductionS sight = FSMeasurementC::reduceSight(i_v, i_slope, K);
        const double azimuth = i_hz + (i_v > 3.14159265358979323846 ? 3.14159265358979323846 : 0.0);
        return {STATION_E + std::sin(azimuth) * sight.m_dHorizDist, STATION_N + std::cos(azimuth) * sight.m_dHorizDist,
                STATION_H + value(88) + sight.m_dHeightDiff};
    }
    // The words of the last measurement line sent, angles from gon.
    SightS lastLine()
    {
        SightS line;
        std::string last;
        for (const auto& n : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            if (n.text.compare(0, 7, "*11...0") == 0) {
                last = n.text;
            }
        }
        const auto word = [&last](const char* i_pId, char i_unit) {
            const std::size_t at = last.find(std::string(" ") + i_pId + "...");
            if (at == std::string::npos) {
                return HUGE_VAL;
            }
            EXPECT_EQ(i_unit, last[at + 6]) << last;
            return std::stod(last.substr(at + 7));
        };
        line.m_hz = word("21", '2') * GON;
        line.m_v = word("22", '2') * GON;
        line.m_slope = word("31", '1');
        line.m_east = word("81", '1');
        line.m_north = word("82", '1');
        line.m_height = word("83", '1');
        return line;
    }
    // The last measurement record of the job.
    static SightS lastRecord()
    {
        SightS sight;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(text(913).c_str());
        FSAddressC last;
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            if (FSItemC::getItemType(iter.current()) == 10) {
                last = iter.current();
            }
        }
        FSMeasurementC record;
        if (!last.isValid() || !record.restore(last)) {
            ADD_FAILURE() << "no measurement in the job";
            return sight;
        }
        return {record.getHz(),   record.getV(),     record.getSlopeDist(),
                record.getEast(), record.getNorth(), record.getHeight()};
    }
    // The reference, the base in mode 1, the telescope turned to the
    // remote point; the page's east, north and height, then REC.
    ShownS recordRemote(const CaseS& i_case, std::int16_t i_destination)
    {
        boxtest::setStatus(76, 0);
        setText(11, "2026.0417.0181");
        startReh();
        if (i_case.m_mode == 1) {
            softkey(RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::DIALOG_ID);
        }
        const AdgetC::IdT refDlg = i_case.m_mode == 0 ? RehRefPtDlg1C::DIALOG_ID : RehRefPtDlg2C::DIALOG_ID;
        boxtest::setStatus(160, 0);
        postMeasurement(i_case.m_hzRef * GON, i_case.m_vRef * GON, true, i_case.m_slope, 0);
        settle();
        softkey(i_case.m_mode == 0 ? RehRefPtDlg1C::SK_ALL : RehRefPtDlg2C::SK_ALL, refDlg);
        if (i_case.m_mode == 1) {
            EXPECT_EQ(RehBasePtDlgC::DIALOG_ID, shownId());
            turnTo(i_case.m_hzRef * GON, i_case.m_vBase * GON);
            softkey(RehBasePtDlgC::SK_BASE, RehBasePtDlgC::DIALOG_ID);
        }
        EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
        turnTo(i_case.m_hzRemote * GON, i_case.m_vRemote * GON);
        const ShownS shown{{shownNumber(RehRemPtDlgC::ADG_EAST), shownNumber(RehRemPtDlgC::ADG_NORTH),
                            shownNumber(RehRemPtDlgC::ADG_HEIGHT)},
                           value(81),
                           value(82)};
        boxtest::setStatus(76, i_destination);
        m_observer.clear();
        softkey(RehRemPtDlgC::SK_REC, RehRemPtDlgC::DIALOG_ID);
        if (i_destination == 0) {
            EXPECT_EQ(RehMsg5300C::DIALOG_ID, shownId());
            advance(900);
        }
        EXPECT_EQ(RehRemPtDlgC::DIALOG_ID, shownId());
        press(OS_KEY_ESC);
        press(OS_KEY_F1);
        press(OS_KEY_ESC);
        EXPECT_EQ(nullptr, reh());
        return shown;
    }
};

TEST_F(RehRemotePlaceTest, ARemotePointAimedAsideIsOnePointPlumbOverItsReferenceOnEveryPath)
{
    const CaseS cases[] = {
        {"0.02 gon right, above", 0, 50.355918, 101.353744, 84.2497, 0, 50.375918, 83.942438},
        {"0.655 gon left, below", 0, 50.355918, 101.353744, 84.2497, 0, 49.700918, 104.5},
        {"straight over the reflector", 0, 50.355918, 101.353744, 84.2497, 0, 50.355918, 88.0},
        {"both in face II, 0.3 gon right", 0, 250.355918, 298.646256, 84.2497, 0, 250.655918, 315.0},
        {"reference face I, remote transited to face II", 0, 50.355918, 101.353744, 84.2497, 0, 250.255918, 310.0},
        {"reference face II, remote in face I", 0, 250.355918, 298.646256, 84.2497, 0, 50.405918, 92.0},
        {"across the zero of the circle", 0, 399.995, 97.5, 152.331, 0, 0.012, 80.25},
        {"without a reflector, from the base", 1, 120.0, 95.0, 63.018, 103.0, 119.97, 70.0},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pName);
        const ShownS shown = recordRemote(c, 0);
        const PlaceS& page = shown.m_page;
        const SightS record = lastRecord();
        EXPECT_NEAR(c.m_vRemote * GON, record.m_v, 1e-12) << "the telescope's V";
        EXPECT_NEAR(shown.m_referenceE, record.m_east, 1e-6) << "plumb over the reference";
        EXPECT_NEAR(shown.m_referenceN, record.m_north, 1e-6) << "plumb over the reference";
        EXPECT_NEAR(page.m_east, record.m_east, 0.0005);
        EXPECT_NEAR(page.m_north, record.m_north, 0.0005);
        EXPECT_NEAR(page.m_height, record.m_height, 0.0005);

        recordRemote(c, 1);
        const SightS line = lastLine();
        EXPECT_NEAR(record.m_hz, line.m_hz, 0.6e-5 * GON) << "word 21 is the record's Hz";
        EXPECT_NEAR(record.m_v, line.m_v, 0.6e-5 * GON) << "word 22 is the record's V";
        EXPECT_NEAR(record.m_slope, line.m_slope, 0.6e-4) << "word 31 is the record's slope distance";
        EXPECT_NEAR(record.m_east, line.m_east, 0.6e-4);
        EXPECT_NEAR(record.m_north, line.m_north, 0.6e-4);
        EXPECT_NEAR(record.m_height, line.m_height, 0.6e-4);
        const PlaceS pc = reduce(line.m_hz, line.m_v, line.m_slope);
        EXPECT_NEAR(line.m_east, pc.m_east, 0.0002) << "a PC reduces the line's sight to its point";
        EXPECT_NEAR(line.m_north, pc.m_north, 0.0002);
        EXPECT_NEAR(line.m_height, pc.m_height, 0.0002);
    }
}

} // namespace
