/*
 * Edits a decimal number with its unit in a fixed-length text, in two ways. DecEdC overwrites
 * digits in place within an integer section and an optional decimals section. DecClrEdC begins
 * with a blank number and a single 0, and typed digits push the earlier ones to the left. Both
 * take positions from the same DecFormatS, and both treat a number of zeros as empty, which
 * EditorC's delete key answers by giving up the edit.
 */
#include "lib_mmi/deced.h"

#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
constexpr char POINT = '.';

} // namespace

// ---- DecEdC ----------------------------------------------------------------

DecEdC::SectionsS DecEdC::sectionsOf(const DecFormatS& i_decFmt)
{
    SectionsS sections{{{i_decFmt.sec1Begin, i_decFmt.sec1End}, {i_decFmt.sec2Begin, i_decFmt.sec2End}}, 2};
    // An end before its begin marks a format without decimals; the second section is then not
    // counted.
    if (i_decFmt.sec2End < i_decFmt.sec2Begin) {
        sections.m_nofSections = 1;
    }
    return sections;
}

DecEdC::DecEdC(const WStringC& i_rEditStr, const DecFormatS& i_decFmt, const SectionsS& i_sections)
    : SectionEdC(i_rEditStr, i_decFmt.len, i_sections.m_aSections, i_sections.m_nofSections), m_decFmt(i_decFmt)
{
    QUARLO_ASSERT(m_decFmt.len <= MAXLEN);
}

DecEdC::DecEdC(const WStringC& i_rEditStr, const DecFormatS& i_decFmt)
    : DecEdC(i_rEditStr, i_decFmt, sectionsOf(i_decFmt))
{
}

DecEdC::DecEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, const DecFormatS& i_decFmt)
    : DecEdC(i_rEditStr, i_decFmt)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    startWith(i_kc, lastPos());
}

void DecEdC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    // The number becomes 0 with every decimal place shown, the point and
    // the unit stay; the cursor stands on the 0 as after RIGHT.
    char* const pBuf = getBuffer();
    // With sections 0 to 3 and 5 to 6, "-123.45" becomes "   0.00": positions 0 to 2, the sign
    // included, turn blank, and 3, 5 and 6 turn to 0.
    const SectionS& integer = getSection(0);
    for (int pos = integer.begin; pos < integer.end; ++pos) {
        pBuf[pos] = BLANK;
    }
    for (int section = 0; section < getNofSections(); ++section) {
        for (int pos = section == 0 ? integer.end : getSection(section).begin; pos <= getSection(section).end;
             ++pos) {
            pBuf[pos] = '0';
        }
    }
    markChanged(true);
    startWith(KeyEvtC::KC_RIGHT, lastPos());
}

bool DecEdC::isValid() const
{
    if (!EditorC::isValid()) {
        return false;
    }
    // The unit is looked up in the edited text itself, so a step that overwrites the unit makes
    // the editor invalid.
    const int unitKind = EditorIC::getUnitKind(getString());
    return unitKind == EditorIC::UK_METRE || unitKind == EditorIC::UK_FEET;
}

int DecEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= m_decFmt.sec1Begin && i_pos <= m_decFmt.sec1End) ||
                  (i_pos >= m_decFmt.sec2Begin && i_pos <= m_decFmt.sec2End));
    return setCursorInSection(i_pos);
}

void DecEdC::insertChar(char i_char)
{
    // A sign typed while the cursor stands on a sign would put two of them in a row, so it is
    // refused with a beep.
    if (isSign(charAt(cursorPos())) && isSign(i_char)) {
        olmetBeepNormal();
        return;
    }
    EditorC::insertChar(i_char);
}

void DecEdC::allowAt(int i_pos)
{
    switch (sectionOf(i_pos)) {
    case 0:
        allowInInteger(i_pos, m_decFmt.sec1Begin, m_decFmt.bSigned);
        break;
    case 1:
        allow(ImeC::IME_DIGITS);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

bool DecEdC::isAllZero() const
{
    // The point is skipped, so "0.00" counts as zero. A sign or a blank within the places looked
    // at does not.
    for (int pos = firstDigitPos(); pos <= lastPos(); ++pos) {
        const char c = charAt(pos);
        if (c != '0' && c != POINT) {
            return false;
        }
    }
    return true;
}

bool DecEdC::isEmpty() const
{
    return isAllZero();
}

bool DecEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    handleSectionKey(io_rpCmd, i_pKeyEvt, m_decFmt.sec1End, true);
    QUARLO_ASSERT(true == isValid ());
    return true;
}

// ---- DecClrEdC -------------------------------------------------------------

DecClrEdC::DecClrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT /*i_kc*/, const DecFormatS& i_decFmt)
    : DecEdC(i_rEditStr, i_decFmt)
{
    startBlank();
}

void DecClrEdC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    startBlank();
}

void DecClrEdC::startBlank()
{
    const int first = getSection(0).begin;
    const int last = lastPos();
    // The range runs over the point as well, so that a later shift moves the whole number.
    // setRange() leaves the cursor at the first place, hence the setCursor() after it.
    setRange(first, last);
    setCursor(last);
    char* const pBuf = getBuffer();
    for (int pos = first; pos <= last; ++pos) {
        pBuf[pos] = BLANK;
    }
    markChanged(true);
    onChange();
    insertAtMode('0');
    updateIme();
}

int DecClrEdC::firstDigitPos() const
{
    // Counts the leading blanks and keeps the result within the number. With places 0 to 6, "
    // 12.5" gives 3; a blank number gives 6, the last place.
    int blanks = 0;
    while (blanks < getLength() && charAt(blanks) == BLANK) {
        ++blanks;
    }
    const int first = getSection(0).begin;
    const int last = lastPos();
    return blanks < first ? first : (blanks > last ? last : blanks);
}

int DecClrEdC::setCursor(int i_pos)
{
    // Unlike DecEdC, the position of the point is accepted too, because the point wanders while
    // digits are typed. A position outside leaves the cursor where it was.
    if (QUARLO_ASSERT((i_pos >= m_decFmt.sec1Begin && i_pos <= m_decFmt.sec2End))) {
        EditorC::setCursor(i_pos);
    }
    return cursorPos();
}

int DecClrEdC::moveCursor(int i_delta)
{
    const int low = lowPos();
    const int last = lastPos();
    const int pos = cursorPos() + i_delta;
    // A step beyond either limit lands on the last place, so typing at the end keeps the cursor
    // there.
    return setCursor(pos < low || pos > last ? last : pos);
}

void DecClrEdC::putChar(char i_char)
{
    if (!isPrintableChar8(i_char)) {
        return;
    }
    const bool bAtEnd = isCursorAtRangeEnd() && getInputStep() > 0;
    // The number is complete: a further digit would replace its last
    // decimal unseen.
    if (bAtEnd && refuseAfterLastPlace()) {
        return;
    }
    // Typed before the point, the digits fill the integer section (sign
    // and digits); one more would push the first out of the number.
    const int integerPlaces = m_decFmt.sec1End - m_decFmt.sec1Begin + 1;
    // The 0 waiting at the end is not counted: "  120" has first digit 2 and last place 4, so two
    // digits were typed.
    const int typed = lastPos() - firstDigitPos();
    if (bAtEnd && i_char >= '0' && i_char <= '9' && !hasPoint() && typed >= integerPlaces) {
        refuseChar();
        return;
    }
    const int pos = cursorPos();
    // Going left past the first digit fills the blank with a 0, so no gap opens inside the number.
    setCharAtCursor(pos < firstDigitPos() && getInputStep() < 0 ? '0' : i_char);
    // With two decimal places, "12.5" has one decimal and shifts on to "12.50"; typing 7 then
    // gives "12.57", which has two and stays as it is.
    const bool bLastDecimal = bAtEnd && decimalsTyped() >= m_decFmt.sec2End - m_decFmt.sec2Begin + 1;
    if (bAtEnd && !bLastDecimal) {
        // The typed digits move left and a '0' waits at the end for the
        // next one.
        const int insMode = getInsMode();
        // The shift needs INS_SHIFT_FREE for this one call; the caller's mode is put back right
        // after.
        setInsMode(INS_SHIFT_FREE);
        insertAtMode('0');
        setInsMode(insMode);
    }
    moveCursor(getInputStep());
    // Must follow moveCursor(), since setting the cursor clears the note.
    noteLastPlaceFilled(bLastDecimal);
}

bool DecClrEdC::hasPoint() const
{
    for (int pos = getSection(0).begin; pos <= lastPos(); ++pos) {
        if (charAt(pos) == POINT) {
            return true;
        }
    }
    return false;
}

int DecClrEdC::decimalsTyped() const
{
    const int last = lastPos();
    for (int pos = last; pos >= getSection(0).begin; --pos) {
        if (charAt(pos) == POINT) {
            return last - pos;
        }
    }
    return 0;
}

void DecClrEdC::deleteChar()
{
    noteLastPlaceFilled(false);
    // Drops the character under the cursor by moving those left of it one place right: "  120"
    // with the cursor at the end becomes "   12".
    shiftInAtStart(BLANK);
    if (cursorPos() < firstDigitPos()) {
        moveCursor(+1);
    }
    // When the last character is gone, the waiting 0 comes back, so the number does not stay
    // blank.
    if (cursorPos() == m_decFmt.sec2End && charAt(cursorPos()) == BLANK) {
        setCharAtCursor('0');
    }
}

void DecClrEdC::allowAt(int i_pos)
{
    if (charAt(i_pos) == POINT) {
        allow(ImeC::IME_POINT);
        return;
    }
    WStringC chars = ImeC::IME_DIGITS;
    // Signs are offered as long as no character of the number stands left of this position.
    if (m_decFmt.bSigned && firstDigitPos() >= i_pos) {
        chars += ImeC::IME_SIGNS;
    }
    if (!hasPoint()) {
        chars += ImeC::IME_POINT;
    }
    allow(chars);
}

bool DecClrEdC::isEmpty() const
{
    return isAllZero();
}

bool DecClrEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    // putChar() does its own shifting, so each key starts in overwrite mode.
    setInsMode(INS_OVERWRITE);
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_INVALID;
    // The test takes a run of key codes and so depends on their order in KeyEvtC. KC_DOWN, a
    // delete key in EditorC, has no effect here.
    if (code >= KeyEvtC::KC_AUX_19 && code <= KeyEvtC::KC_DOWN) {
        // Paging and the vertical arrows do nothing in a new entry.
    } else if (i_pKeyEvt != nullptr && isInsertLeft(*i_pKeyEvt)) {
        insertZero();
        updateIme();
    } else {
        DecEdC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    QUARLO_ASSERT(true == isValid ());
    return true;
}
