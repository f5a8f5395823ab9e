/*
 * Edits an angle in decimal degrees as two digit sections, whose bounds and unit the layout gives
 * to the base class.
 */
#include "lib_mmi/decdeged.h"

#include "lib_mmi/ime.h"
#include "plat/debug.h"

const AngleEdC::LayoutS DecDegEdC::LAYOUT = {
    EditorIC::UK_DEG, 2, {{SEC1_BEGIN, SEC1_END}, {SEC2_BEGIN, SEC2_END}}, true};

DecDegEdC::DecDegEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : AngleEdC(i_rText, LAYOUT)
{
    start(i_kc);
}

int DecDegEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END));
    return setCursorInSection(i_pos);
}

void DecDegEdC::allowAt(int i_pos)
{
    // These are fixed buffer positions, so they must change together with the section bounds in
    // LAYOUT.
    switch (i_pos) {
    case 2:
    case 3:
        allowDegreeDigits(i_pos, SEC1_BEGIN);
        break;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        allow(ImeC::IME_DIGITS);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}
