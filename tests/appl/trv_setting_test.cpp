// The traverse settings on the running traverse with the simulator's UI
// package: the defaults of a job without traverse, the first traverse
// stored from two fixed points, taking a stored traverse over unchanged or
// changed, stepping through the job's traverses and the refused entries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_menu.h"
#include "appl/trv/trv_setting.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "trv_fixture.h"

namespace {


constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr std::uint16_t OS_KEY_UP_ = 51;

// How a field shows an empty text.
const std::string EMPTY = "------";

// The four tolerances are radians, and the number in each name is the value in seconds of arc: 10
// * PI / 648000 is 4.848e-05.
constexpr double TOL_10 = 4.848136811095355e-05;
constexpr double TOL_8 = 3.878509448876284e-05;
constexpr double TOL_18 = 8.726646259971639e-05;
constexpr double TOL_12 = 5.817764173314426e-05;

// Drives the settings dialog by key presses alone and then compares three things: the texts and
// angles shown in the fields, the traverse records stored in the job, and the system values and
// globals left behind. The tests start in the traverse menu, where openSettings() leads into the
// dialog, and an accepted or abandoned entry ends in the menu again.
class TrvSettingTest : public trvtest::TrvMenuTest {
protected:
    // Must be called with the traverse menu shown, since digit 1 is a choice of that menu.
    // Clearing the observer keeps the events of the opening out of what a test looks at
    // afterwards.
    void openSettings()
    {
        press(osDigit(1));
        ASSERT_EQ(TrvSettingDlgC::DIALOG_ID, shownId());
        m_observer.clear();
    }

    // Digits typed into the field, accepted with ENTER. The package has no
    // labels of the input method yet (texts 37 to 39), which the input
    // method reports; those reports are not the dialog's.
    // The point search that the field started, or 0.
    AdgetC::IdT m_searchShown = 0;
    // Moves the focus to the field with the up arrow, so the field has to be on the page shown. It
    // takes digits only, as each character is turned into a digit key. Both key loops are bounded,
    // so a field or dialog that never appears fails the assertion after the loop and does not hang
    // the test.
    void type(AdgetC::IdT i_field, const char* i_pDigits)
    {
        m_searchShown = 0;
        for (int i = 0; i < 6 && focusedId() != i_field; ++i) {
            press(OS_KEY_UP_);
        }
        ASSERT_EQ(i_field, focusedId());
        for (const char* p = i_pDigits; *p != '\0'; ++p) {
            press(osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
        // A point id starts the point search; ESC leaves it.
        if (shownId() != TrvSettingDlgC::DIALOG_ID) {
            m_searchShown = shownId();
        }
        for (int i = 0; i < 3 && shownId() != TrvSettingDlgC::DIALOG_ID; ++i) {
            press(OS_KEY_ESC);
        }
        ASSERT_EQ(TrvSettingDlgC::DIALOG_ID, shownId());
        // This drops all assert failures counted so far, including those from before the call. A
        // test that wants to check them has to do so before it types.
        plat::resetAssertFailures();
    }

    // Reads the angle held by the field, in radians, not its displayed text. An unknown id or a
    // field of another kind fails the test and returns NAN, which avoids a null dereference.
    static double angle(AdgetC::IdT i_id)
    {
        auto* pAdg = dynamic_cast<AngleBaseAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        EXPECT_NE(nullptr, pAdg) << i_id;
        return pAdg != nullptr ? *pAdg->getAngle() : NAN;
    }
    // Returns the plain value and ignores the one prepared for display.
    static double sysDouble(std::uint16_t i_id)
    {
        double display = 0.0;
        double value = 0.0;
        olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, &value);
        return value;
    }
    // The live traverse records of the job.
    std::vector<FSTrvInformationC> traverses() const
    {
        std::vector<FSTrvInformationC> found;
        FSTrvInformationIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvInformationC trv;
            if (trv.restore(it.current()) && !trv.isLogDeleted()) {
                found.push_back(trv);
            }
        }
        return found;
    }
    // The first traverse, from points 1 and 2, stored.
    void storeFirstTraverse()
    {
        openSettings();
        // With no traverse in the job the first accept only turns to the page with the two point
        // fields. The second one, further down, stores.
        press(OS_KEY_F4);
        type(TrvSettingDlgC::ADG_FST_STN, "1");
        type(TrvSettingDlgC::ADG_BKSGT, "2");
        press(OS_KEY_F4);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        m_observer.clear();
    }

};

// With no traverse stored, the dialog offers a new one named DEFAULT with preset tolerances, while
// both points and the start azimuth stay empty.
TEST_F(TrvSettingTest, AJobWithoutTraverseShowsTheDefaults)
{
    openSettings();
    EXPECT_EQ("DEFAULT", shownText(TrvSettingDlgC::ADG_NEW_TRV));
    EXPECT_EQ("DEFAULT", shownText(TrvSettingDlgC::ADG_TRV_ID));
    EXPECT_EQ(EMPTY, shownText(TrvSettingDlgC::ADG_FST_STN));
    EXPECT_EQ(EMPTY, shownText(TrvSettingDlgC::ADG_BKSGT));
    auto* pCycles = dynamic_cast<NumericAdgC*>(MmiC::s_registry.lookUpAdg(TrvSettingDlgC::ADG_NUM_CYCLES));
    ASSERT_NE(nullptr, pCycles);
    const double tolerances[] = {angle(TrvSettingDlgC::ADG_TOL_2X), angle(TrvSettingDlgC::ADG_TOL_V_CYCLES),
                                 angle(TrvSettingDlgC::ADG_TOL_ROUND), angle(TrvSettingDlgC::ADG_TOL_2C),
                                 angle(TrvSettingDlgC::ADG_TOL_CYCLES)};
    EXPECT_DOUBLE_EQ(TOL_10, tolerances[0]);
    EXPECT_DOUBLE_EQ(TOL_10, tolerances[1]);
    EXPECT_DOUBLE_EQ(TOL_8, tolerances[2]);
    EXPECT_DOUBLE_EQ(TOL_18, tolerances[3]);
    EXPECT_DOUBLE_EQ(TOL_12, tolerances[4]);
    // An unset angle is HUGE_VAL, so "not below HUGE_VAL" is the test for an empty azimuth.
    EXPECT_FALSE(angle(TrvSettingDlgC::ADG_START_AZIMUTH) < HUGE_VAL);
}

TEST_F(TrvSettingTest, TheFirstTraverseIsStoredFromItsTwoFixedPoints)
{
    // Both texts get a value from an earlier set-up, so that the checks at the end can tell a text
    // that was rewritten or emptied from one that was never touched.
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "JOB1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(71, "KERB"));
    openSettings();
    press(OS_KEY_F4);
    EXPECT_EQ(TrvSettingDlgC::DIALOG_ID, shownId()) << "the first accept only turns the page";
    EXPECT_TRUE(traverses().empty());
    type(TrvSettingDlgC::ADG_FST_STN, "1");
    EXPECT_EQ(8300, m_searchShown) << "the first station starts the point search";
    type(TrvSettingDlgC::ADG_BKSGT, "2");
    EXPECT_EQ(8300, m_searchShown) << "the back sight starts the point search";
    // Point 1 at 1000, 1800 and point 2 at 950, 2000 give atan2(-50, 200) = -0.2449787, and adding
    // 2 PI makes it 6.0382066. The field is filled as soon as both points are known, before the
    // accept.
    EXPECT_DOUBLE_EQ(6.038206644052716, angle(TrvSettingDlgC::ADG_START_AZIMUTH));
    press(OS_KEY_F4);

    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(12427, focusedId());
    const std::vector<FSTrvInformationC> stored = traverses();
    ASSERT_EQ(1u, stored.size());
    const FSTrvInformationC& trv = stored[0];
    EXPECT_EQ(0, trv.getTrvNo());
    EXPECT_STREQ("DEFAULT", trv.getTrvId());
    EXPECT_TRUE(trv.isFstStnCrdValid());
    EXPECT_TRUE(trv.isBkSgtCrdValid());
    EXPECT_DOUBLE_EQ(6.038206644052716, trv.getStartAzimuth());
    EXPECT_EQ(1, trv.getNumCycles());
    EXPECT_EQ('|', trv.getApplicationId());
    // Pairs of system value id and expected number: the first three belong to point 1 as the
    // station, the last three to point 2 as its back sight.
    const double values[][2] = {{84, 1000}, {85, 1800}, {86, 52}, {424, 950}, {425, 2000}, {429, 50}};
    for (const auto& v : values) {
        EXPECT_DOUBLE_EQ(v[1], sysDouble(static_cast<std::uint16_t>(v[0]))) << v[0];
    }
    EXPECT_EQ("1", std::string(SysTextS(912).m_sz)) << "the station names the first station";
    EXPECT_EQ("", std::string(SysTextS(71).m_sz));
    EXPECT_TRUE(m_pGlob->m_bIsTrvDefined);
    EXPECT_EQ(0, m_pGlob->m_sCurrTrvNr);
}

TEST_F(TrvSettingTest, TakingAStoredTraverseOverStoresOnlyAChange)
{
    storeFirstTraverse();
    openSettings();
    // Once the job has a traverse, the field for a new one starts empty, and a single accept takes
    // the stored traverse over without stopping at the page of the points.
    EXPECT_EQ(EMPTY, shownText(TrvSettingDlgC::ADG_NEW_TRV));
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, traverses().size());

    // A 2C tolerance of 9": a new record of the same number, the old one
    // deleted.
    openSettings();
    // Two page turns lead to the page with the 2C tolerance, which type() could not reach by
    // moving the focus.
    press(OS_KEY_PAGE);
    press(OS_KEY_PAGE);
    type(TrvSettingDlgC::ADG_TOL_2C, "9");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvInformationC> stored = traverses();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(0, stored[0].getTrvNo());
    EXPECT_NE(TOL_18, stored[0].getTol2C());
    // The current record id has to follow to the new record, as the old id would now name a
    // deleted one.
    EXPECT_TRUE(m_pGlob->m_recIdCurrTrv == stored[0].getRecId());
}

// Only the first station is entered and the back sight stays empty. The accept then brings up a
// box in place of the menu, without a beep. F1 in that box returns to the menu, and no traverse is
// stored or defined.
TEST_F(TrvSettingTest, EmptiedEntriesAreRefusedWithTheBoxAndNothingIsStored)
{
    openSettings();
    press(OS_KEY_F4);
    type(TrvSettingDlgC::ADG_FST_STN, "1");
    press(OS_KEY_F4);
    EXPECT_EQ(12760, shownId());
    EXPECT_TRUE(beeps().empty());
    press(OS_KEY_F1);
    EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(traverses().empty());
    EXPECT_FALSE(m_pGlob->m_bIsTrvDefined);
}

// Point 7 has no coordinates, so no azimuth can be computed even though back sight 2 is a fixed
// point. The traverse is still accepted: it keeps the id, with the coordinates marked invalid and
// the azimuth unset.
TEST_F(TrvSettingTest, AFirstStationThatIsNoFixedPointIsStoredWithItsIdOnly)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "JOB1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(71, "KERB"));
    openSettings();
    press(OS_KEY_F4);
    type(TrvSettingDlgC::ADG_FST_STN, "7");
    type(TrvSettingDlgC::ADG_BKSGT, "2");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvInformationC> stored = traverses();
    ASSERT_EQ(1u, stored.size());
    EXPECT_STREQ("7", stored[0].getFstStnPt().getPtId());
    EXPECT_FALSE(stored[0].isFstStnCrdValid());
    EXPECT_FALSE(stored[0].getStartAzimuth() < HUGE_VAL);
    // The station coordinates are set to HUGE_VAL, so the numbers of a previous station cannot be
    // used together with the name of this one.
    for (const std::uint16_t id : {84, 85, 86}) {
        EXPECT_FALSE(sysDouble(id) < HUGE_VAL) << id;
    }
    // The station in force is the one without coordinates, not an earlier
    // set-up's.
    EXPECT_EQ("7", std::string(SysTextS(912).m_sz));
    EXPECT_EQ("", std::string(SysTextS(71).m_sz));
}

// A step takes effect at once: the current traverse number changes with the arrow key, before
// anything is accepted.
TEST_F(TrvSettingTest, ArrowsStepRoundTheJobsTraversesAndMakeTheShownOneCurrent)
{
    storeFirstTraverse();
    // The arrows step through the traverses only while the list field has the focus. The observer
    // is cleared last, so that the beeps checked afterwards come from the arrows and not from
    // moving the focus.
    const auto focusList = [this]() {
        for (int i = 0; i < 6 && focusedId() != TrvSettingDlgC::ADG_SEL_TRV; ++i) {
            press(OS_KEY_UP_);
        }
        ASSERT_EQ(TrvSettingDlgC::ADG_SEL_TRV, focusedId());
        m_observer.clear();
    };
    // One traverse: the arrows only beep.
    openSettings();
    focusList();
    press(OS_KEY_LEFT);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(0, m_pGlob->m_sCurrTrvNr);
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());

    // A copy of the stored traverse with its own number and id, stored directly without the
    // dialog. The settings are opened again afterwards with two traverses in the job.
    FSTrvInformationC second = traverses().at(0);
    second.setTrvNo(1);
    second.setTrvId("SECOND");
    ASSERT_TRUE(second.store());
    openSettings();
    focusList();
    struct {
        std::uint16_t key;
        std::int16_t trvNo;
        // Right from 1 returns to 0 and left from 0 goes to 1, so the list wraps round at both
        // ends. A step that wraps does not beep, unlike an arrow in a job with a single traverse.
        const char* id;
    } const steps[] = {{OS_KEY_RIGHT, 1, "SECOND"}, {OS_KEY_RIGHT, 0, "DEFAULT"}, {OS_KEY_LEFT, 1, "SECOND"},
                       {OS_KEY_LEFT, 0, "DEFAULT"}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(step.trvNo, m_pGlob->m_sCurrTrvNr);
        EXPECT_EQ(step.id, shownText(TrvSettingDlgC::ADG_TRV_ID));
    }
    EXPECT_TRUE(beeps().empty());
}

} // namespace
