// The sets of the simulator's UI package: each builds alone, and no two
// claim the same dialog or text id, which one package would silently merge.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "appl/com/com_msgtab.h"
#include "appl/rod/rod_msgtab.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"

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

} // namespace
