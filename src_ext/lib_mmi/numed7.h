// The style-based editors of numbers with a unit: a decimal number, an angle
// in degrees, minutes and seconds, a length in feet, inches and sixteenths.
//
// All three lay their buffer out as a sign, an integer part and further
// fixed parts behind a separator, right-aligned in the field width. They
// start the same way from the text the field shows and the key that began
// the edit, share the sign key, the cursor rule after a delete and the
// position queries, and differ only in their segments and separators;
// SegNumEd7C holds what they share. The separators are never written by the
// editor: they come with the shown text and their segments protect them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/edseg.h"
#include "lib_mmi/numcnst.h"
#include "lib_mmi/seged7.h"
#include "lib_mmi/strcnst.h"
#include "lib_mmi/wstring.h"

class CommandC;
class KeyEvtC;

class SegNumEd7C : public SegEd7C {
public:
    // Every member of the family has the sign first and the integer part
    // (the number, the degrees, the feet) second.
    static constexpr std::uint16_t SEG_SIGN = 0;
    static constexpr std::uint16_t SEG_INT = 1;

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // On the last character of the integer part: typed digits are inserted
    // before the cursor and the integer part grows to the left.
    bool isInsertPoint() const override;
    bool isValid() const override;
    bool isCursorAtEnd() const override;
    bool isCursorAtStart() const override;
    // Starts again from the clear string, the cursor on its first digit.
    void clear() override;
    // A digit typed on the last place of the number (the last decimal, the
    // seconds, the sixteenths) fills it; the next one is refused with the
    // alarm until the cursor moves or a character is deleted.
    void putChar(char i_char) override;
    // Refused with the alarm while the digits of a whole number are closed
    // (see m_bPointRefused).
    void insertChar(char i_char) override;
    // Opens the digits again after a refused point.
    void deleteChar() override;
    // While the digits are closed the input method is offered none.
    void onChange() override;
    bool isUntouchedStandIn() const override;

    int getLen() const { return m_LEN; }
    bool isSigned() const { return m_bSigned; }

protected:
    // i_pBuf and i_pOrig: i_bufSize bytes each, owned by the derived editor.
    // The field width i_len is kept within 1 .. i_bufSize - 1.
    SegNumEd7C(char* i_pBuf, char* i_pOrig, int i_bufSize, int i_len, bool i_bSigned, std::uint16_t i_numSegs,
               const WStringC& i_rClearStr);

    // Called by the derived constructor once its segments exist: the
    // start-up from the shown text and the starting command, then the
    // segments go to the style.
    void begin(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd);

    // Whether the parts found fit the segments; a text that does not fit
    // is replaced by zero.
    virtual bool fits(const PartsS& i_parts) const = 0;
    // Zero in the smallest form the segments take.
    virtual void formatZero(char* o_pText, std::size_t i_size) const = 0;
    // The last segment that holds digits, for isCursorAtEnd.
    virtual std::uint16_t getLastDigitSeg() const = 0;
    // The segment isCursorAtStart looks at.
    virtual std::uint16_t getStartSeg() const { return SEG_SIGN; }
    // Whether KC_DOWN deletes with the cursor rule after it, as KC_AUX_13.
    virtual bool isDeleteKey(std::uint32_t i_code) const;

    void findParts(PartsS& o_parts) override;
    // Digits and KC_AUX_13 start a new entry at the first digit.
    void startWithKey(const KeyEvtC* i_pKeyEvt, const PartsS& i_parts) override;

    // Flags of the sign segment by the signed flag.
    void linkSign(EditSegmentC& io_seg) const;
    // What the sign segment takes by the signed flag.
    static const char* signChars(bool i_bSigned);
    // Range bounds of the integer part from the limits.
    static std::uint32_t lowBound(double i_low);
    static std::uint32_t highBound(double i_high);
    // A length within the segment's limits, so that the segment stays valid
    // whatever the text held.
    static std::uint16_t fitLen(const EditSegmentC& i_seg, long i_len);
    static bool inLimits(const EditSegmentC& i_seg, long i_len);

private:
    // The field width the buffer holds.
    static int fieldWidth(int i_len, int i_bufSize);

    void setup(const WStringC& i_rText, CommandC*& io_rpEdCmd) override;
    void toggleSign();
    void placeCursorAfterDelete();

    int m_maxLen;
    bool m_bSigned;
    // The point was refused on a whole number that already held digits: the
    // surveyor meant a decimal the field cannot take. The digits after it
    // would otherwise join the whole part (2.5 C taken as 25 C), so every
    // further digit of the entry is refused until a delete or a clear, and
    // ENTER takes the whole part shown.
    bool m_bPointRefused = false;
    // A digit was typed in this entry (its first key included); a point
    // before any is the field's to answer.
    bool m_bDigitTyped = false;
    // The shown text did not fit the segments and the entry began as zero;
    // m_standIn is the entry as it began.
    bool m_bStandIn = false;
    WStringC m_standIn;
};

// A decimal number with a fixed count of decimals and a unit text behind it:
// angles in degrees, gon and mil, distances, coordinates, feet.
class NumEd7C : public SegNumEd7C {
public:
    static constexpr int BUFSIZE = 17;
    static constexpr std::uint16_t SEG_POINT = 2;
    static constexpr std::uint16_t SEG_DECIMALS = 3;
    static constexpr std::uint16_t SEG_UNIT = 4;
    static constexpr std::uint16_t NUM_SEGS = 5;

    // The text is the field's as shown, the number right-aligned with its
    // unit; low and high bound the integer part.
    NumEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned, std::uint16_t i_intDigits,
            std::uint16_t i_decimals, std::uint16_t i_unitLen, double i_low, double i_high,
            const WStringC& i_rClearStr);
    ~NumEd7C() override;

protected:
    char getSeparator() const override { return '.'; }
    bool fits(const PartsS& i_parts) const override;
    void formatZero(char* o_pText, std::size_t i_size) const override;
    void setLengths(const PartsS& i_parts) override;
    void linkSegments() override;
    std::uint16_t getLastDigitSeg() const override;
    std::uint16_t getStartSeg() const override;
    bool isDeleteKey(std::uint32_t i_code) const override;

private:
    char m_acBuf[BUFSIZE] = {};
    char m_acOrig[BUFSIZE] = {};
    EditSegmentC m_sign;
    EditSegmentC m_integer;
    EditSegmentC m_point;
    EditSegmentC m_decimals;
    EditSegmentC m_unit;
    StrConstraintC m_signChars;
    NumConstraintC m_intRange;
    StrConstraintC m_pointChar;
    NumConstraintC m_decRange;
};
