// A program dialog from a UI package on the whole road: keys posted by the
// host move the focus and the pages of the dialog's widget tree on the
// worker thread, the redraw shows the focused field inverted in the host's
// frame, and the dialog comes back from its memento after it was closed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"
#include "program_fixture.h"
#include "support/dialog_layout.h"

namespace {

using simtest::TextLeafAdgC;
using support::DialogLayout;

constexpr AdgetC::IdT DLG_ID = 300;

// A program dialog that closes itself on ESC.
class ProbeDlgC : public DialogAdgC {
public:
    ProbeDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt->getType() == EventC::EVT_KEY) {
            dispatchEvt("ProbeDlgC", "handleKeyEvt", &ProbeDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        }
        DialogAdgC::handleEvent(i_pEvt, io_rpCmd);
    }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
    {
        if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
            DlgCmdC* const pCmd = new DlgCmdC(0);
            pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
            io_rpCmd = pCmd;
        }
    }
};

// The program: its fields and its dialog; F1 opens the dialog again. Larger
// than the application pool's chunk while no real program sizes it, so it
// lives on the test's heap.
class ProbeApplC : public simtest::ProbeProgramC {
public:
    ProbeApplC() { openDlg(&m_dlg); }
    ~ProbeApplC() override { closeDialogs(); }

    TextLeafAdgC m_name{WidgetC::WDG_STRING, 301, "name"};
    TextLeafAdgC m_count{WidgetC::WDG_NUMERIC, 302, "3"};
    TextLeafAdgC m_dist{WidgetC::WDG_DISTANCE, 303, "1.000 m"};
    TextLeafAdgC m_hz{WidgetC::WDG_ANGLE, 304, "100.0000 g"};
    ProbeDlgC m_dlg;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_F1 && getActiveDlg() == nullptr) {
            DlgCmdC* const pCmd = new DlgCmdC(0);
            pCmd->setDlg(&m_dlg, DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
        }
    }
};

class DialogPathTest : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        support::PackageBuilder builder;
        DialogLayout lay(DLG_ID);
        builder.addDialog(DLG_ID, support::programPages(lay).bytes());
        loadPackage(builder);
        m_pAppl = new ProbeApplC();
        start(m_pAppl);
    }
    // Dark pixels of the display frame in the band of 24 rows from i_top.
    int darkInBand(int i_top) const
    {
        std::array<std::uint8_t, CSimulatorCore::FRAME_BYTES> frame{};
        m_pCore->readFrame(frame.data(), frame.size());
        int dark = 0;
        for (int y = i_top; y < i_top + 24; ++y) {
            for (int x = 0; x < 280; ++x) {
                dark += CSimulatorCore::isDarkPixel(frame.data(), x, y) ? 1 : 0;
            }
        }
        return dark;
    }
    std::string memento() const
    {
        char buf[DialogAdgC::MEMENTO_STRING_SIZE] = {};
        return m_pAppl->m_dlg.getMementoString(buf, sizeof buf) ? buf : "(none)";
    }

    ProbeApplC* m_pAppl = nullptr;
};

TEST_F(DialogPathTest, KeysFromTheHostMoveFocusAndPagesAndTheMementoRestoresThem)
{
    ASSERT_NE(nullptr, m_pAppl->m_dlg.getWidget());
    EXPECT_TRUE(m_pAppl->m_name.hasFocus());
    const int nameInverted = darkInBand(24);
    EXPECT_GT(nameInverted, darkInBand(48)) << "the focused field is drawn inverted";

    press(OS_KEY_ENTER);
    press(OS_KEY_ENTER);
    EXPECT_TRUE(m_pAppl->m_dist.hasFocus());
    EXPECT_GT(darkInBand(72), darkInBand(24)) << "the highlight moved with the focus";
    press(OS_KEY_ENTER);
    EXPECT_TRUE(m_pAppl->m_name.hasFocus()) << "ENTER on the field numbered 4 wraps to the one numbered 1";
    press(OS_KEY_ENTER);
    press(OS_KEY_ENTER);
    EXPECT_TRUE(m_pAppl->m_dist.hasFocus());

    press(OS_KEY_PAGE);
    EXPECT_TRUE(m_pAppl->m_hz.hasFocus());
    press(OS_KEY_PAGE);
    EXPECT_TRUE(m_pAppl->m_dist.hasFocus()) << "PAGE on the last page shows the first";
    press(OS_KEY_PAGE);

    press(OS_KEY_ESC);
    EXPECT_EQ(nullptr, m_pAppl->getActiveDlg());
    EXPECT_EQ(nullptr, m_pAppl->m_dlg.getWidget());
    EXPECT_EQ("012C*1213000", memento());

    press(OS_KEY_F1);
    ASSERT_EQ(&m_pAppl->m_dlg, m_pAppl->getActiveDlg());
    EXPECT_TRUE(m_pAppl->m_hz.hasFocus()) << "back on the second page";
    press(OS_KEY_PAGE);
    EXPECT_TRUE(m_pAppl->m_dist.hasFocus()) << "the first page kept its focus";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
