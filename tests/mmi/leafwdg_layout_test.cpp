// Text, button, selection, title and progress widgets read from a dialog
// layout of the UI package: their fields, their adgets, writing them back,
// and the numeric shortcuts of numbered texts.
#include <gtest/gtest.h>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/pbarwdg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/slistwdg.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/titlewdg.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// Dialog layouts are assembled in memory as byte records, loaded under one dialog id and turned
// into a widget tree by createView. The first fixture finds leaves by page and index, so that
// their fields, their adgets and the bytes they write can be compared with what the layout held.
// The second builds a two-page menu on top of it and sends key events down the dialog, following
// each to a returned command, a page change or an entry in the MMI's event queue. Adgets exist
// before createView and are matched to leaves by adget id.
constexpr std::uint16_t DLG = 300;
constexpr std::int16_t UNUSED = AdgetC::ADG_UNUSED;

// A page with one leaf of each type; the button holds the focus with the
// given hold byte.
support::DialogLayout eachTypeLayout(std::uint8_t i_buttonHold)
{
    // The values chained to a leaf are its type's own fields in reading order: the text id as
    // value16, then for numbered types the shortcut number as value8. The progress bar record
    // carries no value of its own.
    support::DialogLayout layout(DLG);
    layout.page()
        .leaf(WidgetC::WDG_TITLE, UNUSED, 40, 0, 0, 0).value16(21)
        .leaf(WidgetC::WDG_TEXT, UNUSED, 0, 24, 0, 0).value16(22)
        .leaf(WidgetC::WDG_AUTONUM_TEXT, 312, 0, 48, 1, 1).value16(23).value8(12)
        .leaf(WidgetC::WDG_BUTTON, 410, 0, 72, 2, 2, i_buttonHold).value16(24)
        .leaf(WidgetC::WDG_AUTONUM_BUTTON, 411, 100, 72, 3, 3).value16(25).value8(3)
        .leaf(WidgetC::WDG_SELECTION, 430, 0, 96, 4, 4).width(9)
        .leaf(WidgetC::WDG_PROGRESSBAR, UNUSED, 10, 120, 0, 0);
    return layout;
}

class LeafLayoutTest : public WidgetTest {
protected:
    // The dialog keeps a memento of its view, which must go before the MMI.
    void TearDown() override
    {
        // m_dlg refers into the optional, so it dangles from here on.
        m_optDlg.reset();
        WidgetTest::TearDown();
    }

    // Gives null when there is no view, no such page or a leaf of another class, so callers assert
    // on the result before using it. The cast also accepts classes derived from WdgT; where the
    // exact type matters, compare getType.
    template <class WdgT>
    WdgT* leaf(std::int16_t i_page, std::int16_t i_index)
    {
        DialogWdgC* const pDlg = m_dlg.getDialogWdg();
        if (pDlg == nullptr || pDlg->getPage(i_page) == nullptr) {
            return nullptr;
        }
        return dynamic_cast<WdgT*>(pDlg->getPage(i_page)->getLeaf(i_index));
    }

    // Built in place, so the dialog is neither copied nor moved. It has to be declared before
    // m_dlg, which is bound to it.
    std::optional<TestPkgDlgC> m_optDlg{std::in_place, DLG};
    TestPkgDlgC& m_dlg = *m_optDlg;
};

TEST_F(LeafLayoutTest, EachTypeReadsItsFieldsBindsItsAdgetAndWritesThemBack)
{
    // The adget ids 410, 411, 430 and 312 are those in the layout records; that match is what ties
    // each adget to its leaf.
    NopCmdC proto(50);
    ButtonAdgC button(410, &proto);
    ButtonAdgC numberedButton(411, &proto);
    SelectionListAdgC list(430);
    AutoNumTextAdgC entry(312, &proto);

    // Any nonzero hold byte will do for reading; 7 shows that the value itself is not kept.
    loadDialog(DLG, eachTypeLayout(7));
    ASSERT_TRUE(m_dlg.createView());
    ASSERT_EQ(7, m_dlg.getDialogWdg()->getPage(0)->getNrLeafs());

    TitleWdgC* const pTitle = leaf<TitleWdgC>(0, 0);
    ASSERT_NE(nullptr, pTitle);
    EXPECT_EQ(21, pTitle->getTxtId());
    EXPECT_EQ(PointC(40, 0), pTitle->getPosition());

    TextWdgC* const pText = leaf<TextWdgC>(0, 1);
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ(WidgetC::WDG_TEXT, pText->getType());
    EXPECT_EQ(22, pText->getTxtId());

    AutoNumTextWdgC* const pEntry = leaf<AutoNumTextWdgC>(0, 2);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_EQ(23, pEntry->getTxtId());
    EXPECT_EQ(12, pEntry->getAutoNum());
    EXPECT_EQ(&entry, pEntry->getAdget());

    ButtonWdgC* const pButton = leaf<ButtonWdgC>(0, 3);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(WidgetC::WDG_BUTTON, pButton->getType());
    EXPECT_EQ(24, pButton->getTxtId());
    EXPECT_TRUE(pButton->isHoldFocus());
    EXPECT_EQ(pButton, button.getWidget()) << "a button makes itself its adget's widget";

    AutoNumButtonWdgC* const pNumbered = leaf<AutoNumButtonWdgC>(0, 4);
    ASSERT_NE(nullptr, pNumbered);
    EXPECT_EQ(3, pNumbered->getAutoNum());
    EXPECT_EQ(&numberedButton, pNumbered->getAdget()) << "a numbered button takes a button adget";
    EXPECT_EQ(pNumbered, numberedButton.getWidget());

    SelectionListWdgC* const pList = leaf<SelectionListWdgC>(0, 5);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(9, pList->getWidth());
    EXPECT_EQ(pList, list.getWidget());

    ProgressBarWdgC* const pBar = leaf<ProgressBarWdgC>(0, 6);
    ASSERT_NE(nullptr, pBar);
    // With no size in the record, the bar takes the constant for layouts.
    EXPECT_EQ(ProgressBarWdgC::LAYOUT_BAR_SIZE, pBar->getBarSize());

    UIOStreamC out;
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    ASSERT_TRUE(m_dlg.getDialogWdg()->write(out));
    // Copied out so that the whole record sequence is compared byte for byte, its length included.
    const std::vector<std::uint8_t> written(out.getData(), out.getData() + out.getCount());
    // The hold byte is written as 0 or 1 whatever was read.
    EXPECT_EQ(eachTypeLayout(1).bytes(), written);

    // The adgets are locals and end before TearDown runs, so the view is taken down here while
    // they can still be asked for their widget.
    m_dlg.destroyView();
    EXPECT_EQ(nullptr, button.getWidget()) << "the adgets are released with the view";
    EXPECT_EQ(nullptr, list.getWidget());
}

// The second record lacks the number byte of its type. The view is still created, and the page
// keeps the one complete leaf before it.
TEST_F(LeafLayoutTest, LeafRecordThatEndsEarlyIsDroppedAndEndsThePage)
{
    support::DialogLayout layout(DLG);
    layout.page()
        .leaf(WidgetC::WDG_TEXT, UNUSED, 0, 0, 0, 0).value16(22)
        .leaf(WidgetC::WDG_AUTONUM_TEXT, UNUSED, 0, 24, 1, 1).value16(23); // no shortcut number
    loadDialog(DLG, layout);
    ASSERT_TRUE(m_dlg.createView());
    EXPECT_EQ(1, m_dlg.getDialogWdg()->getPage(0)->getNrLeafs());
}

// Menu entries 1..12 on two pages, as a program menu lays them out.
class MenuShortcutTest : public LeafLayoutTest {
protected:
    // Page 0 holds entry 1, page 1 entries 12 and 13. Entry 13 has no adget and serves only as the
    // next place for the focus.
    void SetUp() override
    {
        LeafLayoutTest::SetUp();
        support::DialogLayout layout(DLG);
        layout.page().leaf(WidgetC::WDG_AUTONUM_TEXT, 311, 0, 24, 1, 1).value16(20).value8(1);
        layout.page()
            .leaf(WidgetC::WDG_AUTONUM_TEXT, 312, 0, 24, 1, 1).value16(20).value8(12)
            .leaf(WidgetC::WDG_AUTONUM_TEXT, UNUSED, 0, 48, 2, 2).value16(20).value8(13);
        loadDialog(DLG, layout);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // dialog widget unchecked.
        ASSERT_TRUE(m_dlg.createView());
    }

    // The key goes down the dialog's chain; the command that comes back.
    std::unique_ptr<CommandC> press(KeyEvtC::CodeT i_code)
    {
        KeyEvtC evt(i_code);
        return handle(evt);
    }
    // The command starts as null, so an event that yields none gives an empty pointer. Otherwise
    // the caller owns the result and deletes it, which is why it must be an object apart from the
    // prototypes m_first and m_twelfth.
    std::unique_ptr<CommandC> handle(EventC& io_evt)
    {
        CommandC* pCmd = nullptr;
        m_dlg.getDialogWdg()->handleEvent(&io_evt, pCmd);
        return std::unique_ptr<CommandC>(pCmd);
    }

    // The prototypes stand before the adgets that take their addresses, and so outlive them. Their
    // ids, 61 and 62, tell which entry answered.
    NopCmdC m_first{61};
    NopCmdC m_twelfth{62};
    AutoNumTextAdgC m_entry1{311, &m_first};
    AutoNumTextAdgC m_entry12{312, &m_twelfth};
};

TEST_F(MenuShortcutTest, ZeroThenThreeShowsThePageOfEntryTwelveAndQueuesItsKey)
{
    // Entry 12 is not on the page shown first, so the dialog has to change pages before that entry
    // can answer.
    ASSERT_EQ(0, m_dlg.getDialogWdg()->getCurrentPageNo());
    EXPECT_EQ(nullptr, press(KeyEvtC::KC_0)) << "the prefix alone answers nothing";
    const std::unique_ptr<CommandC> pSwitch = press(KeyEvtC::KC_3);
    ASSERT_NE(nullptr, pSwitch);
    // The second key yields only a no-operation command; the entry's own command comes when the
    // queued key is handled.
    EXPECT_EQ(CommandC::CMD_NOP, pSwitch->getType());
    EXPECT_EQ(1, m_dlg.getDialogWdg()->getCurrentPageNo());

    std::unique_ptr<EventC> pQueued(MmiC::getEventQueue()->get());
    ASSERT_NE(nullptr, pQueued);
    ASSERT_EQ(EventC::EVT_KEY, pQueued->getType());
    EXPECT_EQ(49u, static_cast<KeyEvtC*>(pQueued.get())->getCode());

    // The main loop hands the queued key to the dialog: the entry's command.
    const std::unique_ptr<CommandC> pChosen = handle(*pQueued);
    ASSERT_NE(nullptr, pChosen);
    EXPECT_EQ(62, pChosen->getId());
    EXPECT_EQ(&m_entry12, pChosen->getSender());
    // Focus indexes count from 0 within the page: entry 12 is leaf 0, entry 13 leaf 1.
    EXPECT_EQ(1, m_dlg.getDialogWdg()->getPage(1)->getFocusIndex()) << "the focus moved on to entry 13";
}

// Entry 1 is on the page already shown, so its command comes back from the same call, without a
// detour through the queue.
TEST_F(MenuShortcutTest, DigitChoosesTheEntryOfItsNumberOnTheCurrentPageAtOnce)
{
    const std::unique_ptr<CommandC> pChosen = press(KeyEvtC::KC_1);
    ASSERT_NE(nullptr, pChosen);
    EXPECT_EQ(61, pChosen->getId());
    EXPECT_EQ(&m_entry1, pChosen->getSender());
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty()) << "the page answered: nothing to queue";
}

} // namespace
} // namespace mmitest
