// The alphanumeric text editor of point ids and string fields.
//
// It works with the numeric-keypad input method in one of two character
// modes: numeric (every key gives its own digit, sign or point) and
// alphanumeric (multi-tap over the letters printed on the keys). The text
// stands right-aligned, one place short of the end while it is shorter than
// the field, so that the last place is a blank append position where the
// next character goes; the cursor normally rests on the last character
// entered or on that position. The mode survives the editor: the next one
// starts in the mode the last one ended in.
#pragma once

#include <cstdint>

#include "lib_mmi/editor.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/wstring.h"

class CommandC;
class KeyEvtC;
class LeafEdAdgC;

class AlphaEdC : public EditorC {
public:
    static constexpr int MAXLEN = 32;
    // Character modes.
    static constexpr int MODE_NUMERIC = 0;
    static constexpr int MODE_ALPHA = 1;

    // i_pEdCmd: the command that started the edit, with its key;
    // i_pLfAdg: the edited field. The length is the field's, 1..MAXLEN.
    AlphaEdC(const WStringC& i_rEditStr, CommandC* i_pEdCmd, LeafEdAdgC* i_pLfAdg, int i_length);
    ~AlphaEdC() override;

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    int getInputMode() const override;
    // On the append position a typed character stays put and the editor
    // then inserts.
    bool isInsertPoint() const override;
    void updateIme() override;
    bool isValid() const override { return true; }
    // Closes the text up from the left; the cursor moves on unless it is on
    // the append position.
    void deleteChar() override;
    void onChange() override;
    bool isEmpty() const override;
    bool isCursorAtEnd() const override;
    // Limited to the buffer, no wrap.
    int moveCursor(int i_delta) override;

    // Also the mode the next editor starts in.
    void setCharMode(int i_mode);
    int getCharMode() const { return m_charMode; }
    int getPrevCharMode() const { return m_prevCharMode; }
    const WStringC& getAlphaChars() const { return m_alphaChars; }
    const WStringC& getNumChars() const { return m_numChars; }
    int getLen() const { return m_LEN; }

    // The class-wide mode; start-up and tests set it back.
    static int getLastCharMode() { return s_lastCharMode; }
    static void setLastCharMode(int i_mode) { s_lastCharMode = i_mode; }

protected:
    // A character the text cannot take is refused with the alarm, over the
    // key clicks.
    void refuseChar() override;

private:
    // The option bits of a string or point-number field; none of others.
    static std::uint16_t optionsOf(const LeafEdAdgC* i_pLfAdg);
    static void answerNop(CommandC*& io_rpCmd);

    bool isBlank(int i_pos) const { return m_acBuf[i_pos] == ' '; }
    bool isCursorOnAppend() const { return getCursor() == m_LEN - 1; }
    // Every character one place left, a blank at the end (the first goes).
    void moveTextLeft();
    // Every character one place right, a blank at the start (the last goes).
    void moveTextRight();
    int leadingBlanks() const;
    void toggleMode();
    void insertFill();
    void deleteKey();
    // Whether an editor command of the input method brings a new character
    // onto the last place of a full text, which is final: it would replace
    // a character typed before, unseen. Stepping through the letters of one
    // key there, while its time window runs, is no new character.
    bool bringsCharPastEnd(int i_subType) const;

    char m_acBuf[MAXLEN + 1] = {};
    char m_acOrig[MAXLEN + 1] = {};
    int m_LEN;
    int m_charMode;
    int m_prevCharMode;
    WStringC m_alphaChars;
    WStringC m_numChars;
    bool m_bCommitted;
    int m_lastKey;
    bool m_bRoomMade;
    // The last place holds a choice of the input method whose time window
    // still runs.
    bool m_bChoiceOnLastPlace = false;

    static int s_lastCharMode;
};
