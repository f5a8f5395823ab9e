// The common measure dialog on a test program's dialog stack, on the whole
// road: its fields are laid out by the simulator's UI package (dialog 301),
// measurements are posted through the simulator core.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "appl/com/com_measdlg.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/dlgcmd.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::setStatus;
using boxtest::status;

// Puts the measure dialog on the root's stack, feeds it simulated measurements or typed angles and
// checks the fields, the system values and the record it fills. SetUp opens the dialog, and step
// then runs one of its methods inside a callback and leaves the outcome in boxtest::s_result. The
// dialog, the record and the step function are statics shared between the test and that callback.
// The dialog therefore has to be off the stack before TearDown destroys it.
constexpr AdgetC::IdT DLG_TEST_MEASURE = 301;

class MeasureDlgTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        show([](CommandC*& io_rpCmd) {
            s_dlg.emplace(DLG_TEST_MEASURE);
            DlgCmdC* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
            pCmd->setDlg(&*s_dlg, DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(DLG_TEST_MEASURE, shownId());
    }
    void TearDown() override
    {
        // Closes a message still lying over the dialog and then the dialog itself. The limit keeps
        // a dialog that ignores ESC from hanging the run.
        for (int n = 0; n < 4 && shownId() != PROGRAM_DLG; ++n) {
            press(OS_KEY_ESC);
        }
        BoxesTest::TearDown();
        // Only now is the dialog destroyed, after the base has torn down the root that was given
        // its address.
        s_dlg.reset();
        FSStorageC::shutDown();
    }
    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    // Runs i_step on the dialog with a fresh record (on the worker thread).
    void step(bool (*i_pfnStep)(MeasureDlgC&, FSMeasurementC&))
    {
        // Passed through a static because the callback captures nothing.
        s_pfnStep = i_pfnStep;
        showByRecordKey([](CommandC*&) {
            s_record.emplace();
            return s_pfnStep(*s_dlg, *s_record) ? 1 : 0;
        });
    }

    static inline std::optional<MeasureDlgC> s_dlg;
    // Outlives the step, so a test can inspect the record afterwards; the next step replaces it.
    static inline std::optional<FSMeasurementC> s_record;
    static inline bool (*s_pfnStep)(MeasureDlgC&, FSMeasurementC&) = nullptr;
};

TEST_F(MeasureDlgTest, MeasurementEventRefreshesTheAnglesAndStopsAtTheDialog)
{
    const std::string hzBefore = shownText(MeasureDlgC::ADG_HZ);
    // Drops earlier output, so the searches below see this measurement only.
    m_debug.clear();
    postMeasurement(1.0, 1.4, true, 25.0, 0);
    settle();
    EXPECT_NE(hzBefore, shownText(MeasureDlgC::ADG_HZ));
    EXPECT_NE(std::string::npos, m_debug.text().find("using MeasureDlgC::handleMeasurementEvt()"));
    // The search starts at the dialog's own line: an event line before it is allowed, one after it
    // is not.
    EXPECT_EQ(std::string::npos, m_debug.text().find("EVT_MEASUREMENT", m_debug.text().find("handleMeasurementEvt()")))
        << "nothing handles the event after the dialog";
}

TEST_F(MeasureDlgTest, HzTypedOnFaceTwoHoldsForThatFaceAndDiscardsTheDistance)
{
    // A V of 4.5 lies beyond pi, about 3.14, which puts the telescope in face two.
    postMeasurement(1.0, 4.5, true, 25.0, 0);
    settle();
    step([](MeasureDlgC& io_dlg, FSMeasurementC&) { return io_dlg.measureDistanceStep(nullptr); });
    ASSERT_EQ(1, boxtest::s_result);
    ASSERT_EQ(1, status(160));
    setStatus(122, 1);
    // Starts at 0, so the 1 expected below must come from the typed value.
    setStatus(121, 0);
    press(OS_KEY_DOWN); // from the reflector height to Hz
    press(osDigit(0));
    press(OS_KEY_ENTER);
    EXPECT_DOUBLE_EQ(0.0, value(21));
    EXPECT_EQ(1, status(121));
    EXPECT_DOUBLE_EQ(0.0, value(426));
    EXPECT_EQ(0, status(160)) << "the distance is discarded";
}

TEST_F(MeasureDlgTest, TiltedInstrumentLeavesTheRecordWithoutAnglesButWithItsFlags)
{
    setStatus(174, 2);
    setStatus(171, 0);
    setStatus(176, 1);
    step([](MeasureDlgC& io_dlg, FSMeasurementC& io_record) { return io_dlg.measureAll(&io_record); });
    ASSERT_EQ(ErrMsg6030C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(0, boxtest::s_result);
    // Shows what an unset Hz looks like, so the test need not know the value.
    const FSMeasurementC fresh;
    EXPECT_EQ(fresh.getHz(), s_record->getHz()) << "no angles";
    EXPECT_FALSE(s_record->getIsDistanceAvailable());
    // The two flags have opposite senses: 171 is set by status 0, 176 by status 1.
    EXPECT_TRUE(s_record->getCorrFlag171());
    EXPECT_TRUE(s_record->getCorrFlag176());
    setStatus(174, 0);
}

TEST_F(MeasureDlgTest, The178FlagOfTheRecordFollowsStatus173)
{
    setStatus(173, 1);
    // 178 is 0 and its flag is still expected, so the flag cannot come from 178.
    setStatus(178, 0);
    step([](MeasureDlgC& io_dlg, FSMeasurementC& io_record) {
        io_dlg.putCorrectionFlags(&io_record);
        return true;
    });
    EXPECT_TRUE(s_record->getCorrFlag173());
    EXPECT_TRUE(s_record->getCorrFlag178());
    setStatus(173, 0);
}

TEST_F(MeasureDlgTest, AnglesAfterADistanceTakeTheVOfTheDistance)
{
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    settle();
    step([](MeasureDlgC& io_dlg, FSMeasurementC& io_record) {
        if (!io_dlg.measureDistanceStep(&io_record)) {
            return false;
        }
        // The telescope moved on since the distance.
        SPL_SetSysValue(22, 1.2, false);
        return io_dlg.putAngles(&io_record);
    });
    EXPECT_EQ(1, boxtest::s_result);
    // The record keeps 1.5, measured with the distance, and not the later 1.2, so that V and slope
    // distance belong together.
    EXPECT_DOUBLE_EQ(1.5, s_record->getV());
    EXPECT_TRUE(s_record->getIsDistanceAvailable());
    EXPECT_TRUE(s_record->getSlopeDist() < HUGE_VAL);
}

} // namespace
