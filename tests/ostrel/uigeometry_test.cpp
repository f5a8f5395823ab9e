// The geometry of the simulator's UI package: every dialog readable on the
// 280 x 160 display. The checker is shown to catch each fault on a small
// dialog first; then the whole package is held to the rules, except for the
// dialogs still listed in ui_geometry_known.inc, which may only shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"
#include "ostrel/ui/smallfont.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"
#include "lib_mmi/zorvandc.h"
#include "lib_mmi/font.h"
#include "support/debug_fixture.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

// The layout compiled in memory and loaded for the checker; none when it
// does not compile.
std::unique_ptr<uigeom::PackageGeometryC> geometryOf(CLayout& io_layout)
{
    // Zero from Compile means success. The package is read out afterwards, so a layout that fails
    // here never reaches the checker.
    if (io_layout.Compile(std::nullopt) != 0) {
        return nullptr;
    }
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    io_layout.getPackage(pData, size);
    // The checker is handed a raw pointer and a size. The callers declare the layout before the
    // geometry, so the layout is destroyed last; keep that order.
    return std::make_unique<uigeom::PackageGeometryC>(pData, size);
}

// Fixture for the geometry tests. violationsOf takes a small dialog from build function to printed
// faults, so a test can state a layout and its expected text in one expression. Tests that need
// page numbers, widget boxes or another dialog id go through geometryOf themselves.
class UiGeometryTest : public support::QuietTest {
protected:
    // The violations of dialog 900 as one text, a line each.
    std::string violationsOf(const std::function<bool(CLayout&)>& i_build)
    {
        // A new layout for each call lets the cases reuse ids such as 901 and 903 without meeting
        // one another's texts.
        CLayout layout;
        // The first page is opened here, so a build function only adds widgets and calls AddPage
        // itself just for a further page. EXPECT is used because the ASSERT macros return without
        // a value, which a function returning a string cannot do.
        EXPECT_TRUE(layout.AddDialog(900, 900) && layout.AddPage() && i_build(layout));
        const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
        // A layout that cannot be loaded gives a sentence instead of an empty text. Otherwise a
        // case that expects no fault would pass although nothing had been measured.
        if (pPackage == nullptr || !pPackage->isValid()) {
            return "the layout does not compile";
        }
        std::string text;
        // The newline after each violation lets a case match two neighbouring faults with one
        // search text, as the one for the six-letter softkey labels does.
        for (const uigeom::ViolationS& v : pPackage->check(900)) {
            text += v.what + "\n";
        }
        return text;
    }
};

// Registers the text under i_id and places it at the position. The widget's own id is 0 and i_id
// goes in as its text id, so text and placement cannot drift apart within a case.
bool text(CLayout& io_layout, std::int32_t i_id, const char16_t* i_pText, std::int16_t i_x, std::int16_t i_y)
{
    return io_layout.AddText(i_id, i_pText) && io_layout.AddWidget(WidgetC::WDG_TEXT, 0, i_id, 255, i_x, i_y, 0, 0);
}

// Places a value widget without a label: i_id is the widget's own id here and the text id stays 0,
// the reverse of text().
bool field(CLayout& io_layout, std::int32_t i_type, std::int32_t i_id, std::int16_t i_x, std::int16_t i_y)
{
    return io_layout.AddWidget(i_type, i_id, 0, 0, i_x, i_y, 0, 0);
}

// Most rules get cases close to either side of their limit, so a checker that is too lax fails as
// surely as one that is too strict. Rows 21 px apart must pass and rows 20 px apart must not; a
// list of 13 columns of 11 px, followed by 25 px for blank and arrows, must start at least 168 px
// before the right edge.
TEST_F(UiGeometryTest, EachRuleCatchesItsFaultAndPassesTheLayoutThatKeepsIt)
{
    // Rows one ink line of the built-in font apart (21 px) with the value at
    // x = 96 are what the helpers lay out.
    struct CaseS {
        const char* name;
        // Adds to the page that violationsOf has opened; false means that some step of the build
        // was refused.
        std::function<bool(CLayout&)> build;
        // A part of the expected text is enough, so a case may raise further faults beside the one
        // it names.
        const char* fault; // nullptr: clean
    } const cases[] = {
        {"rows 16 px apart", [](CLayout& l) { return text(l, 901, u"Hz", 0, 0) && text(l, 902, u"V", 0, 16); },
         "overlaps"},
        {"rows 20 px apart touch by one row",
         [](CLayout& l) { return text(l, 901, u"Hgt", 0, 0) && text(l, 902, u"V", 0, 20); }, "by 11 x 1 px"},
        {"rows 21 px apart", [](CLayout& l) { return text(l, 901, u"Hgt", 0, 0) && text(l, 902, u"V", 0, 21); },
         nullptr},
        {"coordinate at x = 140 loses its last digits",
         [](CLayout& l) { return field(l, WidgetC::WDG_COORDINATE, 12, 140, 0); }, "px off the right edge"},
        {"coordinate at x = 96 fits", [](CLayout& l) { return field(l, WidgetC::WDG_COORDINATE, 12, 96, 0); },
         nullptr},
        {"point id of full length at x = 140",
         [](CLayout& l) { return field(l, WidgetC::WDG_POINTNO, 7, 140, 0); }, "px off the right edge"},
        {"angle in its widest unit at x = 160",
         [](CLayout& l) { return field(l, WidgetC::WDG_ANGLE, 4, 160, 0); }, "px off the right edge"},
        {"string field of 30 characters", [](CLayout& l) { return field(l, 2035, 10, 0, 0); },
         "px off the right edge"},
        // A list paints a blank column and two 12-px arrows after its entry.
        {"list whose entry ends at the edge loses its arrows",
         [](CLayout& l) { return field(l, 1024, 10, 280 - 13 * 11, 0); }, "runs 25 px off the right edge"},
        {"list with room for its arrows", [](CLayout& l) { return field(l, 1024, 10, 280 - 13 * 11 - 25, 0); },
         nullptr},
        {"text in the softkey row",
         [](CLayout& l) {
             // The bar matters here, not the position: the case after this one lays the same text
             // at y = 120 without a bar and must come out with no fault.
             return text(l, 901, u"Last", 0, 120) &&
                    l.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) && l.AddText(903, u"OK") &&
                    l.addSoftkey(0, 1, 903);
         },
         "reaches into the softkey row"},
        {"the same row without a softkey bar", [](CLayout& l) { return text(l, 901, u"Last", 0, 120); }, nullptr},
        // Glyphs ink 9 of their 11 columns: seven letters ink 75 px, more
        // than a key's widest row (65). Six ink 64 and fit that row, but
        // their first and last strokes lie on the key's rounded ends, where
        // the outline comes in: the caption runs into its key's edge. Five
        // keep clear of it.
        {"softkey label of five letters",
         [](CLayout& l) {
             // Five letters ink 5 x 11 - 2 = 53 px, since the last glyph leaves its two blank
             // columns unused.
             return l.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) && l.AddText(903, u"DISTS") &&
                    l.addSoftkey(0, 1, 903);
         },
         nullptr},
        {"softkey labels of six letters on every key",
         [](CLayout& l) {
             // PREV has four letters and is missing from the expected text. That text holds the
             // newline between the other two faults, so ACCEPT and RESULT must be reported in this
             // order with nothing between them.
             return l.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) && l.AddText(903, u"PREV") &&
                    l.AddText(904, u"ACCEPT") && l.AddText(905, u"RESULT") && l.addSoftkey(0, 1, 903) &&
                    l.addSoftkey(1, 4, 904) && l.addSoftkey(3, 5, 905);
         },
         "softkey label \"ACCEPT\" touches its key's outline\nsoftkey label \"RESULT\" touches its key's outline"},
        {"softkey label of seven letters",
         [](CLayout& l) {
             // Seven letters ink 7 x 11 - 2 = 75 px. This is reported by its width, while the
             // six-letter labels are reported for touching the outline.
             return l.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) && l.AddText(903, u"RESULTS") &&
                    l.addSoftkey(0, 1, 903);
         },
         "softkey label \"RESULTS\" inks 75 px"},
        // The entry number ends at the display's edge: "  (3)" from x = 225.
        {"numbered line beside its number",
         [](CLayout& l) {
             // Sixteen letters of 11 px end at x = 176, well before the number that starts at 225.
             // The 3 in the fourth argument is the entry number shown as "(3)".
             return l.AddText(901, u"Measure & record") &&
                    l.AddWidget(WidgetC::WDG_AUTONUM_TEXT, 901, 901, 3, 0, 0, 0, 0);
         },
         nullptr},
        {"numbered line running under its number",
         [](CLayout& l) {
             // Twenty-four letters of 11 px reach x = 264 and so run under the number from x = 225
             // on.
             return l.AddText(901, u"Measure and record point") &&
                    l.AddWidget(WidgetC::WDG_AUTONUM_TEXT, 901, 901, 3, 0, 0, 0, 0);
         },
         "overlaps"},
        // A value after a label of nine letters: closer than half a cell it
        // reads as the label's next word.
        {"value two columns after its label",
         [](CLayout& l) { return text(l, 901, u"Angle uni", 0, 0) && field(l, 1022, 12, 99 + 2, 0); },
         "label \"Angle uni\" runs into list 12"},
        {"value half a cell after its label",
         [](CLayout& l) { return text(l, 901, u"Angle uni", 0, 0) && field(l, 1022, 12, 99 + 5, 0); }, nullptr},
        {"text id the package lacks",
         [](CLayout& l) { return l.AddWidget(WidgetC::WDG_TEXT, 0, 985, 255, 0, 0, 0, 0); },
         "the package lacks text 985"},
        {"text off the bottom", [](CLayout& l) { return text(l, 901, u"Low", 0, 150); }, "runs off the bottom"},
        // The small font inks rows 2 to 13 of its 16: its rows are measured
        // in it, where those of the built-in font would overlap.
        {"small-font rows 14 px apart",
         [](CLayout& l) {
             // The font is added and selected before the texts, so that they are measured in it.
             // Twelve ink rows placed 14 px apart leave two rows clear; with the 21 ink rows of
             // the built-in font the same distance would be an overlap.
             return ostrel::ui::addFonts(l) && ostrel::ui::lay::useSmallFont(l) && text(l, 901, u"Hgt", 0, 0) &&
                    text(l, 902, u"V", 0, 14);
         },
         nullptr},
        {"small-font rows 11 px apart",
         [](CLayout& l) {
             // The first row inks down to row 13 and the second starts its ink at 11 + 2 = 13, so
             // they share exactly one row.
             return ostrel::ui::addFonts(l) && ostrel::ui::lay::useSmallFont(l) && text(l, 901, u"Hgt", 0, 0) &&
                    text(l, 902, u"V", 0, 11);
         },
         "by 8 x 1 px"},
        {"coordinate at x = 140 in the small font",
         [](CLayout& l) {
             // The same field at the same place runs off the edge in the built-in font, where the
             // remaining 140 px hold only 12 whole columns of 11 px. It fits here because the
             // field is measured in the narrower cells of the selected font.
             return ostrel::ui::addFonts(l) && ostrel::ui::lay::useSmallFont(l) &&
                    field(l, WidgetC::WDG_COORDINATE, 12, 140, 0);
         },
         nullptr},
        {"font leaf naming a font the package lacks",
         [](CLayout& l) { return l.AddWidget(WidgetC::WDG_FONT, 0, 7, 0, 0, 0, 0, 0) && text(l, 901, u"Hz", 0, 0); },
         "font 7 is not in the package"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = violationsOf(c.build);
        // A case without a fault must give an entirely empty text, so an unexpected violation of
        // another rule fails it too.
        if (c.fault == nullptr) {
            EXPECT_EQ("", found);
        } else {
            // The whole text is printed on failure, because a search that finds nothing would not
            // show what was reported instead.
            EXPECT_NE(std::string::npos, found.find(c.fault)) << found;
        }
    }
}

TEST_F(UiGeometryTest, PagesAreCheckedApart)
{
    // The same rows on two pages share the display only one at a time.
    const std::string found = violationsOf([](CLayout& l) {
        // The second text stands on the very spot of the first, which would be an overlap if the
        // checker pooled the widgets of a dialog. The AddPage between them is what must keep them
        // apart.
        return text(l, 901, u"Hz", 0, 0) && l.AddPage() && text(l, 902, u"V", 0, 0);
    });
    EXPECT_EQ("", found);
}

TEST_F(UiGeometryTest, TheHelpersLineIsOneInkLineOfThePackagesFont)
{
    CLayout layout;
    // The fonts are read from the package that holds all sets, so the constants of the layout
    // helpers are compared with the fonts it really carries.
    ASSERT_TRUE(ostrel::ui::addAllSets(layout));
    const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
    ASSERT_NE(nullptr, pPackage);
    const uigeom::PackageGeometryC& package = *pPackage;
    FontC* pFont = package.displayContext().getDefaultFont();
    ASSERT_NE(nullptr, pFont);
    const FontC::InkRowsS& band = pFont->getInkRows();
    // Both ends of the ink band are inclusive, hence the + 1. If the font changes without the
    // constant, rows laid LINE_HEIGHT apart would overlap or waste space.
    EXPECT_EQ(ostrel::ui::lay::LINE_HEIGHT, band.last - band.first + 1);
    EXPECT_EQ(ostrel::ui::lay::INK_TOP, band.first);
    // The width of a cell turns a number of letters into pixels, so a wrong value would shift the
    // helpers' choice between placing a value beside its label and placing it below.
    EXPECT_EQ(ostrel::ui::lay::CELL_WIDTH, pFont->getSize().getX());

    // The small font's line: its ink height, and at least its cell less the
    // blank rows above the ink (the focus bar is the whole cell).
    namespace lay = ostrel::ui::lay;
    // Looked up by its id, since the default font of the context is the built-in one checked
    // above.
    FontC* const pSmall = package.displayContext().findFont(ostrel::ui::smallfont::ID);
    ASSERT_NE(nullptr, pSmall);
    const FontC::InkRowsS& small = pSmall->getInkRows();
    EXPECT_EQ(lay::SMALL_FONT.m_inkTop, small.first);
    EXPECT_EQ(lay::SMALL_FONT.m_cellWidth, pSmall->getSize().getX());
    EXPECT_EQ(lay::SMALL_FONT.m_cellHeight, pSmall->getSize().getY());
    // With ink in rows 2 to 13 of a 16-row cell this is max(12, 16 - 2) = 14. Ink alone would
    // allow 12, but the focus bar of a row would then cover ink of the next one.
    EXPECT_EQ(lay::SMALL_FONT.m_lineHeight,
              std::max(small.last - small.first + 1, pSmall->getSize().getY() - small.first));
}

// Holds the output of two helpers to the rules: loose field rows on a page that the test opens,
// and a complete form that makes its own dialog and pages.
TEST_F(UiGeometryTest, RowsAndFormsOfTheHelpersKeepEveryRule)
{
    namespace lay = ostrel::ui::lay;
    namespace form = ostrel::ui::form;
    // Long labels beside wide values, values of every kind, more rows than
    // a page holds.
    static constexpr lay::FieldRowS ROWS[] = {
        {WidgetC::WDG_COORDINATE, 921, u"East", 1},
        {WidgetC::WDG_COORDINATE, 922, u"North of station", 2},
        {WidgetC::WDG_POINTNO, 923, u"Backsight", 3},
        {WidgetC::WDG_ANGLE, 924, u"Hz", 0},
        {WidgetC::WDG_ANGLE_DIFFERENCE, 925, u"dHz", 0},
    };
    // The bar is added after the rows, so the check also shows that they stay clear of the softkey
    // row. The label "North of station" takes 16 x 11 = 176 px and sends its coordinate to the
    // next line.
    EXPECT_EQ("", violationsOf([](CLayout& l) {
                  return lay::fieldRows(l, ROWS, 0, true) && l.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) &&
                         l.AddText(903, u"OK") && l.addSoftkey(0, 1, 903);
              }));
    // Eight fields are more than the five lines above the bar, so the form has to break onto a
    // second page.
    static constexpr form::FieldS FIELDS[] = {
        {WidgetC::WDG_POINTNO, 931, u"Station", true}, {WidgetC::WDG_DISTANCE, 932, u"Instr. height", true},
        {WidgetC::WDG_COORDINATE, 933, u"East"},       {WidgetC::WDG_COORDINATE, 934, u"North"},
        {WidgetC::WDG_DISTANCE, 935, u"Height"},       {WidgetC::WDG_ANGLE, 936, u"Orientation"},
        {WidgetC::WDG_DATE, 937, u"Date"},             {WidgetC::WDG_TIME, 938, u"Time"},
    };
    static constexpr form::SoftkeyS SOFTKEYS[] = {{941, u"SET"}, {942, u"CLOSE"}};
    CLayout layout;
    // The form creates dialog 950 itself, which is why this part cannot use violationsOf with its
    // fixed dialog 900.
    ASSERT_TRUE(form::addForm(layout, form::FormS{950, u"STATION", FIELDS, 940, SOFTKEYS, true}));
    const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
    ASSERT_NE(nullptr, pPackage);
    const uigeom::PackageGeometryC& package = *pPackage;
    EXPECT_TRUE(package.check(950).empty());
    const std::vector<uigeom::WidgetBoxS> boxes = package.widgets(950);
    // Stops the test before back() would be called on an empty vector.
    ASSERT_FALSE(boxes.empty());
    // Pages count from 0, so 1 is the second page: five fields on the first and three on the next.
    // The last box listed is taken as standing on the last page.
    EXPECT_EQ(1, boxes.back().page) << "eight rows take two pages of five lines";
}

// pageEnd looks at the rows from index first on, starting at height y, and gives the index one
// past the last row that belongs on the page. The next page can therefore start at the returned
// index.
TEST_F(UiGeometryTest, RowsOverPagesBreakBeforeTheRowThatNoLongerFitsAboveTheBar)
{
    namespace lay = ostrel::ui::lay;
    using W = WidgetC;
    // "East" keeps its coordinate beside it; "North of station" pushes it to
    // the next line.
    const lay::FormRowS one{W::WDG_COORDINATE, 0, 0, u"East", 0};
    const lay::FormRowS two{W::WDG_COORDINATE, 0, 0, u"North of station", 0};
    // The expected ends below are counted in lines. These three checks pin the line counts they
    // rest on, so a change of font or spacing stops here and not in a puzzling case.
    ASSERT_EQ(1, lay::placeValue(one.m_pLabel, one.m_type, 0).m_lines);
    ASSERT_EQ(2, lay::placeValue(two.m_pLabel, two.m_type, 0).m_lines);
    ASSERT_EQ(5, lay::linesFrom(lay::FIRST_LINE_Y, true));
    struct CaseS {
        const char* what;
        std::vector<lay::FormRowS> rows;
        std::size_t first;
        std::int16_t y;
        // One past the last row taken, as with iterators; equal to first when no rows are left.
        std::size_t end;
    };
    // Four rows of one line and one of two need six lines, so the page ends before the tall row at
    // index 4; three and the tall one fill exactly five, so it stays. Starting at index 4, the
    // tall row and the last need three lines and the end is 6. A page takes a row even when it is
    // too tall, since a caller stepping from end to end would otherwise never get past it.
    const CaseS cases[] = {
        {"five lines fill a page", {one, one, one, one, one, one}, 0, lay::FIRST_LINE_Y, 5},
        {"a row of two lines that would end below the bar waits", {one, one, one, one, two}, 0, lay::FIRST_LINE_Y, 4},
        {"a row of two lines that ends on the last line stays", {one, one, one, two, one}, 0, lay::FIRST_LINE_Y, 4},
        {"the next page starts where the last ended", {one, one, one, one, two, one}, 4, lay::FIRST_LINE_Y, 6},
        {"a page takes one row even where it does not fit", {two, two}, 0, lay::lineY(4), 1},
        {"no rows left, no row", {one}, 1, lay::FIRST_LINE_Y, 1},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(c.end, lay::pageEnd(c.rows, c.first, c.y)) << c.what;
    }
}

// rowsOverPages distributes the rows while the caller supplies what surrounds them: the first
// callback opens a page and draws its head, the second closes it with the bar. The test counts the
// callbacks and then reads the order of the fields back from the compiled package.
TEST_F(UiGeometryTest, RowsOverPagesPutTheFocusedFieldsFirstAndTheHeadOfTheFirstPageOnce)
{
    namespace lay = ostrel::ui::lay;
    using W = WidgetC;
    // Seven rows, two of them taking the focus at the end.
    static constexpr lay::FieldRowS ROWS[] = {
        {W::WDG_ANGLE, 961, u"Hz", 0},          {W::WDG_ANGLE, 962, u"V", 0},
        {W::WDG_DISTANCE, 963, u"Slope", 0},    {W::WDG_DISTANCE, 964, u"Horiz.", 0},
        {W::WDG_DISTANCE, 965, u"Height", 0},   {W::WDG_POINTNO, 966, u"Point", 1},
        {W::WDG_DISTANCE, 967, u"Refl. ht", 2},
    };
    CLayout layout;
    int firstHeads = 0;
    int tails = 0;
    // The dialog and the texts used by the callbacks are added beforehand, because the helper adds
    // only the rows and their labels. Its pages come from the AddPage in the first callback.
    ASSERT_TRUE(layout.AddText(960, u"MEASURE") && layout.AddText(969, u"OK") && layout.AddDialog(960, 960) &&
                lay::rowsOverPages(
                    layout, ROWS, {.m_bTexts = true, .m_bFocusedFirst = true},
                    [&](bool i_bFirst) {
                        // Counts the calls marked as first page, not all pages; the mark must be
                        // set for just one of them.
                        firstHeads += i_bFirst ? 1 : 0;
                        return layout.AddPage() && lay::text(layout, 960, 0, 0);
                    },
                    [&] {
                        ++tails;
                        // The bar is laid on both pages, in keeping with the default paging that
                        // leaves room for it.
                        return layout.AddWidget(W::WDG_SOFTKEY, 968, 0, 0, 0, 0, 0, 0) && layout.addSoftkey(0, 1, 969);
                    }));
    EXPECT_EQ(1, firstHeads);
    EXPECT_EQ(2, tails) << "seven rows take two pages of five lines";
    const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
    ASSERT_NE(nullptr, pPackage);
    EXPECT_TRUE(pPackage->check(960).empty());
    // The fields in the order they stand, by page.
    std::vector<std::pair<int, int>> fields;
    for (const uigeom::WidgetBoxS& box : pPackage->widgets(960)) {
        // The labels are text widgets and are left out, so that a row is counted once, by its
        // value.
        if (box.id >= 961 && box.id <= 967 && box.type != W::WDG_TEXT) {
            fields.emplace_back(box.page, box.id);
        }
    }
    // Fields 966 and 967 move to the front in their focus order 1 and 2. The other five keep the
    // order of the table: three fill up the first page and two go to the second.
    const std::vector<std::pair<int, int>> expected = {{0, 966}, {0, 967}, {0, 961}, {0, 962},
                                                       {0, 963}, {1, 964}, {1, 965}};
    EXPECT_EQ(expected, fields);
}

TEST_F(UiGeometryTest, RowsOverPagesFillThePagesWithoutABarDownToTheBottom)
{
    namespace lay = ostrel::ui::lay;
    using W = WidgetC;
    using BarsE = lay::PagingS::BarsE;
    // The page fillings expected below follow from these two numbers: five lines above a bar, six
    // without one.
    ASSERT_EQ(5, lay::linesFrom(lay::FIRST_LINE_Y, true));
    ASSERT_EQ(6, lay::linesFrom(lay::FIRST_LINE_Y, false));
    std::vector<lay::FormRowS> rows;
    // Twelve rows, ids 971 to 982, each of one line. The id serves as text id too, so the labels
    // need no numbers of their own.
    for (std::int32_t id = 971; id <= 982; ++id) {
        rows.push_back({W::WDG_DISTANCE, id, id, u"Dist.", 0});
    }
    struct CaseS {
        const char* what;
        BarsE bars;
        // Counts by page from the first, adding up to the twelve rows in all cases: 5 + 5 + 2, 5 +
        // 6 + 1 and 6 + 6.
        std::vector<int> rowsPerPage;
    };
    const CaseS cases[] = {
        {"every page ends above the bar", BarsE::ALL_PAGES, {5, 5, 2}},
        {"only the first page has the bar", BarsE::FIRST_PAGE, {5, 6, 1}},
        {"no page has the bar", BarsE::NO_PAGE, {6, 6}},
    };
    for (const CaseS& c : cases) {
        CLayout layout;
        // The closing callback lays no bar at all. How far down the rows go is thus decided by
        // m_bars alone, and the check that follows judges them against the display, not against a
        // softkey row.
        ASSERT_TRUE(layout.AddText(970, u"VIEW") && layout.AddDialog(970, 970) &&
                    lay::rowsOverPages(
                        layout, rows, {.m_bTexts = true, .m_bars = c.bars},
                        [&](bool) { return layout.AddPage() && lay::text(layout, 970, 0, 0); }, [] { return true; }))
            << c.what;
        const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
        ASSERT_NE(nullptr, pPackage) << c.what;
        std::vector<int> rowsPerPage;
        for (const uigeom::WidgetBoxS& box : pPackage->widgets(970)) {
            if (box.id >= 971 && box.id <= 982 && box.type != W::WDG_TEXT) {
                // Grows the vector up to the page at hand and never shrinks it; new entries start
                // at 0. A page without rows between two others would show up as a 0 in the
                // comparison.
                rowsPerPage.resize(std::max<std::size_t>(rowsPerPage.size(), box.page + 1));
                ++rowsPerPage[box.page];
            }
        }
        EXPECT_EQ(c.rowsPerPage, rowsPerPage) << c.what;
        EXPECT_TRUE(pPackage->check(970).empty()) << c.what << ": every row stands inside the display";
    }
}

// The dialogs that still break a rule, by UI set; empty once every set is
// fixed.
const std::set<std::uint16_t>& knownBroken()
{
    // The included file stands inside the braces of the initializer, so it may hold nothing but
    // dialog ids separated by commas, and comments. An empty file gives an empty set.
    static const std::set<std::uint16_t> s_known = {
#include "ui_geometry_known.inc"
    };
    return s_known;
}

// Works as a ratchet. A dialog outside the list fails on any violation, a listed one fails as soon
// as it has none, and a listed id that no set builds fails as well.
TEST_F(UiGeometryTest, NoDialogOfThePackageBreaksARuleBeyondTheKnownList)
{
    // Which set owns a dialog, so that a failure names whose list to fix.
    std::map<std::uint16_t, std::string> owner;
    // The sets are built one by one just to learn which dialog belongs to which; the rules are not
    // checked on these packages.
    for (const ostrel::ui::UiSetS& set : ostrel::ui::uiSets()) {
        CLayout layout;
        ASSERT_TRUE(set.m_pfnAdd(layout));
        const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
        ASSERT_NE(nullptr, pPackage);
        const uigeom::PackageGeometryC& package = *pPackage;
        for (std::uint16_t id : package.dialogIds()) {
            owner[id] = set.m_pcName;
        }
    }
    CLayout all;
    // The rules are applied to the dialogs as they stand in the one package of all sets.
    ASSERT_TRUE(ostrel::ui::addAllSets(all));
    const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(all);
    ASSERT_NE(nullptr, pPackage);
    const uigeom::PackageGeometryC& package = *pPackage;
    ASSERT_TRUE(package.isValid());

    const std::set<std::uint16_t>& known = knownBroken();
    for (std::uint16_t id : package.dialogIds()) {
        const std::vector<uigeom::ViolationS> found = package.check(id);
        // A listed dialog has to go on failing. Once it is repaired, its entry must go, or a later
        // fault in it would pass unnoticed.
        if (known.count(id) != 0) {
            EXPECT_FALSE(found.empty()) << "set " << owner[id] << ": dialog " << id
                                        << " keeps every rule now; take it off ui_geometry_known.inc";
            continue;
        }
        for (const uigeom::ViolationS& v : found) {
            // ADD_FAILURE lets the loop go on, so one run reports all violations. Pages count from
            // 0 in the checker and from 1 in the message.
            ADD_FAILURE() << "set " << owner[id] << ": dialog " << id << " page " << v.page + 1 << " widget "
                          << v.widgetId << ": " << v.what;
        }
    }
    // The loop above visits only dialogs in the package, so a stale id in the list would never be
    // noticed there.
    for (std::uint16_t id : known) {
        EXPECT_NE(0u, owner.count(id)) << "dialog " << id << " is listed but no set has it";
    }
}

} // namespace
