/*
 * Edits fixed-width text whose places are either digits or separators, driven by a LayoutS that
 * gives the length, the separator, the sections and a rule per place. The constructor loads the
 * text, puts the cursor where the given key code asks for it, and then refreshes what may be
 * typed. Input is limited through allowAt, which looks up the rule of a place and may consult
 * another digit already in the buffer. TimeEdC adds the layout of a time and a stricter check of
 * cursor positions.
 */
#include "lib_mmi/timeed.h"

#include <cstring>

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

using RuleS = TimeDateEdC::DigitRuleS;
constexpr const char* DIGITS = TimeDateEdC::DIGITS;

// A time never goes past 23:59:59.
constexpr RuleS TIME_RULES[TimeEdC::LEN] = {
    RuleS::above(1, '3', "01", "012"),  // tens of hours: 2 only before 0..3
    RuleS::above(0, '1', "0123", DIGITS), // hours: after a 2 at most 3
    RuleS::separator(),
    RuleS::always("012345"), // tens of minutes
    RuleS::always(DIGITS),
    RuleS::separator(),
    RuleS::always("012345"), // tens of seconds
    RuleS::always(DIGITS),
};

} // namespace

// ---------------------------------------------------------------- TimeDateEdC

TimeDateEdC::TimeDateEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc, const LayoutS& i_rLayout)
    : FixedEdC(m_acBuf, m_acOrig, MAXLEN + 1, i_rLayout.m_len, i_rLayout.m_aSections, NOF_SECTIONS),
      m_rLayout(i_rLayout)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    // The text has to be in the buffer first, because start places the cursor on its digits and
    // may overwrite them with zeros. Called from this constructor, start reaches
    // TimeDateEdC::setCursor and not the one in TimeEdC.
    fill(i_rText);
    start(i_kc);
    onChange();
    updateIme();
}

TimeDateEdC::~TimeDateEdC()
{
    QUARLO_ASSERT(true == isValid ());
}

// A text longer than the layout goes to zeros without an assertion; one of acceptable length with
// a wrong character in some place is reported first.
void TimeDateEdC::fill(const WStringC& i_rText)
{
    const bool bTaken = i_rText.length() <= m_rLayout.m_len;
    loadText(i_rText);
    if (bTaken && QUARLO_ASSERT(true == fitsLayout ())) {
        return;
    }
    // Without its separators in place the text would leave the cursor no
    // digit to stand on: the entry starts from zero instead.
    fillZeros();
    // The original gets the same zeros, so both buffers agree on the replaced entry.
    std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);
}

bool TimeDateEdC::fitsLayout() const
{
    for (int pos = 0; pos < m_rLayout.m_len; ++pos) {
        const char c = m_acBuf[pos];
        const bool bFits = sectionOf(pos) >= 0 ? (c == BLANK || (c >= '0' && c <= '9')) : c == m_rLayout.m_separator;
        if (!bFits) {
            return false;
        }
    }
    return true;
}

void TimeDateEdC::fillZeros()
{
    for (int pos = 0; pos < m_rLayout.m_len; ++pos) {
        m_acBuf[pos] = sectionOf(pos) >= 0 ? '0' : m_rLayout.m_separator;
    }
    m_acBuf[m_rLayout.m_len] = '\0';
}

// KC_AUX_13 starts from zeros, KC_LEFT keeps the text and starts on the last digit, other keys
// keep it and start on the first.
void TimeDateEdC::start(KeyEvtC::CodeT i_kc)
{
    const int last = lastPos();
    const int first = getSection(0).begin;
    if (i_kc == KeyEvtC::KC_AUX_13) {
        zeroDigits();
    } else if (i_kc == KeyEvtC::KC_LEFT) {
        setCursor(last);
    } else {
        setCursor(first);
    }
}

void TimeDateEdC::zeroDigits()
{
    // Every digit becomes '0', the separators stay.
    const int last = lastPos();
    const int first = getSection(0).begin;
    setCursor(first);
    for (int i = 0; i <= last; ++i) {
        setCharAtCursor('0');
        // Leaving before the move keeps the cursor from stepping beyond the last digit. The loop
        // count is just an upper bound: a time has six digits to write in eight places.
        if (cursorPos() == last) {
            break;
        }
        moveCursor(+1);
    }
    setCursor(first);
}

void TimeDateEdC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    zeroDigits();
}

bool TimeDateEdC::isValid() const
{
    return FixedEdC::isValid() && EditorIC::getUnitKind(getString()) == m_rLayout.m_unitKind;
}

int TimeDateEdC::setCursor(int i_pos)
{
    setCursorInSection(i_pos);
    QUARLO_ASSERT(true == isValid ());
    return cursorPos();
}

int TimeDateEdC::moveCursor(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    return moveCursorWrapped(i_delta, 0);
}

int TimeDateEdC::moveCursorInRange(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    moveCursor(i_delta);
    return cursorPos();
}

// Deleting keeps the width of the text: the digit turns into '0' and the cursor goes on by
// getDeleteStep.
void TimeDateEdC::deleteChar()
{
    insertAtMode('0');
    moveCursor(getDeleteStep());
}

// Zeros count as nothing entered, so 00:00:00 is empty just like a blank text.
bool TimeDateEdC::isEmpty() const
{
    for (int pos = 0; pos < m_rLayout.m_len; ++pos) {
        if (sectionOf(pos) >= 0 && m_acBuf[pos] != '0' && m_acBuf[pos] != BLANK) {
            return false;
        }
    }
    return true;
}

// In 19:00:00 place 0 looks at the '9' in place 1, finds it above '3' and offers "01", so 29
// cannot arise. Place 1 looks at place 0: after a '2' it offers "0123", after a '1' it offers
// DIGITS. Separators and places outside the layout give nullptr.
const char* TimeDateEdC::allowedAt(int i_pos) const
{
    if (i_pos < 0 || i_pos >= m_rLayout.m_len) {
        return nullptr;
    }
    const DigitRuleS& rule = m_rLayout.m_pRules[i_pos];
    const char other = m_acBuf[rule.m_other];
    switch (rule.m_test) {
    case DigitRuleS::ALWAYS:
        return rule.m_pWhen;
    case DigitRuleS::ABOVE:
        return other > rule.m_limit ? rule.m_pWhen : rule.m_pElse;
    case DigitRuleS::EQUALS:
        return other == rule.m_limit ? rule.m_pWhen : rule.m_pElse;
    case DigitRuleS::SEPARATOR:
        break;
    }
    return nullptr;
}

void TimeDateEdC::allowAt(int i_pos)
{
    const char* const pAllowed = allowedAt(i_pos);
    if (pAllowed == nullptr) {
        // The cursor never rests on a separator; what was offered stays.
        QUARLO_ASSERT(false);
        return;
    }
    allow(pAllowed);
}

bool TimeDateEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_INVALID;
    if (code == KeyEvtC::KC_POINT) {
        // A time or a date has no point to type: the key changes nothing.
        olmetBeepAlarm();
    } else if (code == KeyEvtC::KC_LEFT && i_pKeyEvt->getInfo() == 1) {
        // This variant of KC_LEFT zeroes the digit under the cursor without moving. A null event
        // has become KC_INVALID above, so getInfo is not called on it.
        setCharAtCursor('0');
        updateIme();
    } else {
        FixedEdC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    QUARLO_ASSERT(true == isValid ());
    return true;
}

// ---------------------------------------------------------------- TimeEdC

static_assert(TimeEdC::LEN <= TimeDateEdC::MAXLEN);

constinit const TimeDateEdC::LayoutS TimeEdC::LAYOUT = {
    EditorIC::UK_TIME, LEN, ':', {{SEC1_BEGIN, SEC1_END}, {SEC2_BEGIN, SEC2_END}, {SEC3_BEGIN, SEC3_END}},
    TIME_RULES};

TimeEdC::TimeEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : TimeDateEdC(i_rText, i_kc, LAYOUT) {}

int TimeEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= SEC1_BEGIN && i_pos <= SEC1_END) || (i_pos >= SEC2_BEGIN && i_pos <= SEC2_END) ||
                  (i_pos >= SEC3_BEGIN && i_pos <= SEC3_END));
    return TimeDateEdC::setCursor(i_pos);
}
