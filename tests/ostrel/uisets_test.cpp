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

} // namespace
