/*
 * Supplies the working parts of the widget tests: an adget that can answer events itself, the
 * loading of a test package, a key press played through a handler, and pages built from a table.
 * The package bytes are kept in m_package because the UI description points into them until
 * TearDown unloads it. TearDown then expects the widget and memento pools to be empty.
 */
#include "mmi/widget_fixture.h"

#include <gtest/gtest.h>

#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"

namespace mmitest {

void TestLeafAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The base class goes first; an answer is made only if it left io_rpCmd null, so its command
    // is never overwritten.
    LeafAdgC::handleEvent(i_pEvt, io_rpCmd);
    if (m_bAnswerEvents && io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(ANSWER_ID);
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
    }
}

void WidgetTest::TearDown()
{
    if (!m_package.empty()) {
        // Nothing may keep pointing into the package of this test.
        MmiC::loadUIDescription(nullptr, 0);
        takeAssertFailures();
    }
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool)) << "widgets left behind";
    EXPECT_EQ(0, usedChunks(DialogWdgMementoC::s_pool)) << "mementos left behind";
    MmiTest::TearDown();
}

void ProgramDialogTest::startProgram()
{
    m_pRoot = std::make_unique<ZorvanC>();
    m_pAppl = new TestApplC();
    ASSERT_EQ(0, m_pRoot->startAppl(m_pAppl));
}

void ProgramDialogTest::TearDown()
{
    // Root and dialog go before the base TearDown, which counts the widgets still in the pool.
    m_pRoot.reset();
    m_optDlg.reset();
    WidgetTest::TearDown();
}

void WidgetTest::loadPackage(const support::PackageBuilder& i_builder)
{
    m_package = i_builder.build();
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    ASSERT_TRUE(MmiC::s_uiDesc.isValid());
}

void WidgetTest::loadDialog(std::uint16_t i_dlgId, const support::DialogLayout& i_layout)
{
    support::PackageBuilder builder;
    builder.addDialog(i_dlgId, i_layout.bytes());
    loadPackage(builder);
}

int WidgetTest::pressKey(EventHandlerC& io_handler, KeyEvtC::CodeT i_code)
{
    KeyEvtC* const pEvt = new KeyEvtC(i_code);
    CommandC* pCmd = nullptr;
    io_handler.handleEvent(pEvt, pCmd);
    delete pEvt;
    if (pCmd == nullptr) {
        return 0;
    }
    // Read the type now, as the command is deleted before the return.
    const int type = pCmd->getType();
    pCmd->execute();
    delete pCmd;
    return type;
}

PageWdgC* makePage(std::initializer_list<LeafDef> i_leaves)
{
    PageWdgC* const pPage = new PageWdgC();
    for (const LeafDef& def : i_leaves) {
        pPage->addLeaf(new TestLeafWdgC(def.type, def.enterNo, def.cursorNo, def.autoNum));
    }
    return pPage;
}

} // namespace mmitest
