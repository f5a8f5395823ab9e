// The selection list widget: the entry fitted right-aligned into its field,
// and the arrow pictures behind it.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/slistadg.h"
#include "lib_mmi/slistwdg.h"
#include "mmi/cell_dc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// Each byte holds eight rows of one column, with the lowest bit on top. In a picture 12 wide, the
// pixel at x 3, y 10 is bit 2 of byte 3 + 12 * 1 = 15. The position is not checked, so callers
// must stay inside the picture.
bool pixel(const BitmapC& i_bmp, int i_x, int i_y)
{
    const int width = i_bmp.getSize().getX();
    return ((i_bmp.getData()[i_x + width * (i_y / 8)] >> (i_y % 8)) & 1) != 0;
}

// Rows [rowFrom, rowTo] are drawn from xFrom to xTo, nothing else.
struct Span {
    // Both ends are included, so {0, 2, 8, 9} is three rows of two pixels.
    int rowFrom, rowTo, xFrom, xTo;
};

void expectPicture(const BitmapC& i_bmp, int i_width, int i_height, std::initializer_list<Span> i_spans,
                   const char* i_pcName)
{
    // A wrong size has to end the check here, since the loops below would then read past the
    // picture's data.
    ASSERT_EQ(SizeC(i_width, i_height), i_bmp.getSize()) << i_pcName;
    for (int y = 0; y < i_height; ++y) {
        for (int x = 0; x < i_width; ++x) {
            bool expected = false;
            for (const Span& span : i_spans) {
                // A pixel is expected when at least one span covers it. The others must be blank,
                // so the spans have to describe the whole picture.
                expected = expected || (y >= span.rowFrom && y <= span.rowTo && x >= span.xFrom && x <= span.xTo);
            }
            EXPECT_EQ(expected, pixel(i_bmp, x, y)) << i_pcName << " at " << x << "," << y;
        }
    }
}

TEST(SelectionArrowPictures, AreTheTwoSizesOfTheLeftAndRightArrow)
{
    // The tip is at column 2 in rows 9 to 14, and the shape grows by two columns every three rows
    // towards column 9. The right arrow is its mirror image, column x becoming 11 - x.
    expectPicture(SelectionListWdgC::getLargeLeftArrow(), 12, 24,
                  {{0, 2, 8, 9}, {3, 5, 6, 9}, {6, 8, 4, 9}, {9, 14, 2, 9}, {15, 17, 4, 9}, {18, 20, 6, 9}, {21, 23, 8, 9}},
                  "large left");
    expectPicture(SelectionListWdgC::getLargeRightArrow(), 12, 24,
                  {{0, 2, 2, 3}, {3, 5, 2, 5}, {6, 8, 2, 7}, {9, 14, 2, 9}, {15, 17, 2, 7}, {18, 20, 2, 5}, {21, 23, 2, 3}},
                  "large right");
    // Half the large steps: one column every two rows. The mirror rule here is 7 - x.
    expectPicture(SelectionListWdgC::getSmallLeftArrow(), 8, 16,
                  {{0, 1, 5, 5}, {2, 3, 4, 5}, {4, 5, 3, 5}, {6, 9, 2, 5}, {10, 11, 3, 5}, {12, 13, 4, 5}, {14, 15, 5, 5}},
                  "small left");
    expectPicture(SelectionListWdgC::getSmallRightArrow(), 8, 16,
                  {{0, 1, 2, 2}, {2, 3, 2, 3}, {4, 5, 2, 4}, {6, 9, 2, 5}, {10, 11, 2, 4}, {12, 13, 2, 3}, {14, 15, 2, 2}},
                  "small right");
}

class SelectionWidgetTest : public WidgetTest {
protected:
    void TearDown() override
    {
        // Unbinds the widget before the base fixture is taken down, whatever the test left bound.
        m_wdg.setAdget(nullptr);
        WidgetTest::TearDown();
    }

    void bind(const char* i_pcEntry)
    {
        // The list keeps a pointer to the string, so it has to be a member that outlives this
        // call.
        m_entry = WStringC(i_pcEntry);
        m_list.addString(&m_entry, nullptr);
        ASSERT_TRUE(m_wdg.setAdget(&m_list));
    }
    void draw(CellRecordingDC& io_dc)
    {
        CommandC* pCmd = nullptr;
        m_wdg.draw(&io_dc, pCmd);
        // Drawing must not answer a command, so the pointer stays null in every test that draws
        // through this helper.
        EXPECT_EQ(nullptr, pCmd);
    }

    WStringC m_entry;
    SelectionListAdgC m_list{430};
    // Eight cells wide. The pixel width follows from the cell width of the font, 88 with 11 and 64
    // with 8.
    SelectionListWdgC m_wdg{8};
};

TEST_F(SelectionWidgetTest, EntryEndsAtTheFieldsRightEdgeAndTheArrowsFollowIt)
{
    bind("AB");
    m_wdg.setPosition(100, 40);
    m_wdg.setFocus(true);
    CellRecordingDC dc(SizeC(11, 24));
    // The second pass starts from a cleared recording and must give the same four operations, so a
    // redraw does not depend on what was drawn before.
    for (int pass = 0; pass < 2; ++pass) {
        dc.clear();
        draw(dc);
        const std::vector<CellDrawOp>& ops = dc.ops();
        // Guards the indexing below and fixes the order: wipe, entry, left arrow, right arrow.
        ASSERT_EQ(4u, ops.size()) << "pass " << pass;
        EXPECT_EQ("        ", ops[0].text) << "the field is wiped";
        EXPECT_EQ(PointC(100, 40), ops[0].at);
        EXPECT_EQ(SizeC(11, 24), ops[0].cell);
        EXPECT_EQ("AB", ops[1].text);
        // The field ends at 100 + 88 = 188 and two cells take 22, so the entry starts at 166.
        EXPECT_EQ(PointC(100 + 88 - 22, 40), ops[1].at);
        EXPECT_EQ(DisplayContextC::DRAW_INVERSE, ops[1].mode) << "the focused field is inverted";
        EXPECT_EQ(&SelectionListWdgC::getLargeLeftArrow(), ops[2].pBitmap);
        // One pixel stays free behind the field, which puts the left arrow at 189. The right one
        // follows after its 12 columns, at 201.
        EXPECT_EQ(PointC(100 + 89, 40), ops[2].at);
        EXPECT_EQ(&SelectionListWdgC::getLargeRightArrow(), ops[3].pBitmap);
        EXPECT_EQ(PointC(100 + 89 + 12, 40), ops[3].at);
        EXPECT_EQ(DisplayContextC::DRAW_COPY, ops[3].mode) << "the arrows are never inverted";
    }
}

TEST_F(SelectionWidgetTest, FontsOfOtherHeightsGetTheSmallArrows)
{
    bind("AB");
    CellRecordingDC dc(SizeC(8, 16));
    draw(dc);
    const std::vector<CellDrawOp> pictures = dc.bitmaps();
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ(&SelectionListWdgC::getSmallLeftArrow(), pictures[0].pBitmap);
    // The field is 8 * 8 = 64 wide from 0, plus the one free pixel. The second arrow comes 8
    // columns later, at 73.
    EXPECT_EQ(PointC(65, 0), pictures[0].at);
    EXPECT_EQ(&SelectionListWdgC::getSmallRightArrow(), pictures[1].pBitmap);
    EXPECT_EQ(PointC(73, 0), pictures[1].at);
}

TEST_F(SelectionWidgetTest, EntryLongerThanTheFieldIsCutToWhatFits)
{
    // Thirteen characters need 104 pixels and the field has 64, so eight remain, and they start
    // exactly at its left edge.
    bind("Reflectorless");
    CellRecordingDC dc(SizeC(8, 16));
    draw(dc);
    ASSERT_GE(dc.texts().size(), 2u);
    EXPECT_EQ("Reflecto", dc.texts()[1].text);
    EXPECT_EQ(PointC(0, 0), dc.texts()[1].at);
    EXPECT_EQ(WStringC("Reflectorless"), m_entry) << "only what is drawn is cut";
}

TEST_F(SelectionWidgetTest, WideFieldIsWipedWithThirtyBlanksAtMost)
{
    SelectionListWdgC wide(40);
    m_entry = WStringC("x");
    m_list.addString(&m_entry, nullptr);
    ASSERT_TRUE(wide.setAdget(&m_list));
    CellRecordingDC dc(SizeC(6, 16));
    CommandC* pCmd = nullptr;
    wide.draw(&dc, pCmd);
    ASSERT_GE(dc.texts().size(), 2u);
    EXPECT_EQ(std::string(SelectionListWdgC::MAX_WIPE_CELLS, ' '), dc.texts()[0].text);
    // The entry is placed by the full 40 cells, not by the 30 that are wiped: 240 - 6 = 234.
    EXPECT_EQ(PointC(40 * 6 - 6, 0), dc.texts()[1].at) << "the entry still ends at the field's edge";
    // TearDown unbinds only m_wdg, so this local widget is released here.
    wide.setAdget(nullptr);
}

TEST_F(SelectionWidgetTest, ListThatNeverHadAnEntryShowsAnEmptyField)
{
    // Binds the list directly, because the helper would add an entry first.
    ASSERT_TRUE(m_wdg.setAdget(&m_list));
    CellRecordingDC dc(SizeC(8, 16));
    draw(dc);
    EXPECT_EQ(1u, dc.texts().size()) << "only the wipe";
    EXPECT_EQ(2u, dc.bitmaps().size());
}

TEST_F(SelectionWidgetTest, NothingIsDrawnWithoutAdgetFontsOrWhileInactive)
{
    CellRecordingDC dc(SizeC(8, 16));
    draw(dc);
    EXPECT_EQ(1, takeAssertFailures()) << "no adget";

    bind("AB");
    TestPkgDlgC dlg(300);
    // Being inactive is a normal state: nothing is drawn and, unlike the missing adget, nothing is
    // reported.
    m_list.setInactive(&dlg, true);
    draw(dc);
    EXPECT_EQ(0, takeAssertFailures());
    // Without this the next draw would stop at the inactive adget and never reach the missing
    // fonts.
    m_list.setInactive(&dlg, false);

    dc.dropFonts();
    draw(dc);
    EXPECT_EQ(1, takeAssertFailures()) << "no fonts";
    // The recording was never cleared, so this covers all three draws.
    EXPECT_TRUE(dc.ops().empty());
}

} // namespace
} // namespace mmitest
