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
        boxtest::setStatus(160, 1);
        const double vertical = i_heightDiff - value(88) + value(87);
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

} // namespace
