// The message box on the whole road: a program's key handler runs it on the
// worker thread inside the main loop; keys, serial text, the time-out on the
// virtual clock and the host's stop request reach it through the simulated
// OS; afterwards the program's dialog is back on its page and focus.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/msgbxadg.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"
#include "program_fixture.h"
#include "support/dialog_layout.h"

namespace {

using simtest::TextLeafAdgC;
using support::DialogLayout;

constexpr AdgetC::IdT DLG_ID = 300;
constexpr AdgetC::IdT BOX_ID = 400;
constexpr AdgetC::IdT BOX_SOFTKEYS_ID = 401;
constexpr std::int16_t SK_YES = 1001;
constexpr std::int16_t SK_NO = 1002;
constexpr int NO_RESULT = -100;

// What the program saw; outlives the program, which the stop request ends.
std::atomic<int> s_timeout{0};
std::atomic<int> s_result{NO_RESULT};
std::atomic<bool> s_bBoxShown{false};

class ProbeDlgC : public DialogAdgC {
public:
    ProbeDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

// F1 on the program's dialog asks a question in a message box from the
// pool, as the programs' message boxes are made.
class ProbeApplC : public simtest::ProbeProgramC {
public:
    ProbeApplC() { openDlg(&m_dlg); }
    ~ProbeApplC() override { closeDialogs(); }

    TextLeafAdgC m_dist{WidgetC::WDG_DISTANCE, 303, "1.000 m"};
    TextLeafAdgC m_hz{WidgetC::WDG_ANGLE, 304, "100.0000 g"};
    TextLeafAdgC m_v{WidgetC::WDG_ANGLE, 305, "90.0000 g"};
    ProbeDlgC m_dlg;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/) override
    {
        if (i_pEvt->getCode() != KeyEvtC::KC_F1 || getActiveDlg() != &m_dlg) {
            return;
        }
        MsgBoxAdgC* const pBox = new MsgBoxAdgC(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, nullptr);
        if (pBox == nullptr) {
            return;
        }
        pBox->setTimeout(s_timeout);
        s_bBoxShown = true;
        s_result = pBox->runModal();
        s_bBoxShown = false;
        delete pBox;
    }
};

class MsgBoxPathTest : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        s_timeout = 0;
        s_result = NO_RESULT;
        s_bBoxShown = false;
        DialogLayout box(BOX_ID);
        box.page().leaf(WidgetC::WDG_STRING, AdgetC::ADG_UNUSED, 8, 40, 0, 0).width(20);
        box.leaf(WidgetC::WDG_SOFTKEY, BOX_SOFTKEYS_ID, 0, 136, 0, 0).value16(0).value16(2);
        box.value16(21).value16(SK_YES).value16(22).value16(SK_NO);
        support::PackageBuilder builder;
        builder.addText(21, "YES").addText(22, "NO");
        builder.addDialog(DLG_ID, DialogLayout(DLG_ID)
                                      .page()
                                      .leaf(WidgetC::WDG_DISTANCE, 303, 0, 24, 1, 1)
                                      .page()
                                      .leaf(WidgetC::WDG_ANGLE, 304, 0, 24, 1, 1)
                                      .leaf(WidgetC::WDG_ANGLE, 305, 0, 48, 2, 2)
                                      .bytes());
        builder.addDialog(BOX_ID, box.bytes());
        loadPackage(builder);
        m_pAppl = new ProbeApplC();
        start(m_pAppl);
        // The program's dialog on its second page, focus on the second field.
        press(OS_KEY_PAGE);
        m_pAppl->m_dlg.getDialogWdg()->getCurrentPage()->setFocus(1);
    }
    void showBox(int i_timeout = 0)
    {
        s_timeout = i_timeout;
        press(OS_KEY_F1);
        ASSERT_TRUE(s_bBoxShown);
        ASSERT_NE(nullptr, m_pAppl->getActiveDlg());
        EXPECT_EQ(BOX_ID, m_pAppl->getActiveDlg()->getId()) << "the box is the application's top dialog";
    }
    void expectProgramDialogBack()
    {
        EXPECT_FALSE(s_bBoxShown);
        ASSERT_EQ(&m_pAppl->m_dlg, m_pAppl->getActiveDlg());
        ASSERT_NE(nullptr, m_pAppl->m_dlg.getDialogWdg());
        EXPECT_EQ(1, m_pAppl->m_dlg.getDialogWdg()->getCurrentPageNo());
        EXPECT_TRUE(m_pAppl->m_v.hasFocus());
    }

    ProbeApplC* m_pAppl = nullptr;
};

TEST_F(MsgBoxPathTest, AnswerSoftkeysAndEscapeFromTheHost)
{
    for (const auto& [key, result] : {std::pair{OS_KEY_F1, 1}, std::pair{OS_KEY_F2, 0}, std::pair{OS_KEY_ESC, 0}}) {
        showBox();
        press(key);
        EXPECT_EQ(result, s_result) << "OS key " << key;
        expectProgramDialogBack();
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MsgBoxPathTest, TimeOutOnTheVirtualClockClosesTheBox)
{
    showBox(800);
    advance(799);
    EXPECT_TRUE(s_bBoxShown) << "open until the time-out";
    advance(1);
    EXPECT_EQ(0, s_result);
    expectProgramDialogBack();
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MsgBoxPathTest, SerialTextClosesTheBox)
{
    showBox();
    postSerial("hello");
    settle();
    EXPECT_EQ(0, s_result);
    EXPECT_NE(std::string::npos, m_debug.text().find("\n Serial Output Normal ACK [@W127]\n"));
    expectProgramDialogBack();
}

TEST_F(MsgBoxPathTest, StopRequestOfTheHostEndsTheBoxAndThenTheOnboardSoftware)
{
    showBox();
    int exitCode = -1;
    EXPECT_EQ(0, m_pCore->stop(3000, &exitCode)) << "the main loop saw the stop request too";
    EXPECT_EQ(0, s_result) << "the box closed with 0";
    m_pAppl = nullptr;
}

} // namespace
