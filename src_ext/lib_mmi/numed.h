// The fixed-format editor of a numeric field: the number right-aligned in
// the field width, edited character by character.
//
// The numeric field gives the range, the decimals and the sign; the editor
// offers the input method only what fits where the cursor stands (a sign in
// front of the digits, one point when the field has decimals).
#pragma once

#include "lib_mmi/editor.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

class NumericAdgC;

class NumEdC : public EditorC {
public:
    static constexpr int MAXLEN = 32;

    // A new entry (KC_AUX_13), or a field whose value is not valid, starts
    // from 0, or from the minimum when 0 lies outside the range. RIGHT
    // starts on the first character of the number, any other key on the
    // last one.
    NumEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_length);

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    int getInputMode() const override { return m_inputMode; }
    bool isValid() const override;
    // Typing on the last character would go on at the first one: the next
    // digit after that is refused with the alarm until the cursor moves.
    void putChar(char i_char) override;
    // The characters left of the cursor close up from the left.
    void deleteChar() override;
    void onChange() override;
    // Every character is blank.
    bool isEmpty() const override;
    bool isCursorAtEnd() const override;

protected:
    // A number refuses a digit that does not fit with the alarm.
    void refuseChar() override;

private:
    // The numeric field being edited; none for another parent.
    static const NumericAdgC* getNumericParent();
    int cursorPos() const;
    int leadingBlanks() const;
    // The first position of the character in the number; -1 for none.
    int find(char i_char) const;

    char m_acBuf[MAXLEN + 1];
    char m_acOrig[MAXLEN + 1];
    int m_LEN;
    int m_inputMode;
};
