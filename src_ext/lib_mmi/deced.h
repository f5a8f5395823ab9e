// The fixed-format editors of distances and coordinates in metres and feet:
// DecEdC edits the shown number section by section, DecClrEdC enters a new
// one from a cleared field.
#pragma once

#include "lib_mmi/keyevt.h"
#include "lib_mmi/sectioned.h"

class DecEdC : public SectionEdC {
public:
    // LEFT starts on the last decimal, RIGHT on the first digit, any other
    // key at the left end of the integer section.
    DecEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, const DecFormatS& i_decFmt);

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // The editor base's invariants, and the text still ends in metres or
    // feet.
    bool isValid() const override;
    // A second sign on a sign is refused with a beep.
    void insertChar(char i_char) override;
    // Every digit of the number is '0'.
    bool isEmpty() const override;
    // Only a position in the integer or the decimal section; the range
    // follows the cursor's section.
    int setCursor(int i_pos) override;
    // Delete-all: the number becomes 0, the point and the unit stay, so
    // the text still reads as a distance.
    void clear() override;

    const DecFormatS& getFormat() const { return m_decFmt; }

protected:
    // Only the text; the derived editor places range and cursor.
    DecEdC(const WStringC& i_rEditStr, const DecFormatS& i_decFmt);

    void allowAt(int i_pos) override;
    // Whether every character from the first digit on is '0' or the point.
    bool isAllZero() const;

    DecFormatS m_decFmt;

private:
    // The integer section and, unless the format has no decimals (its
    // decimal section ends before it begins), the decimal section.
    struct SectionsS {
        SectionS m_aSections[2];
        int m_nofSections;
    };
    static SectionsS sectionsOf(const DecFormatS& i_decFmt);
    DecEdC(const WStringC& i_rEditStr, const DecFormatS& i_decFmt, const SectionsS& i_sections);
};

class DecClrEdC : public DecEdC {
public:
    // The whole number becomes the edit range and is blanked; a '0' waits
    // on the last decimal place. The starting key does not matter.
    DecClrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, const DecFormatS& i_decFmt);

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // Typing at the end moves the typed digits left and a '0' waits there,
    // until the last decimal is typed; a digit after that, or one more
    // integer digit than the integer section holds, is refused with the
    // alarm beep.
    void putChar(char i_char) override;
    void deleteChar() override;
    bool isEmpty() const override;
    // Anywhere in the number; the range stays.
    int setCursor(int i_pos) override;
    // No skipping of the point; beyond the end the cursor stays there.
    int moveCursor(int i_delta) override;
    // Delete-all starts the entry afresh, blank with a '0' waiting at the
    // end; the unit stays.
    void clear() override;

protected:
    // The point only on the point; else digits, a sign left of the first
    // digit, and the point while the number has none.
    void allowAt(int i_pos) override;
    // The count of leading blanks, anywhere in the number.
    int firstDigitPos() const override;

private:
    // The whole number is the range and blank, a '0' on its last place.
    void startBlank();
    // The places right of the point; 0 without a point.
    int decimalsTyped() const;
    bool hasPoint() const;
};
