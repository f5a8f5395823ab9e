// Fixture of the softkeys-adget and message-box suites: a test package with
// a program dialog whose second page carries a softkey bar, and a message
// box layout with two answer softkeys; a root that is the registered root,
// with one application; the instrument OS simulated on a virtual clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/command.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "mmi/evtctrl_fixture.h"
#include "mmi/widget_fixture.h"

namespace mmitest {

// A field that edits; it records the keys its edits start with.
class EditProbeC : public LeafEdAdgC {
public:
    explicit EditProbeC(IdT i_id) : LeafEdAdgC(WidgetC::WDG_DISTANCE, i_id, WStringC::MAXLEN, nullptr) {}

    const WStringC* getString() override { return &m_displayString; }
    bool startEditing(CommandC*& io_rpEdCmd) override;

    std::vector<KeyEvtC::CodeT> m_startKeys;
};

// The program dialog 300: page 0 holds fields numbered 1, 2 and 4 (the last
// at leaf index 3); page 1 a field, the softkey bar of adget 310 and a field
// that edits (leaf index 2). The bar has two levels:
//   level 0: F1 next level (30001), F2 program softkey 700, F3 softkey 0
//            (the empty action), F4 nothing (id 2);
//   level 1: F1 first level (30003), F2 program softkey 701, F3 edit
//            (30004), F4 new entry (30005).
class ProgDlgC : public DialogAdgC {
public:
    static constexpr IdT DLG_ID = 300;
    static constexpr IdT SOFTKEYS_ID = 310;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PROG = 700;
    static constexpr CommandC::IdT PROG_CMD_ID = 77;

    ProgDlgC();
    bool isPoolObject() const override { return false; }

    // The bar on page 1; none without view.
    SoftkeysWdgC* bar() const;

    TestLeafAdgC m_name{WidgetC::WDG_STRING, 301, "name"};
    TestLeafAdgC m_count{WidgetC::WDG_NUMERIC, 302, "3"};
    TestLeafAdgC m_dist{WidgetC::WDG_DISTANCE, 303, "1.000 m"};
    TestLeafAdgC m_hz{WidgetC::WDG_ANGLE, 304, "100.0000 g"};
    EditProbeC m_height{305};
    SoftkeysAdgC m_softkeys{SOFTKEYS_ID};
    NopCmdC m_progCmd{PROG_CMD_ID};
};

class SoftkeyDlgTest : public OsTest {
protected:
    // The message box layout 400: a text and the bar of adget 401 with F1
    // softkey 1001 and F2 softkey 1002.
    static constexpr AdgetC::IdT BOX_ID = 400;
    static constexpr AdgetC::IdT BOX_SOFTKEYS_ID = 401;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_YES = 1001;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NO = 1002;

    void SetUp() override;
    void TearDown() override;

    // A key down the chain from the root as the main loop hands it; the
    // command that comes back, executed afterwards by the caller or dropped.
    struct CmdDeleter {
        void operator()(CommandC* i_pCmd) const { delete i_pCmd; }
    };
    using CmdPtr = std::unique_ptr<CommandC, CmdDeleter>;
    CmdPtr press(KeyEvtC::CodeT i_code);
    // As the main loop: the command is executed and dropped.
    void pressAndExecute(KeyEvtC::CodeT i_code);

    // Puts key events into the MMI's own queue (at most four events exist).
    void queueKeys(std::initializer_list<KeyEvtC::CodeT> i_codes);
    // Takes every queued event back; answers how many there were.
    int drainQueue();
    std::string memento() const;
    // The alarm tones sounded so far.
    int alarms() const;

    ProgDlgC& dlg() { return *m_pDlg; }
    DialogWdgC& view() { return *m_pDlg->getDialogWdg(); }

    std::vector<std::uint8_t> m_package;
    std::unique_ptr<TestRootC> m_pRoot;
    TestApplC* m_pAppl = nullptr;
    std::unique_ptr<ProgDlgC> m_pDlg;
};

} // namespace mmitest
