// Every row of the package's forms says what it shows: the dialogs that
// once opened without a title have one, and no label is blank.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/widget.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

// Builds the whole UI package in memory and reads the texts back by their place in the laid-out
// dialogs. Each test adds the sets, compiles the layout and only then takes the package bytes,
// from which the geometry reader lists a dialog's widgets. A title is recognised by its top row, a
// label by sharing its field's row.
class UiNamedRowsTest : public support::QuietTest {};

bool isText(const uigeom::WidgetBoxS& i_box)
{
    return i_box.type == WidgetC::WDG_TEXT || i_box.type == WidgetC::WDG_TITLE;
}

TEST_F(UiNamedRowsTest, TitlesAndLabelsAreNeverMissingOrBlank)
{
    CLayout layout;
    ASSERT_TRUE(ostrel::ui::addAllSets(layout));
    ASSERT_EQ(0, layout.Compile(std::nullopt));
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    layout.getPackage(pData, size);
    const uigeom::PackageGeometryC package(pData, size);
    struct DialogS {
        std::uint16_t id;
        const char* title;
    } const dialogs[] = {
        {2210, "Hz orientation"}, {3270, "Pole set-up"}, {4900, nullptr}, {4940, nullptr}, {4960, nullptr},
        {3020, "SET STATION"},
    };
    for (const DialogS& dialog : dialogs) {
        SCOPED_TRACE(dialog.id);
        const std::vector<uigeom::WidgetBoxS> boxes = package.widgets(dialog.id);
        // Without this stop, a dialog that yields no widgets and expects no title would pass,
        // since the loop below would check nothing.
        ASSERT_FALSE(boxes.empty());
        // A null title means that only blank labels are looked for. Starting true also keeps the
        // comparison below from ever reaching the null pointer, as the || stops first.
        bool bTitled = dialog.title == nullptr;
        for (const uigeom::WidgetBoxS& box : boxes) {
            if (!isText(box)) {
                continue;
            }
            const std::string text = uigeom::toUtf8(box.text);
            // The search gives npos for an empty text as well as for one of spaces only, so both
            // fail.
            EXPECT_NE(std::string::npos, text.find_first_not_of(' ')) << "a blank label at y = " << box.cells.y;
            bTitled = bTitled || (box.cells.y == 0 && text == dialog.title);
        }
        EXPECT_TRUE(bTitled);
    }
}

// The area's third unit, tsubo, is named on its row; the set-station height
// page names its station beside a label.
TEST_F(UiNamedRowsTest, TheAreaUnitsAndTheStationAreLabelled)
{
    CLayout layout;
    ASSERT_TRUE(ostrel::ui::addAllSets(layout));
    ASSERT_EQ(0, layout.Compile(std::nullopt));
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    layout.getPackage(pData, size);
    const uigeom::PackageGeometryC package(pData, size);
    // Finds the field first and its label in a second pass, so their order in the dialog does not
    // matter. The type is compared too, because a text may carry the same id.
    const auto labelOf = [&](std::uint16_t i_dialogId, int i_fieldId, WidgetC::TypeT i_type) {
        int page = -1;
        int y = -1;
        for (const uigeom::WidgetBoxS& box : package.widgets(i_dialogId)) {
            if (box.id == i_fieldId && box.type == i_type) {
                page = box.page;
                y = box.cells.y;
            }
        }
        for (const uigeom::WidgetBoxS& box : package.widgets(i_dialogId)) {
            // Only a text starting at the left edge counts; one further along the row is passed
            // over.
            if (isText(box) && box.page == page && box.cells.y == y && box.cells.x == 0) {
                return uigeom::toUtf8(box.text);
            }
        }
        return std::string("(no label)");
    };
    EXPECT_EQ("Tsubo (ts)", labelOf(4940, 4944, WidgetC::WDG_STRING));
    EXPECT_EQ("Tsubo (ts)", labelOf(4900, 4924, WidgetC::WDG_STRING));
    EXPECT_EQ("Station", labelOf(3020, 3026, WidgetC::WDG_POINTNO));
}

} // namespace
