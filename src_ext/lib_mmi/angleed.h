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

#include "lib_mmi/editor.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

class AngleEdC : public EditorC {
public:
    static constexpr int LEN = 11;

    ~AngleEdC() override;

    int getLength() const override { return LEN; }
    int getInputMode() const override { return INPMODE_NUM; }
    // The editor base's invariants, and the text still ends in the unit.
    bool isValid() const override;
    void deleteChar() override;
    // Every digit is '0'.
    bool isEmpty() const override;
    bool isCursorAtEnd() const override;
    int moveCursor(int i_delta) override;
    int moveCursorInRange(int i_delta) override;

protected:
    static constexpr int MAX_SECTIONS = 3;

    // Where the digits of one unit stand.
    struct LayoutS {
        int unitKind;
        int nofSections;
        std::int16_t asBegin[MAX_SECTIONS];
        std::int16_t asEnd[MAX_SECTIONS];
        // The '0' of a delete goes in by the insert mode instead of
        // overwriting.
        bool bDeleteByInsMode;
    };

    // The text right-aligned in the buffer; a longer text is not taken.
    AngleEdC(const WStringC& i_rText, const LayoutS& i_rLayout);

    // The steps of construction that need the derived editor's operations;
    // its constructor calls them last.
    void start(KeyEvtC::CodeT i_kc);

    // The section's range and the cursor on i_pos; a position outside the
    // sections leaves both.
    int setCursorInSection(int i_pos);
    int cursorPos() const;
    char charAt(int i_pos) const { return m_acBuf[i_pos]; }
    int firstDigit() const { return m_rLayout.asBegin[0]; }
    int lastDigit() const { return m_rLayout.asEnd[m_rLayout.nofSections - 1]; }
    // Passes the digits that fit at the cursor to the current input method.
    static void allow(const WStringC& i_chars);
    static void allow(const char* i_pChars) { allow(WStringC(i_pChars)); }

private:
    int sectionOf(int i_pos) const;

    const LayoutS& m_rLayout;
    char m_acBuf[LEN + 1];
    char m_acOrig[LEN + 1];
};
