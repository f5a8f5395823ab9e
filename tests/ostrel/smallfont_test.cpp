// The UI package's small font as the run-time takes it: read from the
// package into the display context's font table without changing the font
// the context chooses for every other screen, and drawn, glyph by glyph in
// its own 8 x 16 cells, in exactly the leaves after a page's font leaf.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "lib_mmi/command.h"
#include "lib_mmi/font.h"
#include "lib_mmi/fontwdg.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvandc.h"
#include "ostrel/layout.h"
#include "ostrel/ui/smallfont.h"
#include "ostrel/ui/uisets.h"
#include "plat/debug.h"
#include "support/debug_fixture.h"

namespace {

using ostrel::CLayout;
namespace lay = ostrel::ui::lay;
namespace smallfont = ostrel::ui::smallfont;

constexpr std::int32_t TXT_HZ = 901;
// A multiple of 8, so the second row starts on a byte boundary of the frame: 40 / 8 is 5 with no
// remainder.
constexpr std::int16_t SMALL_ROW_Y = 40;

class SmallFontTest : public support::QuietTest {
protected:
    void TearDown() override
    {
        // The package lives in this test's layout only.
        MmiC::loadUIDescription(nullptr, 0);
        // The count goes back to zero after the description is unloaded and before the base class
        // tears down, so the base starts from a clean count.
        plat::resetAssertFailures();
        support::QuietTest::TearDown();
    }
};

// One frame byte holds eight pixels stacked downwards, the lowest bit on top, and the bytes run
// along the width. The pixel (3, 42) is bit 2 of byte 3 + WIDTH_PXL * 5.
bool isDark(const ZorvanDC& i_dc, int i_x, int i_y)
{
    return ((i_dc.getFrame()[i_x + ZorvanDC::WIDTH_PXL * (i_y / 8)] >> (i_y % 8)) & 1) != 0;
}

// The display shows the character's glyph of the font, cell for cell, at
// (x, y); the count of the pixels that differ.
int differingPixels(const ZorvanDC& i_dc, FontC& io_font, std::uint16_t i_code, int i_x, int i_y)
{
    // A missing glyph gives -1, which no caller's comparison with 0 accepts, so it cannot pass for
    // a perfect match.
    const BitmapC* const pGlyph = io_font.getGlyph(i_code);
    if (pGlyph == nullptr) {
        return -1;
    }
    const int w = io_font.getSize().getX();
    const int h = io_font.getSize().getY();
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The glyph is packed like the frame, but its row of bytes is as long as its own cell
            // is wide. An 8 x 16 glyph takes 16 bytes: 0 to 7 for the upper half and 8 to 15 for
            // the lower.
            const bool bInk = ((pGlyph->getData()[x + w * (y / 8)] >> (y % 8)) & 1) != 0;
            differing += bInk != isDark(i_dc, i_x + x, i_y + y) ? 1 : 0;
        }
    }
    return differing;
}

// Goes the whole way once: fonts and leaves are put into a layout, it is compiled and loaded into
// the run-time, the widgets are rebuilt from the dialog tree, and the drawn frame is compared with
// the glyphs of both fonts.
TEST_F(SmallFontTest, ThePackagesFontIsReadAndTheLeavesAfterTheFontLeafAreDrawnInIt)
{
    CLayout layout;
    ASSERT_TRUE(ostrel::ui::addFonts(layout));
    ASSERT_TRUE(layout.AddDialog(900, 900) && layout.AddPage() && layout.AddText(TXT_HZ, u"Hz"));
    // The order of these calls is the order of the leaves checked below: text 0, font leaf 1, text
    // 2, softkeys 3. The first text must come before useSmallFont to serve as the counterexample.
    ASSERT_TRUE(lay::text(layout, TXT_HZ, 0, 0));
    ASSERT_TRUE(lay::useSmallFont(layout));
    ASSERT_TRUE(lay::text(layout, TXT_HZ, 0, SMALL_ROW_Y));
    ASSERT_TRUE(lay::softkeys(layout, 19, 1, TXT_HZ, 2, 0));
    ASSERT_EQ(0, layout.Compile(std::nullopt));
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    layout.getPackage(pData, size);
    // The fonts are read from the package at this call, so it has to come before findFont.
    MmiC::loadUIDescription(pData, size);

    auto* const pDc = static_cast<ZorvanDC*>(MmiC::getDisplayContext());
    ASSERT_NE(nullptr, pDc);
    FontC* const pSmall = pDc->findFont(smallfont::ID);
    ASSERT_NE(nullptr, pSmall) << "the package's font is in the display context's table";
    EXPECT_EQ(SizeC(smallfont::WIDTH, smallfont::HEIGHT), pSmall->getSize());
    EXPECT_TRUE(pSmall->isNamedOnly());
    // The printable ASCII range, 95 characters from the space to the tilde; the degree sign 0xB0
    // and the middle dot 0xB7 follow separately.
    for (std::uint16_t code = 0x20; code <= 0x7E; ++code) {
        EXPECT_TRUE(pSmall->hasChar(code)) << "character " << code;
    }
    EXPECT_TRUE(pSmall->hasChar(0xB0) && pSmall->hasChar(0xB7));
    // Compares addresses: the default must still be the very same built-in font object, not merely
    // one that looks alike.
    EXPECT_EQ(&IFontC::getInstance(), pDc->getDefaultFont()) << "every other screen keeps the built-in font";

    // The widgets are built from the layout's own tree of dialog 900, using the same bytes as the
    // run-time's factory would read.
    const ostrel::ByteBufferC* const pTree = layout.findDialog(900);
    ASSERT_NE(nullptr, pTree);
    UIIStreamC in(pTree->getData(), static_cast<std::int32_t>(pTree->getLength()));
    const std::unique_ptr<DialogWdgC> pDialog(WidgetFactoryC::createDialogWdg(in));
    ASSERT_NE(nullptr, pDialog);
    PageWdgC* const pPage = pDialog->getPage(0);
    ASSERT_NE(nullptr, pPage);
    ASSERT_EQ(4, pPage->getNrLeafs());
    EXPECT_EQ(LeafWdgC::NO_FONT, pPage->getLeaf(0)->getFontId()) << "before the font leaf";
    EXPECT_EQ(WidgetC::WDG_FONT, pPage->getLeaf(1)->getType());
    EXPECT_EQ(smallfont::ID, pPage->getLeaf(2)->getFontId());
    EXPECT_EQ(LeafWdgC::NO_FONT, pPage->getLeaf(3)->getFontId()) << "the softkey row keeps the display's font";

    pDc->invalidate();
    // draw may leave a command here for the caller, who frees it; deleting a null pointer does
    // nothing, so no check is needed.
    CommandC* pCmd = nullptr;
    pPage->draw(pDc, pCmd);
    delete pCmd;
    // The same text is drawn in both rows. The second letter is checked as well, as it proves the
    // step from cell to cell: 11 pixels in the built-in font, smallfont::WIDTH in the small one.
    EXPECT_EQ(0, differingPixels(*pDc, IFontC::getInstance(), 'H', 0, 0));
    EXPECT_EQ(0, differingPixels(*pDc, IFontC::getInstance(), 'z', 11, 0));
    EXPECT_EQ(0, differingPixels(*pDc, *pSmall, 'H', 0, SMALL_ROW_Y));
    EXPECT_EQ(0, differingPixels(*pDc, *pSmall, 'z', smallfont::WIDTH, SMALL_ROW_Y));
    EXPECT_EQ(nullptr, pDc->getSelectedFont()) << "the page's draw leaves no font selected";
}

} // namespace
