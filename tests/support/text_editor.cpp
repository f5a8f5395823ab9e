/*
 * Gives an EditorC a text to work on, held in two buffers of this file: the one being edited and
 * the original. Both are static, so making another editor overwrites the text of the one before.
 * begin creates the editor, starts it on a field and then ties it to the command.
 */
#include "support/text_editor.h"

#include <cstring>

#include "lib_mmi/edcmd.h"

namespace support {

namespace {

// One byte more than the longest text, so that a zero always follows it after the buffers are
// filled.
char s_acBuf[FixedTextEdC::MAXLEN + 1];
char s_acOrig[FixedTextEdC::MAXLEN + 1];

int textLen(const char* i_pText)
{
    // Longer texts are cut to MAXLEN characters.
    const std::size_t len = std::strlen(i_pText);
    return static_cast<int>(len < FixedTextEdC::MAXLEN ? len : FixedTextEdC::MAXLEN);
}

} // namespace

static_assert(sizeof(FixedTextEdC) == sizeof(EditorC), "the test editor fits the chunk of the editor pool");

char* FixedTextEdC::buffer(const char* i_pText)
{
    std::memset(s_acBuf, 0, sizeof s_acBuf);
    std::memset(s_acOrig, 0, sizeof s_acOrig);
    std::memcpy(s_acBuf, i_pText, static_cast<std::size_t>(textLen(i_pText)));
    std::memcpy(s_acOrig, i_pText, static_cast<std::size_t>(textLen(i_pText)));
    return s_acBuf;
}

// buffer() runs before the base class is constructed, which works because it is static and touches
// only the file's buffers.
FixedTextEdC::FixedTextEdC(const char* i_pText) : EditorC(buffer(i_pText), s_acOrig, textLen(i_pText))
{
    setRange(0, getBufLen() - 1);
    // The cursor starts on the last character: position 4 for a length of 5.
    setCursor(getBufLen() - 1);
}

EditorC* FixedTextEdC::begin(const char* i_pText, CommandC*& io_rpEdCmd, LeafEdAdgC* i_pField, int i_length)
{
    EditorC* const pEd = new FixedTextEdC(i_pText);
    if (pEd == nullptr) {
        return nullptr;
    }
    if (EditorIC::beginEditingWith(pEd, io_rpEdCmd, WStringC(i_pText), i_pField, i_length, nullptr) == nullptr) {
        // A refused start leaves the editor with this function, so it is deleted here.
        delete pEd;
        return nullptr;
    }
    // Relies on beginEditingWith having left an EdCmdC in io_rpEdCmd, so it must come after the
    // start.
    static_cast<EdCmdC*>(io_rpEdCmd)->setEditor(pEd);
    return pEd;
}

std::string FixedTextEdC::text()
{
    return std::string(s_acBuf);
}

} // namespace support
