// The geometry check measures graphic fields by the pixels they paint: a
// picture that runs into the softkey row, off the display or over a title is
// caught like a text, and the package's own pictures keep every rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

class UiGeometryGraphicsTest : public support::QuietTest {
protected:
    // The violations of dialog 900 as one text, a line each.
    static std::string violationsOf(const std::function<bool(CLayout&)>& i_build)
    {
        CLayout layout;
        EXPECT_TRUE(layout.AddDialog(900, 900) && layout.AddPage() && i_build(layout));
        if (layout.Compile(std::nullopt) != 0) {
            return "the layout does not compile";
        }
        const std::uint8_t* pData = nullptr;
        std::uint32_t size = 0;
        layout.getPackage(pData, size);
        const uigeom::PackageGeometryC package(pData, size);
        std::string text;
        for (const uigeom::ViolationS& v : package.check(900)) {
            text += v.what + "\n";
        }
        return text;
    }
};

bool title(CLayout& io_layout)
{
    return io_layout.AddText(901, u"AS BUILT") && io_layout.AddWidget(WidgetC::WDG_TEXT, 0, 901, 255, 0, 0, 0, 0);
}

bool bar(CLayout& io_layout)
{
    return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 19, 0, 0, 0, 0, 0, 0) && io_layout.AddText(903, u"OK") &&
           io_layout.addSoftkey(0, 1, 903);
}

bool graphic(CLayout& io_layout, std::int32_t i_type, std::int16_t i_x, std::int16_t i_y)
{
    return io_layout.AddWidget(i_type, 7, 0, 0, i_x, i_y, 0, 0);
}

bool smallFont(CLayout& io_layout)
{
    return ostrel::ui::addFonts(io_layout) && ostrel::ui::lay::useSmallFont(io_layout);
}

TEST_F(UiGeometryGraphicsTest, AGraphicFieldIsCheckedByThePixelsItPaints)
{
    constexpr std::int32_t REFLECTOR = WidgetC::WDG_REFLECTOR_POS;
    constexpr std::int32_t GUIDE = WidgetC::WDG_SET_OUT_POS;
    struct CaseS {
        const char* name;
        std::function<bool(CLayout&)> build;
        const char* fault; // nullptr: clean
    } const cases[] = {
        // The plans are 119 x 133.
        {"reflector plan under the title",
         [](CLayout& l) { return title(l) && graphic(l, REFLECTOR, 80, 21) && bar(l); },
         "reflector 7 at (80, 21, 119 x 133): reaches into the softkey row"},
        {"reflector plan over the title's last columns",
         [](CLayout& l) { return title(l) && graphic(l, REFLECTOR, 80, 0); }, "overlaps reflector 7"},
        {"reflector plan beside the title",
         [](CLayout& l) { return title(l) && graphic(l, REFLECTOR, 161, 0) && bar(l); }, nullptr},
        {"reflector plan past the right edge", [](CLayout& l) { return graphic(l, REFLECTOR, 170, 0); },
         "runs 9 px off the right edge"},
        // The guide writes its three rows under its 80-px plan a cell apart:
        // the built-in font's 24-px cells end below the frame and the key row.
        {"stake-out guide in the built-in font", [](CLayout& l) { return graphic(l, GUIDE, 161, 0) && bar(l); },
         "reaches into the softkey row"},
        {"stake-out guide in the small font",
         [](CLayout& l) { return smallFont(l) && graphic(l, GUIDE, 161, 0) && bar(l); }, nullptr},
        // The level inks columns 10 to 274 and rows 2 to 131 of its own.
        {"level below a title line", [](CLayout& l) { return graphic(l, WidgetC::WDG_LEVEL, 40, 42) && bar(l); },
         "runs 35 px off the right edge"},
        {"level at the top", [](CLayout& l) { return graphic(l, WidgetC::WDG_LEVEL, 0, 2) && bar(l); }, nullptr},
        {"level one row lower", [](CLayout& l) { return graphic(l, WidgetC::WDG_LEVEL, 0, 5) && bar(l); },
         "reaches into the softkey row"},
        // The polygon box is 119 x 113.
        {"polygon box into the key row", [](CLayout& l) { return graphic(l, WidgetC::WDG_POLYBOX, 100, 30) && bar(l); },
         "reaches into the softkey row"},
        {"polygon box from the top", [](CLayout& l) { return graphic(l, WidgetC::WDG_POLYBOX, 100, 0) && bar(l); },
         nullptr},
        // The progress bar's frame paints its top row, where a text is blank.
        {"progress bar on the title's last ink rows",
         [](CLayout& l) { return title(l) && graphic(l, WidgetC::WDG_PROGRESSBAR, 60, 21); }, "overlaps"},
        {"progress bar below the title's ink",
         [](CLayout& l) { return title(l) && graphic(l, WidgetC::WDG_PROGRESSBAR, 60, 24) && bar(l); }, nullptr},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = violationsOf(c.build);
        if (c.fault == nullptr) {
            EXPECT_EQ("", found);
        } else {
            EXPECT_NE(std::string::npos, found.find(c.fault)) << found;
        }
    }
}

// Construction's plans, the level and the polygon boxes of the package are
// measured (none of them 0 x 0) and end above the softkey row.
TEST_F(UiGeometryGraphicsTest, ThePackagesPicturesEndAboveTheSoftkeyRow)
{
    CLayout layout;
    ASSERT_TRUE(ostrel::ui::addAllSets(layout));
    ASSERT_EQ(0, layout.Compile(std::nullopt));
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    layout.getPackage(pData, size);
    const uigeom::PackageGeometryC package(pData, size);
    struct PictureS {
        std::uint16_t dialogId;
        WidgetC::TypeT type;
    } const pictures[] = {
        {9620, WidgetC::WDG_SET_OUT_POS}, {9640, WidgetC::WDG_REFLECTOR_POS}, {2300, WidgetC::WDG_LEVEL},
        {4900, WidgetC::WDG_POLYBOX},     {4940, WidgetC::WDG_POLYBOX},       {1890, WidgetC::WDG_PROGRESSBAR},
    };
    for (const PictureS& picture : pictures) {
        SCOPED_TRACE(picture.dialogId);
        int found = 0;
        for (const uigeom::WidgetBoxS& box : package.widgets(picture.dialogId)) {
            if (box.type != picture.type) {
                continue;
            }
            ++found;
            EXPECT_FALSE(box.rect.isEmpty());
            EXPECT_LE(box.rect.y + box.rect.h, SoftkeyRowC::ROW_TOP);
            EXPECT_LE(box.rect.x + box.rect.w, 280);
        }
        EXPECT_EQ(1, found);
        EXPECT_TRUE(package.check(picture.dialogId).empty());
    }
}

} // namespace
