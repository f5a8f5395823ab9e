// The state-symbol widgets: which symbol each draws for its instrument value,
// that it draws only on a change, and what brings a symbol back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "lib_mmi/acntwdg.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/batrywdg.h"
#include "lib_mmi/compwdg.h"
#include "lib_mmi/dhwdg.h"
#include "lib_mmi/edmwdg.h"
#include "lib_mmi/font.h"
#include "lib_mmi/hdwdg.h"
#include "lib_mmi/lsrptwdg.h"
#include "lib_mmi/morepwdg.h"
#include "lib_mmi/offsetwdg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/sdwdg.h"
#include "lib_mmi/shiftwdg.h"
#include "lib_mmi/tfacewdg.h"
#include "lib_mmi/vanglwdg.h"
#include "lib_mmi/zorvan.h"
#include "mmi/symbols_fixture.h"

namespace mmitest {
namespace {

using support::PackageBuilder;

// Away from the origin, so a symbol drawn at (0, 0) instead of at the widget's position fails the
// position check in drewOnly.
constexpr PointC POS(40, 24);

// Base of the suites in this file. A test sets an instrument value, then asks drewOnly what a
// single draw pass did; a null bitmap stands for "nothing drawn". A check of "drawn once"
// therefore takes two calls, the second with nullptr.
class StateSymbolTest : public SymbolTest {
protected:
    void TearDown() override
    {
        // The shift state has its own setter, apart from setSysShort. Clearing it here keeps a
        // test that stopped with shift on from changing what the next one draws.
        olmetSetShiftState(0);
        SymbolTest::TearDown();
    }

    // The bitmaps drawn by one pass, as (data, position) pairs.
    std::vector<DrawOp> pass(LeafWdgC& io_wdg)
    {
        // Drops the records of earlier passes, not the pixels in the frame. Tests can therefore
        // still ask m_dc->pixel() about a symbol that an earlier pass drew.
        m_dc->forget();
        drawOnce(io_wdg);
        return m_dc->opsOf(DrawOp::BITMAP);
    }
    // Whether one pass drew exactly i_rBmp, once, at the widget's position.
    ::testing::AssertionResult drewOnly(LeafWdgC& io_wdg, const BitmapC* i_pBmp)
    {
        // Bitmaps alone are judged; a line or text drawn in the same pass would not make this
        // fail.
        const std::vector<DrawOp> ops = pass(io_wdg);
        if (i_pBmp == nullptr) {
            return ops.empty() ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << ops.size() << " bitmaps drawn";
        }
        // Symbols are told apart by the address of their pixels, not by comparing the pixels. This
        // works as long as getSymbol gives the same storage that the widget draws from, and it is
        // why the tests also check that different symbols have different data.
        if (ops.size() != 1 || ops[0].data != i_pBmp->getData() || !(ops[0].size == i_pBmp->getSize()) ||
            !(ops[0].at == io_wdg.getPosition())) {
            return ::testing::AssertionFailure() << ops.size() << " bitmaps drawn, not the symbol at its place";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StateSymbolTest, FaceSymbolIsDrawnOncePerChangeAndAgainAfterReset)
{
    TFaceStateWdgC face;
    face.setPosition(POS);
    setSysShort(TFaceStateWdgC::STA_FACE, 1);
    // This getSymbol returns a pointer, where the other widgets return a reference. A null result
    // would turn the check into "nothing drawn".
    EXPECT_TRUE(drewOnly(face, TFaceStateWdgC::getSymbol(1)));
    EXPECT_TRUE(drewOnly(face, nullptr));
    // Makes the widget forget the value it has shown, so the unchanged 1 is drawn a second time.
    face.resetString();
    EXPECT_TRUE(drewOnly(face, TFaceStateWdgC::getSymbol(1)));

    setSysShort(TFaceStateWdgC::STA_FACE, 0);
    EXPECT_TRUE(drewOnly(face, TFaceStateWdgC::getSymbol(0)));
    // A value that is no face draws nothing, but counts as shown.
    setSysShort(TFaceStateWdgC::STA_FACE, 2);
    EXPECT_TRUE(drewOnly(face, nullptr));
    setSysShort(TFaceStateWdgC::STA_FACE, 1);
    EXPECT_TRUE(drewOnly(face, TFaceStateWdgC::getSymbol(1)));
    // Both faces sharing one picture would let the checks above pass with the wrong face drawn.
    EXPECT_NE(TFaceStateWdgC::getSymbol(0)->getData(), TFaceStateWdgC::getSymbol(1)->getData());
}

// What each single-value widget draws for a value: the symbol of the table,
// the blank where the table says so.
TEST_F(StateSymbolTest, ValueWidgetsDrawTheSymbolOfTheirValue)
{
    // One row: how to build the widget, how to set the value it reads, and the symbol expected.
    // Building a fresh widget for each row keeps a value shown in one row from suppressing the
    // draw in the next.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<LeafWdgC>()> make;
        std::function<void(std::int16_t)> set;
        std::int16_t value;
        const BitmapC* pExpected;
    };
    // Makes a setter bound to one system value. It captures this because setSysShort is a member
    // of the fixture.
    const auto sys = [this](std::uint16_t i_id) {
        return [this, i_id](std::int16_t i_value) { setSysShort(i_id, i_value); };
    };
    const auto shift = [](std::int16_t i_value) { olmetSetShiftState(static_cast<std::uint8_t>(i_value)); };
    const auto comp = [] { return std::make_unique<CompensatorStateWdgC>(); };
    const auto vangle = [] { return std::make_unique<VAngleStateWdgC>(); };
    const auto laser = [] { return std::make_unique<LsrPtStateWdgC>(); };
    const auto count = [] { return std::make_unique<AngleCountStateWdgC>(); };
    const auto shiftWdg = [] { return std::make_unique<ShiftStateWdgC>(); };
    // The expected symbols are kept as addresses of what getSymbol returns by reference, so those
    // bitmaps must outlive the table. In the percent row, mode 2 is compared with the symbol for
    // 7, so both values have to lead to the same blank.
    const Case cases[] = {
        {"compensator off", comp, sys(CompensatorStateWdgC::STA_COMPENSATOR), 0, &CompensatorStateWdgC::getSymbol(0)},
        {"compensator on", comp, sys(CompensatorStateWdgC::STA_COMPENSATOR), 1, &CompensatorStateWdgC::getSymbol(1)},
        {"compensator 2 is on", comp, sys(CompensatorStateWdgC::STA_COMPENSATOR), 2,
         &CompensatorStateWdgC::getSymbol(1)},
        {"zenith", vangle, sys(VAngleStateWdgC::STA_V_MODE), 0, &VAngleStateWdgC::getSymbol(0)},
        {"elevation", vangle, sys(VAngleStateWdgC::STA_V_MODE), 1, &VAngleStateWdgC::getSymbol(1)},
        {"percent: blank", vangle, sys(VAngleStateWdgC::STA_V_MODE), 2, &VAngleStateWdgC::getSymbol(7)},
        {"laser on", laser, sys(LsrPtStateWdgC::STA_LASER_POINTER), 1, &LsrPtStateWdgC::getSymbol(1)},
        {"laser off", laser, sys(LsrPtStateWdgC::STA_LASER_POINTER), 0, &LsrPtStateWdgC::getSymbol(0)},
        {"counted the other way", count, sys(AngleCountStateWdgC::STA_HZ_COUNTING), 1,
         &AngleCountStateWdgC::getSymbol(1)},
        {"counted the usual way", count, sys(AngleCountStateWdgC::STA_HZ_COUNTING), 0,
         &AngleCountStateWdgC::getSymbol(0)},
        {"shift on", shiftWdg, shift, 1, &ShiftStateWdgC::getSymbol(1)},
        {"shift off", shiftWdg, shift, 0, &ShiftStateWdgC::getSymbol(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<LeafWdgC> pWdg = c.make();
        pWdg->setPosition(POS);
        // The value is set before the first pass. Rows with value 0 also show that a new widget
        // does not take 0 as already shown: "compensator off" must be drawn at once.
        c.set(c.value);
        EXPECT_TRUE(drewOnly(*pWdg, c.pExpected));
        EXPECT_TRUE(drewOnly(*pWdg, nullptr)) << "unchanged value drawn again";
    }
    // The symbols that the tables tell apart are different pictures.
    EXPECT_NE(CompensatorStateWdgC::getSymbol(0).getData(), CompensatorStateWdgC::getSymbol(1).getData());
    EXPECT_NE(VAngleStateWdgC::getSymbol(0).getData(), VAngleStateWdgC::getSymbol(1).getData());
    // Mode 2 gives the blank, which must differ from the elevation symbol or a change from 1 to 2
    // would leave the old picture standing.
    EXPECT_NE(VAngleStateWdgC::getSymbol(1).getData(), VAngleStateWdgC::getSymbol(2).getData());
    EXPECT_NE(ShiftStateWdgC::getSymbol(0).getData(), ShiftStateWdgC::getSymbol(1).getData());
}

// Drawn in copy mode, the blank takes the symbol away again.
TEST_F(StateSymbolTest, LaserPointerDotIsErasedByTheBlank)
{
    LsrPtStateWdgC laser;
    laser.setPosition(POS);
    setSysShort(LsrPtStateWdgC::STA_LASER_POINTER, 1);
    drawOnce(laser);
    // One pixel of the dot, at (46, 31) on the display. It proves that there is something to erase
    // before the blank is tested.
    EXPECT_TRUE(m_dc->pixel(POS.getX() + 6, POS.getY() + 7));
    setSysShort(LsrPtStateWdgC::STA_LASER_POINTER, 0);
    drawOnce(laser);
    // Scans 13 by 16 pixels from POS, x 40 to 52 and y 24 to 39. ASSERT stops at the first dark
    // pixel, so a failure gives one message and not up to 208.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 13; ++x) {
            ASSERT_FALSE(m_dc->pixel(POS.getX() + x, POS.getY() + y)) << x << "," << y;
        }
    }
}

TEST_F(StateSymbolTest, BatteryIndexFollowsTheLevelInStepsOfTwoAndAHalf)
{
    // Levels -4 .. 13 and their index.
    const int expected[] = {-1, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5};
    // The level is shifted by 4 to index the table. Its entries agree with level / 2.5 + 0.5 cut
    // toward zero: level 4 gives 2.1, so 2; level -3 gives -0.7, so 0; level -4 gives -1.1, so -1.
    for (int level = -4; level <= 13; ++level) {
        EXPECT_EQ(expected[level + 4], BatteryStateWdgC::levelIndex(static_cast<std::int16_t>(level)))
            << "level " << level;
    }
}

TEST_F(StateSymbolTest, BatteryShowsQuartersOnlyForIndicesOneToFour)
{
    BatteryStateWdgC battery;
    battery.setPosition(POS);
    struct Case {
        std::int16_t level;
        int quarters;
    };
    // Levels on both sides of the index steps. Index -1 (level -4), 0 (up to level 1) and 5 (from
    // level 12) show no quarters; indices 1 to 4 show as many quarters as the index says. The
    // order matters, because each row's expectation depends on the row before it.
    const Case cases[] = {{-4, 0}, {-2, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3},
                          {8, 3},  {9, 4},  {11, 4}, {12, 0}, {13, 0}};
    // A start value that none of the tested levels has as its index, so the first row expects a
    // draw.
    std::int32_t lastIndex = 0x7FFF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setSysShort(BatteryStateWdgC::STA_BATTERY, c.level);
        const std::int32_t index = BatteryStateWdgC::levelIndex(c.level);
        // A redraw depends on the index, not on the level or the picture. Levels -2, 0 and 1 share
        // index 0, so -2 draws and the other two do not. Going from -4 to -2 changes the index
        // from -1 to 0 and draws the same empty battery again.
        EXPECT_TRUE(drewOnly(battery, index == lastIndex ? nullptr : &BatteryStateWdgC::getSymbol(c.quarters)));
        lastIndex = index;
    }
    // More quarters, more filled pixels.
    int previous = -1;
    // Counts the set bits in the bitmap's bytes. Starting previous at -1 lets a battery without
    // quarters pass even if it had no set pixel at all.
    for (int quarters = 0; quarters <= 4; ++quarters) {
        const BitmapC& rBmp = BatteryStateWdgC::getSymbol(quarters);
        int filled = 0;
        for (int i = 0; i < rBmp.getPageBytes(); ++i) {
            filled += __builtin_popcount(rBmp.getData()[i]);
        }
        EXPECT_GT(filled, previous) << quarters << " quarters";
        previous = filled;
    }
}

TEST_F(StateSymbolTest, OffsetSymbolAppearsWhenOffsetsStartAndStaysWhenTheyEnd)
{
    OffsetStateWdgC offset;
    offset.setPosition(POS);
    // The pool still holds its default here, and a new widget has nothing to draw for it.
    EXPECT_TRUE(drewOnly(offset, nullptr));
    setSysShort(OffsetStateWdgC::STA_OFFSETS, 1);
    EXPECT_TRUE(drewOnly(offset, &OffsetStateWdgC::getSymbol()));
    EXPECT_TRUE(drewOnly(offset, nullptr));
    // The change to 0 draws nothing, yet the widget takes note of it. Otherwise the return to 1
    // below would look unchanged and the symbol would not be drawn again.
    setSysShort(OffsetStateWdgC::STA_OFFSETS, 0);
    EXPECT_TRUE(drewOnly(offset, nullptr));
    // Looks at the frame, at (42, 27), since the records of the pass that drew the symbol are
    // already gone.
    EXPECT_TRUE(m_dc->pixel(POS.getX() + 2, POS.getY() + 3)) << "the symbol stays until a full repaint";
    setSysShort(OffsetStateWdgC::STA_OFFSETS, 1);
    EXPECT_TRUE(drewOnly(offset, &OffsetStateWdgC::getSymbol()));
}

// These three symbols follow no instrument value: the first pass draws them, and resetString is
// what brings them back.
TEST_F(StateSymbolTest, DistanceSymbolsDrawOnceUntilTheirStringIsReset)
{
    SdSymbWdgC sd;
    HdSymbWdgC hd;
    DhSymbWdgC dh;
    // Pairs each widget with its own symbol. The pointers refer to the locals above, which live
    // until the end of the test.
    const std::pair<LeafWdgC*, const BitmapC*> symbols[] = {
        {&sd, &SdSymbWdgC::getSymbol()}, {&hd, &HdSymbWdgC::getSymbol()}, {&dh, &DhSymbWdgC::getSymbol()}};
    for (const auto& [pWdg, pBmp] : symbols) {
        pWdg->setPosition(POS);
        EXPECT_TRUE(drewOnly(*pWdg, pBmp));
        EXPECT_TRUE(drewOnly(*pWdg, nullptr));
        pWdg->resetString();
        EXPECT_TRUE(drewOnly(*pWdg, pBmp));
        EXPECT_EQ(SizeC(13, 8), pBmp->getSize());
    }
    EXPECT_NE(SdSymbWdgC::getSymbol().getData(), HdSymbWdgC::getSymbol().getData());
    EXPECT_NE(HdSymbWdgC::getSymbol().getData(), DhSymbWdgC::getSymbol().getData());
}

// ---------------------------------------------------------------- EDM label

class EdmLabelTest : public StateSymbolTest {
protected:
    // Replaces the empty package that the base SetUp loaded. The base must run first, because it
    // creates the display context whose fonts usePackage loads.
    void SetUp() override
    {
        StateSymbolTest::SetUp();
        PackageBuilder builder;
        // These letters differ from the built-in "RL" and "IR", so a label reading "NP" or "PR"
        // must have come from the package.
        builder.addText(EdmStateWdgC::TXT_REFLECTORLESS, "NP").addText(EdmStateWdgC::TXT_REFLECTOR, "PR");
        usePackage(builder);
    }
};

TEST_F(EdmLabelTest, ReflectorlessModesShowText133AndTheOthersText134)
{
    struct Case {
        std::int16_t mode;
        const char* label;
    };
    // Modes 6, 7, 9 and 11 are reflectorless. The neighbours 5, 8 and 10 and the negative mode
    // take the other text, so the choice cannot be a simple range test.
    const Case cases[] = {{7, "NP"}, {6, "NP"}, {9, "NP"}, {11, "NP"}, {3, "PR"},
                          {0, "PR"}, {-1, "PR"}, {5, "PR"}, {8, "PR"}, {10, "PR"}};
    for (const Case& c : cases) {
        char buf[8] = {};
        EdmStateWdgC::getLabel(c.mode).getString(buf, sizeof buf);
        EXPECT_STREQ(c.label, buf) << "mode " << c.mode;
    }
}

TEST_F(EdmLabelTest, LabelIsDrawnInverseBetweenUprightLinesOnceAChange)
{
    EdmStateWdgC edm;
    edm.setPosition(POS);
    setSysShort(EdmStateWdgC::STA_EDM_MODE, 7);
    // Puts in a mode that the label does not use itself, so that the check after the draw can tell
    // a restored mode from a leftover copy or inverse mode. The previous mode is kept and set back
    // afterwards.
    const std::int32_t mode = m_dc->setDrawMode(DisplayContextC::DRAW_OR);
    drawOnce(edm);
    EXPECT_EQ(DisplayContextC::DRAW_OR, m_dc->getDrawMode()) << "draw mode restored";
    m_dc->setDrawMode(mode);

    const SizeC cell = m_dc->getDefaultFont()->getSize();
    const int w = cell.getX();
    const int h = cell.getY();
    const std::vector<DrawOp> lines = m_dc->opsOf(DrawOp::LINE);
    ASSERT_EQ(3u, lines.size());
    // One line just left of the text and two just right of its two characters. With a cell 8
    // pixels wide and POS at x 40, they would stand at x 39, 56 and 57.
    const int xs[] = {POS.getX() - 1, POS.getX() + 2 * w, POS.getX() + 2 * w + 1};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(PointC(xs[i], POS.getY()), lines[i].at);
        // The end point belongs to the line, hence h - 1 for a line as high as the cell.
        EXPECT_EQ(PointC(xs[i], POS.getY() + h - 1), lines[i].to);
        EXPECT_EQ(DisplayContextC::DRAW_COPY, lines[i].mode);
    }
    const std::vector<DrawOp> texts = m_dc->opsOf(DrawOp::TEXT);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("NP", texts[0].text);
    EXPECT_EQ(POS, texts[0].at);
    EXPECT_EQ(cell, texts[0].size);
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, texts[0].mode);

    m_dc->forget();
    drawOnce(edm);
    // Checks the whole record, so lines and text must both be missing from an unchanged pass.
    EXPECT_TRUE(m_dc->m_ops.empty());
    setSysShort(EdmStateWdgC::STA_EDM_MODE, 3);
    drawOnce(edm);
    ASSERT_EQ(1u, m_dc->opsOf(DrawOp::TEXT).size());
    EXPECT_EQ("PR", m_dc->opsOf(DrawOp::TEXT)[0].text);
}

// Built on StateSymbolTest, not EdmLabelTest, because it brings its own package with texts of four
// letters and one where the label takes two.
TEST_F(StateSymbolTest, EdmLabelOfTheWrongLengthFallsBackToItsOwnLetters)
{
    PackageBuilder builder;
    builder.addText(EdmStateWdgC::TXT_REFLECTORLESS, "LONG").addText(EdmStateWdgC::TXT_REFLECTOR, "P");
    usePackage(builder);
    char buf[8] = {};
    EdmStateWdgC::getLabel(7).getString(buf, sizeof buf);
    EXPECT_STREQ("RL", buf);
    EdmStateWdgC::getLabel(8).getString(buf, sizeof buf);
    EXPECT_STREQ("IR", buf);
    // One failed assert for each of the two texts of the wrong length.
    EXPECT_EQ(2, takeAssertFailures());
}

// ---------------------------------------------------------------- more pages

// A dialog whose view has a number of empty pages.
class PagedDlgC : public DialogAdgC {
public:
    PagedDlgC(IdT i_id, int i_nrPages) : DialogAdgC(i_id), m_nrPages(i_nrPages) {}
    // A base destructor can no longer reach this class's destroyView, so the view has to be
    // destroyed here.
    ~PagedDlgC() override { destroyView(); }

    bool createView() override
    {
        // The view is built with plain new and deleted by destroyView. The pages are handed to the
        // dialog widget, and page 0 is made current once they are all in.
        auto* const pWdg = new DialogWdgC();
        for (int i = 0; i < m_nrPages; ++i) {
            pWdg->addPage(new PageWdgC());
        }
        pWdg->setCurrentPage(0);
        setWidget(pWdg);
        pWdg->setAdget(this);
        return true;
    }
    void destroyView() override
    {
        // The pointer is saved first because setWidget(nullptr) drops the dialog's link to the
        // widget. Unlinking before the delete keeps the dialog from holding a pointer to a deleted
        // widget. With no view, delete gets null and does nothing.
        WidgetC* const pWdg = getWidget();
        setWidget(nullptr);
        setSuccessor(nullptr);
        delete pWdg;
    }
    // The dialog lives in the fixture's optional, not in a pool.
    bool isPoolObject() const override { return false; }

private:
    int m_nrPages;
};

class MorePagesTest : public StateSymbolTest {
protected:
    void SetUp() override
    {
        StateSymbolTest::SetUp();
        m_pRoot = std::make_unique<ZorvanC>();
        m_more.setPosition(POS);
        // Sets the running root aside and leaves none in place. The test without a dialog relies
        // on starting that way; show() installs the fixture's own root.
        m_pRunningRoot = ZorvanC::getRoot();
        ZorvanC::setRoot(nullptr);
    }
    void TearDown() override
    {
        // The running root goes back before m_pRoot is destroyed, so the global pointer does not
        // refer to a deleted root in between.
        ZorvanC::setRoot(m_pRunningRoot);
        m_pRoot.reset();
        StateSymbolTest::TearDown();
    }
    // Shows a dialog of i_nrPages on page i_page in an application of the
    // root that the widget looks at.
    void show(int i_nrPages, std::int16_t i_page)
    {
        // Handed over to the root by startAppl; the fixture does not delete it.
        auto* const pAppl = new TestApplC();
        ASSERT_EQ(0, m_pRoot->startAppl(pAppl));
        ASSERT_TRUE(pAppl->openDlg(&m_dlg.emplace(500, i_nrPages)));
        ASSERT_TRUE(m_dlg->getDialogWdg()->setCurrentPage(i_page));
        // Installed last, once the dialog stands on its page. A failed ASSERT above returns from
        // show() alone and not from the test, which then runs on without a root.
        ZorvanC::setRoot(m_pRoot.get());
    }
    // Which arrows one pass drew.
    std::pair<bool, bool> arrows()
    {
        m_dc->forget();
        drawOnce(m_more);
        const std::vector<DrawOp> up = m_dc->bitmapsOf(MorePgStateWdgC::getUpArrow());
        const std::vector<DrawOp> down = m_dc->bitmapsOf(MorePgStateWdgC::getDownArrow());
        // The arrows must account for everything drawn, so a stray line, text or other bitmap
        // fails here.
        EXPECT_EQ(up.size() + down.size(), m_dc->m_ops.size());
        if (!up.empty()) {
            EXPECT_EQ(POS, up[0].at);
        }
        if (!down.empty()) {
            // The down arrow keeps its place 12 pixels lower, at (40, 36), whether or not the up
            // arrow is drawn.
            EXPECT_EQ(POS + PointC(0, 8 + 4), down[0].at);
        }
        return {up.size() == 1, down.size() == 1};
    }

    // Outlives the root: TearDown resets m_pRoot while the dialog still exists, and being declared
    // first among these members it is destroyed last.
    std::optional<PagedDlgC> m_dlg;
    std::unique_ptr<ZorvanC> m_pRoot;
    ZorvanC* m_pRunningRoot = nullptr;
    MorePgStateWdgC m_more;
};

TEST_F(MorePagesTest, FirstOfThreePagesShowsOnlyTheDownArrow)
{
    show(3, 0);
    EXPECT_EQ(std::make_pair(false, true), arrows());
    // Drawn at every pass, not only on a change.
    EXPECT_EQ(std::make_pair(false, true), arrows());
}

TEST_F(MorePagesTest, MiddlePageShowsBothArrowsAndTheLastOnlyTheUpArrow)
{
    show(3, 1);
    EXPECT_EQ(std::make_pair(true, true), arrows());
    // The same widget follows the page change without resetString, since it draws at each pass.
    ASSERT_TRUE(m_dlg->getDialogWdg()->setCurrentPage(2));
    EXPECT_EQ(std::make_pair(true, false), arrows());
}

TEST_F(MorePagesTest, SinglePageShowsNoArrow)
{
    show(1, 0);
    EXPECT_EQ(std::make_pair(false, false), arrows());
}

TEST_F(MorePagesTest, WithoutActiveDialogBothArrowsShow)
{
    // Takes the widget through three stages of a missing dialog: no root, a root with no
    // application, an application with no dialog. Each must give both arrows, not none.
    EXPECT_EQ(std::make_pair(true, true), arrows()) << "no root";
    ZorvanC::setRoot(m_pRoot.get());
    EXPECT_EQ(std::make_pair(true, true), arrows()) << "a root without application";
    auto* const pAppl = new TestApplC();
    ASSERT_EQ(0, m_pRoot->startAppl(pAppl));
    EXPECT_EQ(std::make_pair(true, true), arrows()) << "an application without dialog";
}

} // namespace
} // namespace mmitest
