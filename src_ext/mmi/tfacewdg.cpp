/*
 * Shows which of two faces is current, as a small symbol. Each draw asks the system for STA_FACE
 * and passes the value and its symbol to drawOnChange, which skips a value already shown. If the
 * query fails, nothing is drawn and the last symbol stays.
 */
#include "lib_mmi/tfacewdg.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

// Must match the size of both canvases below, whose bytes the bitmaps use.
constexpr SizeC SYMBOL_SIZE(12, 16);

constexpr auto FACE_1 = [] {
    pixart::CanvasC<12, 16> c;
    c.fill(3, 2, 6, 2);
    c.fill(5, 4, 2, 8);
    c.fill(3, 12, 6, 2);
    return c.bytes();
}();
constexpr auto FACE_2 = [] {
    pixart::CanvasC<12, 16> c;
    c.fill(1, 2, 10, 2);
    c.fill(3, 4, 2, 8);
    c.fill(7, 4, 2, 8);
    c.fill(1, 12, 10, 2);
    return c.bytes();
}();

const BitmapC s_bmpFace1(SYMBOL_SIZE, FACE_1.data(), 0);
const BitmapC s_bmpFace2(SYMBOL_SIZE, FACE_2.data(), 0);

} // namespace

TFaceStateWdgC::TFaceStateWdgC() : StateSymbWdgC(WDG_TFACE_STATE)
{
}

TFaceStateWdgC::~TFaceStateWdgC() = default;

bool TFaceStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_TFACE_STATE);
    return true;
}

// Any face other than 0 and 1 gives null, for which drawOnChange draws nothing.
const BitmapC* TFaceStateWdgC::getSymbol(std::int16_t i_face)
{
    switch (i_face) {
    case 0: return &s_bmpFace1;
    case 1: return &s_bmpFace2;
    default: return nullptr;
    }
}

void TFaceStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    if (QUARLO_ASSERT(RC_OK == rc)) {
        drawOnChange(i_pDC, face, getSymbol(face));
    }
}
