// What the fixed-format editors of angles (angleed.h), distances
// (sectioned.h), times and dates (timeed.h) share.
//
// The text stands right-aligned in a buffer of the derived editor, in a
// fixed layout of up to three digit sections with a separator between two
// of them and any unit behind. The cursor lives in one section at a time,
// which is the edit range, passes over the separators and wraps from the
// last digit to the left end and back. After every change the editor tells
// the input method which characters fit at the cursor.
#pragma once

#include <cstdint>

#include "lib_mmi/editor.h"
#include "lib_mmi/wstring.h"

class FixedEdC : public EditorC {
public:
    int getLength() const override { return m_len; }
    int getInputMode() const override { return INPMODE_NUM; }
    // Tells the current input method, if any, what fits at the cursor.
    void onChange() override;
    bool isCursorAtEnd() const override { return cursorPos() == lastPos(); }

protected:
    static constexpr int MAX_SECTIONS = 3;

    struct SectionS {
        std::int16_t begin;
        std::int16_t end;
    };

    // i_pBuf and i_pOrig: i_bufSize bytes each, owned by the derived editor,
    // of which the first i_len (below i_bufSize) are edited. Sections that
    // do not fit that length are reported and replaced by one section over
    // the whole text.
    FixedEdC(char* i_pBuf, char* i_pOrig, int i_bufSize, int i_len, const SectionS* i_pSections,
             int i_nofSections);

    // The text right-aligned in the edited length, the rest of the buffer
    // blank, and the same as the starting copy; a longer text is not taken.
    // For the derived constructor: its buffers exist only then.
    void loadText(const WStringC& i_rText);

    // The section's range and the cursor on i_pos; a position outside the
    // sections leaves both.
    int setCursorInSection(int i_pos);
    // The cursor moved by i_delta through the digits from i_low to the last
    // digit, wrapping at both ends; the place between two sections is passed
    // over.
    int moveCursorWrapped(int i_delta, int i_low);
    int cursorPos() const;
    // '\0' outside the text.
    char charAt(int i_pos) const;
    // -1 outside the sections.
    int sectionOf(int i_pos) const;
    int getNofSections() const { return m_nofSections; }
    const SectionS& getSection(int i_index) const { return m_aSections[i_index]; }
    int lastPos() const { return m_aSections[m_nofSections - 1].end; }
    char* getBuffer() { return m_pEdBuf; }

    // What fits at i_pos, for onChange: passed on with allow.
    virtual void allowAt(int i_pos) = 0;
    // Passes the characters that fit at the cursor to the current input
    // method.
    static void allow(const WStringC& i_chars);
    static void allow(const char* i_pChars) { allow(WStringC(i_pChars)); }

private:
    char* m_pEdBuf;
    char* m_pEdOrig;
    int m_bufSize;
    int m_len;
    int m_nofSections;
    SectionS m_aSections[MAX_SECTIONS];
};
