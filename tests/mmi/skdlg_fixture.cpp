/*
 * Brings up a small running program for each softkey test and takes it apart again. SetUp() writes
 * two dialog layouts and their texts into a package, loads it, registers a root, starts an
 * application on it and creates the dialog, which the tests open themselves. press() then sends a
 * key through that root and hands back the answer. TearDown() closes the dialogs before root and
 * dialog go, and counts the pools after that, so whatever is still in use was left behind.
 */
#include "mmi/skdlg_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/msgbxadg.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace mmitest {

namespace {

using support::DialogLayout;

// The count comes first because the pairs behind it have no end mark.
void softkeyLevel(DialogLayout& io_lay, std::initializer_list<std::pair<std::int16_t, std::int16_t>> i_keys)
{
    io_lay.value16(static_cast<std::int16_t>(i_keys.size()));
    for (const auto& [txtId, softkeyId] : i_keys) {
        io_lay.value16(txtId).value16(softkeyId);
    }
}

} // namespace

bool EditProbeC::startEditing(CommandC*& io_rpEdCmd)
{
    // The cast needs an edit command here. The key is read before the base class gets the
    // reference and may change it.
    const KeyEvtC* const pKey = static_cast<EdCmdC*>(io_rpEdCmd)->getKeyEvt();
    m_startKeys.push_back(pKey != nullptr ? pKey->getCode() : KeyEvtC::KC_INVALID);
    return LeafEdAdgC::startEditing(io_rpEdCmd);
}

ProgDlgC::ProgDlgC() : DialogAdgC(DLG_ID)
{
    // Only 700 gets a command; the tests rely on 701 having none.
    m_softkeys.addSoftkey(SK_PROG, &m_progCmd);
}

SoftkeysWdgC* ProgDlgC::bar() const
{
    DialogWdgC* const pView = getDialogWdg();
    if (pView == nullptr || pView->getPage(1) == nullptr) {
        return nullptr;
    }
    return static_cast<SoftkeysWdgC*>(pView->getPage(1)->getSoftkeyWdg());
}

void SoftkeyDlgTest::SetUp()
{
    OsTest::SetUp();
    MsgBoxAdgC::s_pool.start();

    DialogLayout prog(ProgDlgC::DLG_ID);
    support::programPages(prog)
        .leaf(WidgetC::WDG_SOFTKEY, ProgDlgC::SOFTKEYS_ID, 0, 136, 0, 0)
        .value16(1);
    // The 1 written before is the highest level, not the number of levels, so two tables have to
    // follow.
    softkeyLevel(prog, {{11, 30001}, {12, ProgDlgC::SK_PROG}, {13, 0}});
    softkeyLevel(prog, {{14, 30003}, {12, 701}, {15, 30004}, {16, 30005}});
    prog.leaf(WidgetC::WDG_DISTANCE, 305, 0, 48, 2, 2);

    DialogLayout box(BOX_ID);
    box.page().leaf(WidgetC::WDG_STRING, AdgetC::ADG_UNUSED, 8, 40, 0, 0).width(20);
    box.leaf(WidgetC::WDG_SOFTKEY, BOX_SOFTKEYS_ID, 0, 136, 0, 0).value16(0);
    softkeyLevel(box, {{21, SK_YES}, {22, SK_NO}});

    support::PackageBuilder builder;
    builder.addText(11, "NEXT").addText(12, "PROG").addText(13, "NOP").addText(14, "FIRST");
    builder.addText(21, "YES").addText(22, "NO");
    builder.addDialog(ProgDlgC::DLG_ID, prog.bytes());
    builder.addDialog(BOX_ID, box.bytes());
    // Kept in a member because the loaded description points into these bytes until TearDown()
    // unloads it.
    m_package = builder.build();
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    ASSERT_TRUE(MmiC::s_uiDesc.isValid());

    m_pRoot = std::make_unique<TestRootC>();
    ZorvanC::setRoot(m_pRoot.get());
    m_pAppl = new TestApplC();
    ASSERT_EQ(0, m_pRoot->startAppl(m_pAppl));
    m_pDlg = std::make_unique<ProgDlgC>();
}

void SoftkeyDlgTest::TearDown()
{
    drainQueue();
    // The program dialog is a member of the program: off the stack before
    // it goes, as a program's own dialogs are.
    if (m_pAppl != nullptr) {
        // closeDlg() answers null once no dialog is left.
        while (m_pAppl->closeDlg() != nullptr) {
        }
    }
    // Unregistered first, so that the global root never refers to a destroyed object.
    ZorvanC::setRoot(nullptr);
    m_pRoot.reset();
    m_pDlg.reset();
    // Nothing may keep pointing into the package of this test.
    MmiC::loadUIDescription(nullptr, 0);
    takeAssertFailures();
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool)) << "widgets left behind";
    EXPECT_EQ(0, usedChunks(DialogWdgMementoC::s_pool)) << "mementos left behind";
    EXPECT_EQ(0, usedChunks(MsgBoxAdgC::s_pool)) << "message boxes left behind";
    MsgBoxAdgC::s_pool.stop();
    OsTest::TearDown();
}

SoftkeyDlgTest::CmdPtr SoftkeyDlgTest::press(KeyEvtC::CodeT i_code)
{
    KeyEvtC* const pEvt = new KeyEvtC(i_code);
    CommandC* pCmd = nullptr;
    m_pRoot->handleEvent(pEvt, pCmd);
    // The root only borrows the event, but the command it sets belongs to the caller.
    delete pEvt;
    return CmdPtr(pCmd);
}

void SoftkeyDlgTest::pressAndExecute(KeyEvtC::CodeT i_code)
{
    CmdPtr pCmd = press(i_code);
    if (pCmd != nullptr) {
        pCmd->execute();
    }
}

void SoftkeyDlgTest::queueKeys(std::initializer_list<KeyEvtC::CodeT> i_codes)
{
    for (const KeyEvtC::CodeT code : i_codes) {
        ASSERT_TRUE(MmiC::getEventQueue()->put(new KeyEvtC(code)));
    }
}

int SoftkeyDlgTest::drainQueue()
{
    int count = 0;
    while (EventC* const pEvt = MmiC::getEventQueue()->get()) {
        delete pEvt;
        ++count;
    }
    return count;
}

std::string SoftkeyDlgTest::memento() const
{
    char buf[DialogAdgC::MEMENTO_STRING_SIZE];
    // Filled with a non-zero byte, so that the end of the string can only come from
    // getMementoString().
    std::memset(buf, '#', sizeof buf);
    return m_pDlg->getMementoString(buf, sizeof buf) ? buf : "(none)";
}

int SoftkeyDlgTest::alarms() const
{
    const std::vector<std::string> beeps = m_os.beeps();
    // One alarm sounds as three of these tones: 3 / 3 = 1.
    return static_cast<int>(std::count(beeps.begin(), beeps.end(), "32000 50")) / 3;
}

} // namespace mmitest
