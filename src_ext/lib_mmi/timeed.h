// The fixed-format time and date editors.
//
// Both edit a text of three digit groups between two separators in place,
// "12:34:56" or "05.03.2004". The cursor lives in one group at a time (the
// edit range), passes over the separators and cycles from the last digit to
// the first and back. At each place the editor tells the input method which
// digits may be typed there, so that no group leaves its range through the
// keypad (hours up to 23, months up to 12, ...); whether the whole names a
// real time or date is the field's check when the entry is accepted.
// TimeDateEdC holds what the two share beyond the fixed-format editor base
// (the text check, the starting keys and the digit tables); each editor
// brings its layout and its table of digits (the date editor one per date
// format, dateed.h).
#pragma once

#include <cstdint>

#include "lib_mmi/fixeded.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

class TimeDateEdC : public FixedEdC {
public:
    // Room of the longest text, a date.
    static constexpr int MAXLEN = 10;
    static constexpr int NOF_SECTIONS = 3;
    static_assert(NOF_SECTIONS <= MAX_SECTIONS);

    // The digits the keypad may type at one place of the text: always the
    // same ones, or one of two sets chosen by the character at another place.
    struct DigitRuleS {
        enum TestE : std::uint8_t {
            // A separator: nothing may be typed there.
            SEPARATOR,
            ALWAYS,
            // m_pWhen while the other place holds a character above m_limit.
            ABOVE,
            // m_pWhen while the other place holds m_limit.
            EQUALS,
        };

        TestE m_test;
        std::int8_t m_other;
        char m_limit;
        const char* m_pWhen;
        const char* m_pElse;

        static constexpr DigitRuleS separator() { return {SEPARATOR, 0, '\0', nullptr, nullptr}; }
        static constexpr DigitRuleS always(const char* i_pDigits) { return {ALWAYS, 0, '\0', i_pDigits, i_pDigits}; }
        static constexpr DigitRuleS above(int i_other, char i_limit, const char* i_pWhen, const char* i_pElse)
        {
            return {ABOVE, static_cast<std::int8_t>(i_other), i_limit, i_pWhen, i_pElse};
        }
        static constexpr DigitRuleS equals(int i_other, char i_char, const char* i_pWhen, const char* i_pElse)
        {
            return {EQUALS, static_cast<std::int8_t>(i_other), i_char, i_pWhen, i_pElse};
        }
    };

    using FixedEdC::SectionS;

    // Where the digits of one text stand and what may be typed at each place.
    struct LayoutS {
        int m_unitKind;
        int m_len;
        char m_separator;
        SectionS m_aSections[NOF_SECTIONS];
        // One rule for every place of the text.
        const DigitRuleS* m_pRules;
    };

    static constexpr const char* DIGITS = "0123456789";

    ~TimeDateEdC() override;

    // The point key steps to the next digit; LEFT with info word 1 clears
    // the digit at the cursor. Everything else is the editor base's.
    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // The editor base's invariants, and the text still reads as a time
    // (resp. a date).
    bool isValid() const override;
    // The digit at the cursor becomes '0'.
    void deleteChar() override;
    // Delete-all: the digits start again from '0' as in a new entry; the
    // separators stay, so the text still reads as a time (resp. a date).
    void clear() override;
    // No digit but '0' (a blank place counts as one).
    bool isEmpty() const override;
    // Only a digit place; the range becomes its group. Any other place
    // leaves cursor and range as they are.
    int setCursor(int i_pos) override;
    // Cycles over the digits and never rests on a separator.
    int moveCursor(int i_delta) override;
    int moveCursorInRange(int i_delta) override;

protected:
    // The text right-aligned in the layout; the starting key chooses where
    // the cursor begins. A text that does not fit the layout is reported and
    // the entry starts from zero.
    TimeDateEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc, const LayoutS& i_rLayout);

    // The digits that fit at i_pos; on a separator it is reported and what
    // was offered stays.
    void allowAt(int i_pos) override;

private:
    static constexpr char BLANK = ' ';

    void fill(const WStringC& i_rText);
    bool fitsLayout() const;
    void fillZeros();
    // Every digit '0', the cursor on the first one.
    void zeroDigits();
    void start(KeyEvtC::CodeT i_kc);
    // The digits that may be typed at i_pos; none on a separator.
    const char* allowedAt(int i_pos) const;

    const LayoutS& m_rLayout;
    char m_acBuf[MAXLEN + 1];
    char m_acOrig[MAXLEN + 1];
};

// Hours, minutes and seconds: "hh:mm:ss".
class TimeEdC : public TimeDateEdC {
public:
    static constexpr int LEN = 8;
    static constexpr std::int16_t SEC1_BEGIN = 0;
    static constexpr std::int16_t SEC1_END = 1;
    static constexpr std::int16_t SEC2_BEGIN = 3;
    static constexpr std::int16_t SEC2_END = 4;
    static constexpr std::int16_t SEC3_BEGIN = 6;
    static constexpr std::int16_t SEC3_END = 7;

    // i_kc: the key that started the edit. A new entry (KC_AUX_13) starts
    // from 00:00:00, LEFT on the last second digit, any other key on the
    // first hour digit; the key itself is not entered.
    TimeEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    int setCursor(int i_pos) override;

    static const LayoutS LAYOUT;
};
