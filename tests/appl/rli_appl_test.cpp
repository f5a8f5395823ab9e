// The reference-line program on the whole road, from the simulator's UI
// package: started as the program menu starts it, its start dialog and
// its end.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/com/com_fncdlg.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_choice.h"
#include "appl/rli/rli_dlgs.h"
#include "appl/rli/rli_data.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;

constexpr std::uint16_t OS_KEY_F4 = 17;

class RefLineTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    void start()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new RefLineApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Job, station and orientation set up, so the start dialog goes on
    // without a box.
    void startSetUp()
    {
        boxtest::setStatus(220, 1);
        boxtest::setStatus(209, 1);
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, "JOB1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B1"));
        start();
        ASSERT_EQ(RefLineApplC::DLG_START, shownId());
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
    }
    static RLiDataC& data() { return *RLiDataC::getInstance(); }
};

TEST_F(RefLineTest, StartsInItsStartDialogAndEndsOnEscThere)
{
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    ASSERT_NE(nullptr, RLiDataC::getInstance());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());

    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the program ended";

    // A new start begins with fresh data.
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(RefLineTest, LineWalkGoesThroughTheChoiceAndBackByEsc)
{
    startSetUp();
    EXPECT_EQ(RefLineApplC::ST_CHOICE, data().getState());
    data().setStakeMethod(RLiDataC::STAKE_BY_CHORD);
    data().setArcDefMode(RLiDataC::ARC_DEF_CENTRE_START);

    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT1, data().getState());
    EXPECT_EQ(RLiDataC::ARC_DEF_LINE, data().getArcDefMode());
    EXPECT_EQ(RLiDataC::STAKE_NONE, data().getStakeMethod()) << "a later arc stake-out starts without a method";
    EXPECT_EQ(RLiDataC::PT1, data().getCurrPt());

    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RliChoiceDlg::DIALOG_ID, shownId()) << "no question on the way back";
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RefLineApplC::DLG_START, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(RefLineTest, ChoiceDialogsEmptyThePointsAndSetTheArcMode)
{
    startSetUp();
    data().m_aBasePt[RLiDataC::PT3].setEast(5.0);
    data().setStakeMethod(RLiDataC::STAKE_BY_ANGLE);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    EXPECT_EQ(RLiDataC::ARC_DEF_ARC, data().getArcDefMode());
    EXPECT_EQ(RLiDataC::STAKE_BY_ANGLE, data().getStakeMethod()) << "the arc keeps the stake method";

    // Menu lines 1 to 3 lead to the centre in modes 2 to 4; line 4 and
    // softkey F4 both to the start point in mode 5.
    struct CaseS {
        std::uint16_t m_key;
        AdgetC::IdT m_dialog;
        int m_mode;
        int m_state;
    };
    const CaseS cases[] = {
        {SimTest::osDigit(1), RarcCntPTDlgC::DIALOG_ID, 2, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(2), RarcCntPTDlgC::DIALOG_ID, 3, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(3), RarcCntPTDlgC::DIALOG_ID, 4, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(4), RLiStartPtDlgC::DIALOG_ID, 5, RefLineApplC::ST_ARC_START},
        {OS_KEY_F4, RLiStartPtDlgC::DIALOG_ID, 5, RefLineApplC::ST_ARC_START},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_mode);
        data().m_aBasePt[RLiDataC::PT3].setEast(5.0);
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
        EXPECT_FALSE(std::isfinite(data().m_aBasePt[RLiDataC::PT3].getEast())) << "building the choice empties the points";
        press(c.m_key);
        ASSERT_EQ(c.m_dialog, shownId());
        EXPECT_EQ(c.m_mode, data().getArcDefMode());
        EXPECT_EQ(c.m_state, data().getState());
        press(SimTest::OS_KEY_ESC);
        EXPECT_EQ(ArcChoiceDlg::DIALOG_ID, shownId()) << "no question on the way back";
    }
}

// FNC opens the FNC menu over the point steps and does nothing in the
// choices and the definition steps.
TEST_F(RefLineTest, FncOpensItsMenuOnlyOverThePointSteps)
{
    startSetUp();
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
}

} // namespace
