/*
 * Edits an angle in two digit sections, offering at each position only digits that keep the
 * leading pair at 63 or below.
 */
#include "lib_mmi/miled.h"

#include "lib_mmi/ime.h"
#include "plat/debug.h"

const AngleEdC::LayoutS MilEdC::LAYOUT = {
    EditorIC::UK_MIL, 2, {{SEC1_BEGIN, SEC1_END}, {SEC2_BEGIN, SEC2_END}}, false};

MilEdC::MilEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : AngleEdC(i_rText, LAYOUT)
{
    start(i_kc);
}

int MilEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END));
    return setCursorInSection(i_pos);
}

void MilEdC::allowAt(int i_pos)
{
    // The first two digits limit each other: with 4 in second place the first stops at 5, as 64
    // would be too high.
    switch (i_pos) {
    case 0:
        allow(charAt(1) > '3' ? "012345" : "0123456");
        break;
    case 1:
        if (charAt(0) > '5') {
            allow("0123");
        } else {
            allow(ImeC::IME_DIGITS);
        }
        break;
    case 2:
    case 3:
    case 5:
    case 6:
        allow(ImeC::IME_DIGITS);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}
