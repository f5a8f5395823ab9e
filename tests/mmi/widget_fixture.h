// Test doubles of the widget-tree suites: field adgets that show a fixed
// text, leaves built in code, a program dialog, and a fixture that loads a
// test package as the UI description.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "mmi/mmi_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace mmitest {

// A field adget whose display string is a fixed text.
class TestLeafAdgC : public LeafAdgC {
public:
    TestLeafAdgC(int i_wdgType, IdT i_id, const char* i_pcText = "", CommandC* i_pCmd = nullptr)
        : LeafAdgC(i_wdgType, i_id, WStringC::MAXLEN, i_pCmd)
    {
        setDisplayString(WStringC(i_pcText));
    }

    const WStringC* getString() override { return &m_displayString; }

    // While set, the adget answers every event itself, as an editing field
    // does with the keys it takes.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool m_bAnswerEvents = false;
    static constexpr CommandC::IdT ANSWER_ID = 99;
};

// A leaf built in code, with a shortcut number for the numbered types.
class TestLeafWdgC : public LeafWdgC {
public:
    TestLeafWdgC(TypeT i_type, std::uint8_t i_enterNo, std::uint8_t i_cursorNo, std::int16_t i_autoNum = -1)
        : LeafWdgC(i_type, -1), m_autoNum(i_autoNum)
    {
        setEnterNo(i_enterNo);
        setCursorNo(i_cursorNo);
    }

    std::int16_t getAutoNum() const override { return m_autoNum; }

private:
    std::int16_t m_autoNum;
};

// A program dialog as a member object of its program.
class TestPkgDlgC : public DialogAdgC {
public:
    explicit TestPkgDlgC(IdT i_id) : DialogAdgC(i_id) {}

    bool isPoolObject() const override { return false; }
};

// Dialog adgets that hold a memento must be gone before TearDown: the
// memento pool goes down with the MMI.
class WidgetTest : public MmiTest {
protected:
    void TearDown() override;

    // Makes the package the UI description for the rest of the test.
    void loadPackage(const support::PackageBuilder& i_builder);
    void loadDialog(std::uint16_t i_dlgId, const support::DialogLayout& i_layout);

    // Sends a key down the chain from i_pHandler as the main loop does and
    // executes what comes back; answers the command's type (0 for none).
    static int pressKey(EventHandlerC& io_handler, KeyEvtC::CodeT i_code);

    std::vector<std::uint8_t> m_package;
};

// The program dialog 300 laid out by support::programPages, with its
// fields, and a root with one program on it; the dialog is not open yet.
class ProgramDialogTest : public WidgetTest {
protected:
    static constexpr AdgetC::IdT DLG_ID = 300;

    // The root and the program, once the test's package is loaded.
    void startProgram();
    void TearDown() override;

    TestLeafAdgC m_name{WidgetC::WDG_STRING, 301, "name"};
    TestLeafAdgC m_count{WidgetC::WDG_NUMERIC, 302, "3"};
    TestLeafAdgC m_dist{WidgetC::WDG_DISTANCE, 303, "1.000 m"};
    TestLeafAdgC m_hz{WidgetC::WDG_ANGLE, 304, "100.0000 g"};
    std::optional<TestPkgDlgC> m_optDlg{std::in_place, DLG_ID};
    std::unique_ptr<ZorvanC> m_pRoot;
    TestApplC* m_pAppl = nullptr;
};

// A page of TestLeafWdgC, one per (type, enter number, arrow number).
struct LeafDef {
    WidgetC::TypeT type;
    std::uint8_t enterNo;
    std::uint8_t cursorNo;
    std::int16_t autoNum = -1;
};
PageWdgC* makePage(std::initializer_list<LeafDef> i_leaves);

} // namespace mmitest
