/*
 * Edits an angle in degrees, minutes and seconds at fixed positions of a text. LAYOUT gives the
 * three sections to the base class, and allowAt() limits the characters by position.
 */
#include "lib_mmi/degmsed.h"

#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "plat/debug.h"

const AngleEdC::LayoutS DegMsEdC::LAYOUT = {
    EditorIC::UK_DMS, 3, {{SEC1_BEGIN, SEC1_END}, {SEC2_BEGIN, SEC2_END}, {SEC3_BEGIN, SEC3_END}}, false};

DegMsEdC::DegMsEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : AngleEdC(i_rText, LAYOUT)
{
    start(i_kc);
}

int DegMsEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END) ||
                  (i_pos >= SEC3_BEGIN && i_pos <= SEC3_END));
    return setCursorInSection(i_pos);
}

void DegMsEdC::allowAt(int i_pos)
{
    switch (i_pos) {
    case 1: // hundreds of degrees
    case 2: // tens of degrees
        allowDegreeDigits(i_pos, SEC1_BEGIN);
        break;
    // A first digit up to 5 keeps minutes and seconds at 59 or below, whatever digit follows.
    case 5: // tens of minutes
    case 8: // tens of seconds
        allow("012345");
        break;
    case 3:
    case 6:
    case 9:
        allow(ImeC::IME_DIGITS);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

bool DegMsEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    // This form of the left key writes a 0 in place and leaves the cursor where it is; other keys
    // take the path in EditorC.
    if (i_pKeyEvt != nullptr && i_pKeyEvt->getCode() == KeyEvtC::KC_LEFT && i_pKeyEvt->getInfo() == 1) {
        setCharAtCursor('0');
        updateIme();
    } else {
        EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    QUARLO_ASSERT(true == isValid ());
    return true;
}
