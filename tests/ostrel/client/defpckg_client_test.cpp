// The default package as the simulator gets it from libplaxen.so: the two
// dialogs with their pages and texts, no fonts, and dialog 100 opened by the
// program's own MMI with both of its pages shown.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "client_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/package.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"

namespace client_test {
namespace {

// A plain copy of what the tests compare, independent of the widget it was read from.
struct TextLeaf {
    int textId;
    int x;
    int y;
};

class DefaultPackageClientTest : public PlaxenClientTest {
protected:
    void SetUp() override
    {
        PlaxenClientTest::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so this one has to
        // ask before it uses the library.
        if (!HasFatalFailure()) {
            load(compileDefaultPackage());
        }
    }

    // The text leaves of each page of a dialog, as the widget factory reads
    // them from the package.
    static std::vector<std::vector<TextLeaf>> pagesOf(std::uint16_t i_dialogId)
    {
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        // A missing dialog gives an empty list, which differs from any expected page list and so
        // fails the comparison.
        if (!MmiC::s_uiDesc.getDialog(i_dialogId, pData, length)) {
            return {};
        }
        UIIStreamC in(pData, length);
        // The caller of the factory owns the tree. It is deleted on return, which is why the
        // leaves are copied out as values.
        std::unique_ptr<DialogWdgC> pDialog(WidgetFactoryC::createDialogWdg(in));
        // No dialog adget is registered while the tree is only looked at.
        plat::resetAssertFailures();
        std::vector<std::vector<TextLeaf>> pages;
        if (pDialog == nullptr) {
            return pages;
        }
        EXPECT_EQ(pDialog->getAdgId(), i_dialogId);
        for (std::int16_t p = 0; p < pDialog->getNrPages(); ++p) {
            const PageWdgC* const pPage = pDialog->getPage(p);
            EXPECT_EQ(pPage->getAdgId(), AdgetC::ADG_UNUSED);
            std::vector<TextLeaf>& leaves = pages.emplace_back();
            for (std::int16_t i = 0; i < pPage->getNrLeafs(); ++i) {
                const LeafWdgC* const pLeaf = pPage->getLeaf(i);
                EXPECT_EQ(pLeaf->getType(), WidgetC::WDG_TEXT);
                EXPECT_EQ(pLeaf->getAdgId(), AdgetC::ADG_UNUSED);
                // Focus order 0 in both directions goes with plain text that the user cannot
                // enter.
                EXPECT_EQ(pLeaf->getFocusOrder(LeafWdgC::FOCUS_ENTER), 0);
                EXPECT_EQ(pLeaf->getFocusOrder(LeafWdgC::FOCUS_CURSOR), 0);
                const auto* const pText = static_cast<const TextWdgC*>(pLeaf);
                leaves.push_back({pText->getTxtId(), pLeaf->getPosition().getX(), pLeaf->getPosition().getY()});
            }
        }
        return pages;
    }
};

// Needed to compare the nested vectors; it stands in the namespace of TextLeaf so that the lookup
// from inside std finds it.
bool operator==(const TextLeaf& i_a, const TextLeaf& i_b)
{
    return i_a.textId == i_b.textId && i_a.x == i_b.x && i_a.y == i_b.y;
}

// GoogleTest finds this function by its name and prints readable leaves instead of raw bytes when
// a comparison fails.
void PrintTo(const TextLeaf& i_leaf, std::ostream* o_pOut)
{
    *o_pOut << "text " << i_leaf.textId << " at (" << i_leaf.x << ", " << i_leaf.y << ")";
}

TEST_F(DefaultPackageClientTest, HoldsDialogs200And100TheirTextsAndNoFonts)
{
    PackageC master;
    ASSERT_EQ(master.attach(m_package.data(), static_cast<std::uint32_t>(m_package.size())), 0);
    const std::uint8_t* pDialogs = nullptr;
    std::uint16_t dialogsLength = 0;
    // The layouts entry is a package in its own right, with one entry per dialog, so it is
    // attached a second time to be counted.
    ASSERT_EQ(master.findEntry(UIDescriptionC::ENTRY_LAYOUTS, pDialogs, dialogsLength), 0);
    PackageC dialogs;
    ASSERT_EQ(dialogs.attach(pDialogs, dialogsLength), 0);
    EXPECT_EQ(dialogs.getNumOfEntries(), 2);

    // The order of leaves and pages counts as well as their content, since vectors are compared
    // element by element.
    EXPECT_EQ(pagesOf(200), (std::vector<std::vector<TextLeaf>>{{{1, 0, 8}, {2, 0, 24}, {3, 0, 32}, {4, 0, 40}}}));
    EXPECT_EQ(pagesOf(100), (std::vector<std::vector<TextLeaf>>{
                                {{102, 0, 16}, {104, 92, 56}},
                                {{201, 0, 0}, {202, 0, 12}, {203, 0, 24}, {204, 0, 32}, {205, 0, 40}, {206, 92, 56}},
                            }));

    // 101 and 103 are in the package although no page of the two dialogs shows them.
    for (const int id : {1, 2, 3, 4, 101, 102, 103, 104, 201, 202, 203, 204, 205, 206}) {
        EXPECT_NE(MmiC::s_uiDesc.getTxt(static_cast<std::uint16_t>(id)), nullptr) << id;
    }
    // The neighbours of the three id ranges, plus the largest 16-bit id. 100 and 200 are dialog
    // ids and must not be found as texts.
    for (const int id : {0, 5, 100, 105, 200, 207, 0xFFFF}) {
        EXPECT_EQ(MmiC::s_uiDesc.getTxt(static_cast<std::uint16_t>(id)), nullptr) << id;
    }
    EXPECT_EQ(MmiC::s_uiDesc.getNumFonts(), 0);
}

TEST_F(DefaultPackageClientTest, MmiOpensDialog100AndShowsBothPages)
{
    // Declared before the application, so it is destroyed after it.
    ClientDlgC dlg(100);
    ApplicationC appl;
    ASSERT_TRUE(appl.openDlg(&dlg));
    DialogWdgC* const pView = dlg.getDialogWdg();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->getNrPages(), 2);

    // Page 1: the welcome line at y 16 and "Page 1/2" at (92, 56).
    drawFresh(dlg);
    EXPECT_EQ(pView->getCurrentPageNo(), 0);
    // Kept for the return to this page: the same count then shows that nothing of page 2 is left
    // in these rows.
    const int welcome = darkPixels(0, 16, 280, 8);
    EXPECT_GT(welcome, 0);
    const int pageLabel = darkPixels(92, 56, 188, 8);
    EXPECT_GT(pageLabel, 0);
    EXPECT_EQ(darkPixels(0, 0, 280, 16), 0) << "nothing above the welcome line";

    // Page 2: the heading at the top, the hexadecimal digits below it.
    pressKey(appl, KeyEvtC::KC_PAGE);
    EXPECT_EQ(pView->getCurrentPageNo(), 1);
    drawFresh(dlg);
    EXPECT_GT(darkPixels(0, 0, 280, 8), 0);
    // Rows 12 to 19 straddle two bands of the frame, so this text is drawn across a byte boundary.
    EXPECT_GT(darkPixels(0, 12, 280, 8), 0);
    EXPECT_GT(darkPixels(92, 56, 188, 8), 0) << "Page 2/2";

    pressKey(appl, KeyEvtC::KC_PAGE);
    // With two pages the key wraps: 0, 1, then 0 again.
    EXPECT_EQ(pView->getCurrentPageNo(), 0) << "and back to the first";
    drawFresh(dlg);
    EXPECT_EQ(darkPixels(0, 16, 280, 8), welcome);
    EXPECT_EQ(darkPixels(0, 0, 280, 16), 0);
    // Closed explicitly while both objects exist, and ahead of the final check, so that assertions
    // from closing are counted too.
    appl.closeDlg();
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

TEST_F(DefaultPackageClientTest, DialogsNotInThePackageDoNotOpen)
{
    // The package holds 100 and 200, so opening fails and the application is left without an
    // active dialog.
    ClientDlgC dlg(300);
    ApplicationC appl;
    EXPECT_FALSE(appl.openDlg(&dlg));
    EXPECT_EQ(appl.getActiveDlg(), nullptr);
}

} // namespace
} // namespace client_test
