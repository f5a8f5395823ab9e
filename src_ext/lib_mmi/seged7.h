// What the style-based field editors share: the numbers with a unit
// (numed7.h) and the times and dates (timeed7.h).
//
// Each edits the field's text right-aligned in a buffer of its own, laid
// out by a style of fixed-width separators and digit segments; the
// separator that ends the first digit group tells the parts of the text
// apart. They start the same way: the cursor goes onto the first digit, and
// the key that began the edit places it or comes back through the event
// queue once the editor runs. clear() restarts them from their clear text
// as if RIGHT had begun the edit.
#pragma once

#include <cstdint>

#include "lib_mmi/edseg.h"
#include "lib_mmi/edsty.h"
#include "lib_mmi/uniedit.h"
#include "lib_mmi/wstring.h"

class CommandC;
class KeyEvtC;

class SegEd7C : public UniEditC {
public:
    // The most segments a member of the family has.
    static constexpr std::uint16_t MAX_SEGS = 7;

    bool isValid() const override;

    // None outside the segments.
    const EditSegmentC* getSegment(std::uint16_t i_segNo) const;
    const WStringC& getClearString() const { return m_strClearString; }

protected:
    // Where the parts of the buffer text lie; none for a part not found.
    struct PartsS {
        char* m_pSign = nullptr;
        char* m_pSeparator = nullptr;
        char* m_pFirstDigit = nullptr;
        char* m_pLastDigit = nullptr;
    };

    // i_pBuf and i_pOrig: more than i_len bytes each, owned by the derived
    // editor; the style covers the first i_len of them.
    SegEd7C(char* i_pBuf, char* i_pOrig, int i_len, std::uint16_t i_numSegs, const WStringC& i_rClearStr);

    // A key these fields cannot take (a digit out of the place's range, a
    // point with no part after the cursor, a sign they do not carry) is
    // refused with the alarm, which the surveyor hears over the key clicks.
    void refuseChar() override;
    // Fills the buffer from the text and starts on the command's key.
    virtual void setup(const WStringC& i_rText, CommandC*& io_rpEdCmd) = 0;
    // The character that ends the first digit group.
    virtual char getSeparator() const = 0;
    // Fills the pointer arrays and sets the segments' flags.
    virtual void linkSegments() = 0;
    // The current segment lengths from the parts found.
    virtual void setLengths(const PartsS& i_parts) = 0;
    // The parts of the buffer text. Digits, signs and the point count as the
    // last digit; a text without digits before the separator keeps the
    // place before it for them.
    virtual void findParts(PartsS& o_parts);
    // Places the cursor by the key that began the edit: ENTER and RIGHT on
    // the first digit, LEFT on the last; any other key is handled again once
    // the edit runs. No key counts as ENTER.
    virtual void startWithKey(const KeyEvtC* i_pKeyEvt, const PartsS& i_parts);

    // Right-aligns the text in the field, keeps it as the starting copy and
    // makes the whole field the range, in overwrite mode; false when the
    // text is too long.
    bool fill(const char* i_pText);
    // From the filled buffer on: the cursor onto the first digit, the start
    // key, the segment lengths; then the input method is told what fits.
    void start(PartsS& io_parts, const CommandC& i_edCmd);
    // Hands the linked segments to the style and the style to the editor.
    void linkStyle();
    // The start-up again from the clear text, as if RIGHT began the edit.
    void restart();
    // Called by the destructor of the editor that owns the segments, before
    // they go.
    void end();

    bool isCursorOnSegment(std::uint16_t i_segNo, bool i_bLast) const;
    // Index of a buffer position.
    int indexOf(const char* i_p) const { return static_cast<int>(i_p - m_pEdBuf); }
    static bool isDigit(char i_c) { return i_c >= '0' && i_c <= '9'; }
    // For linkSegments: a segment with its constraint; a separator or the
    // unit text, which the editor never writes, the cursor passes over and
    // no constraint checks.
    void link(std::uint16_t i_segNo, EditSegmentC& io_seg, EditConstraintIC* i_pConstraint);
    void linkFixed(std::uint16_t i_segNo, EditSegmentC& io_seg);
    static void setReadOnlySkipped(EditSegmentC& io_seg);

    char* m_pEdBuf;
    char* m_pEdOrig;
    int m_LEN;
    EditStyleC m_editStyle;
    EditSegmentC* m_apSegPtr[MAX_SEGS];
    EditConstraintIC* m_apConstraintPtr[MAX_SEGS];
    WStringC m_strClearString;
};
