// The free-station dialogs before the measure dialog, on the whole road from
// the simulator's UI package: the measurement dialog base with the program's
// measurement model, the setup and target dialogs and the coordinate view,
// each opened by a test program that holds the free-station data.
#include <gtest/gtest.h>

#include <limits>

#include "appl/fst/fst_dmeas.h"
#include "appl/fst/fst_dsetup.h"
#include "appl/fst/fst_dview.h"
#include "appl/pse/ptsrch.h"
#include "fst_fixture.h"
#include "lib_mmi/keyevt.h"
#include "quarlo/bmmsimul.h"
#include "targmeas_fixture.h"

namespace {

using namespace fsttest;

constexpr std::uint16_t OS_KEY_DOWN = 52;

// The measurement base under the measure dialog's layout (whose own fields
// and softkey bar it carries, idle), counting the model's notifications.
class CountingMeasDlgC : public MeasDlgC {
public:
    // The view is built under id 3760 around the fields declared below. m_text stands first among
    // them because both fields take its address: members are constructed in the order of their
    // declaration and destroyed in reverse, so the text outlives the two fields that point to it.
    explicit CountingMeasDlgC(MeasCtrlC* i_pCtrl)
        : MeasDlgC(3760, i_pCtrl), m_softkeys(3766), m_targetAdg(3761, &m_text, nullptr),
          m_infoAdg(3762, &m_text, nullptr)
    {
    }
    // The view is taken down here, in the body, because the fields and the softkey bar are still
    // alive at this point. They are destroyed as soon as the body ends, before the base class
    // destructor runs.
    ~CountingMeasDlgC() override { destroyView(); }
    // Only counts and draws nothing, so a test sees each notification as a step of one.
    void update(MeasMdlC* /*i_pMdl*/) override { ++m_updates; }
    int m_updates = 0;

private:
    WStringC m_text;
    SoftkeysAdgC m_softkeys;
    PointNoAdgC m_targetAdg;
    StringAdgC m_infoAdg;
};

// The factories share one parameter list so that open() can take them all; a parameter that a
// dialog has no use for stays unnamed.
UserDialogAdgC* makeMeasDlg(FreeStationApplC*, MeasCtrlC* i_pCtrl)
{
    return new CountingMeasDlgC(i_pCtrl);
}
UserDialogAdgC* makeSetupDlg(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstSetupDlgC(i_pAppl->getFstData());
}
UserDialogAdgC* makeTargetDlg(FreeStationApplC* i_pAppl, MeasCtrlC* i_pCtrl)
{
    return new FstTargetDlgC(i_pAppl->getFstData(), i_pCtrl);
}
UserDialogAdgC* makeViewDlg(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstCoordViewDlgC(i_pAppl->getFstData());
}

class FstMeasDlgTest : public FstDlgTest {
protected:
    // Valid only after open(makeMeasDlg): the cast is unchecked, and s_pDlg points to whatever
    // dialog was opened last.
    CountingMeasDlgC& dlg() { return *static_cast<CountingMeasDlgC*>(s_pDlg); }
    static unsigned subscribers() { return g_MeasMdl.getSubscribers().getNumEntries(); }
};

TEST_F(FstMeasDlgTest, ActivationSubscribesOnceAndDeactivationUnsubscribes)
{
    open(makeMeasDlg);
    ASSERT_EQ(3760, shownId());
    EXPECT_EQ(1u, subscribers());
    // Taken as a base for the later comparison, because the test does not fix how many refreshes
    // opening the dialog brings.
    const int updates = dlg().m_updates;
    EXPECT_GE(updates, 1) << "the activation refreshes";
    // Called with no deactivation in between, so a second entry for the same dialog would show as
    // a count of 2.
    dlg().onActivate();
    EXPECT_EQ(1u, subscribers()) << "a second activation subscribes no second time";
    dlg().onDeactivate();
    EXPECT_EQ(0u, subscribers());
    // Sent while nobody is subscribed. If opening left the count at 1, the second activation made
    // it 2 and this call must leave it at 2.
    g_MeasMdl.notifySubscribers();
    EXPECT_EQ(updates + 1, dlg().m_updates) << "the second activation's refresh only";
    dlg().onActivate();
    EXPECT_EQ(1u, subscribers());
}

TEST_F(FstMeasDlgTest, MeasurementEventReadsTheAnglesAloneWithoutADistance)
{
    open(makeMeasDlg);
    // Two different marks, neither of them the 25.0 of the event below, so an overwritten field or
    // one copied from the other would show.
    g_MeasMdl.m_slopeDistMeas = 99.0;
    g_MeasMdl.m_slopeDistLast = 98.0;
    const int updates = dlg().m_updates;
    // The false says that the event carries no distance, although 25.0 is passed. A dialog that
    // read the distance all the same would replace the 99.0.
    measure(1.25, 1.5, 25.0, false);
    EXPECT_NEAR(1.25, g_MeasMdl.m_hzMeas, 1e-9);
    EXPECT_NEAR(1.5, g_MeasMdl.m_vMeas, 1e-9);
    EXPECT_NEAR(1.25, g_MeasMdl.m_hzLast, 1e-9) << "the angles are read with the keep flag";
    EXPECT_EQ(99.0, g_MeasMdl.m_slopeDistMeas) << "the distance fields keep their values";
    EXPECT_EQ(98.0, g_MeasMdl.m_slopeDistLast);
    EXPECT_GT(dlg().m_updates, updates);
    ASSERT_FALSE(s_received.empty());
    EXPECT_EQ(userCmd(MeasDlgC::USER_CMD_ID), s_received.back());

    // Aimed, DIST measures the sight's distance and its event brings it.
    measure(2.0, 1.45, 31.5);
    ASSERT_EQ(RC_OK, BMM_MeasureDistance());
    measure(2.0, 1.45, 31.5);
    EXPECT_NEAR(31.5, g_MeasMdl.m_slopeDistMeas, 0.01);
    EXPECT_NEAR(31.5, g_MeasMdl.m_slopeDistLast, 0.01) << "with the keep flag";
    EXPECT_NEAR(2.0, g_MeasMdl.m_hzLast, 1e-9);
}

TEST_F(FstMeasDlgTest, RecordKeysMeasureAndAnswerWithTheUserCommand)
{
    open(makeMeasDlg);
    // 205 = 2: the record key gives 27, the distance alone.
    boxtest::setStatus(205, 2);
    press(OS_KEY_REC_1);
    EXPECT_TRUE(g_MeasMdl.m_bDistValid);
    EXPECT_LT(g_MeasMdl.m_slopeDistMeas, U);
    EXPECT_FALSE(g_MeasMdl.m_bAnglesValid) << "27 measures no angles";
    ASSERT_EQ(1u, s_received.size());
    EXPECT_EQ(userCmd(MeasDlgC::USER_CMD_ID), s_received[0]);
    // 205 = 1: 29, distance and angles.
    g_MeasMdl.reset();
    boxtest::setStatus(205, 1);
    press(OS_KEY_REC_1);
    EXPECT_TRUE(g_MeasMdl.m_bDistValid);
    EXPECT_TRUE(g_MeasMdl.m_bAnglesValid);
    // The list is not cleared between the presses: one command per key gives 1, then 2.
    ASSERT_EQ(2u, s_received.size());
    EXPECT_EQ(userCmd(MeasDlgC::USER_CMD_ID), s_received[1]);
}

TEST_F(FstMeasDlgTest, AKeyThatAlreadyHasACommandIsLeftAlone)
{
    open(makeMeasDlg);
    g_MeasMdl.reset();
    // Set after reset(), whatever that leaves in the flag, so that a true value at the end can
    // come only from the key's handling.
    g_MeasMdl.m_bChanged = false;
    const int updates = dlg().m_updates;
    KeyEvtC key(KeyEvtC::KC_MEAS_REC);
    CommandC* pCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    // Called directly instead of through press(), since the command has to be there before the
    // dialog sees the key.
    dlg().handleEvent(&key, pCmd);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType()) << "no user command in its place";
    // The command came back as it was, so it is still the test's to free.
    delete pCmd;
    EXPECT_FALSE(g_MeasMdl.m_bChanged) << "nothing was read";
    EXPECT_FALSE(g_MeasMdl.m_bDistValid);
    EXPECT_EQ(updates, dlg().m_updates);
}

TEST_F(FstMeasDlgTest, AnAcceptedReflectorHeightIsWrittenAndNotified)
{
    open(makeMeasDlg);
    const int updates = dlg().m_updates;
    type("2.5");
    // The height has two homes, the stored value 87 and the model's own field, and both must
    // follow the entry.
    EXPECT_DOUBLE_EQ(2.5, value(87));
    EXPECT_DOUBLE_EQ(2.5, g_MeasMdl.m_reflHeight);
    EXPECT_GT(dlg().m_updates, updates);
}

// --- setup --------------------------------------------------------------------------

class FstSetupDlgTest : public FstDlgTest {};

TEST_F(FstSetupDlgTest, EveryActivationDropsTheTargetsAndTakesJobAndStation)
{
    open(makeSetupDlg);
    ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("J1", str(data().m_jobName));
    EXPECT_EQ("S1", str(data().m_procResult.getStationId()));
    EXPECT_DOUBLE_EQ(1.55, data().m_procResult.getInstrumentHeight());
    EXPECT_NE(std::string::npos, shownText(FstSetupDlgC::ADG_STATION).find("S1"));

    // Every item the activation has to drop is first given a value other than its cleared one;
    // otherwise the zeros below would hold without any work by the dialog.
    data().m_targMeas[0].setPoint(targtest::point("T1", 1.0, 2.0, 3.0));
    data().m_numOfSelectedTargets = 1;
    data().m_currTargetIdx = 1;
    data().setModified(true);
    // Changed behind the open dialog: S2 can appear only if the activation reads the station
    // again, as the first one took S1.
    setText(912, "S2");
    s_pDlg->onDeactivate();
    s_pDlg->onActivate();
    EXPECT_EQ(0, data().m_targMeasSet.getNumTargets());
    EXPECT_EQ(0, data().m_numOfSelectedTargets);
    EXPECT_EQ(0, data().m_currTargetIdx);
    EXPECT_FALSE(data().isModified());
    EXPECT_EQ("S2", str(data().m_procResult.getStationId()));
}

TEST_F(FstSetupDlgTest, SoftkeysSendBackContinueOrEndTheProgram)
{
    open(makeSetupDlg);
    TargObsC face(false);
    // Marked as measured by hand, so that there is a face for the continue softkey to clear.
    face.setMeasured(true);
    data().m_targMeas[0].setPoint(targtest::point("T1", 1.0, 2.0, 3.0));
    data().m_targMeas[0].setFaceI(face);
    press(OS_KEY_F1);
    press(OS_KEY_F3);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(2), userDlg(3)}), s_received);
    EXPECT_FALSE(data().m_targMeas[0].isFaceIMeasured()) << "continue clears the faces";
    // The count comes from the entry whose point was set above; m_numOfSelectedTargets is not
    // touched in this test.
    EXPECT_EQ(1, data().m_targMeasSet.getNumTargets()) << "and keeps the entries";
    const std::int16_t nofAppls = YantelC::getInstance()->getNofAppls();
    // Pressed last because it ends the program: neither the dialog nor its data is used
    // afterwards, only the number of applications, which falls by one.
    press(OS_KEY_F2);
    EXPECT_EQ(nofAppls - 1, YantelC::getInstance()->getNofAppls()) << "3736 ends the program";
}

TEST_F(FstSetupDlgTest, AnAcceptedHeightIsWrittenAsTypedAndMarksTheData)
{
    open(makeSetupDlg);
    // Moves on from the field that has the focus at opening, so that the digits go into the
    // height.
    press(OS_KEY_DOWN);
    type("1.62");
    EXPECT_DOUBLE_EQ(1.62, value(88));
    EXPECT_TRUE(data().isModified());
}

// --- target ---------------------------------------------------------------------------

class FstTargetDlgTest : public FstDlgTest {
protected:
    // Types 12, presses one first-level softkey and looks at the search it starts. i_bCopiesId
    // tells whether the typed id also becomes the current target; when false, the check asks only
    // that m_targetPtId is not "12".
    void checkSearch(std::uint16_t i_key, const char* i_pPattern, bool i_bCopiesId, bool i_bEntryMode)
    {
        open(makeTargetDlg);
        type("12");
        press(i_key);
        // The cast gives null when another application is on top, so the assertion below also
        // proves that it is the search that was started.
        auto* const pSearch = dynamic_cast<PtSrchC*>(topAppl());
        ASSERT_NE(nullptr, pSearch);
        EXPECT_EQ(i_pPattern, str(pSearch->getPointId()));
        EXPECT_TRUE(data().m_bPtSearchPending);
        EXPECT_EQ(i_bCopiesId, str(data().m_targetPtId) == "12");
        EXPECT_EQ(i_bEntryMode, data().m_ptSrchResult.m_entryMode);
    }
};

TEST_F(FstTargetDlgTest, BuildingClearsTheCurrentTargetAndReadsTheReflectorHeight)
{
    open(makeTargetDlg);
    ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(data().m_targetPtId.isEmpty());
    EXPECT_EQ(U, data().m_targetEast);
    EXPECT_EQ(U, data().m_targetNorth);
    EXPECT_EQ(U, data().m_targetHeight);
    // Looked for within the text, so padding or a unit around the number does not matter.
    EXPECT_NE(std::string::npos, shownText(FstTargetDlgC::ADG_REFL_HEIGHT).find("1.800"));
}

TEST_F(FstTargetDlgTest, SoftkeysAndEscSendTheirValues)
{
    open(makeTargetDlg);
    type("12");
    // One press serves all three softkeys below, as the bar stays on its second level. On the
    // first level the same keys F1 to F3 start searches.
    press(OS_KEY_F4); // the second level
    press(OS_KEY_F1); // 3610
    EXPECT_TRUE(data().m_targetPtId.isEmpty()) << "measuring copies nothing";
    press(OS_KEY_F2); // 3611
    EXPECT_EQ("12", str(data().m_targetPtId));
    // Only the id is taken over; the coordinates stay unset.
    EXPECT_EQ(U, data().m_targetEast);
    press(OS_KEY_F3); // 3612
    press(OS_KEY_ESC);
    // In the order pressed: F1 gives 1, F2 gives 3, F3 gives 2, and ESC gives the same 2 as F3.
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(1), userDlg(3), userDlg(2), userDlg(2)}), s_received);
}

TEST_F(FstTargetDlgTest, UseWithAnEmptyIdStillSendsThree)
{
    open(makeTargetDlg);
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(3)}), s_received);
    EXPECT_TRUE(data().m_targetPtId.isEmpty());
}

// Each softkey starts the search over the test program; the search then
// shows what it found (here nothing, in an empty job).
TEST_F(FstTargetDlgTest, ListAllSearchesForEveryPoint)
{
    // The typed 12 is ignored: the pattern is the wildcard, and the id is not taken over.
    checkSearch(OS_KEY_F1, "*", false, false);
}

TEST_F(FstTargetDlgTest, SearchTakesTheEnteredIdAsTheCurrentTarget)
{
    checkSearch(OS_KEY_F2, "12", true, false);
}

TEST_F(FstTargetDlgTest, EnterCoordinatesSearchesInEntryMode)
{
    // The id goes to the search as its pattern but not into m_targetPtId; the entry mode is what
    // sets this softkey apart from the plain search.
    checkSearch(OS_KEY_F3, "12", false, true);
}

TEST_F(FstTargetDlgTest, AnAcceptedReflectorHeightGoesToTheInstrument)
{
    open(makeTargetDlg);
    press(OS_KEY_DOWN);
    type("2.1");
    EXPECT_DOUBLE_EQ(2.1, value(87));
    EXPECT_DOUBLE_EQ(2.1, g_MeasMdl.m_reflHeight);
    // Unlike the softkeys, an accepted height must not reach the program, which would take a
    // command for the user's choice.
    EXPECT_TRUE(s_received.empty()) << "the field's command becomes a no-op";
}

// --- coordinate view ---------------------------------------------------------------------

class FstCoordViewTest : public FstDlgTest {
protected:
    void checkCloses(std::uint16_t i_key)
    {
        open(makeViewDlg);
        ASSERT_EQ(FstCoordViewDlgC::DIALOG_ID, shownId());
        press(i_key);
        // The view is the only dialog opened, so closing it leaves the host with none.
        EXPECT_EQ(0, m_pHost->getNofDlgs());
    }
};

TEST_F(FstCoordViewTest, ShowsTheCurrentTargetWithUnsetCoordinatesAsDashes)
{
    open(makeViewDlg);
    // Filled in after the view was opened, so the pages are turned before the texts are read. Only
    // the east is set, which shows that each coordinate turns to dashes on its own.
    data().m_targetPtId = WStringC("T7");
    data().m_targetEast = 1085.23;
    data().m_targetNorth = U;
    data().m_targetHeight = U;
    press(OS_KEY_PAGE);
    press(OS_KEY_PAGE);
    EXPECT_NE(std::string::npos, shownText(FstCoordViewDlgC::ADG_POINT_ID).find("T7"));
    EXPECT_NE(std::string::npos, shownText(FstCoordViewDlgC::ADG_EAST).find("1085.230"));
    EXPECT_NE(std::string::npos, shownText(FstCoordViewDlgC::ADG_NORTH).find("---"));
    EXPECT_NE(std::string::npos, shownText(FstCoordViewDlgC::ADG_HEIGHT).find("---"));
}

TEST_F(FstCoordViewTest, EnterClosesIt)
{
    checkCloses(OS_KEY_ENTER);
}

TEST_F(FstCoordViewTest, EscClosesIt)
{
    checkCloses(OS_KEY_ESC);
}

TEST_F(FstCoordViewTest, ItsSoftkeyClosesIt)
{
    checkCloses(OS_KEY_F1);
}

TEST(Hypot2Test, SumOfSquaresWithoutScaling)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct CaseS {
        double a, b, expected;
    };
    // The squares are summed as they are: 9 + 16 = 25 gives exactly 5, and the sign of -3 is lost
    // in squaring. 1e155 squared is 1e310, beyond the largest double of about 1.8e308, so the
    // result is infinity, where std::hypot would return 1e155.
    for (const CaseS& c : {CaseS{3, 4, 5}, CaseS{0, 0, 0}, CaseS{-3, 4, 5}, CaseS{1e155, 0, INF}}) {
        EXPECT_EQ(c.expected, hypot2(c.a, c.b)) << c.a << ", " << c.b;
    }
}

} // namespace
