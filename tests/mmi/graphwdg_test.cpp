// The graphic widgets: the polygon box, the reflector plan, the stake-out
// guide, the main-menu pictures and the electronic level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "lib_mmi/font.h"
#include "lib_mmi/graphwdg.h"
#include "lib_mmi/lvlwdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/polyadg.h"
#include "lib_mmi/polywdg.h"
#include "lib_mmi/reposadg.h"
#include "lib_mmi/reposwdg.h"
#include "lib_mmi/soposadg.h"
#include "lib_mmi/soposwdg.h"
#include "lib_mmi/wdgfact.h"
#include "mmi/symbols_fixture.h"

namespace mmitest {
namespace {

using support::DialogLayout;
using support::PackageBuilder;

// The fixtures' own adgets are registered under this id, so tests that need a further adget take
// ADG_ID + 1 or + 2.
constexpr AdgetC::IdT ADG_ID = 700;
constexpr std::uint16_t LAYOUT_ID = 900;

// Base of the widget tests here. The package builder is a member so that a derived SetUp can add
// texts to it before buildLeaf adds the layout and loads the package. An adget must exist before
// buildLeaf is called with its id, or there is nothing to bind the leaf to.
class GraphicTest : public SymbolTest {
protected:
    // A leaf read from a one-leaf layout, bound to the adget registered under
    // i_adgId (as the busy indicator builds its view).
    std::unique_ptr<LeafWdgC> buildLeaf(WidgetC::TypeT i_type, AdgetC::IdT i_adgId, const PointC& i_pos)
    {
        m_builder.addDialog(LAYOUT_ID, DialogLayout(LAYOUT_ID)
                                           .page()
                                           .leaf(static_cast<std::int16_t>(i_type), i_adgId,
                                                 static_cast<std::int16_t>(i_pos.getX()),
                                                 static_cast<std::int16_t>(i_pos.getY()), 0, 0)
                                           .bytes());
        usePackage(m_builder);
        // The caller owns the leaf from here on. A null result is reported but still returned, so
        // each test asserts on it again before use.
        std::unique_ptr<LeafWdgC> pLeaf(WidgetFactoryC::getInstance()->createLeafView(LAYOUT_ID));
        EXPECT_NE(nullptr, pLeaf);
        return pLeaf;
    }
    std::vector<DrawOp> lines() const { return m_dc->opsOf(DrawOp::LINE); }

    PackageBuilder m_builder;
};

// ---------------------------------------------------------------- polygon box

class PolyBoxTest : public GraphicTest {
protected:
    // The adget gets the addresses of the points and of the count, so a test can change either
    // after the widget was built. HUGE_VAL marks the third point as not set; the fourth is an
    // ordinary point at zero.
    PolyBoxAdgC::PointT m_points[4] = {{0, 0, 0}, {0, 10, 0}, {HUGE_VAL, 0, 0}, {0, 0, 0}};
    std::uint16_t m_count = 2;
    PolyBoxAdgC m_adg{ADG_ID, m_points, &m_count};
};

TEST_F(PolyBoxTest, TwoPointsOnOneRowGiveOneLineAcrossTheBox)
{
    const PointC p(10, 20);
    std::unique_ptr<LeafWdgC> pBox = buildLeaf(WidgetC::WDG_POLYBOX, ADG_ID, p);
    ASSERT_NE(nullptr, pBox);
    // Building the leaf is enough to tie the two together; no draw pass is needed for it.
    EXPECT_EQ(pBox.get(), m_adg.getWidget()) << "the box makes itself its adget's widget";
    drawOnce(*pBox);

    ASSERT_EQ(1u, m_dc->opsOf(DrawOp::CLEAR_AREA).size());
    EXPECT_EQ(SizeC(119, 113), m_dc->opsOf(DrawOp::CLEAR_AREA)[0].size);
    ASSERT_EQ(1u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_EQ(p, m_dc->opsOf(DrawOp::RECT)[0].at);
    // Scale 115 / 10, horizontal offset (119 - 115) / 2, vertical offset
    // (119 - 0) / 2: the last point joins the first, so the segment is drawn
    // both ways.
    const std::vector<DrawOp> segs = lines();
    ASSERT_EQ(2u, segs.size());
    // Ten units at 115 / 10 = 11.5 pixels span 115 columns, from 2 to 117. The second number of a
    // point runs across the box, so two points that differ in it alone lie on one row.
    EXPECT_EQ(p + PointC(2, 56), segs[0].at);
    EXPECT_EQ(p + PointC(117, 56), segs[0].to);
    EXPECT_EQ(p + PointC(117, 56), segs[1].at);
    EXPECT_EQ(p + PointC(2, 56), segs[1].to);
    // The line is drawn twice, there and back. In XOR mode the second pass would wipe out the
    // first, so dark pixels also show that the lines are not drawn that way.
    for (int x = 2; x <= 117; ++x) {
        ASSERT_TRUE(m_dc->pixel(p.getX() + x, p.getY() + 56)) << x;
    }
    EXPECT_FALSE(m_dc->pixel(p.getX() + 1, p.getY() + 56));
    EXPECT_FALSE(m_dc->pixel(p.getX() + 2, p.getY() + 55));
}

TEST_F(PolyBoxTest, BoxIsRedrawnOnlyWhenTheCountChangesOrAfterReset)
{
    std::unique_ptr<LeafWdgC> pBox = buildLeaf(WidgetC::WDG_POLYBOX, ADG_ID, PointC(0, 0));
    ASSERT_NE(nullptr, pBox);
    drawOnce(*pBox);
    // The widget looks for a new count, not for new coordinates. Whoever moves a point without
    // changing the count must call resetString to have the box drawn again.
    m_points[1][1] = 5;
    m_dc->forget();
    drawOnce(*pBox);
    EXPECT_TRUE(m_dc->m_ops.empty()) << "same count, new coordinates";
    pBox->resetString();
    drawOnce(*pBox);
    EXPECT_EQ(2u, lines().size());
}

TEST_F(PolyBoxTest, UndefinedPointEndsTheOutline)
{
    // A triangle whose third point is not set: only its first side.
    m_points[1][0] = 10;
    // Index 1 now holds (10, 10), and the count takes in the unset third point.
    m_points[1][1] = 10;
    m_count = 3;
    std::unique_ptr<LeafWdgC> pBox = buildLeaf(WidgetC::WDG_POLYBOX, ADG_ID, PointC(0, 0));
    ASSERT_NE(nullptr, pBox);
    drawOnce(*pBox);
    // Neither the side to the unset point nor the closing side back to the first point is drawn.
    EXPECT_EQ(1u, lines().size());
    EXPECT_FALSE(PolyWdgC::isPointDefined(m_points[2]));
    EXPECT_TRUE(PolyWdgC::isPointDefined(m_points[3]));
}

TEST_F(PolyBoxTest, SinglePointOrOnePlaceDrawsOnlyTheBox)
{
    std::unique_ptr<LeafWdgC> pBox = buildLeaf(WidgetC::WDG_POLYBOX, ADG_ID, PointC(0, 0));
    ASSERT_NE(nullptr, pBox);
    // The count is changed after the leaf was built but before the first pass, which reads it
    // through the adget's pointer.
    m_count = 1;
    drawOnce(*pBox);
    EXPECT_EQ(1u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_TRUE(lines().empty());
    // Both points now lie at zero, so the outline has no extent to derive a scale from. The change
    // of the count from 1 to 2 is what brings about the second pass.
    m_points[1][1] = 0;
    m_count = 2;
    drawOnce(*pBox);
    // The record is not cleared between the passes, so this is one frame from each of them.
    EXPECT_EQ(2u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_TRUE(lines().empty());
}

// ---------------------------------------------------------------- reflector plan

class ReflectorPlanTest : public GraphicTest {
protected:
    // Two along and across pairs, one for the reflector and one for the instrument, measured from
    // the start point. The adget holds their addresses, so a test sets them before drawing.
    double m_refAlong = 10;
    double m_refAcross = 2;
    double m_insAlong = 0;
    double m_insAcross = 0;
    ReflectorPosAdgC m_adg{ADG_ID, &m_refAlong, &m_refAcross, &m_insAlong, &m_insAcross};
    const PointC m_p{10, 20};
};

TEST_F(ReflectorPlanTest, ReflectorTenAlongAndTwoAcrossLiesAboveAndRightOfTheInstrument)
{
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_REFLECTOR_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& plan = static_cast<ReflectorPosWdgC&>(*pWdg);
    MmiC::getDisplayContext();
    // Clears the repaint request first, so that the check after the pass sees one made by the
    // drawing.
    m_dc->validate();
    drawOnce(plan);

    // H = 10, W = 4, CONV = 13.3, SCALE = 48 / 59.
    EXPECT_EQ(PointC(81, 13), plan.getReflectorPos());
    // Ten units along come to 10 * 13.3 * 48 / 59 = 108 pixels, from row 121 up to row 13. Two
    // units across come to 21.6, rounded to 22, from column 59 to column 81.
    EXPECT_EQ(PointC(59, 121), plan.getInstrumentPos());
    EXPECT_EQ(PointC(59, 121), plan.getStartPos());
    EXPECT_TRUE(m_dc->isInvalid()) << "moving symbols ask for a full repaint";

    ASSERT_EQ(1u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_EQ(SizeC(119, 133), m_dc->opsOf(DrawOp::RECT)[0].size);
    ASSERT_EQ(1u, lines().size());
    // The axis runs up the plan through column 59, the middle of the 119-pixel frame.
    EXPECT_EQ(m_p + PointC(59, 126), lines()[0].at);
    EXPECT_EQ(m_p + PointC(59, 6), lines()[0].to);

    const auto reflector = m_dc->bitmapsOf(ReflectorPosWdgC::getReflectorSymbol());
    ASSERT_EQ(1u, reflector.size());
    // The plan's positions are points within the symbols, not their corners, so each bitmap starts
    // a little up and left: 3 and 3 pixels for the reflector, 3 left and 6 up for the instrument,
    // 3 left and 2 up for the start.
    EXPECT_EQ(m_p + PointC(81 - 3, 13 - 3), reflector[0].at);
    EXPECT_EQ(DisplayContextC::DRAW_XOR, reflector[0].mode);
    const auto instrument = m_dc->bitmapsOf(ReflectorPosWdgC::getInstrumentSymbol());
    ASSERT_EQ(1u, instrument.size());
    EXPECT_EQ(m_p + PointC(59 - 3, 121 - 6), instrument[0].at);
    EXPECT_EQ(DisplayContextC::DRAW_COPY, instrument[0].mode);
    const auto start = m_dc->bitmapsOf(ReflectorPosWdgC::getStartSymbol());
    ASSERT_EQ(1u, start.size());
    EXPECT_EQ(m_p + PointC(59 - 3, 121 - 2), start[0].at);
    // The reflector is drawn in XOR mode; the mode must be back at copy after the pass, or later
    // drawing into the same context would be inverted too.
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc->getDrawMode());
}

TEST_F(ReflectorPlanTest, InstrumentBehindTheStartLiftsThePlan)
{
    // From -5 to 5 the plan again spans ten units along, so the scale is the same as with the
    // instrument on the start point.
    m_refAlong = 5;
    m_refAcross = -1;
    m_insAlong = -5;
    m_insAcross = 1;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_REFLECTOR_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& plan = static_cast<ReflectorPosWdgC&>(*pWdg);
    drawOnce(plan);
    // H = 10, W = 2: CONV = 13.3; five units are 54 pixels at SCALE, the
    // start point lies 54 pixels above the instrument.
    EXPECT_EQ(PointC(59 - 11, 13), plan.getReflectorPos());
    // One unit across is 13.3 * 48 / 59 = 10.8 pixels, rounded to 11, to the left for the
    // reflector and to the right for the instrument.
    EXPECT_EQ(PointC(59 + 11, 121), plan.getInstrumentPos());
    EXPECT_EQ(PointC(59, 67), plan.getStartPos());
}

TEST_F(ReflectorPlanTest, UnsetValueLeavesOnlyFrameAndAxis)
{
    // One unset value of the four is enough to leave out all three symbols, even those whose own
    // values are known.
    m_refAlong = HUGE_VAL;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_REFLECTOR_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& plan = static_cast<ReflectorPosWdgC&>(*pWdg);
    drawOnce(plan);
    EXPECT_EQ(ReflectorPosWdgC::NULL_POINT, plan.getReflectorPos());
    EXPECT_EQ(ReflectorPosWdgC::NULL_POINT, plan.getInstrumentPos());
    EXPECT_EQ(ReflectorPosWdgC::NULL_POINT, plan.getStartPos());
    EXPECT_EQ(1u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_EQ(1u, lines().size());
    EXPECT_TRUE(m_dc->opsOf(DrawOp::BITMAP).empty());

    // A value the program does not give at all counts as unset too.
    ReflectorPosAdgC partial(ADG_ID + 1, &m_refAlong, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, partial.getReflectorAcross());
}

TEST_F(ReflectorPlanTest, AllValuesZeroPlaceEverySymbolOnTheStart)
{
    // With the instrument's values already zero there is no extent in either direction and so
    // nothing to scale by. The symbols then share the point halfway between rows 13 and 121, which
    // is row 67.
    m_refAlong = 0;
    m_refAcross = 0;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_REFLECTOR_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& plan = static_cast<ReflectorPosWdgC&>(*pWdg);
    drawOnce(plan);
    EXPECT_EQ(PointC(59, 67), plan.getStartPos());
    EXPECT_EQ(plan.getStartPos(), plan.getReflectorPos());
    EXPECT_EQ(plan.getStartPos(), plan.getInstrumentPos());
}

TEST_F(ReflectorPlanTest, AdgetGoingFirstLeavesTheWidgetWithoutAdget)
{
    // Declared outside the block so that the widget outlives the adget it was bound to.
    std::unique_ptr<LeafWdgC> pWdg;
    {
        ReflectorPosAdgC adg(ADG_ID + 2, &m_refAlong, &m_refAcross, &m_insAlong, &m_insAcross);
        pWdg = buildLeaf(WidgetC::WDG_REFLECTOR_POS, ADG_ID + 2, m_p);
        ASSERT_NE(nullptr, pWdg);
        ASSERT_EQ(&adg, pWdg->getAdget());
    }
    // The adget must take itself out of the widget when it is destroyed; otherwise the draw pass
    // below would follow a dangling pointer.
    EXPECT_EQ(nullptr, pWdg->getAdget());
    drawOnce(*pWdg);
    EXPECT_EQ(1, takeAssertFailures()) << "drawing without adget is reported";
}

// ---------------------------------------------------------------- stake-out guide

class SetOutTest : public GraphicTest {
protected:
    void SetUp() override
    {
        GraphicTest::SetUp();
        // The texts go into the builder before buildLeaf loads the package from it; added later
        // they would be missing from the loaded package.
        m_builder.addText(SetOutPosWdgC::TXT_TURN_1, "Turn").addText(SetOutPosWdgC::TXT_TURN_2, "instrument");
    }
    // The direction arrow drawn in row i_row (0 to 2), or -1.
    int rowArrow(int i_row)
    {
        // The three rows start below the 80-pixel-high plan and are one character cell high each.
        // The arrow stands one cell in and 4 pixels down, and it must be drawn at exactly this
        // place to be found.
        const SizeC cell = m_dc->getDefaultFont()->getSize();
        const PointC at = m_p + PointC(cell.getX(), 80 + i_row * cell.getY() + 4);
        for (int a = 0; a < SetOutPosWdgC::NOF_ARROWS; ++a) {
            for (const DrawOp& op : m_dc->bitmapsOf(SetOutPosWdgC::getArrow(static_cast<SetOutPosWdgC::ArrowT>(a)))) {
                if (op.at == at) {
                    return a;
                }
            }
        }
        return -1;
    }
    std::string rowText(int i_row)
    {
        const SizeC cell = m_dc->getDefaultFont()->getSize();
        // The text starts two cells in, behind the arrow. When nothing was drawn there the result
        // is "(none)", which makes a failed comparison easy to read.
        const PointC at = m_p + PointC(2 * cell.getX(), 80 + i_row * cell.getY());
        for (const DrawOp& op : m_dc->opsOf(DrawOp::TEXT)) {
            if (op.at == at) {
                return op.text;
            }
        }
        return "(none)";
    }

    // The adget reads these four through their addresses. With the defaults the first two place
    // the reflector, the third feeds the last row, and the fourth, the angle, is not set.
    double m_a = 0.1;
    double m_b = -0.05;
    double m_c = 0;
    double m_d = HUGE_VAL;
    SetOutPosAdgC m_adg{ADG_ID, &m_a, &m_b, &m_c, &m_d};
    const PointC m_p{150, 0};
};

TEST_F(SetOutTest, ReflectorStandsEightPixelsAboveAndFourLeftOfTheTarget)
{
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& guide = static_cast<SetOutPosWdgC&>(*pWdg);
    EXPECT_EQ(PointC(59, 40), guide.getCentre());
    drawOnce(guide);

    // Measured from the centre (59, 40), 0.1 moves the reflector up by 8 pixels and -0.05 moves it
    // left by 4, which is 80 pixels a metre.
    EXPECT_EQ(PointC(55, 32), guide.getReflectorPos());
    const auto reflector = m_dc->bitmapsOf(ReflectorPosWdgC::getReflectorSymbol());
    ASSERT_EQ(1u, reflector.size());
    EXPECT_EQ(m_p + PointC(52, 29), reflector[0].at);
    EXPECT_EQ(DisplayContextC::DRAW_XOR, reflector[0].mode);
    const auto target = m_dc->bitmapsOf(SetOutPosWdgC::getTargetSymbol());
    ASSERT_EQ(1u, target.size());
    // The target symbol starts 3 pixels left of and 4 above the centre, so that it covers the
    // centre point.
    EXPECT_EQ(m_p + PointC(56, 36), target[0].at);
    EXPECT_TRUE(m_dc->isInvalid());

    const auto frames = m_dc->opsOf(DrawOp::RECT);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(SizeC(119, 133), frames[0].size);
    // The outer frame holds the whole widget, the second one just the plan; the 53 rows left below
    // it are for the three lines of text.
    EXPECT_EQ(SizeC(119, 80), frames[1].size);

    // The arrows show the way back to the target: a reflector that stands above and to the left
    // must go down and to the right. The sign is told by the arrow alone, so the texts give the
    // bare amount. Zero takes the arrow of the positive side.
    EXPECT_EQ(SetOutPosWdgC::ARROW_DOWN, rowArrow(0));
    EXPECT_EQ(SetOutPosWdgC::ARROW_RIGHT, rowArrow(1));
    EXPECT_EQ(SetOutPosWdgC::ARROW_DOWN_BAR, rowArrow(2));
    EXPECT_EQ("   0.100 m", rowText(0));
    EXPECT_EQ("   0.050 m", rowText(1));
    EXPECT_EQ("   0.000 m", rowText(2));
}

TEST_F(SetOutTest, NegativeValuesTurnTheArrows)
{
    m_a = -0.2;
    m_b = 0.3;
    m_c = -1.5;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    drawOnce(*pWdg);
    // All three arrows turn round with the signs, while the text for -1.5 still reads 1.500.
    EXPECT_EQ(SetOutPosWdgC::ARROW_UP, rowArrow(0));
    EXPECT_EQ(SetOutPosWdgC::ARROW_LEFT, rowArrow(1));
    EXPECT_EQ(SetOutPosWdgC::ARROW_UP_BAR, rowArrow(2));
    EXPECT_EQ("   1.500 m", rowText(2));
}

TEST_F(SetOutTest, ReflectorBeyondThePlanSitsOnItsEdge)
{
    m_a = -3;
    m_b = 5;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    drawOnce(*pWdg);
    const auto reflector = m_dc->bitmapsOf(ReflectorPosWdgC::getReflectorSymbol());
    ASSERT_EQ(1u, reflector.size());
    // At 80 pixels a metre the reflector would lie 240 rows below and 400 columns right of the
    // centre. It is held back at column 118 and row 79, the last ones of the 119 x 80 plan.
    EXPECT_EQ(m_p + PointC(118 - 6, 79 - 6), reflector[0].at);
}

TEST_F(SetOutTest, OnlyAnAngleGivesTheTurningArrowAndTheAngleText)
{
    m_a = 0.2;
    // The reflector can be placed only when both of the first two values are set. With the second
    // one missing, the guide turns to the angle.
    m_b = HUGE_VAL;
    m_d = -0.1;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    auto& guide = static_cast<SetOutPosWdgC&>(*pWdg);
    drawOnce(guide);

    EXPECT_EQ(SetOutPosWdgC::NULL_POINT, guide.getReflectorPos());
    EXPECT_EQ(PointC(59, 40), guide.getAngleMark());
    EXPECT_DOUBLE_EQ(-0.1, guide.getAngle());
    // Six whole gon to turn the other way: the 12 x 12 arrow on the right.
    PointC arrowPos;
    // The call returns the bitmap and writes its place within the widget into arrowPos.
    const BitmapC& rArrow = SetOutPosWdgC::getTurningArrow(-0.1, arrowPos);
    EXPECT_EQ(SizeC(12, 12), rArrow.getSize());
    const auto arrows = m_dc->bitmapsOf(rArrow);
    ASSERT_EQ(1u, arrows.size());
    EXPECT_EQ(m_p + PointC(89, 13), arrows[0].at);
    // The turning arrow and its text take the target's place in the plan.
    EXPECT_TRUE(m_dc->bitmapsOf(SetOutPosWdgC::getTargetSymbol()).empty());

    const auto texts = m_dc->opsOf(DrawOp::TEXT);
    ASSERT_LE(2u, texts.size());
    EXPECT_EQ("Turn", texts[0].text);
    EXPECT_EQ(m_p + PointC(11, 20), texts[0].at);
    EXPECT_EQ("instrument", texts[1].text);
    // The second line of text begins one pixel below the first, whose height is taken from the
    // recorded operation.
    EXPECT_EQ(m_p + PointC(11, texts[0].size.getY() + 21), texts[1].at);

    // The second row changes from a distance to the angle: 0.1 * 200 / pi = 6.3662 gon. The minus
    // sign appears as the arrow, as it does with distances, so the text is formatted from 0.1.
    EXPECT_EQ(SetOutPosWdgC::ARROW_LEFT, rowArrow(1));
    WStringC angle;
    char expected[WStringC::MAXLEN + 1] = {};
    m_adg.formatAngleText(&angle, 0.1)->getString(expected, sizeof expected);
    EXPECT_EQ(expected, rowText(1));
    EXPECT_EQ("006.3662 g", rowText(1));
}

TEST_F(SetOutTest, TurningArrowGrowsWithTheAngle)
{
    struct Case {
        double gon;
        SizeC one;
        SizeC other;
    };
    // The pairs 10.5 and 11.5 lie on either side of a step in size. For small angles the two
    // directions have arrows of different widths; in the cases from 31.5 gon on both are 25 pixels
    // wide.
    const Case cases[] = {{5, {25, 12}, {12, 12}},   {10.5, {25, 12}, {12, 12}}, {11.5, {25, 14}, {18, 14}},
                          {31.5, {25, 28}, {25, 28}}, {51.5, {25, 45}, {25, 45}}, {101.5, {25, 52}, {25, 52}}};
    for (const Case& c : cases) {
        // A full circle is 400 gon, so 200 gon make pi.
        const double rad = c.gon * M_PI / 200.0;
        PointC pos;
        EXPECT_EQ(c.one, SetOutPosWdgC::getTurningArrow(rad, pos).getSize()) << c.gon;
        // The place depends on the direction alone and not on the size. Even the largest arrow, 25
        // x 52 at (89, 13), ends inside the 119 x 80 plan.
        EXPECT_EQ(PointC(1, 13), pos);
        EXPECT_EQ(c.other, SetOutPosWdgC::getTurningArrow(-rad, pos).getSize()) << c.gon;
        EXPECT_EQ(PointC(89, 13), pos);
    }
}

TEST_F(SetOutTest, NothingSetShowsTheTargetAlone)
{
    // The angle is unset in the fixture already, so neither a reflector nor a turning arrow can be
    // shown.
    m_a = HUGE_VAL;
    m_b = HUGE_VAL;
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    drawOnce(*pWdg);
    EXPECT_EQ(1u, m_dc->bitmapsOf(SetOutPosWdgC::getTargetSymbol()).size());
    EXPECT_TRUE(m_dc->bitmapsOf(ReflectorPosWdgC::getReflectorSymbol()).empty());
    EXPECT_EQ("----.--- m", rowText(0));
    // With both values missing the second row falls back to the angle's dashes and not to those of
    // a distance.
    EXPECT_EQ("---.---- g", rowText(1)) << "no across value and no angle";
}

TEST_F(SetOutTest, HeldGuideStaysAsItIsUntilTheHoldEnds)
{
    std::unique_ptr<LeafWdgC> pWdg = buildLeaf(WidgetC::WDG_SET_OUT_POS, ADG_ID, m_p);
    ASSERT_NE(nullptr, pWdg);
    // The hold is set before the first pass, so even the frames are left out.
    m_adg.setHold(true);
    EXPECT_TRUE(m_adg.isHold());
    drawOnce(*pWdg);
    EXPECT_TRUE(m_dc->m_ops.empty());

    // Ending the hold draws the guide into the MMI's image at once.
    DisplayContextC* const pMmiDc = MmiC::getDisplayContext();
    // This is the MMI's own context and not m_dc. It is cleared first, so that the repaint request
    // below can be put down to the end of the hold; no draw pass is made by the test here.
    pMmiDc->validate();
    m_adg.setHold(false);
    EXPECT_TRUE(pMmiDc->isInvalid());
    // The widget's top left corner lies on its frame, so a dark pixel there shows that the guide
    // was really drawn.
    EXPECT_TRUE(CSimulatorCore::isDarkPixel(static_cast<ZorvanDC*>(pMmiDc)->getFrame(), m_p.getX(), m_p.getY()));
    pMmiDc->validate();
    m_adg.setHold(false);
    EXPECT_FALSE(pMmiDc->isInvalid()) << "no hold ended";
}

TEST_F(SetOutTest, ValuesTheProgramDoesNotGiveAreUnset)
{
    SetOutPosAdgC partial(ADG_ID + 1, nullptr, &m_b, nullptr, nullptr);
    // HUGE_VAL stands for a value that is not set, and nothing below it may come back for a null
    // pointer.
    EXPECT_FALSE(partial.getA() < HUGE_VAL);
    EXPECT_DOUBLE_EQ(-0.05, partial.getB());
    EXPECT_FALSE(partial.getC() < HUGE_VAL);
    EXPECT_FALSE(partial.getD() < HUGE_VAL);
}

// ---------------------------------------------------------------- set-out texts

struct DistanceCase {
    // System value 41 picks the unit: 0 gives m, 1 ft, 2 fi, and 7 a form whose parts are
    // separated by middle dots. Value 219 set to 1 drops the space in front of "ft".
    std::int16_t sta41;
    std::int16_t sta219;
    double metres;
    const char* text;
};

// The adget of the fixture does the formatting; no widget is built for it.
class SetOutTextTest : public SetOutTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SetOutTextTest, DistanceTextInTheDisplayUnit)
{
    const DistanceCase& c = GetParam();
    setSysShort(41, c.sta41);
    setSysShort(219, c.sta219);
    WStringC text;
    char buf[WStringC::MAXLEN + 1] = {};
    // The function returns the text it was given, which lets the other tests chain getString to
    // the call.
    EXPECT_EQ(&text, m_adg.formatDistanceText(&text, c.metres));
    text.getString(buf, sizeof buf);
    EXPECT_STREQ(c.text, buf);
}

// Metres lose decimals as they grow, so that the text keeps its ten characters: 5.500, 55.55,
// 500.0, 5000. The literals are split after \xB7 because a hex escape takes in every hex digit
// that follows and would swallow the zeros.
INSTANTIATE_TEST_SUITE_P(
    Units, SetOutTextTest,
    ::testing::Values(DistanceCase{0, 0, 5.5, "   5.500 m"}, DistanceCase{0, 0, 500.0, "   500.0 m"},
                      DistanceCase{0, 0, 5000.0, "    5000 m"}, DistanceCase{0, 0, 55.55, "   55.55 m"},
                      DistanceCase{0, 0, HUGE_VAL, "----.--- m"},
                      DistanceCase{1, 0, 30.48 / 1.2, "   83.33 ft"},
                      DistanceCase{1, 1, 30.48 / 1.2, "   83.33ft"},
                      DistanceCase{2, 0, 152.4, "   500.0 fi"}, DistanceCase{2, 0, 304.8, "    1000 fi"},
                      DistanceCase{2, 0, HUGE_VAL, "-----.-- fi"},
                      DistanceCase{7, 0, 3.6576, "  12\xB7" "00\xB7" "00"},
                      DistanceCase{7, 0, 304.8, "   1000\xB7" "00"},
                      DistanceCase{7, 0, HUGE_VAL, "---\xB7--\xB7-"}));

TEST_F(SetOutTest, DistanceUnitWithoutFormatIsReported)
{
    // The texts above cover units 0, 1, 2 and 7. For 5 the adget has no format: it reports one
    // failure and still returns a text that can be shown.
    setSysShort(41, 5);
    WStringC text;
    char buf[WStringC::MAXLEN + 1] = {};
    m_adg.formatDistanceText(&text, 1.0)->getString(buf, sizeof buf);
    EXPECT_STREQ("?dist unit? m", buf);
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(SetOutTest, AngleTextWithLeadingZerosInTheDisplayUnit)
{
    struct Case {
        std::int16_t sta40;
        double rad;
        const char* text;
    };
    // The same 0.1 rad in each unit, padded with zeros to three whole digits, or four for mil. In
    // degrees, minutes and seconds 5.7296 becomes 5 degrees, 43 minutes and 46 seconds, the rest
    // being cut off.
    const Case cases[] = {
        {0, 0.1, "006.3662 g"},       {1, 0.1, "005.7296\xB0"},       {3, 0.1, "0101.86 mil"},
        {2, 0.1, " 005\xB0" "43'46\""}, {0, HUGE_VAL, "---.---- g"}, {2, HUGE_VAL, "---\xB0--'--\""},
        {3, HUGE_VAL, "----.-- mil"},
    };
    for (const Case& c : cases) {
        setSysShort(40, c.sta40);
        WStringC text;
        char buf[WStringC::MAXLEN + 1] = {};
        m_adg.formatAngleText(&text, c.rad)->getString(buf, sizeof buf);
        EXPECT_STREQ(c.text, buf) << "unit " << c.sta40;
    }
}

// ---------------------------------------------------------------- main menu

class MainGraphicTest : public GraphicTest {
protected:
    static void choose(double i_entry)
    {
        // The menu widget learns the chosen entry from this temporary value when it is drawn, so a
        // test sets it before the pass. ASSERT_EQ needs a function that returns void.
        ASSERT_EQ(RC_OK, olmetSetTempValue(MainGraphicWdgC::TMP_MENU_ENTRY, nullptr, i_entry, 3, 0, 0));
    }
    std::vector<DrawOp> inverted() const
    {
        std::vector<DrawOp> found;
        for (const DrawOp& op : m_dc->opsOf(DrawOp::BITMAP)) {
            if (op.mode == DisplayContextC::DRAW_INVERSE) {
                found.push_back(op);
            }
        }
        return found;
    }
};

TEST_F(MainGraphicTest, FirstPassDrawsAllSixEntriesWithTheChosenOneInverted)
{
    MainGraphicWdgC menu;
    choose(2);
    drawOnce(menu);
    for (int entry = 1; entry <= MainGraphicWdgC::NOF_ENTRIES; ++entry) {
        const auto pictures = m_dc->bitmapsOf(MainGraphicWdgC::getPicture(entry));
        // The chosen picture is drawn twice, first plain like the others and then inverted on top,
        // so its plain copy is the first operation found.
        ASSERT_EQ(entry == 2 ? 2u : 1u, pictures.size()) << entry;
        EXPECT_EQ(MainGraphicWdgC::getPicturePos(entry), pictures[0].at);
        EXPECT_EQ(DisplayContextC::DRAW_COPY, pictures[0].mode);
        const auto captions = m_dc->bitmapsOf(MainGraphicWdgC::getCaption(entry));
        ASSERT_EQ(1u, captions.size());
        EXPECT_EQ(MainGraphicWdgC::getCaptionPos(entry), captions[0].at);
        EXPECT_EQ(DisplayContextC::DRAW_COPY, captions[0].mode);
    }
    ASSERT_EQ(1u, inverted().size());
    EXPECT_EQ(PointC(109, 4), inverted()[0].at);
    // The entries form a grid of three columns, 93 pixels apart, and two rows, 79 apart; entry 6
    // stands in the last column of the second row.
    EXPECT_EQ(PointC(8 + 93 * 2, 62 + 79), MainGraphicWdgC::getCaptionPos(6));
}

TEST_F(MainGraphicTest, NewEntryRestoresTheOldPictureAndInvertsTheNewOne)
{
    MainGraphicWdgC menu;
    choose(2);
    drawOnce(menu);
    m_dc->forget();
    choose(4);
    drawOnce(menu);
    // A change costs two pictures, not a whole menu: the old one is put back in copy mode, then
    // the new one is drawn inverted. Captions are left alone.
    ASSERT_EQ(2u, m_dc->m_ops.size());
    EXPECT_EQ(MainGraphicWdgC::getPicture(2).getData(), m_dc->m_ops[0].data);
    EXPECT_EQ(PointC(109, 4), m_dc->m_ops[0].at);
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc->m_ops[0].mode);
    EXPECT_EQ(MainGraphicWdgC::getPicture(4).getData(), m_dc->m_ops[1].data);
    // Entry 4 opens the second row: one row (79) below entry 1 and one column (93) left of entry
    // 2's place, hence x = 109 - 93 = 16 and y = 4 + 79 = 83.
    EXPECT_EQ(PointC(16, 83), m_dc->m_ops[1].at);
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, m_dc->m_ops[1].mode);
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc->getDrawMode());

    m_dc->forget();
    drawOnce(menu);
    EXPECT_TRUE(m_dc->m_ops.empty()) << "nothing changed";
}

TEST_F(MainGraphicTest, AfterTheDisplayWasClearedTheWholeMenuComesBack)
{
    MainGraphicWdgC menu;
    choose(3);
    drawOnce(menu);
    // The widget remembers the entry it drew last and would draw nothing for the same one.
    // resetString makes it forget that, which is needed once the display has lost its contents.
    menu.resetString();
    m_dc->forget();
    drawOnce(menu);
    // Six pictures, six captions and the inverted picture make 13 operations.
    EXPECT_EQ(2u * MainGraphicWdgC::NOF_ENTRIES + 1, m_dc->m_ops.size());
    ASSERT_EQ(1u, inverted().size());
    EXPECT_EQ(MainGraphicWdgC::getPicturePos(3), inverted()[0].at);
}

TEST_F(MainGraphicTest, EntryOutsideTheMenuIsReportedAndHighlightsNothing)
{
    MainGraphicWdgC menu;
    choose(9);
    drawOnce(menu);
    // Entry 9 lies beyond the six of the menu. It is reported once, and the plain menu is still
    // drawn in full.
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(inverted().empty());
    EXPECT_EQ(2u * MainGraphicWdgC::NOF_ENTRIES, m_dc->m_ops.size());
}

// ---------------------------------------------------------------- level

TEST(LevelSteps, TiltsOfFiftyMicroradiansGiveOffsetsEightAndStepTwo)
{
    // 0.00005 rad is 0.00318 gon, or about 32 in the ten-thousandths used by the next test.
    EXPECT_EQ(8, LevelWdgC::vialOffset(0.00005));
    EXPECT_EQ(8, LevelWdgC::tubeOffset(0.00005));
    EXPECT_EQ(2, LevelWdgC::stepIndex(0.00005));
    EXPECT_EQ(-8, LevelWdgC::vialOffset(-0.00005));
    EXPECT_EQ(-2, LevelWdgC::stepIndex(-0.00005));
    // The first step moves the bubble down the screen, the second one moves it to the left, hence
    // (-2, 2) for (2, 2).
    EXPECT_EQ(PointC(-2, 2), LevelWdgC::circleBubbleOffset(2, 2));
}

TEST(LevelSteps, OffsetsFollowTheirLimitsAndEndAtTheLastStep)
{
    // Tilt in ten-thousandths of a gon as radians.
    const auto tilt = [](double i_m) { return i_m / 10000.0 / 200.0 * M_PI; };
    // A pair of tilts just below and just above 20 fixes the first limit: below it the bubble
    // rests in the middle.
    EXPECT_EQ(0, LevelWdgC::vialOffset(tilt(19.9)));
    EXPECT_EQ(4, LevelWdgC::vialOffset(tilt(20.1)));
    EXPECT_EQ(16, LevelWdgC::vialOffset(tilt(150)));
    EXPECT_EQ(32, LevelWdgC::vialOffset(tilt(1499)));
    // A tilt of 5000 lies far beyond the last limit, so the bubble stays at its end position.
    EXPECT_EQ(36, LevelWdgC::vialOffset(tilt(5000)));
    EXPECT_EQ(-32, LevelWdgC::vialOffset(-tilt(5000))) << "the vial ends sooner on the negative side";
    EXPECT_EQ(20, LevelWdgC::tubeOffset(tilt(150)));
    EXPECT_EQ(40, LevelWdgC::tubeOffset(tilt(1400)));
    EXPECT_EQ(-48, LevelWdgC::tubeOffset(-tilt(5000)));
    // Step 11 is the last one; 1499 still gives 10.
    EXPECT_EQ(11, LevelWdgC::stepIndex(tilt(5000)));
    EXPECT_EQ(10, LevelWdgC::stepIndex(tilt(1499)));
}

TEST(LevelSteps, CircularBubbleStaysWithinTenPixels)
{
    EXPECT_EQ(PointC(0, 10), LevelWdgC::circleBubbleOffset(11, 0));
    // Along one axis step 11 is cut to 10. With both at 11 the bubble goes to (-7, 7), 9.9 pixels
    // from the middle, so the limit holds for the distance and not for each axis by itself.
    // Smaller steps, as in the next line, pass unchanged.
    EXPECT_EQ(PointC(-7, 7), LevelWdgC::circleBubbleOffset(11, 11));
    EXPECT_EQ(PointC(3, -4), LevelWdgC::circleBubbleOffset(-4, -3));
}

TEST(LevelSteps, IntensityChoosesOneOfFiveBars)
{
    // The values come in pairs on both sides of each limit: bar 0 goes up to 5, bar 1 to 15, bar 2
    // to 30, bar 3 to 65, and bar 4 takes the rest. A negative intensity counts as bar 0.
    const std::pair<std::int16_t, int> cases[] = {{0, 0},  {5, 0},  {6, 1},  {15, 1}, {16, 2},
                                                  {30, 2}, {31, 3}, {65, 3}, {66, 4}, {-3, 0}};
    for (const auto& [intensity, bar] : cases) {
        EXPECT_EQ(bar, LevelWdgC::barIndex(intensity)) << intensity;
    }
    EXPECT_TRUE(LevelWdgC::isOutOfRange(1283));
    EXPECT_TRUE(LevelWdgC::isOutOfRange(1290));
    EXPECT_TRUE(LevelWdgC::isOutOfRange(8));
    EXPECT_FALSE(LevelWdgC::isOutOfRange(0));
}

TEST_F(GraphicTest, LevelInItsCentreShowsTheLevelMarksAndAsksForARepaint)
{
    // The plummet settings are in place before the pass that reads them. No tilt is set, so the
    // bubbles are expected in their centres.
    setSysShort(LevelWdgC::STA_PLUMMET_ON, 1);
    setSysShort(LevelWdgC::STA_PLUMMET_INTENSITY, 20);
    LevelWdgC level;
    m_dc->validate();
    drawOnce(level);
    EXPECT_TRUE(m_dc->isInvalid());
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc->getDrawMode());

    const auto ok = m_dc->bitmapsOf(LevelWdgC::getMark(LevelWdgC::MARK_LEVEL_OK));
    ASSERT_EQ(3u, ok.size());
    EXPECT_EQ(PointC(89, 84), ok[0].at);
    EXPECT_EQ(PointC(176, 84), ok[1].at);
    EXPECT_EQ(PointC(133, 2), ok[2].at);
    const auto bubble = m_dc->bitmapsOf(LevelWdgC::getCircleBubble());
    ASSERT_EQ(1u, bubble.size());
    EXPECT_EQ(PointC(136, 56), bubble[0].at);
    // OR mode adds the bubble to what is drawn already without wiping out the marks beneath it.
    EXPECT_EQ(DisplayContextC::DRAW_OR, bubble[0].mode);
    // Intensity 20 falls between 16 and 30, which is bar 2.
    const auto bar = m_dc->bitmapsOf(LevelWdgC::getBar(2));
    ASSERT_EQ(1u, bar.size());
    EXPECT_EQ(PointC(235, 24), bar[0].at);
    ASSERT_EQ(1u, m_dc->opsOf(DrawOp::RECT).size());
    EXPECT_EQ(PointC(215, 4), m_dc->opsOf(DrawOp::RECT)[0].at);
    EXPECT_EQ(SizeC(60, 128), m_dc->opsOf(DrawOp::RECT)[0].size);
    EXPECT_TRUE(m_dc->bitmapsOf(LevelWdgC::getOutOfRangeSymbol()).empty());
    // Drawn at every pass.
    m_dc->forget();
    // Unlike the menu and the polygon box, the level is drawn again although nothing has changed.
    // The record was cleared, so the three marks come from this pass alone.
    drawOnce(level);
    EXPECT_EQ(3u, m_dc->bitmapsOf(LevelWdgC::getMark(LevelWdgC::MARK_LEVEL_OK)).size());
}

// ---------------------------------------------------------------- factory

TEST_F(GraphicTest, FactoryBuildsEverySymbolAndGraphicType)
{
    const WidgetC::TypeT types[] = {
        WidgetC::WDG_LEVEL,         WidgetC::WDG_MAIN_GRAPHIC,     WidgetC::WDG_SHIFT_STATE,
        WidgetC::WDG_EDM_STATE,     WidgetC::WDG_CHARINPUT_STATE,  WidgetC::WDG_TFACE_STATE,
        WidgetC::WDG_BATTERY_STATE, WidgetC::WDG_MOREPG_STATE,     WidgetC::WDG_ANGLECOUNT_STATE,
        WidgetC::WDG_BUSY_STATE,    WidgetC::WDG_COMPENSATOR_STATE, WidgetC::WDG_VANGLE_STATE,
        WidgetC::WDG_LSRPT_STATE,   WidgetC::WDG_SD_SYMB,          WidgetC::WDG_HD_SYMB,
        WidgetC::WDG_DH_SYMB,       WidgetC::WDG_SET_OUT_POS,      WidgetC::WDG_REFLECTOR_POS,
        WidgetC::WDG_OFFSET_STATE,  WidgetC::WDG_POLYBOX,
    };
    for (const WidgetC::TypeT type : types) {
        // Each round adds a layout under the same id to the same builder and loads the package
        // again, and the leaf must come from the newest one. With ADG_UNUSED the leaf stays
        // without an adget, and building it that way must not be reported as a failure.
        std::unique_ptr<LeafWdgC> pLeaf = buildLeaf(type, AdgetC::ADG_UNUSED, PointC(3, 5));
        ASSERT_NE(nullptr, pLeaf) << type;
        EXPECT_EQ(type, pLeaf->getType());
        EXPECT_EQ(PointC(3, 5), pLeaf->getPosition());
        EXPECT_EQ(nullptr, pLeaf->getAdget());
    }
    EXPECT_EQ(0, takeAssertFailures());
}

} // namespace
} // namespace mmitest
