// Adgets and the dialog adget: registration, the view built from the
// package while the dialog is on top, its memento, and fields that become
// inactive.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "lib_mmi/appl.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/zorvan.h"
#include "lib_mmi/zorvandc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

using support::DialogLayout;

// Both adgets live in the inner block, so they leave in reverse order and the refused one goes
// first. The checks after the block show that its going adds no report and that id 310 is free
// again.
TEST(AdgetRegistrationTest, SecondAdgetWithTheSameIdIsInvalid)
{
    plat::DebugCapture capture;
    plat::resetAssertFailures();
    {
        TestLeafAdgC first(WidgetC::WDG_DISTANCE, 310);
        TestLeafAdgC second(WidgetC::WDG_DISTANCE, 310);
        EXPECT_EQ(AdgetC::ADG_INVALID, second.getId());
        EXPECT_FALSE(second.isValid());
        EXPECT_TRUE(first.isValid());
        EXPECT_EQ(&first, MmiC::s_registry.lookUpAdg(310));
        // The refused registration, the missing entry, the invalid adget.
        EXPECT_EQ(3, plat::assertFailures()) << "the failed registration is reported";
    }
    EXPECT_EQ(nullptr, MmiC::s_registry.lookUpAdg(310)) << "unregistered when it goes";
    EXPECT_EQ(3, plat::assertFailures()) << "the invalid adget leaves without a report";
    // The failure count outlives this test body, so the three expected reports are wiped before
    // another test reads the counter.
    plat::resetAssertFailures();
}

// ADG_UNUSED is an id that several adgets could carry, so such an adget counts as valid but is
// kept out of the registry. Looking it up yields null without an assertion failure.
TEST(AdgetRegistrationTest, UnusedAdgetIsValidAndNeverFound)
{
    plat::DebugCapture capture;
    plat::resetAssertFailures();
    TestLeafAdgC unused(WidgetC::WDG_DISTANCE, AdgetC::ADG_UNUSED);
    EXPECT_TRUE(unused.isValid());
    EXPECT_EQ(AdgetC::ADG_UNUSED, unused.getId());
    EXPECT_EQ(nullptr, MmiC::s_registry.lookUpAdg(AdgetC::ADG_UNUSED));
    EXPECT_EQ(0, plat::assertFailures());
}

TEST(AdgetRegistrationTest, PositionWithoutWidgetIsTheOrigin)
{
    TestLeafAdgC adg(WidgetC::WDG_DISTANCE, 311);
    EXPECT_EQ(PointC(0, 0), adg.getPosition());
    // Without a widget there is nowhere to keep a position: the move is dropped, and the origin is
    // still reported afterwards.
    adg.moveTo(5, 6);
    EXPECT_EQ(PointC(0, 0), adg.getPosition());
}

// A program with dialog 300 of a test package: two pages; the first holds a
// caption-like leaf outside the orders and fields numbered 1, 2 and 4.
class DialogAdgTest : public ProgramDialogTest {
protected:
    // The package is loaded before the program starts. Leaf 305, which m_v serves, is added to the
    // pages of dialog 300. Dialog 400 has a single distance field, 500, for which the fixture has
    // no adget, so tests that open it choose whether a default adget exists.
    void SetUp() override
    {
        ProgramDialogTest::SetUp();
        support::PackageBuilder builder;
        DialogLayout lay(DLG_ID);
        support::programPages(lay).leaf(WidgetC::WDG_ANGLE, 305, 0, 48, 2, 2);
        builder.addDialog(DLG_ID, lay.bytes());
        builder.addDialog(400, DialogLayout(400).page().leaf(WidgetC::WDG_DISTANCE, 500, 8, 40, 1, 1).bytes());
        loadPackage(builder);
        startProgram();
    }

    int press(KeyEvtC::CodeT i_code) { return pressKey(*m_pRoot, i_code); }
    // Usable only while the dialog has its view: the pointer is dereferenced unchecked, and
    // closing or covering the dialog takes the view away.
    DialogWdgC& view() { return *dlg().getDialogWdg(); }
    TestPkgDlgC& dlg() { return *m_optDlg; }
    std::string memento() const
    {
        // The buffer has exactly the size getMementoString asks for. It is filled with '#' first,
        // so a missing terminator would show up in the returned string instead of being hidden by
        // a chance zero.
        char buf[DialogAdgC::MEMENTO_STRING_SIZE];
        std::memset(buf, '#', sizeof buf);
        if (!m_optDlg->getMementoString(buf, sizeof buf)) {
            return "(none)";
        }
        return buf;
    }

    // A fixture member is constructed before SetUp runs, so adget 305 already exists when a dialog
    // with its leaf is opened.
    TestLeafAdgC m_v{WidgetC::WDG_ANGLE, 305, "90.0000 g"};
};

// Walks the focus with ENTER and PAGE, closes the dialog and opens it again. On the first page
// m_name, m_count and m_dist are leaves 1, 2 and 3; leaf 0 is the caption-like one, which is why
// the initial focus index is 1.
TEST_F(DialogAdgTest, DialogFromThePackageRunsAndComesBackFromItsMemento)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_EQ(&view(), m_pAppl->getSuccessor());
    EXPECT_EQ(1, view().getCurrentPage()->getFocusIndex());
    EXPECT_TRUE(m_name.hasFocus());

    press(KeyEvtC::KC_ENTER);
    EXPECT_TRUE(m_count.hasFocus());
    press(KeyEvtC::KC_ENTER);
    EXPECT_TRUE(m_dist.hasFocus());
    // CMD_NOP shows that the dialog used the key itself, even though the focus wrapped round.
    EXPECT_EQ(CommandC::CMD_NOP, press(KeyEvtC::KC_ENTER));
    EXPECT_TRUE(m_name.hasFocus()) << "ENTER on the field numbered 4 wraps to the one numbered 1";
    // Two more steps, from m_name over m_count to m_dist, leave the first page on index 3. That
    // differs from the initial 1, so a restored focus can be told from a fresh one.
    press(KeyEvtC::KC_ENTER);
    press(KeyEvtC::KC_ENTER);
    EXPECT_EQ(3, view().getCurrentPage()->getFocusIndex());

    press(KeyEvtC::KC_PAGE);
    EXPECT_EQ(1, view().getCurrentPageNo());
    EXPECT_TRUE(m_hz.hasFocus());
    press(KeyEvtC::KC_PAGE);
    EXPECT_EQ(0, view().getCurrentPageNo()) << "PAGE on the last page shows the first";
    press(KeyEvtC::KC_PAGE);
    EXPECT_EQ(1, view().getCurrentPageNo());

    EXPECT_EQ("(none)", memento()) << "no memento while the view is open";
    EXPECT_EQ(&dlg(), m_pAppl->closeDlg());
    EXPECT_EQ(nullptr, dlg().getWidget());
    // An empty widget pool proves that pages and leaves went with the view. The adget of a
    // destroyed leaf must also have dropped its pointer, or it would refer to a returned chunk.
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool)) << "the tree went with the view";
    EXPECT_EQ(nullptr, m_hz.getWidget());
    // The part before the star is the dialog id in hex, 300 being 0x12C. Of the digits behind it,
    // the third is the current page and the fourth the focus index of the first page: 1 and 3
    // here, against 0 and 1 for a dialog closed untouched.
    EXPECT_EQ("012C*1213000", memento()) << "page 1, focus 3 and 0, no softkey bar";

    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_EQ(1, view().getCurrentPageNo());
    // The page that is not shown gets its focus index back as well, not just the current one.
    EXPECT_EQ(3, view().getPage(0)->getFocusIndex());
    EXPECT_EQ(0, view().getPage(1)->getFocusIndex());
    EXPECT_TRUE(m_hz.hasFocus());
    press(KeyEvtC::KC_PAGE);
    EXPECT_TRUE(m_dist.hasFocus()) << "the first page kept its focus too";
}

TEST_F(DialogAdgTest, MementoTextIsTerminated)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    m_pAppl->closeDlg();
    char buf[64];
    // The '#' fill makes the terminator provable: the length can be 12 only if a zero was written
    // right behind the text.
    std::memset(buf, '#', sizeof buf);
    ASSERT_TRUE(dlg().getMementoString(buf, sizeof buf));
    EXPECT_EQ(std::strlen("012C*1201000"), std::strlen(buf));
    EXPECT_STREQ("012C*1201000", buf);
    // The size is judged against the longest possible text, not the present one, so a buffer one
    // byte short is refused whatever the memento holds.
    char small[DialogAdgC::MEMENTO_STRING_SIZE - 1];
    EXPECT_FALSE(dlg().getMementoString(small, sizeof small)) << "too small for the longest text";
}

// A text is accepted only if its id part is this dialog's and it is long enough. 0x12D is 301 and
// so belongs elsewhere, "01" ends within the id, and G is no hex digit. Lower-case hex is
// accepted.
TEST_F(DialogAdgTest, MementoTextOfThisDialogRestoresItsView)
{
    EXPECT_FALSE(dlg().setMementoString("012D*1213000")) << "another dialog's id";
    EXPECT_FALSE(dlg().setMementoString("012C*")) << "five characters";
    EXPECT_FALSE(dlg().setMementoString("01"));
    EXPECT_FALSE(dlg().setMementoString("01G2*1213000"));
    EXPECT_TRUE(dlg().setMementoString("012c*1212000"));
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    // The digits 1212000 mean page 1 and focus index 2 on the first page.
    EXPECT_EQ(1, view().getCurrentPageNo());
    EXPECT_EQ(2, view().getPage(0)->getFocusIndex());
}

TEST_F(DialogAdgTest, RefusingTheMementoStartsOnTheFirstPage)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    // Leaves the dialog in a state unlike the initial one, on page 1 with m_count focused on page
    // 0, so a restored memento would be noticed.
    press(KeyEvtC::KC_ENTER);
    press(KeyEvtC::KC_PAGE);
    m_pAppl->closeDlg();
    EXPECT_TRUE(dlg().setRestoreMemento(false));
    EXPECT_FALSE(dlg().getRestoreMemento());
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_EQ(0, view().getCurrentPageNo());
    EXPECT_TRUE(m_name.hasFocus());
}

// Only the dialog on top owns widgets. Opening another one destroys the view below, and closing it
// builds that view anew, with the focus coming from the memento.
TEST_F(DialogAdgTest, CoveredDialogDropsItsViewAndGetsItBack)
{
    TestPkgDlgC cover(400);
    // Field 500 of dialog 400 has no adget of its own, so the default distance adget, id 6, has to
    // exist for the cover to bind its field.
    TestLeafAdgC fallback(WidgetC::WDG_DISTANCE, 6, "2.000 m");
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    press(KeyEvtC::KC_ENTER);
    ASSERT_TRUE(m_pAppl->openDlg(&cover));
    EXPECT_EQ(nullptr, dlg().getWidget());
    EXPECT_EQ(&cover, m_pAppl->getActiveDlg());
    EXPECT_EQ(&cover, m_pAppl->closeDlg());
    ASSERT_NE(nullptr, dlg().getWidget());
    EXPECT_TRUE(m_count.hasFocus());
    EXPECT_EQ(&view(), m_pAppl->getSuccessor());
}

// Tries the unknown dialog on an empty stack and then above an open one. In both cases the failed
// opening must leave the stack as it was, and in the second the dialog below must regain view,
// focus and key input.
TEST_F(DialogAdgTest, DialogThePackageDoesNotHoldIsNotOpened)
{
    TestPkgDlgC missing(999);
    EXPECT_FALSE(m_pAppl->openDlg(&missing));
    EXPECT_EQ(0, m_pAppl->getNofDlgs());
    EXPECT_EQ(nullptr, m_pAppl->getSuccessor());

    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    press(KeyEvtC::KC_ENTER);
    EXPECT_FALSE(m_pAppl->openDlg(&missing));
    EXPECT_EQ(1, m_pAppl->getNofDlgs());
    EXPECT_EQ(&dlg(), m_pAppl->getActiveDlg());
    ASSERT_NE(nullptr, dlg().getWidget()) << "the dialog below is shown again";
    EXPECT_EQ(&view(), m_pAppl->getSuccessor());
    EXPECT_TRUE(m_count.hasFocus());
    EXPECT_EQ(CommandC::CMD_NOP, press(KeyEvtC::KC_ENTER)) << "and takes keys";
}

// What the UI description records while dialogs are opened: a dialog the
// package lacks, and a field of a layout that no adget of the program takes
// (a field with the default adget of its kind to fall back on is none).
TEST_F(DialogAdgTest, MissingDialogsAndUnboundFieldsAreRecordedAsMisses)
{
    // Writes the recorded misses in order, as a letter for the kind and the id: "d999 f500" is
    // dialog 999 followed by field 500.
    const auto misses = [] {
        std::string out;
        for (int i = 0; i < MmiC::s_uiDesc.getNumMisses(); ++i) {
            const UIDescriptionC::MissT miss = MmiC::s_uiDesc.getMiss(i);
            out += (out.empty() ? "" : " ") + std::string(miss.kind == UIDescriptionC::MISS_DIALOG ? "d" : "f") +
                   std::to_string(miss.id);
        }
        return out;
    };
    // The UI description is static and shared by the tests, so the record has to start empty here.
    MmiC::s_uiDesc.resetMisses();
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    m_pAppl->closeDlg();
    EXPECT_EQ("", misses()) << "every field of dialog 300 has its adget";

    TestPkgDlgC missing(999);
    EXPECT_FALSE(m_pAppl->openDlg(&missing));
    EXPECT_EQ("d999", misses());

    {
        // The inner block limits the default adget's life. Once it is gone, the next block opens
        // the same dialog without a fallback.
        TestLeafAdgC fallback(WidgetC::WDG_DISTANCE, 6, "2.000 m");
        TestPkgDlgC dist(400);
        ASSERT_TRUE(m_pAppl->openDlg(&dist));
        m_pAppl->closeDlg();
    }
    EXPECT_EQ("d999", misses()) << "a distance falls back on its default adget";

    {
        plat::DebugCapture capture;
        TestPkgDlgC dist(400);
        m_pAppl->openDlg(&dist);
        // The test does not insist on whether a dialog with an unbound field opens. If it did, it
        // must be closed before the local object is destroyed, or the application would keep a
        // pointer to it.
        if (m_pAppl->getActiveDlg() == &dist) {
            m_pAppl->closeDlg();
        }
    }
    plat::resetAssertFailures();
    // Misses accumulate over several openings: the earlier d999 is still there, and the unbound
    // field is added once behind it.
    EXPECT_EQ("d999 f500", misses());
    MmiC::s_uiDesc.resetMisses();
}

TEST_F(DialogAdgTest, UnregisteredAdgetOnADistanceBindsTheDefaultAndItsFieldIsDrawnInverted)
{
    TestPkgDlgC dist(400);
    TestLeafAdgC fallback(WidgetC::WDG_DISTANCE, 6, "12.345 m");
    ASSERT_TRUE(m_pAppl->openDlg(&dist));
    LeafWdgC* const pLeaf = dist.getDialogWdg()->getCurrentPage()->getFocusLeaf();
    ASSERT_NE(nullptr, pLeaf);
    EXPECT_EQ(&fallback, pLeaf->getAdget());
    // The leaf takes over the id of the adget it fell back on, so 500 from the layout no longer
    // shows. The link holds in both directions, leaf to adget and adget to leaf.
    EXPECT_EQ(6, pLeaf->getAdgId());
    EXPECT_EQ(pLeaf, fallback.getWidget());

    DisplayContextC& dc = *MmiC::getDisplayContext();
    CommandC* pCmd = nullptr;
    dist.draw(&dc, pCmd);
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_FALSE(dc.isInvalid()) << "the new dialog's invalid display was cleared and painted";
    // The font size is the cell of one character; the field is one cell a
    // character wide.
    const WStringC text("12.345 m");
    const SizeC cell = dc.getTextSize(text);
    ASSERT_GT(cell.getX(), 0);
    // The text has eight characters, so with a cell of 11 by 24 the field would be 88 by 24, or
    // 2112 pixels, of which more than 1056 must be dark.
    const SizeC field(cell.getX() * text.length(), cell.getY());
    const std::uint8_t* const pFrame = static_cast<ZorvanDC&>(dc).getFrame();
    int dark = 0;
    int outside = 0;
    for (int y = 0; y < ZorvanDC::HEIGHT_PXL; ++y) {
        for (int x = 0; x < ZorvanDC::WIDTH_PXL; ++x) {
            // A frame byte holds eight pixels of one column with the topmost in bit 0. Row 45 is
            // therefore bit 5 of the byte in page 5.
            const bool bDark = (pFrame[x + ZorvanDC::WIDTH_PXL * (y / 8)] >> (y % 8)) & 1;
            const bool bInField = x >= 8 && x < 8 + field.getX() && y >= 40 && y < 40 + field.getY();
            (bInField ? dark : outside) += bDark ? 1 : 0;
        }
    }
    EXPECT_GT(dark * 2, field.getX() * field.getY()) << "inverted: mostly dark behind light digits";
    EXPECT_EQ(0, outside) << "nothing drawn outside the field";
    m_pAppl->closeDlg();
}

TEST_F(DialogAdgTest, RootResetAskedForBringsTheDialogBackToItsFirstField)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    press(KeyEvtC::KC_ENTER);
    press(KeyEvtC::KC_PAGE);
    // The focus reset has to be requested on the root before the call; without the request, page
    // and focus stay.
    m_pRoot->reset();
    EXPECT_EQ(1, view().getCurrentPageNo()) << "a reset alone keeps the view";
    m_pRoot->setFocusReset(true);
    m_pRoot->reset();
    EXPECT_EQ(0, view().getCurrentPageNo());
    EXPECT_TRUE(m_name.hasFocus());
}

TEST_F(DialogAdgTest, SetFocusShowsTheFieldsPage)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_TRUE(dlg().setFocus(&m_v));
    EXPECT_EQ(1, view().getCurrentPageNo());
    EXPECT_TRUE(m_v.hasFocus());
    // The argument is a field id, not a page number: the focus moves to that field if the current
    // page holds it, and otherwise the call fails and the focus stays.
    EXPECT_TRUE(dlg().selectPage(304));
    EXPECT_TRUE(m_hz.hasFocus());
    EXPECT_FALSE(dlg().selectPage(301)) << "not on the current page";
    EXPECT_TRUE(m_hz.hasFocus());
    // This adget is registered, but no leaf of the open dialog is bound to it.
    TestLeafAdgC unseen(WidgetC::WDG_DISTANCE, 399);
    EXPECT_FALSE(dlg().setFocus(&unseen));
    m_pAppl->closeDlg();
    EXPECT_FALSE(dlg().setFocus(&m_name)) << "no view";
    EXPECT_FALSE(dlg().selectPage(301));
}

// The last key decides where the focus goes when its field becomes inactive. After DOWN it moves
// on from m_count to m_dist, and while m_count is inactive both arrows step straight between
// m_name and m_dist.
TEST_F(DialogAdgTest, InactiveFieldPassesTheFocusOnTheWayTheUserMoves)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    press(KeyEvtC::KC_DOWN);
    ASSERT_TRUE(m_count.hasFocus());
    m_count.setInactive(&dlg(), true);
    EXPECT_TRUE(m_count.isInactive());
    EXPECT_TRUE(m_count.isFocusSkipped());
    EXPECT_TRUE(m_dist.hasFocus()) << "after DOWN one step on in arrow order";
    // Had the repeated call passed the focus on again, it would have left m_dist.
    m_count.setInactive(&dlg(), true);
    EXPECT_TRUE(m_dist.hasFocus()) << "a second deactivation changes nothing";
    press(KeyEvtC::KC_UP);
    EXPECT_TRUE(m_name.hasFocus()) << "the inactive field is passed over";
    press(KeyEvtC::KC_DOWN);
    EXPECT_TRUE(m_dist.hasFocus());

    m_count.setInactive(&dlg(), false);
    EXPECT_FALSE(m_count.isFocusSkipped());
    EXPECT_TRUE(m_count.hasFocus()) << "after DOWN the field that came back takes the focus";
}

// The same exchange as with the arrows, but the last key is ENTER, so the field order followed is
// that of ENTER.
TEST_F(DialogAdgTest, InactiveFieldAfterEnterPassesAndRegainsTheFocusInEnterOrder)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    press(KeyEvtC::KC_ENTER);
    ASSERT_TRUE(m_count.hasFocus());
    m_count.setInactive(&dlg(), true);
    EXPECT_TRUE(m_dist.hasFocus());
    m_count.setInactive(&dlg(), false);
    EXPECT_TRUE(m_count.hasFocus()) << "one step back in ENTER order and forward again lands on it";
}

TEST_F(DialogAdgTest, FieldOutsideTheOrdersOnlyHidesWhenInactive)
{
    TestLeafAdgC caption(WidgetC::WDG_STRING, 306, "caption");
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    LeafWdgC* const pCaption = view().getPage(0)->getLeaf(0);
    // The leaf is bound by hand, and both directions of the link have to be set. The qualified
    // call runs the base class function even if the test adget overrides it.
    pCaption->setAdget(&caption);
    caption.AdgetC::setWidget(pCaption);
    // Marks the display as valid first, so the invalid state found below can only come from the
    // deactivation.
    MmiC::getDisplayContext()->validate();
    caption.setInactive(&dlg(), true);
    EXPECT_FALSE(caption.isFocusSkipped());
    EXPECT_TRUE(m_name.hasFocus());
    EXPECT_TRUE(MmiC::getDisplayContext()->isInvalid());
    // The local adget is destroyed at the end of this body while the view is still open, so the
    // leaf must let go of it first.
    pCaption->setAdget(nullptr);
}

TEST_F(DialogAdgTest, AdgetMovesItsWidgetAndPutsItBack)
{
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_EQ(PointC(0, 48), m_count.getPosition());
    m_count.moveTo(PointC(100, 10));
    EXPECT_EQ(PointC(100, 10), m_count.getPosition());
    // The place to return to is the one from the layout, (0, 48), which the move has not
    // overwritten.
    m_count.restorePosition();
    EXPECT_EQ(PointC(0, 48), m_count.getPosition());
}

TEST_F(DialogAdgTest, DialogAdgetDestroyedWithItsViewOpenLeavesNothingBehind)
{
    // Builds and activates the view without the application's dialog stack, so nothing but the
    // destructor is left to release it. Widgets and memento must then be back in their pools, and
    // the field adgets unhooked. dlg() must not be used after the reset.
    ASSERT_TRUE(dlg().createView());
    dlg().DialogAdgC::onActivate();
    m_optDlg.reset();
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
    EXPECT_EQ(0, usedChunks(DialogWdgMementoC::s_pool));
    EXPECT_EQ(nullptr, m_name.getWidget());
}

} // namespace
} // namespace mmitest
