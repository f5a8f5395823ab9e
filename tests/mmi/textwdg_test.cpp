// Fixed texts, numbered menu texts and the title line: what they draw, where,
// in which mode, and how often.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/titlewdg.h"
#include "mmi/cell_dc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

constexpr std::uint16_t TXT_MEASURE = 20;
// Its text is one character longer than a WStringC holds, so it is in the package but cannot be
// loaded.
constexpr std::uint16_t TXT_TOO_LONG = 21;
constexpr std::uint16_t TXT_SETUP = 22;

// Checks one recorded text in full. It does not stop the test on a mismatch, and callers first
// assert the number of records before they index into them.
void expectText(const CellDrawOp& i_op, const std::string& i_text, int i_x, int i_y, const SizeC& i_cell,
                std::int32_t i_mode)
{
    EXPECT_EQ(CellDrawOp::TEXT, i_op.kind);
    EXPECT_EQ(i_text, i_op.text);
    EXPECT_EQ(PointC(i_x, i_y), i_op.at) << "'" << i_op.text << "' at " << i_op.at.getX() << "," << i_op.at.getY();
    EXPECT_EQ(i_cell, i_op.cell) << "'" << i_op.text << "'";
    EXPECT_EQ(i_mode, i_op.mode) << "'" << i_op.text << "'";
}

class TextWidgetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        support::PackageBuilder builder;
        builder.addText(TXT_MEASURE, "Measure").addText(TXT_SETUP, "Setup");
        builder.addText(TXT_TOO_LONG, std::string(WStringC::MAXLEN + 1, 'x'));
        loadPackage(builder);
    }

    void draw(LeafWdgC& io_wdg)
    {
        CommandC* pCmd = nullptr;
        io_wdg.draw(&m_dc, pCmd);
        EXPECT_EQ(nullptr, pCmd);
    }

    CellRecordingDC m_dc{SizeC(8, 16)};
    // The same size as the cell of m_dc; the expected positions and font sizes are worked out from
    // it.
    const SizeC m_cell{8, 16};
};

TEST_F(TextWidgetTest, TextIsDrawnOnceInTheCurrentModeUntilThePageIsRepainted)
{
    TextWdgC text;
    text.setTxtId(TXT_MEASURE);
    text.setPosition(10, 40);
    // Focus has no effect on a plain text: it is drawn in the XOR mode set here, not inverted.
    text.setFocus(true);
    m_dc.setDrawMode(DisplayContextC::DRAW_XOR);
    draw(text);
    ASSERT_EQ(1u, m_dc.ops().size());
    expectText(m_dc.ops()[0], "Measure", 10, 40, m_cell, DisplayContextC::DRAW_XOR);

    draw(text);
    EXPECT_EQ(1u, m_dc.ops().size()) << "drawn once";
    text.setTxtId(TXT_SETUP);
    // Does two things: it allows another draw, and it drops the loaded text so that the new id
    // takes effect.
    text.resetString();
    draw(text);
    ASSERT_EQ(2u, m_dc.ops().size());
    EXPECT_EQ("Setup", m_dc.ops()[1].text) << "a new text id is loaded at the next draw after resetString";
}

TEST_F(TextWidgetTest, TextTheTableCannotGiveShowsItsId)
{
    const struct {
        // Three ways to fail: 77 is not in the package, -1 is no valid id, and 21 is too long.
        // Each shows "TXTID" and the number, sign included.
        std::int16_t txtId;
        const char* shown;
    } cases[] = {{77, "TXTID77"}, {-1, "TXTID-1"}, {static_cast<std::int16_t>(TXT_TOO_LONG), "TXTID21"}};
    for (const auto& c : cases) {
        TextWdgC text;
        text.setTxtId(c.txtId);
        m_dc.clear();
        draw(text);
        ASSERT_EQ(1u, m_dc.ops().size());
        EXPECT_EQ(c.shown, m_dc.ops()[0].text);
    }
}

struct AutoNumCase {
    std::int8_t number;
    const char* label;
};

class NumberedTextLabel : public TextWidgetTest, public ::testing::WithParamInterface<AutoNumCase> {};

// The label ends at x 280, so its length decides where it starts. "  (3)" and " (03)" have 5
// characters of 8 pixels and start at 240; "  (19)" has 6 and starts at 232.
TEST_P(NumberedTextLabel, EndsAtTheDisplaysRightEdgeOnTheEntrysRow)
{
    AutoNumTextWdgC entry;
    entry.setTxtId(TXT_MEASURE);
    entry.setAutoNum(GetParam().number);
    entry.setPosition(16, 72);
    draw(entry);
    ASSERT_EQ(2u, m_dc.ops().size());
    expectText(m_dc.ops()[0], "Measure", 16, 72, m_cell, DisplayContextC::DRAW_COPY);
    // Every digit and the closing bracket on the display, whatever the
    // label's length.
    const int labelX = 280 - static_cast<int>(std::strlen(GetParam().label)) * m_cell.getX();
    expectText(m_dc.ops()[1], GetParam().label, labelX, 72, m_cell, DisplayContextC::DRAW_COPY);
    EXPECT_EQ(GetParam().number, entry.getAutoNum());
}

// Numbers 1 to 9 are shown as they are. From 10 to 18 the label is the number less 9 with a zero
// in front, so 12 gives "(03)" and 18 gives "(09)". The neighbours 19 and -1 are outside both
// ranges and are printed plainly.
INSTANTIATE_TEST_SUITE_P(Shortcuts, NumberedTextLabel,
                         ::testing::Values(AutoNumCase{3, "  (3)"}, AutoNumCase{12, " (03)"}, AutoNumCase{1, "  (1)"},
                                           AutoNumCase{9, "  (9)"}, AutoNumCase{10, " (01)"}, AutoNumCase{18, " (09)"},
                                           AutoNumCase{19, "  (19)"}, AutoNumCase{-1, "  (-1)"}));

TEST_F(TextWidgetTest, FocusedNumberedTextIsInvertedAndTheModeIsSetBack)
{
    AutoNumTextWdgC entry;
    entry.setTxtId(TXT_MEASURE);
    entry.setAutoNum(2);
    // Set before the first draw. The entry and its label are both inverted, and the copy mode is
    // back afterwards.
    entry.setFocus(true);
    draw(entry);
    ASSERT_EQ(2u, m_dc.ops().size());
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, m_dc.ops()[0].mode);
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, m_dc.ops()[1].mode);
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc.getDrawMode());
    draw(entry);
    EXPECT_EQ(2u, m_dc.ops().size()) << "drawn once, focused or not";
}

TEST_F(TextWidgetTest, NumberedTextOfAnInactiveEntryIsNotDrawn)
{
    NopCmdC chosen(5);
    AutoNumTextAdgC adg(400, &chosen);
    TestPkgDlgC dlg(300);
    AutoNumTextWdgC entry;
    entry.setTxtId(TXT_MEASURE);
    ASSERT_TRUE(entry.setAdget(&adg));
    adg.setInactive(&dlg, true);
    draw(entry);
    EXPECT_TRUE(m_dc.ops().empty());
    // The pass that was skipped does not count as drawn, so the entry appears at the next one
    // without resetString.
    adg.setInactive(&dlg, false);
    draw(entry);
    EXPECT_EQ(2u, m_dc.ops().size());
    // Unlinks the widget from the adget before the locals are destroyed.
    entry.setAdget(nullptr);
}

TEST_F(TextWidgetTest, TitleIsAnInvertedBarFromTheLeftEdgeDrawnAtEveryPass)
{
    TitleWdgC title;
    title.setTxtId(TXT_MEASURE);
    title.setPosition(40, 0);
    // The second pass must draw the same two texts again. The blanks of the bar come first and
    // start at x 0, while the title keeps its own x of 40; in the other order the bar would cover
    // the title.
    for (int pass = 0; pass < 2; ++pass) {
        m_dc.clear();
        draw(title);
        ASSERT_EQ(2u, m_dc.ops().size());
        // 8-pixel cells: 280 / 8 + 1 cells reach the right edge.
        expectText(m_dc.ops()[0], std::string(36, ' '), 0, 0, m_cell, DisplayContextC::DRAW_INVERSE);
        expectText(m_dc.ops()[1], "Measure", 40, 0, m_cell, DisplayContextC::DRAW_INVERSE);
        EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc.getDrawMode());
    }
    // Without resetString here, the new id has no effect on a title that has already loaded its
    // text.
    title.setTxtId(TXT_SETUP);
    m_dc.clear();
    draw(title);
    EXPECT_EQ("Measure", m_dc.ops()[1].text) << "a title keeps the text it loaded";
}

TEST_F(TextWidgetTest, TitleBarIsAtLeastTwentyFiveCellsForWideFonts)
{
    // With cells 16 pixels wide, 280 / 16 + 1 gives just 18 cells, so the minimum decides the
    // length. The bar takes its y of 2 from the title but still starts at x 0.
    CellRecordingDC wide(SizeC(16, 24));
    TitleWdgC title;
    title.setTxtId(TXT_SETUP);
    title.setPosition(8, 2);
    CommandC* pCmd = nullptr;
    title.draw(&wide, pCmd);
    ASSERT_EQ(2u, wide.ops().size());
    expectText(wide.ops()[0], std::string(TitleWdgC::MIN_BAR_CELLS, ' '), 0, 2, SizeC(16, 24),
               DisplayContextC::DRAW_INVERSE);
}

} // namespace
} // namespace mmitest
