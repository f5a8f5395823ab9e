// The base of the style-based field editors (numbers, angles, feet and
// inches, times, dates).
//
// The buffer is laid out by an edit style: typed segments (sign, digits,
// fixed separators) packed against its right end. Every change goes through
// the style's segment-aware insert and delete, the cursor rests only on
// places of segments the user may reach, the point key jumps to the next
// segment (and is refused where none follows), and the input method is told
// which characters fit at the cursor.
// A concrete editor owns the style, its segments and constraints as members
// and hands the style over with setEditStyle; it is never made itself.
#pragma once

#include "lib_mmi/editor.h"
#include "lib_mmi/edsty.h"

class UniEditC : public EditorC {
public:
    UniEditC(char* i_pBuf, char* i_pOrig, int i_bufLen);
    ~UniEditC() override;

    // Not owned: a member of the derived editor. Until it is set the
    // editing operations do nothing.
    void setEditStyle(EditStyleIC* i_pEditStyle) { m_pEditStyle = i_pEditStyle; }
    EditStyleIC* getEditStyle() const { return m_pEditStyle; }

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    int getInputMode() const override { return INPMODE_NUM; }
    bool isValid() const override { return true; }
    // Written unless the cursor's segment is read-only; the cursor moves
    // on by the input step either way.
    void putChar(char i_char) override;
    // Shrinks the cursor's segment, or puts its fill character at the
    // cursor when it is at its minimum length.
    void deleteChar() override;
    void insertChar(char i_char) override;
    // The characters the style takes at the cursor go to the input method,
    // which then takes every key as its own character.
    void onChange() override;
    // No reachable segment holds anything but fill.
    bool isEmpty() const override;
    // Onto the next place in the direction that belongs to a segment the
    // cursor may rest in; the cursor stays when there is none.
    int moveCursor(int i_direction) override;
    int moveCursorInRange(int i_direction) override { return moveCursor(i_direction); }

    // Index of the first reachable place of a segment right of the cursor's;
    // -1 when there is none.
    int getNextSegmentStart() const;
    // Index of the first place from the cursor on, in the direction (-1 or
    // +1), that holds a value; -1 when there is none.
    int findValuePos(int i_direction) const;

private:
    const char* cursorPtr() const { return getBufferPtr() + getCursor(); }
    // The segment of a place that the cursor may rest in; none otherwise.
    EditSegmentC* reachableSegment(const char* i_p) const;
    bool handleLeftKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt);
    bool handleRightKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt);
    // The editor base's handling of a key with insert mode on around it.
    bool handleInInsertMode(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt);

    EditStyleIC* m_pEditStyle;
};
