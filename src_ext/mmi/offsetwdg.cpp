/*
 * Paints a small symbol while the status value STA_OFFSETS is 1. The widget remembers in m_bShown
 * the state it last handled, so draw paints only on a change from off to on.
 */
#include "lib_mmi/offsetwdg.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

constexpr auto OFFSET = pixart::fromRows<5, 17>({
    ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.",
    ".###.", ".###.", ".....", ".....", ".###.", "#####", "#####", ".###.",
});

const BitmapC s_bmpOffset(SizeC(5, 17), OFFSET.data(), 0);

} // namespace

OffsetStateWdgC::OffsetStateWdgC() : LeafWdgC(WDG_OFFSET_STATE, -1), m_bShown(0)
{
}

OffsetStateWdgC::~OffsetStateWdgC() = default;

bool OffsetStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_OFFSET_STATE);
    return true;
}

// Forgets the handled state, so that the next draw paints the symbol again if the offsets are
// still active.
void OffsetStateWdgC::resetString()
{
    m_bShown = 0;
}

const BitmapC& OffsetStateWdgC::getSymbol()
{
    return s_bmpOffset;
}

void OffsetStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    std::int16_t value = 0;
    const RcT rc = olmetGetSysShort(STA_OFFSETS, &value);
    if (!QUARLO_ASSERT(RC_OK==rc) || i_pDC == nullptr) {
        return;
    }
    // Only 1 counts as active; 0, 2 or a negative value all give 0.
    const std::uint8_t bActive = value == 1 ? 1 : 0;
    if (bActive == m_bShown) {
        return;
    }
    m_bShown = bActive;
    if (bActive != 0) {
        i_pDC->drawBitmap(getPosition(), s_bmpOffset);
    }
}
