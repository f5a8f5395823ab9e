/*
 * Defines an angle editor for gon with two digit sections and the characters each position takes.
 */
#include "lib_mmi/goned.h"

#include "lib_mmi/ime.h"
#include "plat/debug.h"

const AngleEdC::LayoutS GonEdC::LAYOUT = {
    EditorIC::UK_GON, 2, {{SEC1_BEGIN, SEC1_END}, {SEC2_BEGIN, SEC2_END}}, false};

GonEdC::GonEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : AngleEdC(i_rText, LAYOUT)
{
    start(i_kc);
}

int GonEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END));
    return setCursorInSection(i_pos);
}

void GonEdC::allowAt(int i_pos)
{
    // Position 1 holds the hundreds and stops at 3, as a full circle has 400 gon; position 4 takes
    // no input.
    switch (i_pos) {
    case 1:
        allow("0123");
        break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        allow(ImeC::IME_DIGITS);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}
