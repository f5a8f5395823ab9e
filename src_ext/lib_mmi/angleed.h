// Common part of the fixed-format angle editors (mil, gon, degrees-minutes-
// seconds, decimal degrees).
//
// Each edits the 11 characters in which the angle field shows its unit: the
// digits stand in two or three sections between separators and the unit
// text. The cursor lives in one section at a time (the edit range), skips
// what lies between the sections and cycles from the last digit to the first
// and back. The field converts the text; the editor only keeps the digits
// within the unit's full circle by telling the input method which digits
// fit at the cursor.
#pragma once

#include <cstdint>

#include "lib_mmi/fixeded.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

class AngleEdC : public FixedEdC {
public:
    static constexpr int LEN = 11;

    ~AngleEdC() override;

    // The editor base's invariants, and the text still ends in the unit.
    bool isValid() const override;
    void deleteChar() override;
    // Delete-all: the digits start again from '0' as in a new entry; blanking
    // the unit as well would leave a text that is no angle.
    void clear() override;
    // Every digit is '0'.
    bool isEmpty() const override;
    int moveCursor(int i_delta) override;
    int moveCursorInRange(int i_delta) override;

protected:
    // Where the digits of one unit stand.
    struct LayoutS {
        int unitKind;
        int nofSections;
        SectionS aSections[MAX_SECTIONS];
        // The '0' of a delete goes in by the insert mode instead of
        // overwriting.
        bool bDeleteByInsMode;
    };

    // The text right-aligned in the buffer; a longer text is not taken.
    AngleEdC(const WStringC& i_rText, const LayoutS& i_rLayout);

    // The steps of construction that need the derived editor's operations;
    // its constructor calls them last.
    void start(KeyEvtC::CodeT i_kc);
    // Every digit '0', the cursor on the first one.
    void zeroDigits();

    // As the fixed-format base's, and the text must still end in the unit.
    int setCursorInSection(int i_pos);
    int firstDigit() const { return getSection(0).begin; }
    // Of three digits of whole degrees from i_hundreds on, the hundreds
    // (i_pos == i_hundreds) or the tens: the digits that keep them within
    // 359.
    void allowDegreeDigits(int i_pos, int i_hundreds) const;

private:
    const LayoutS& m_rLayout;
    char m_acBuf[LEN + 1];
    char m_acOrig[LEN + 1];
};
