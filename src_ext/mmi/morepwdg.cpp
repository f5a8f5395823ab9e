/*
 * Draws an up and a down arrow that show whether the active dialog has pages before or after the
 * current one. Each draw finds that dialog afresh, from the root through its active application,
 * and reads the page numbers from the dialog's widget. The two bitmaps are built from the row
 * pictures below and shared by draw and the getters.
 */
#include "lib_mmi/morepwdg.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvan.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

constexpr SizeC ARROW_SIZE(15, 8);

constexpr auto UP_ARROW = pixart::fromRows<15, 8>({
    ".......#.......",
    "......###......",
    ".....#####.....",
    "....#######....",
    "...#########...",
    "..###########..",
    ".#############.",
    "###############",
});
constexpr auto DOWN_ARROW = pixart::fromRows<15, 8>({
    "###############",
    ".#############.",
    "..###########..",
    "...#########...",
    "....#######....",
    ".....#####.....",
    "......###......",
    ".......#.......",
});

const BitmapC s_bmpUpArrow(ARROW_SIZE, UP_ARROW.data(), 0);
const BitmapC s_bmpDownArrow(ARROW_SIZE, DOWN_ARROW.data(), 0);

} // namespace

MorePgStateWdgC::MorePgStateWdgC() : LeafWdgC(WDG_MOREPG_STATE, -1)
{
}

MorePgStateWdgC::~MorePgStateWdgC() = default;

bool MorePgStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_MOREPG_STATE);
    return true;
}

const BitmapC& MorePgStateWdgC::getUpArrow()
{
    return s_bmpUpArrow;
}

const BitmapC& MorePgStateWdgC::getDownArrow()
{
    return s_bmpDownArrow;
}

void MorePgStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (i_pDC == nullptr) {
        return;
    }
    // Both arrows stay on if a link on the way to the dialog widget is null.
    bool bUp = true;
    bool bDown = true;
    const ZorvanC* const pRoot = ZorvanC::getRoot();
    const ApplicationC* const pAppl = pRoot != nullptr ? pRoot->getActiveAppl() : nullptr;
    const DialogAdgC* const pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
    if (const DialogWdgC* const pDlgWdg = pDlg != nullptr ? pDlg->getDialogWdg() : nullptr) {
        const std::int16_t page = pDlgWdg->getCurrentPageNo();
        // Pages count from 0: with 3 pages last is 2, so page 0 shows only the down arrow and page
        // 2 only the up arrow; a single page shows neither.
        const std::int16_t last = static_cast<std::int16_t>(pDlgWdg->getNrPages() - 1);
        bUp = page > 0;
        bDown = page < last;
    }
    if (bUp) {
        i_pDC->drawBitmap(getPosition(), s_bmpUpArrow);
    }
    if (bDown) {
        // The offset does not depend on bUp, so the down arrow keeps its place when it stands
        // alone.
        i_pDC->drawBitmap(getPosition().moved(0, ARROW_SIZE.getY() + ARROW_GAP), s_bmpDownArrow);
    }
}
