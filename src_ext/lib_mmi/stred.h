// The fixed-format text editors of point ids and string fields: StrEdC edits
// the shown text in place, StrClrEdC enters a new one from a cleared field.
//
// The text stands right-aligned in a buffer of the field length and is
// overwritten character by character. The cursor moves only by the arrow
// keys, which write the input method's current character as they go; RIGHT
// on the last place moves the text left so that it grows by one place. Both
// editors accept one set of characters, chosen by the field's input options.
#pragma once

#include "lib_mmi/editor.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"

class StrEdC : public EditorC {
public:
    static constexpr int MAXLEN = 32;

    // i_options: the field's input-option bits; i_length: the field's,
    // 1..MAXLEN. LEFT starts on the last place, any other key on the first
    // character of the text. A field whose value is not valid starts from
    // "0".
    StrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length);

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    int getInputMode() const override { return m_inputMode; }
    // Letters come from the keypad only by repeated presses, so the input
    // method is kept in that way of working.
    void updateIme() override;
    bool isValid() const override;
    void putChar(char i_char) override;
    // The text left of the cursor closes up from the left; on a leading
    // blank the cursor follows the text.
    void deleteChar() override;
    void onChange() override;
    // Every place blank.
    bool isEmpty() const override;
    bool isCursorAtEnd() const override;
    // Beyond either end of the buffer the cursor stays.
    int moveCursor(int i_delta) override;

    const WStringC& getAcceptedChars() const { return m_acceptedChars; }
    int getOptions() const { return m_options; }
    int getLen() const { return m_LEN; }

protected:
    // i_bCleared: the text goes into the starting copy only, and the field
    // starts as "0" with the cursor on it.
    StrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length, bool i_bCleared);

private:
    // m_LEN - 1 blanks and a "0".
    void setZero();
    int leadingBlanks() const;
    // Writes a character that the buffer can hold; others leave it as it
    // was.
    void writeAtCursor(char i_char);
    void handleRight(KeyEvtC* i_pKeyEvt);

    char m_acBuf[MAXLEN + 1] = {};
    char m_acOrig[MAXLEN + 1] = {};
    int m_LEN;
    int m_inputMode;
    int m_options;
    WStringC m_acceptedChars;
};

class StrClrEdC : public StrEdC {
public:
    // The starting key does not matter: the shown text is kept only to be
    // restored, and the entry starts from "0" on the last place.
    StrClrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length);

    // Every key overwrites.
    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
};
