// The sets of the simulator's UI package: each builds alone, and no two
// claim the same dialog or text id, which one package would silently merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "appl/com/com_msgtab.h"
#include "appl/reh/reh_msgtab.h"
#include "appl/rod/rod_msgtab.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

class UiSetsTest : public support::QuietTest {};

TEST_F(UiSetsTest, EverySetBuildsAloneAndNoTwoShareADialogOrTextId)
{
    std::map<std::uint32_t, std::string> dialogOwner;
    std::map<std::uint32_t, std::string> textOwner;
    std::size_t nDialogs = 0;
    for (const ostrel::ui::UiSetS& set : ostrel::ui::uiSets()) {
        SCOPED_TRACE(set.m_pcName);
        CLayout layout;
        ASSERT_TRUE(set.m_pfnAdd(layout)) << m_debug.text();
        ASSERT_EQ(0, layout.Compile(std::nullopt)) << "closes the last dialog";
        nDialogs += layout.getNumDialogs();
        for (std::uint32_t id = 0; id <= 0xFFFE; ++id) {
            if (layout.findDialog(static_cast<std::uint16_t>(id)) != nullptr) {
                const auto [place, added] = dialogOwner.emplace(id, set.m_pcName);
                EXPECT_TRUE(added) << "dialog " << id << " is also in " << place->second;
            }
            if (layout.findText(static_cast<std::uint16_t>(id)) != nullptr) {
                const auto [place, added] = textOwner.emplace(id, set.m_pcName);
                EXPECT_TRUE(added) << "text " << id << " is also in " << place->second;
            }
        }
    }
    CLayout all;
    ASSERT_TRUE(ostrel::ui::addAllSets(all));
    ASSERT_EQ(0, all.Compile(std::nullopt));
    EXPECT_EQ(nDialogs, all.getNumDialogs());
    for (const auto& table : {combox::boxes(), rodbox::boxes()}) {
        for (const combox::BoxS& box : table) {
            EXPECT_NE(nullptr, all.findDialog(box.m_dialogId)) << box.m_pcClassName << " has its layout";
        }
    }
}

// A record view names the program that wrote the record by a text of the
// package; the names of missing line and hidden point must not be texts
// that other dialogs show as something else.
TEST_F(UiSetsTest, RecordViewsNameMissingLineAndHiddenPointByTheirOwnTexts)
{
    CLayout all;
    ASSERT_TRUE(ostrel::ui::addAllSets(all));
    const struct {
        std::uint16_t id;
        std::u16string text;
    } names[] = {{100, u"Missing line"}, {198, u"Hidden point"}, {121, u"Guide light"}};
    for (const auto& name : names) {
        const std::u16string* const pText = all.findText(name.id);
        ASSERT_NE(nullptr, pText) << name.id;
        EXPECT_TRUE(*pText == name.text) << name.id;
    }
}

// A softkey that does nothing shows no label, and a box that shows a bare
// number says what it is: the hidden-point result's third key and the Hz
// face box's limit, in radians whatever the angle unit.
TEST_F(UiSetsTest, AnIdleSoftkeyIsBlankAndTheHzFaceBoxNamesItsLimit)
{
    CLayout all;
    ASSERT_TRUE(ostrel::ui::addAllSets(all));
    const std::u16string* const pIdle = all.findText(3239);
    ASSERT_NE(nullptr, pIdle);
    EXPECT_TRUE(pIdle->empty());
    const std::u16string* const pBox = all.findText(3940);
    ASSERT_NE(nullptr, pBox);
    EXPECT_NE(std::u16string::npos, pBox->find(u"limit rad"));
}

TEST_F(UiSetsTest, ABoxShowsASoftkeyBarOnlyWithAKeyOnIt)
{
    // The remote-height box names a softkeys adget but no softkey: a bar
    // would be four empty frames.
    struct CaseS {
        const combox::BoxS& box;
        bool bBar;
    } const cases[] = {{rehbox::box(5300), false}, {combox::boxes()[0], true}};
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.box.m_pcClassName);
        CLayout layout;
        ASSERT_TRUE(layout.AddText(901, u"OK") && ostrel::ui::lay::messageBox(layout, c.box, u"Stored", 901));
        ASSERT_EQ(0, layout.Compile(std::nullopt));
        const std::uint8_t* pData = nullptr;
        std::uint32_t size = 0;
        layout.getPackage(pData, size);
        const uigeom::PackageGeometryC package(pData, size);
        const std::vector<uigeom::WidgetBoxS> widgets = package.widgets(c.box.m_dialogId);
        const bool bBar = std::any_of(widgets.begin(), widgets.end(), [](const uigeom::WidgetBoxS& i_box) {
            return i_box.type == WidgetC::WDG_SOFTKEY;
        });
        EXPECT_EQ(c.bBar, bBar);
    }
}

// A box of several lines: each line a text of its own under the box's
// dialog id, a field beside a line pushing the lines after it down, the
// fields below the message after its last line, the bar only where the row
// names one; and a text whose box the table lacks fails the set.
TEST_F(UiSetsTest, ABoxOfSeveralLinesStacksItsLinesAndFieldsAndNeedsItsRow)
{
    using namespace ostrel::ui;
    constexpr combox::BoxS TABLE[] = {
        {"Two", 7010, 7011, 7012, combox::X, combox::QUIET, 0, {}},
        {"One", 7000, combox::X, combox::X, combox::X, combox::QUIET, 0, {}},
    };
    constexpr lay::BoxLinesS TEXTS[] = {
        {7000, {u"Only line"}, 0, 0},
        {7010, {u"First", u"Second", u"Third"}, 901, 0},
    };
    const auto fields = [](const combox::BoxS& i_row, const lay::BoxLinesS&) {
        lay::BoxFieldsS result;
        if (i_row.m_dialogId == 7010) {
            // Beside the first line a field that takes two lines.
            result.m_beside = [](CLayout& io_layout, int i_line, std::int16_t i_y, bool& io_bOk) {
                if (i_line != 0) {
                    return 1;
                }
                io_bOk = io_bOk && io_layout.AddWidget(WidgetC::WDG_DISTANCE, 7019, 0, 0, lay::FIELD_X,
                                                       static_cast<std::int16_t>(i_y + lay::LINE_HEIGHT), 0, 0);
                return 2;
            };
            result.m_below = [](CLayout& io_layout, std::int16_t i_y) {
                return io_layout.AddWidget(WidgetC::WDG_DISTANCE, 7018, 0, 0, 0, i_y, 0, 0);
            };
        }
        return result;
    };
    CLayout layout;
    ASSERT_TRUE(layout.AddText(901, u"OK") &&
                lay::linesBoxes(layout, std::span<const combox::BoxS>(TABLE), TEXTS, lay::lineY(0),
                                +fields));
    ASSERT_EQ(0, layout.Compile(std::nullopt));
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    layout.getPackage(pData, size);
    const uigeom::PackageGeometryC package(pData, size);

    std::vector<std::pair<int, int>> placed; // (id, top of its cells)
    bool bBar = false;
    for (const uigeom::WidgetBoxS& widget : package.widgets(7010)) {
        if (widget.type == WidgetC::WDG_SOFTKEY) {
            bBar = true;
        } else {
            placed.emplace_back(widget.id, widget.cells.y);
        }
    }
    const int line = lay::LINE_HEIGHT;
    const std::vector<std::pair<int, int>> expected = {
        {7010, line}, {7019, 2 * line}, {7011, 3 * line}, {7012, 4 * line}, {7018, 5 * line}};
    EXPECT_EQ(expected, placed);
    EXPECT_TRUE(bBar);
    const std::vector<uigeom::WidgetBoxS> one = package.widgets(7000);
    ASSERT_EQ(1u, one.size()) << "one line and no bar";
    EXPECT_EQ(7000, one[0].id);

    CLayout orphan;
    const lay::BoxLinesS stray[] = {{7020, {u"No row"}, 0, 0}};
    EXPECT_FALSE(lay::linesBoxes(orphan, std::span<const combox::BoxS>(TABLE), stray, lay::lineY(0), +fields));
}

} // namespace
