// The progress bar widget: frame, fill and percentage for a fraction.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/pbaradg.h"
#include "lib_mmi/pbarwdg.h"
#include "mmi/cell_dc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// The bar holds the adget and the adget points at m_fraction, so a test changes the float and
// draws again, without telling the widget.
class ProgressBarTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_bar.setPosition(10, 20);
        ASSERT_TRUE(m_bar.setAdget(&m_adg));
    }
    void TearDown() override
    {
        m_bar.setAdget(nullptr);
        WidgetTest::TearDown();
    }

    // Draws the bar at the fraction; answers the percentage shown.
    std::string drawAt(float i_fraction)
    {
        m_fraction = i_fraction;
        m_dc.clear();
        CommandC* pCmd = nullptr;
        m_bar.draw(&m_dc, pCmd);
        EXPECT_EQ(nullptr, pCmd);
        const std::vector<CellDrawOp> texts = m_dc.texts();
        // "?" stands for anything but exactly one text and matches no expected percentage.
        return texts.size() == 1 ? texts[0].text : "?";
    }
    // The last x of the fill on each inner row; -1 when the rows differ.
    int fillEnd() const
    {
        const std::vector<CellDrawOp> lines = m_dc.lines();
        // -2 means that no fill row was seen yet, and it is the answer if there are none.
        int end = -2;
        // The first four lines are the frame, so the fill starts at index 4; this relies on the
        // frame being drawn first.
        for (std::size_t i = 4; i < lines.size(); ++i) {
            if (lines[i].at.getX() != 11 || lines[i].at.getY() != lines[i].to.getY()) {
                return -1;
            }
            // Once rows differ, -1 stays, as no later row ends there.
            end = end == -2 || end == lines[i].to.getX() ? lines[i].to.getX() : -1;
        }
        return end;
    }

    CellRecordingDC m_dc{SizeC(8, 16)};
    // The program's fraction, which the bar's adget points at.
    float m_fraction = 0.0F;
    ProgressBarAdgC m_adg{440, &m_fraction};
    ProgressBarWdgC m_bar{SizeC(100, 10)};
};

TEST_F(ProgressBarTest, FrameFillAndPercentageOfAFraction)
{
    // 45.6 percent is cut to 45, not rounded up.
    EXPECT_EQ("45%", drawAt(0.456F));
    const std::vector<CellDrawOp> lines = m_dc.lines();
    // The frame runs from y 20 to 30, which leaves the rows 21 to 29.
    ASSERT_EQ(4u + 9u, lines.size()) << "four frame lines and one line per inner row";
    EXPECT_EQ(PointC(10, 20), lines[0].at);
    EXPECT_EQ(PointC(110, 20), lines[0].to);
    EXPECT_EQ(PointC(10, 30), lines[1].at);
    EXPECT_EQ(PointC(110, 30), lines[1].to);
    EXPECT_EQ(PointC(10, 20), lines[2].at);
    EXPECT_EQ(PointC(10, 30), lines[2].to);
    EXPECT_EQ(PointC(110, 20), lines[3].at);
    EXPECT_EQ(PointC(110, 30), lines[3].to);
    EXPECT_EQ(21, lines[4].at.getY());
    EXPECT_EQ(29, lines.back().at.getY());
    EXPECT_EQ(11 + 45, fillEnd());
    const CellDrawOp label = m_dc.texts()[0];
    // The label is centred under the bar: three characters of 8 are 24 wide, so it starts 12 left
    // of the middle, at 10 + 1 + 50 - 12 = 49.
    EXPECT_EQ(PointC(10 + 1 + 100 / 2 - 3 * 8 / 2, 20 + 10 + ProgressBarWdgC::LABEL_GAP), label.at);
    EXPECT_EQ(SizeC(8, 16), label.cell);
    EXPECT_TRUE(m_dc.isInvalid()) << "the page is repainted whole next time";
}

TEST_F(ProgressBarTest, FractionOutsideZeroToOneIsHeldAtItsEnds)
{
    // A full bar's fill ends at 111. At zero the rows are still drawn, from 11 to 11. 0.999 stays
    // at 99%, so 100% appears only once the fraction reaches one.
    const struct {
        float fraction;
        const char* shown;
        int fillEnd;
    } cases[] = {
        {1.5F, "100%", 10 + 100 + 1}, {1.0F, "100%", 10 + 100 + 1}, {-0.2F, "0%", 11},
        {0.0F, "0%", 11},             {0.999F, "99%", 11 + 99},      {0.5F, "50%", 11 + 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, drawAt(c.fraction)) << c.fraction;
        EXPECT_EQ(c.fillEnd, fillEnd()) << c.fraction;
    }
}

TEST_F(ProgressBarTest, BarWithoutFractionOrWithAStandInAdgetShowsNoProgress)
{
    m_adg.setValue(nullptr);
    CommandC* pCmd = nullptr;
    m_bar.draw(&m_dc, pCmd);
    ASSERT_EQ(1u, m_dc.texts().size());
    EXPECT_EQ("0%", m_dc.texts()[0].text);

    // setAdget accepts this adget for its progress bar kind, but it brings no fraction to show.
    TestLeafAdgC standIn(WidgetC::WDG_PROGRESSBAR, 441);
    ASSERT_TRUE(m_bar.setAdget(&standIn));
    m_dc.clear();
    m_bar.draw(&m_dc, pCmd);
    ASSERT_EQ(1u, m_dc.texts().size());
    EXPECT_EQ("0%", m_dc.texts()[0].text);
    // standIn ends with this body, before TearDown runs, so the bar must let go of it here.
    m_bar.setAdget(nullptr);
}

TEST_F(ProgressBarTest, BarWithoutAdgetOrFontIsReportedAndNotDrawn)
{
    m_bar.setAdget(nullptr);
    drawAt(0.3F);
    EXPECT_TRUE(m_dc.ops().empty());
    // Taking the count also clears it, so the second half expects one again.
    EXPECT_EQ(1, takeAssertFailures());

    ASSERT_TRUE(m_bar.setAdget(&m_adg));
    m_dc.dropFonts();
    drawAt(0.3F);
    EXPECT_TRUE(m_dc.ops().empty());
    EXPECT_EQ(1, takeAssertFailures());
}

TEST(ProgressBarLayout, BarReadFromALayoutHasTheStandardFrame)
{
    EXPECT_EQ(SizeC(150, 30), ProgressBarWdgC::LAYOUT_BAR_SIZE);
    // A bar built without a size has none; the standard size is a constant of its own.
    EXPECT_EQ(SizeC(0, 0), ProgressBarWdgC().getBarSize());
}

} // namespace
} // namespace mmitest
