// The editor base: a fixed-length 8-bit buffer edited in place.
//
// Fields are right-aligned: a number or text stands at the right end of its
// buffer, so inserting shifts the left part of the edit range further left
// and deleting closes the gap from the left with a blank. The buffer and the
// starting text belong to the derived editor, which also chooses the edit
// range, the insert mode and the cursor steps. After every key the editor
// tells the current input method what it needs to show the cursor and to
// offer the right characters.
#pragma once

#include <cstdint>

#include "lib_mmi/editori.h"

class EditorC : public EditorIC {
public:
    // Insert modes: the rule for a new character at the cursor.
    static constexpr int INS_INVALID = 0;
    // Shift the left part of the range left, dropping its first character.
    static constexpr int INS_SHIFT = 1;
    // As INS_SHIFT, but only while the range starts with a blank.
    static constexpr int INS_SHIFT_FREE = 2;
    static constexpr int INS_OVERWRITE = 3;
    // Write at the range start.
    static constexpr int INS_RANGE_START = 4;

    // Input modes.
    static constexpr int INPMODE_NUM = 1;
    static constexpr int INPMODE_ALPHA = 2;

    // Marks an editor that must not be used.
    static constexpr int CURSOR_INVALID = -2;

    // i_pBuf and i_pOrig: i_bufLen characters each, owned by the derived
    // editor, which keeps a terminating zero behind them.
    EditorC(char* i_pBuf, char* i_pOrig, int i_bufLen);
    ~EditorC() override;

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // The text from its first non-blank character.
    WStringC getString() const override;
    WStringC getFullString() const override;
    int getLength() const override;
    int getInputMode() const override { return INPMODE_ALPHA; }
    void setInsertMode(bool i_bInsert) override;
    bool isInsertMode() const override;
    // True: a typed character keeps the cursor where it is and switches to
    // insert mode.
    bool isInsertPoint() const override { return false; }
    int getCursor() const override;
    void updateIme() override;
    bool isValid() const override;
    void putChar(char i_char) override;
    void deleteChar() override;
    void insertChar(char i_char) override;
    // Derived editors pass the characters they allow to the input method.
    void onChange() override {}
    bool isEmpty() const override { return false; }
    bool isCursorAtEnd() const override;
    bool isCursorAtStart() const override;
    void refuseKey() override { refuseChar(); }
    virtual void clear();
    // Every cursor operation answers the cursor afterwards.
    virtual int setCursorPtr(const char* i_pCurrent);
    virtual int setCursor(int i_pos);
    virtual int setCursorInRange(int i_offset);
    virtual int moveCursor(int i_delta);
    virtual int moveCursorInRange(int i_delta);

    void setRange(int i_first, int i_last);
    void reset();
    void setInsMode(int i_mode);
    int getInsMode() const { return m_insMode; }

    const char* getBufferPtr() const { return m_pBuf; }
    // The last character of the buffer.
    const char* getBufferEndPtr() const { return m_pBuf + m_bufLen - 1; }
    const char* getRangeStart() const { return m_pRangeStart; }
    const char* getRangeEnd() const { return m_pRangeEnd; }
    int getBufLen() const { return m_bufLen; }
    int getCursorInRange() const { return m_cursor - static_cast<int>(m_pRangeStart - m_pBuf); }
    char getCharAt(int i_pos) const;
    char getCursorChar() const;
    void setCharAtCursor(char i_char);
    int insertAtMode(char i_char);
    // Removes the character under the cursor; the text left of it closes up
    // and i_char enters at the range start.
    int shiftInAtStart(char i_char);
    void restoreOriginal();
    // Answers the previous flag.
    bool markChanged(bool i_bChanged);
    bool isChanged() const { return m_bChanged; }
    std::int16_t getInputStep() const { return m_inputStep; }
    void setInputStep(std::int16_t i_step) { m_inputStep = i_step; }
    std::int16_t getDeleteStep() const { return m_deleteStep; }
    void setDeleteStep(std::int16_t i_step) { m_deleteStep = i_step; }
    bool isCursorAtRangeStart() const;
    bool isCursorAtRangeEnd() const;
    // Characters i_first..i_last without those equal to i_skip.
    WStringC getSubString(int i_first, int i_last, char i_skip) const;

    // Printable: 32..126, or 160 and above but for 0xFEFF, 0xFFFE and 0xFFFF.
    static bool isPrintableChar(std::uint16_t i_char);
    // An 8-bit character is tested as its signed value widened to 16 bits,
    // so 254 and 255 (the character of keys that carry none) never pass.
    static bool isPrintableChar8(char i_char);
    // The 8-bit form of a key's character; 255 when it has none.
    static char keyChar(const KeyEvtC& i_keyEvt);
    // Blanks o_pBuf (i_bufSize bytes, the last one the terminating zero) and
    // puts i_rText right-aligned in its first i_len places, ended there; a
    // character without an 8-bit form becomes '?'. A text longer than i_len
    // is reported and not copied.
    static bool alignText(const WStringC& i_rText, char* o_pBuf, int i_bufSize, int i_len);

protected:
    // A typed character that does not fit is refused, the buffer as it was:
    // the normal beep. The number editors refuse with the alarm beep (a
    // digit past the last decimal, or beyond the integer places), which
    // the surveyor hears over the key clicks.
    virtual void refuseChar();
    // A typed digit (input step forward) right after one that filled the
    // number's last place would overwrite it unseen: true when it is to be
    // refused, and then refused. Placing the cursor anew or deleting ends
    // that state.
    bool refuseAfterLastPlace();
    // After a typed character: whether it filled the number's last place
    // (the cursor was there and typing went forward).
    void noteLastPlaceFilled(bool i_bFilled);
    // The character being put comes from an arrow key, which moves the
    // cursor over the number and is never refused.
    bool isArrowKey() const { return m_bArrowKey; }
    // The input method's pending choice was refused (see handleImeCmd).
    bool isChoiceRefused() const { return m_bChoiceRefused; }

private:
    int rangeStartIndex() const { return static_cast<int>(m_pRangeStart - m_pBuf); }
    int rangeEndIndex() const { return static_cast<int>(m_pRangeEnd - m_pBuf); }
    // Empties io_rpCmd, deleting a pool command that was there.
    static void dropCmd(CommandC*& io_rpCmd);
    // Replaces io_rpCmd by a command that consumes the key.
    static void answerNop(CommandC*& io_rpCmd);
    void handleDeleteKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt);
    // An editor command of the input method; false when it is left to the
    // key handling.
    bool handleImeCmd(CommandC*& io_rpCmd);

    int m_cursor;
    bool m_bChanged;
    bool m_bEverChanged;
    int m_insMode;
    bool m_bReplaceStarted;
    char* m_pBuf;
    char* m_pOrig;
    int m_bufLen;
    char* m_pRangeStart;
    char* m_pRangeEnd;
    std::int16_t m_inputStep;
    std::int16_t m_deleteStep;
    bool m_bLastPlaceFilled = false;
    // The key being handled is LEFT or RIGHT, which writes back the
    // character under the cursor to move it: no digit typed.
    bool m_bArrowKey = false;
    // The input method's choice in its window was refused: its commit
    // makes nothing final, and ENTER or an arrow takes nothing of it.
    bool m_bChoiceRefused = false;
};
