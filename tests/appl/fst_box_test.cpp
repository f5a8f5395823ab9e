// The free-station boxes and the tolerance dialog on the whole road, from the
// simulator's UI package: the boxes' answers, beeps and time-outs as their
// table gives them, and the values the tolerance dialog reports to its
// program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "appl/fst/fst_data.h"
#include "appl/fst/fst_dtol.h"
#include "appl/fst/fst_msg.h"
#include "appl/stnset/stnmsg.h"
#include "appl/targmeas_fixture.h"
#include "box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/userdcmd.h"
#include "mmii/yantel.h"

namespace {

using boxtest::BoxesTest;
using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::run;
using boxtest::s_result;

// SetUp sets this status to 1 before each test, because the tests compare the beeps that were
// heard.
constexpr std::uint16_t STA_BEEP_ON = 30;

class FreeStationBoxes : public BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        boxtest::setStatus(STA_BEEP_ON, 1);
    }
    void TearDown() override
    {
        // The count is read before the base class tears down, and the debug text is printed with a
        // failure. A test that provokes an assertion on purpose has to reset the count itself.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
    }
    // Builds the expected sound by repeating ALARM i_count times. With 0 the list is empty, so a
    // silent box is held to making no beep at all.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> alarms(int i_count) const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> heard;
        for (int i = 0; i < i_count; ++i) {
            heard.insert(heard.end(), ALARM.begin(), ALARM.end());
        }
        return heard;
    }
};

TEST_F(FreeStationBoxes, EachBoxAnswersAsItsRowSays)
{
    struct Case {
        std::uint16_t dialogId;
        std::function<int(CommandC*&)> show;
        int alarms;
        // 0: waits for an answer.
        std::uint64_t timeoutMs;
    };
    // The two boxes with time-out 0 are the ones run with an explicit nullptr.
    const Case cases[] = {
        {FstMsg3890C::DIALOG_ID, run<FstMsg3890C>(nullptr), 0, 0},
        {FstMsg3885C::DIALOG_ID, run<FstMsg3885C>(), 0, 800},
        {FstMsg3650C::DIALOG_ID, run<FstMsg3650C>(), 0, 800},
        {FstMsg3910C::DIALOG_ID, run<FstMsg3910C>(), 1, 800},
        {FstMsg3900C::DIALOG_ID, run<FstMsg3900C>(), 1, 800},
        {FstMsg3980C::DIALOG_ID, run<FstMsg3980C>(), 2, 800},
        {FstMsg3990C::DIALOG_ID, run<FstMsg3990C>(nullptr), 1, 0},
        {FstMsg3920C::DIALOG_ID, run<FstMsg3920C>(), 1, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogId);
        // Beeps add up in the observer, so those of the previous row must go before this box is
        // shown.
        m_observer.clear();
        show(c.show);
        ASSERT_EQ(c.dialogId, shownId());
        EXPECT_EQ(alarms(c.alarms), beeps());
        if (c.timeoutMs != 0) {
            // Both sides of the limit are tested: with 800 the box is still up after 799 ms and
            // gone one millisecond later, with the result 0.
            advance(c.timeoutMs - 1);
            EXPECT_EQ(c.dialogId, shownId()) << "stays its time";
            advance(1);
            EXPECT_EQ(0, s_result);
        } else {
            // One minute is far beyond the longest time-out in the table, 1600 ms.
            advance(60000);
            EXPECT_EQ(c.dialogId, shownId()) << "waits without time-out";
            press(OS_KEY_ESC);
            EXPECT_EQ(0, s_result) << "ESC";
            // ESC has closed the box, so it is shown again for the softkey.
            show(c.show);
            press(OS_KEY_F1);
            EXPECT_EQ(1, s_result) << "first softkey";
        }
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
}

TEST_F(FreeStationBoxes, TheQuestionsAnswerTheirSecondSoftkeyWithZero)
{
    for (const auto& box : {run<FstMsg3890C>(nullptr), run<FstMsg3990C>(nullptr)}) {
        show(box);
        press(OS_KEY_F2);
        EXPECT_EQ(0, s_result);
    }
}

// A program that shows the tolerance dialog and keeps what it reports.
std::vector<std::int32_t> s_reports;

class ToleranceProgramC : public UserApplicationC {
public:
    explicit ToleranceProgramC(FstDataC* i_pData) : m_pData(i_pData) {}
    bool activate() override
    {
        // A further activation with the dialog already open must not open a second one.
        if (getActiveDlg() == nullptr) {
            auto* const pDlg = new FstExceedToleranceDlgC(m_pData);
            // A dialog that openDlg refuses still belongs to this method, which deletes it and
            // fails the activation.
            if (pDlg == nullptr || !openDlg(pDlg)) {
                delete pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleCmd(CommandC*& io_rpCmd) override
    {
        // Type and id are both checked first, because the cast below is unchecked.
        if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG &&
            io_rpCmd->getId() == FstExceedToleranceDlgC::DIALOG_ID) {
            s_reports.push_back(static_cast<UserDlgCmdC*>(io_rpCmd)->getValue());
            // The key stays consumed.
            delete io_rpCmd;
            // The caller goes on using io_rpCmd, so the deleted command is replaced by one that
            // does nothing.
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        UserApplicationC::handleCmd(io_rpCmd);
    }

private:
    // Belongs to the fixture and is never deleted here.
    FstDataC* m_pData;
};
static_assert(fitsApplPool<ToleranceProgramC>());

class ToleranceDialog : public FreeStationBoxes {
protected:
    void SetUp() override
    {
        FreeStationBoxes::SetUp();
        // The list is shared by the whole test program and would otherwise still hold the reports
        // of an earlier test.
        s_reports.clear();
        using namespace targtest;
        for (std::uint16_t i = 0; i < 3; ++i) {
            m_data.m_targMeas[i] = target(point("T", 10.0 * i, 5.0));
        }
        m_data.m_procResult.setStationId(WStringC("FS1"));
        m_data.m_procResult.setSigmaEast(0.012);
        FstDataC* const pData = &m_data;
        // The pointer is captured by value. The started program leaves in io_rpCmd inside an
        // application command.
        show([pData](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new ToleranceProgramC(pData), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        // A fatal failure here keeps the test body from running against another dialog.
        ASSERT_EQ(FstExceedToleranceDlgC::DIALOG_ID, shownId());
    }

    FstDataC m_data;
};

TEST_F(ToleranceDialog, ShowsTheStationAndTheTargetsWithIds)
{
    EXPECT_EQ("FS1", shownText(FstExceedToleranceDlgC::ADG_STATION_ID));
    EXPECT_EQ("3", shownText(FstExceedToleranceDlgC::ADG_NUM_TARGETS));
    EXPECT_EQ("0", shownText(FstExceedToleranceDlgC::ADG_SECOND_TEXT));
    // Only the digits are searched for, so padding or a unit around them does not matter.
    EXPECT_NE(std::string::npos, shownText(FstExceedToleranceDlgC::ADG_SIGMA_EAST).find("0.012"));
}

TEST_F(ToleranceDialog, ReportsItsSoftkeysAndEscAndRefusesTheOtherProgramsKeys)
{
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(FstExceedToleranceDlgC::DIALOG_ID, shownId()) << "the USER key only beeps";
    press(OS_KEY_FNC);
    EXPECT_EQ(FstExceedToleranceDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    press(OS_KEY_ESC);
    // One report for each key in the order pressed: USER and FNC give -1, F1 gives 1, F2 gives 3
    // and ESC gives 2.
    EXPECT_EQ((std::vector<std::int32_t>{-1, -1, 1, 3, 2}), s_reports);
    // Both applications are still there after ESC, since the program consumed the reports without
    // closing anything.
    EXPECT_EQ(2, YantelC::getInstance()->getNofAppls()) << "the program decides";
}

} // namespace
