// Common part of the fixed-format distance editors (metres, feet, and feet,
// inches and sixteenths).
//
// The number stands right-aligned in a fixed layout of sections: the integer
// section (sign and digits) and one or two sections after it, with the
// point or the separators between them and the unit behind. The cursor lives
// in one section at a time and skips what lies between them. On the left it
// may stand on the sign or one place left of the first digit, so that a sign
// or a further digit can be put in front; moving past either end wraps.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lib_mmi/fixeded.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

// The layout of a metre or feet number: first and last position of the
// integer section and of the decimal section.
struct DecFormatS {
    // A sign may be entered.
    bool bSigned;
    // Text length, at most SectionEdC::MAXLEN.
    int len;
    std::int16_t sec1Begin;
    std::int16_t sec1End;
    std::int16_t sec2Begin;
    std::int16_t sec2End;
};

// Feet, inches and sixteenths of an inch: sign and feet, then two digits of
// inches and two of sixteenths.
struct FeetFormatS {
    bool bSigned;
    int len;
    std::int16_t sec1Begin;
    std::int16_t sec1End;
    std::int16_t sec2Begin;
    std::int16_t sec2End;
    std::int16_t sec3Begin;
    std::int16_t sec3End;
};

class SectionEdC : public FixedEdC {
public:
    static constexpr int MAXLEN = 16;

    // A typed character goes in at the cursor; left of the number, moving
    // left, it becomes a '0' that extends the number. Typed forward on the
    // number's last place it fills that place and the cursor stays there;
    // the next digit is refused with the alarm until the cursor moves or a
    // character is deleted.
    void putChar(char i_char) override;
    // In the integer section the digits left of the cursor close up from
    // the left; a lone digit or a sign left alone becomes '0'. Elsewhere the
    // digit becomes '0'.
    void deleteChar() override;
    int moveCursor(int i_delta) override;
    int moveCursorInRange(int i_delta) override { return moveCursor(i_delta); }

protected:
    // A number refuses a digit that does not fit with the alarm.
    void refuseChar() override;
    // The text right-aligned in i_len characters; a longer text is not
    // taken. Sections that do not fit the text length are reported and
    // replaced by one section over the whole text.
    SectionEdC(const WStringC& i_rText, int i_len, std::initializer_list<SectionS> i_sections);
    SectionEdC(const WStringC& i_rText, int i_len, const SectionS* i_pSections, int i_nofSections);

    // The buffer length for a format length: at least 1, at most MAXLEN.
    static int bufferLength(int i_len);
    static bool isSign(char i_char) { return i_char == '+' || i_char == '-'; }

    // Where the number begins: the count of leading blanks, within the
    // integer section.
    virtual int firstDigitPos() const;
    // The leftmost place the cursor reaches: the sign, or one place left of
    // the first digit.
    int lowPos() const;

    // The start on the key that began the edit: LEFT on the last digit
    // (i_lastDigit), RIGHT on the first digit of the number, any other key
    // at the left end of the integer section. Then the input method is told
    // what fits there.
    void startWith(KeyEvtC::CodeT i_kc, int i_lastDigit);
    // The keys the distance editors share: the input method's pending
    // character (told to the input method again when i_bImeAfterPending),
    // and LEFT with info word 1, which puts a '0' in front of the cursor up
    // to the end of the integer section (i_integerEnd) and beeps beyond it.
    // Every other key goes to the editor base.
    void handleSectionKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt, int i_integerEnd, bool i_bImeAfterPending);
    // Offers at i_pos in the integer section, which starts at
    // i_integerBegin: the sign alone on its first place, else digits, and a
    // sign left of the first digit when i_bSignHere.
    void allowInInteger(int i_pos, int i_integerBegin, bool i_bSignHere);

    // Two codes between KC_ESC and KC_ENTER that only the input method
    // makes: its pending character goes in at the cursor.
    static bool isPendingCode(std::uint32_t i_code) { return i_code == 15 || i_code == 16; }
    void writePendingChar();
    // LEFT with info word 1 puts a '0' in front of the cursor.
    static bool isInsertLeft(const KeyEvtC& i_keyEvt);
    // A '0' shifted in at the cursor while the integer section has room.
    void insertZero();

private:
    char m_acBuf[MAXLEN + 1];
    char m_acOrig[MAXLEN + 1];
};
