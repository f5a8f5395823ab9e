// The widget factory and the widget-tree stream of dialog layouts.
#include <gtest/gtest.h>

#include <optional>

#include "lib_mmi/fldwdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/numwdg.h"
#include "lib_mmi/strwdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

using support::DialogLayout;

constexpr std::uint16_t DLG_ID = 300;

// Gives each test a live dialog adget with the id DLG_ID, because the factory hands a finished
// tree to the dialog adget of that id. Ending that adget takes the tree down with it and releases
// the adgets of the leaves.
class WidgetFactoryTest : public WidgetTest {
protected:
    void TearDown() override
    {
        m_optDlg.reset();
        WidgetTest::TearDown();
    }

    static const WidgetFactoryC& factory() { return *WidgetFactoryC::getInstance(); }
    // Builds the tree of the loaded dialog DLG_ID; none when it failed.
    DialogWdgC* build()
    {
        // createDialog only reports success; the tree hangs on the dialog adget and is fetched
        // from there. So m_optDlg must hold a value when the call succeeds.
        if (!factory().createDialog(DLG_ID)) {
            return nullptr;
        }
        return dlg().getDialogWdg();
    }
    TestPkgDlgC& dlg() { return *m_optDlg; }

    // Optional so that a test can end the dialog early, either to see what that releases or to run
    // the factory with no dialog adget at all.
    std::optional<TestPkgDlgC> m_optDlg{std::in_place, DLG_ID};
};

TEST_F(WidgetFactoryTest, DialogWithAnEmptyPageHasNoFocus)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page());
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(&dlg(), pDlg->getAdget());
    EXPECT_EQ(DLG_ID, pDlg->getAdgId());
    EXPECT_EQ(1, pDlg->getNrPages());
    EXPECT_EQ(0, pDlg->getCurrentPageNo());
    EXPECT_EQ(-1, pDlg->getCurrentPage()->getFocusIndex());
    // The successors lead from the dialog widget to the dialog adget and from there to the current
    // page.
    EXPECT_EQ(pDlg->getCurrentPage(), dlg().getSuccessor());
    EXPECT_EQ(&dlg(), pDlg->getSuccessor());
    // One chunk is for the dialog widget and one for the page.
    EXPECT_EQ(2, usedChunks(WidgetC::s_pool));
}

// The numbers after the adget id are x, y, ENTER order, CURSOR order and an optional hold flag:
// 10, 20, 2, 3, 1 come back one by one below. The second leaf has ENTER order 1 against 2 and gets
// the focus, although it is read later.
TEST_F(WidgetFactoryTest, ATreeReadsInLayoutOrderAndFocusesTheFirstEnterNumber)
{
    TestLeafAdgC name(WidgetC::WDG_STRING, 301);
    TestLeafAdgC count(WidgetC::WDG_NUMERIC, 302);
    loadDialog(DLG_ID, DialogLayout(DLG_ID)
                           .page()
                           .leaf(WidgetC::WDG_STRING, 301, 10, 20, 2, 3, 1)
                           .width(20)
                           .leaf(WidgetC::WDG_NUMERIC, 302, 30, 40, 1, 4)
                           .width(8)
                           .page()
                           .leaf(WidgetC::WDG_POINTNO, 2, 0, 60, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_EQ(2, pDlg->getNrPages());
    const PageWdgC* const pFirst = pDlg->getPage(0);
    ASSERT_EQ(2, pFirst->getNrLeafs());
    const LeafWdgC* const pName = pFirst->getLeaf(0);
    EXPECT_EQ(WidgetC::WDG_STRING, pName->getType());
    EXPECT_EQ(&name, pName->getAdget());
    EXPECT_EQ(PointC(10, 20), pName->getPosition());
    EXPECT_EQ(2, pName->getFocusOrder(LeafWdgC::FOCUS_ENTER));
    EXPECT_EQ(3, pName->getFocusOrder(LeafWdgC::FOCUS_CURSOR));
    EXPECT_TRUE(pName->isHoldFocus());
    EXPECT_EQ(20, pName->getValue());
    EXPECT_EQ(20, name.getWidgetValue()) << "the adget sees the layout's width";
    EXPECT_EQ(8, pFirst->getLeaf(1)->getValue());
    EXPECT_EQ(1, pFirst->getFocusIndex()) << "ENTER number 1 comes first";
    EXPECT_TRUE(count.hasFocus());
    EXPECT_EQ(&count, pFirst->getLeaf(1)->getSuccessor());
    EXPECT_EQ(0, pDlg->getPage(1)->getFocusIndex());
    // Done in the body while name and count still exist; both end before TearDown runs.
    m_optDlg.reset();
    EXPECT_EQ(nullptr, name.getWidget()) << "the leaves released their adgets";
    EXPECT_EQ(nullptr, count.getWidget());
}

// Without an id DialogLayout writes no dialog record, so the entry opens with a page. The factory
// refuses it and leaves no chunk in use.
TEST_F(WidgetFactoryTest, EntryStartingWithAPageGivesNoDialog)
{
    loadDialog(DLG_ID, DialogLayout().page().leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1));
    EXPECT_FALSE(factory().createDialog(DLG_ID));
    EXPECT_EQ(nullptr, dlg().getWidget());
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
}

// The type is looked at without moving the stream, so after the refusal the page record can still
// be read from offset 0.
TEST_F(WidgetFactoryTest, WrongTypeAtTheTopOfAStreamIsReported)
{
    const std::vector<std::uint8_t> bytes = DialogLayout().page().bytes();
    UIIStreamC stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(nullptr, WidgetFactoryC::createDialogWdg(stream));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(0, stream.getStreamBuf().getOffset()) << "nothing consumed";
}

// Leaf records differ in length, as some types carry a width, so the reader cannot tell where the
// record of the unknown type 40 ends. The third leaf and the whole second page are lost, while the
// first leaf stays.
TEST_F(WidgetFactoryTest, UnknownTypeEndsThePageAndTheDialog)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID)
                           .page()
                           .leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1)
                           .leaf(40, 2, 0, 10, 2, 2)
                           .leaf(WidgetC::WDG_DISTANCE, 2, 0, 20, 3, 3)
                           .page()
                           .leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(1, pDlg->getNrPages());
    EXPECT_EQ(1, pDlg->getPage(0)->getNrLeafs());
}

TEST_F(WidgetFactoryTest, EntryEndingInsideALeafLeavesAShorterTree)
{
    std::vector<std::uint8_t> bytes = DialogLayout(DLG_ID)
                                          .page()
                                          .leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1)
                                          .leaf(WidgetC::WDG_STRING, 2, 0, 10, 2, 2)
                                          .width(12)
                                          .bytes();
    bytes.pop_back();
    support::PackageBuilder builder;
    builder.addDialog(DLG_ID, bytes);
    loadPackage(builder);
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(1, pDlg->getPage(0)->getNrLeafs()) << "the cut leaf is dropped";
    // These are the dialog, the page and the one complete leaf; the cut leaf holds no chunk.
    EXPECT_EQ(3, usedChunks(WidgetC::s_pool));
}

TEST_F(WidgetFactoryTest, FifthPageIsReportedAndDropped)
{
    DialogLayout layout(DLG_ID);
    for (int i = 0; i < 5; ++i) {
        layout.page().leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1);
    }
    loadDialog(DLG_ID, layout);
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(4, pDlg->getNrPages());
    EXPECT_EQ(1, takeAssertFailures()) << "true == b";
    // One dialog and four pages with a leaf each make nine chunks, so nothing of the refused fifth
    // page is left in the pool.
    EXPECT_EQ(1 + 4 * 2, usedChunks(WidgetC::s_pool));
}

TEST_F(WidgetFactoryTest, ExhaustedWidgetPoolEndsThePageWhereTheChunkWasRefused)
{
    DialogLayout layout(DLG_ID);
    layout.page();
    for (int i = 0; i < 5; ++i) {
        layout.leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1);
    }
    loadDialog(DLG_ID, layout);
    // Leave room for the dialog, the page and three leaves.
    std::vector<WidgetC*> filler;
    // Each new widget takes a chunk from the same pool, which ends the loop with five chunks free.
    // The fourth leaf of the layout is then the first to get none.
    while (usedChunks(WidgetC::s_pool) < WidgetC::NOF_POOL_CHUNKS - 5) {
        filler.push_back(new DistanceWdgC());
    }
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(3, pDlg->getPage(0)->getNrLeafs());
    m_optDlg.reset();
    for (WidgetC* pWdg : filler) {
        delete pWdg;
    }
}

TEST_F(WidgetFactoryTest, MissingLayoutOrAnotherDialogsRecordBuildsNothing)
{
    // Dialog 301 is alive on purpose: a factory that went by the record alone would find an adget
    // for it and hang the tree there.
    TestPkgDlgC other(301);
    loadDialog(DLG_ID, DialogLayout(301).page());
    EXPECT_FALSE(factory().createDialog(299)) << "no entry";
    EXPECT_FALSE(factory().createDialog(DLG_ID)) << "the entry's dialog record names dialog 301";
    EXPECT_EQ(nullptr, other.getWidget()) << "the other dialog was left alone";
    EXPECT_EQ(nullptr, dlg().getWidget());
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
}

TEST_F(WidgetFactoryTest, TreeThatNoDialogAdgetTakesIsDropped)
{
    // No adget of id 300 is left to own the tree, so the factory has to delete it again or its
    // chunks would stay in use.
    m_optDlg.reset();
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page());
    EXPECT_FALSE(factory().createDialog(DLG_ID));
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
    takeAssertFailures();
}

// Id 300 belongs to the dialog adget, whose widget type does not match a distance leaf. The leaf
// is built but stays unbound, and the dialog adget's own link is not overwritten.
TEST_F(WidgetFactoryTest, LeafNamingTheDialogAdgetIsLeftWithoutAdget)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page().leaf(WidgetC::WDG_DISTANCE, DLG_ID, 0, 0, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(nullptr, pDlg->getPage(0)->getLeaf(0)->getAdget());
    EXPECT_EQ(pDlg, dlg().getWidget()) << "the dialog adget still has its dialog widget";
    EXPECT_EQ(1, takeAssertFailures()) << "i_pAdg->getWidgetType() == wdgType";
}

struct DefaultAdgetCase {
    WidgetC::TypeT type;
    AdgetC::IdT defaultId;
};

class DefaultAdgetTest : public WidgetFactoryTest, public ::testing::WithParamInterface<DefaultAdgetCase> {};

// No adget has the id 500, so the leaf goes to the default adget of its type and then reports that
// adget's id: a distance leaf laid out with 500 answers 6.
TEST_P(DefaultAdgetTest, UnregisteredAdgetIdBindsTheDefaultAdgetOfTheType)
{
    const DefaultAdgetCase& c = GetParam();
    TestLeafAdgC fallback(c.type, c.defaultId);
    DialogLayout layout(DLG_ID);
    layout.page().leaf(static_cast<std::int16_t>(c.type), 500, 0, 0, 1, 1);
    // These two types carry a width in the stream. Without it the reader would run out of data
    // inside the leaf and drop it.
    if (c.type == WidgetC::WDG_STRING || c.type == WidgetC::WDG_NUMERIC) {
        layout.width(10);
    }
    loadDialog(DLG_ID, layout);
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    const LeafWdgC* const pLeaf = pDlg->getPage(0)->getLeaf(0);
    ASSERT_NE(nullptr, pLeaf);
    EXPECT_EQ(&fallback, pLeaf->getAdget());
    EXPECT_EQ(c.defaultId, pLeaf->getAdgId());
    // The adget fallback is a local and ends before TearDown, so the tree that refers to it has to
    // go first.
    m_optDlg.reset();
}

INSTANTIATE_TEST_SUITE_P(ValueWidgets, DefaultAdgetTest,
                         ::testing::Values(DefaultAdgetCase{WidgetC::WDG_DISTANCE, 6},
                                           DefaultAdgetCase{WidgetC::WDG_ANGLE, 4},
                                           DefaultAdgetCase{WidgetC::WDG_ANGLE_DIFFERENCE, 5},
                                           DefaultAdgetCase{WidgetC::WDG_COORDINATE, 12},
                                           DefaultAdgetCase{WidgetC::WDG_POINTNO, 7},
                                           DefaultAdgetCase{WidgetC::WDG_STRING, 10},
                                           DefaultAdgetCase{WidgetC::WDG_NUMERIC, 13},
                                           DefaultAdgetCase{WidgetC::WDG_TIME, 16},
                                           DefaultAdgetCase{WidgetC::WDG_DATE, 15},
                                           DefaultAdgetCase{WidgetC::WDG_LENGTH_DIFFERENCE, 17},
                                           DefaultAdgetCase{WidgetC::WDG_HEIGHT_PARAMETER, 18}));

// Neither id 500 nor the default adget of the type exists here. The leaf stays in its page all the
// same, and one failure is reported.
TEST_F(WidgetFactoryTest, LeafWithoutAnyAdgetToBindIsReportedAndKeepsNone)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page().leaf(WidgetC::WDG_DISTANCE, 500, 0, 0, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(nullptr, pDlg->getPage(0)->getLeaf(0)->getAdget());
    EXPECT_EQ(1, takeAssertFailures()) << "NULL != pAdg";
}

// ADG_UNUSED asks for no adget, so no default is bound either. Other layouts here use this id,
// written as 2, to get leaves without creating adgets for them.
TEST_F(WidgetFactoryTest, LeafOfAdgetIdTwoHasNoAdgetAndNoString)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page().leaf(WidgetC::WDG_DISTANCE, AdgetC::ADG_UNUSED, 0, 0, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    LeafWdgC* const pLeaf = pDlg->getPage(0)->getLeaf(0);
    EXPECT_EQ(nullptr, pLeaf->getAdget());
    EXPECT_EQ(AdgetC::ADG_UNUSED, pLeaf->getAdgId());
    EXPECT_EQ(nullptr, pLeaf->getString());
}

// In 16 bits -2 is FFFE, which reads back as 65534. The assertion only reports it; the leaf is
// kept at that position.
TEST_F(WidgetFactoryTest, PositionsFromThirtyTwoThousandUpAreReportedAndKeptUnsigned)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID).page().leaf(WidgetC::WDG_DISTANCE, 2, -2, 7, 1, 1));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(PointC(65534, 7), pDlg->getPage(0)->getLeaf(0)->getPosition());
    EXPECT_EQ(1, takeAssertFailures());
}

// A point number leaf has no width in the layout, so its 16 comes from the widget, while the
// string leaf reads its 20 from the stream.
TEST_F(WidgetFactoryTest, PointIdWidthIsAlwaysSixteenAndStringWidthComesFromTheLayout)
{
    loadDialog(DLG_ID, DialogLayout(DLG_ID)
                           .page()
                           .leaf(WidgetC::WDG_POINTNO, 2, 0, 0, 1, 1)
                           .leaf(WidgetC::WDG_STRING, 2, 0, 10, 2, 2)
                           .width(20));
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(16, pDlg->getPage(0)->getLeaf(0)->getValue());
    EXPECT_EQ(20, pDlg->getPage(0)->getLeaf(1)->getValue());
}

// The values sit where a sign error would show: 40000 is above the signed 16-bit range, the orders
// 128 and 255 are above the signed byte, and one width is -1. All eleven types with a default
// adget appear, so the writing of each is held against its reading.
TEST_F(WidgetFactoryTest, WrittenTreeReadsBackTheSame)
{
    TestLeafAdgC angle(WidgetC::WDG_ANGLE, 303);
    const std::vector<std::uint8_t> original = DialogLayout(DLG_ID)
                                                   .page()
                                                   .leaf(WidgetC::WDG_STRING, 2, 5, 6, 1, 2, 7)
                                                   .width(20)
                                                   .leaf(WidgetC::WDG_ANGLE, 303, 40000, 30, 3, 4)
                                                   .leaf(WidgetC::WDG_NUMERIC, 2, 8, 9, 0, 255)
                                                   .width(-1)
                                                   .page()
                                                   .leaf(WidgetC::WDG_DATE, 2, 1, 1, 128, 127)
                                                   .leaf(WidgetC::WDG_TIME, 2, 2, 2, 1, 1)
                                                   .leaf(WidgetC::WDG_ANGLE_DIFFERENCE, 2, 0, 0, 1, 1)
                                                   .leaf(WidgetC::WDG_DISTANCE, 2, 0, 0, 1, 1)
                                                   .leaf(WidgetC::WDG_COORDINATE, 2, 0, 0, 1, 1)
                                                   .leaf(WidgetC::WDG_POINTNO, 2, 0, 0, 1, 1)
                                                   .leaf(WidgetC::WDG_LENGTH_DIFFERENCE, 2, 0, 0, 1, 1)
                                                   .leaf(WidgetC::WDG_HEIGHT_PARAMETER, 2, 0, 0, 1, 1)
                                                   .bytes();
    support::PackageBuilder builder;
    builder.addDialog(DLG_ID, original);
    loadPackage(builder);
    DialogWdgC* const pDlg = build();
    ASSERT_NE(nullptr, pDlg);
    takeAssertFailures(); // the position of 40000

    UIOStreamC out;
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    ASSERT_TRUE(pDlg->write(out));
    // Hold is only a flag once it has been read, so its 7 is lost and this one byte differs. Its
    // place is 3 * 4 * 2 + 2 = 26: three records of four 16-bit values, then two bytes ahead of
    // it.
    std::vector<std::uint8_t> expected = original;
    // The hold byte 7 of the first leaf, behind three records, is written as 1.
    expected[3 * 4 * 2 + 2] = 1;
    EXPECT_EQ(expected, std::vector<std::uint8_t>(out.getData(), out.getData() + out.getCount()));
    m_optDlg.reset();
}

TEST_F(WidgetFactoryTest, WritingNeedsAByteOrder)
{
    // The leaf is tied to no page, so the test owns it and deletes it. The stream has no target
    // and thus no byte order for numbers, which makes the write fail.
    StringWdgC* const pLeaf = new StringWdgC(20);
    UIOStreamC out;
    EXPECT_FALSE(pLeaf->write(out));
    takeAssertFailures();
    delete pLeaf;
}

class LeafViewTest : public WidgetFactoryTest {};

// createLeafView returns the bare leaf behind the dialog and page records. The caller owns it, and
// deleting it releases its adget.
TEST_F(LeafViewTest, OneLeafLayoutGivesItsFirstLeaf)
{
    TestLeafAdgC busy(WidgetC::WDG_NUMERIC, 700);
    loadDialog(700, DialogLayout(700).page().leaf(WidgetC::WDG_NUMERIC, 700, 12, 14, 0, 0).width(3));
    LeafWdgC* const pLeaf = factory().createLeafView(700);
    ASSERT_NE(nullptr, pLeaf);
    EXPECT_EQ(WidgetC::WDG_NUMERIC, pLeaf->getType());
    EXPECT_EQ(&busy, pLeaf->getAdget());
    EXPECT_EQ(PointC(12, 14), pLeaf->getPosition());
    EXPECT_EQ(1, usedChunks(WidgetC::s_pool)) << "no dialog or page widget is made";
    delete pLeaf;
    EXPECT_EQ(nullptr, busy.getWidget());
}

// Each entry breaks one condition: page(5) gives the page an adget id, entry 701 holds the record
// of dialog 702, and 703 ends before a page. The chunk count at the end shows that no attempt
// leaves a widget behind.
TEST_F(LeafViewTest, LayoutThatIsNotALeafViewGivesNone)
{
    support::PackageBuilder builder;
    builder.addDialog(700, DialogLayout(700).page(5).leaf(WidgetC::WDG_NUMERIC, 2, 0, 0, 0, 0).width(3).bytes());
    builder.addDialog(701, DialogLayout(702).page().leaf(WidgetC::WDG_NUMERIC, 2, 0, 0, 0, 0).width(3).bytes());
    builder.addDialog(703, DialogLayout(703).bytes());
    loadPackage(builder);
    EXPECT_EQ(nullptr, factory().createLeafView(700)) << "the page carries an adget id";
    EXPECT_EQ(nullptr, factory().createLeafView(701)) << "the dialog record names another id";
    EXPECT_EQ(nullptr, factory().createLeafView(703)) << "no page";
    EXPECT_EQ(nullptr, factory().createLeafView(704)) << "no layout";
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
}

} // namespace
} // namespace mmitest
