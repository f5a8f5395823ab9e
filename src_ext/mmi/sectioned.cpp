/*
 * Edits a number in a fixed text buffer split into sections, where section 0 is the integer part
 * and later sections hold the digits after it. Keys enter through handleSectionKey(), which writes
 * a pending character, inserts a zero on the left or passes the key to EditorC. Typed characters
 * go through putChar() and deletions through deleteChar(). The cursor limits are worked out anew
 * from the leading blanks, so a change to the text also changes where the cursor may go.
 */
#include "lib_mmi/sectioned.h"

#include "lib_mmi/ime.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';

} // namespace

void SectionEdC::refuseChar()
{
    olmetBeepAlarm();
}

int SectionEdC::bufferLength(int i_len)
{
    // Keeps the length within 1 to MAXLEN, so 0 becomes 1 and the base's MAXLEN + 1 leaves room
    // for one more character.
    return i_len < 1 ? 1 : (i_len > MAXLEN ? MAXLEN : i_len);
}

SectionEdC::SectionEdC(const WStringC& i_rText, int i_len, std::initializer_list<SectionS> i_sections)
    : SectionEdC(i_rText, i_len, i_sections.begin(), static_cast<int>(i_sections.size()))
{
}

SectionEdC::SectionEdC(const WStringC& i_rText, int i_len, const SectionS* i_pSections, int i_nofSections)
    : FixedEdC(m_acBuf, m_acOrig, MAXLEN + 1, bufferLength(i_len), i_pSections, i_nofSections)
{
    loadText(i_rText);
}

int SectionEdC::firstDigitPos() const
{
    // The first place that is not blank, held within section 0. If that section covers 1 to 4, the
    // text "   12" gives 3, a text without blanks gives 1 and an all-blank one gives 4. The place
    // found may hold a sign.
    int blanks = 0;
    while (blanks < getLength() && charAt(blanks) == BLANK) {
        ++blanks;
    }
    const SectionS& integer = getSection(0);
    return blanks < integer.begin ? integer.begin : (blanks > integer.end ? integer.end : blanks);
}

int SectionEdC::lowPos() const
{
    const int first = firstDigitPos();
    // One free place left of the number stays reachable for a further character, unless a sign
    // already closes the number on that side.
    const int low = isSign(charAt(first)) ? first : first - 1;
    return low < getSection(0).begin ? getSection(0).begin : low;
}

int SectionEdC::moveCursor(int i_delta)
{
    return moveCursorWrapped(i_delta, lowPos());
}

void SectionEdC::startWith(KeyEvtC::CodeT i_kc, int i_lastDigit)
{
    if (i_kc == KeyEvtC::KC_LEFT) {
        setCursor(i_lastDigit);
    } else if (i_kc == KeyEvtC::KC_RIGHT) {
        setCursor(firstDigitPos());
    } else {
        setCursor(getSection(0).begin);
    }
    onChange();
    updateIme();
}

void SectionEdC::putChar(char i_char)
{
    if (!isPrintableChar8(i_char)) {
        return;
    }
    // The number's last place was just filled: a further digit would go
    // on at the left end unseen and overwrite the number's first digit.
    if (refuseAfterLastPlace()) {
        return;
    }
    const int pos = cursorPos();
    // Must be worked out before the write, which can itself move the first digit. With a negative
    // input step, a place left of the number takes '0' instead of the typed character.
    const bool bLeftOfNumber = pos < firstDigitPos();
    setCharAtCursor(bLeftOfNumber && getInputStep() < 0 ? '0' : i_char);
    if (pos == lastPos() && getInputStep() > 0 && !isArrowKey()) {
        // The number is complete: the cursor stays on its last place, and
        // the arrows still wrap it to the left end.
        noteLastPlaceFilled(true);
        return;
    }
    moveCursor(getInputStep());
}

void SectionEdC::deleteChar()
{
    noteLastPlaceFilled(false);
    const int pos = cursorPos();
    const int section = sectionOf(pos);
    if (section == 0) {
        const int integerEnd = getSection(0).end;
        // Deleting in the integer part closes the gap with a blank from the left; later sections
        // keep their width and get a '0' instead.
        if (pos == integerEnd && integerEnd == firstDigitPos()) {
            // The integer part keeps its one digit.
            setInsMode(INS_OVERWRITE);
            insertAtMode('0');
            moveCursor(+1);
        } else {
            shiftInAtStart(BLANK);
            // Deleting the sole digit of a negative number can bring the sign onto the last
            // integer place, which must hold a digit.
            if (pos == integerEnd && isSign(charAt(pos))) {
                setInsMode(INS_OVERWRITE);
                insertAtMode('0');
            }
        }
        if (cursorPos() < firstDigitPos()) {
            moveCursor(getDeleteStep());
        }
    } else if (section > 0) {
        setInsMode(INS_OVERWRITE);
        insertAtMode('0');
        moveCursor(getDeleteStep());
    } else {
        QUARLO_ASSERT(false);
    }
}

void SectionEdC::allowInInteger(int i_pos, int i_integerBegin, bool i_bSignHere)
{
    // The first integer place takes signs and no digits. Up to the first digit both are allowed if
    // i_bSignHere is set, and behind it just digits.
    if (i_pos == i_integerBegin) {
        allow(ImeC::IME_SIGNS);
    } else if (i_bSignHere && i_pos <= firstDigitPos()) {
        allow(ImeC::IME_DIGITS + ImeC::IME_SIGNS);
    } else {
        allow(ImeC::IME_DIGITS);
    }
}

// ---- keys -------------------------------------------------------------------

void SectionEdC::handleSectionKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt, int i_integerEnd,
                                  bool i_bImeAfterPending)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_INVALID;
    // The null test comes first because the later branches use the event.
    if (i_pKeyEvt == nullptr || code <= KeyEvtC::KC_ESC) {
        EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    } else if (isPendingCode(code)) {
        writePendingChar();
        if (i_bImeAfterPending) {
            updateIme();
        }
    } else if (isInsertLeft(*i_pKeyEvt)) {
        // Digits are put in front only within the integer section.
        if (cursorPos() > i_integerEnd) {
            olmetBeepNormal();
        } else {
            insertZero();
            updateIme();
        }
    } else {
        EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
}

void SectionEdC::writePendingChar()
{
    const ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr || isChoiceRefused()) {
        return;
    }
    // Keys without a character have none pending.
    const char pending = pIme->getPendingChar();
    if (isPrintableChar8(pending)) {
        // The character is written without moving the cursor, unlike in putChar().
        setCharAtCursor(pending);
    }
}

bool SectionEdC::isInsertLeft(const KeyEvtC& i_keyEvt)
{
    // The info value 1 tells this key from a plain move to the left.
    return i_keyEvt.getCode() == KeyEvtC::KC_LEFT && i_keyEvt.getInfo() == 1;
}

void SectionEdC::insertZero()
{
    setInsMode(INS_SHIFT_FREE);
    insertChar('0');
    // Overwriting is set outright, whatever mode was active before the call.
    setInsMode(INS_OVERWRITE);
}
