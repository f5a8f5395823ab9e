#include "lib_mmi/decdeged.h"

#include "lib_mmi/ime.h"
#include "plat/debug.h"

const AngleEdC::LayoutS DecDegEdC::LAYOUT = {
    EditorIC::UK_DEG, 2, {SEC1_BEGIN, SEC2_BEGIN}, {SEC1_END, SEC2_END}, true};

DecDegEdC::DecDegEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : AngleEdC(i_rText, LAYOUT)
{
    start(i_kc);
}

int DecDegEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END));
    return setCursorInSection(i_pos);
}

void DecDegEdC::onChange()
{
    if (ImeC::getCurrentIme() == nullptr) {
        return;
    }
    switch (cursorPos()) {
    case 2:
        allow(charAt(3) > '5' ? "012" : "0123");
        break;
    case 3:
        if (charAt(2) > '2') {
            allow("012345");
        } else {
            allow(ImeC::IME_DIGITS);
        }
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
