// Fixture and doubles of the editing suites: the MMI's pools up over the
// simulated OS, an input method that records what the editor tells it, and
// an editor over a text buffer that fits the one editor chunk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/memmng.h"
#include "sim_fixture.h"
#include "support/text_editor.h"

namespace edtest {

class FakeImeC : public ImeC {
public:
    FakeImeC() : ImeC(KIND) {}

    static constexpr std::uint16_t KIND = 9;

    bool isChoiceOpen() const override { return false; }
    void setAllowedChars(const WStringC& i_chars) override { m_allowed = i_chars; }
    void setViewOrigin(const PointC& i_rOrigin) override { m_origin = i_rOrigin; }
    bool coversField() const override { return m_bCovers; }
    PointC getFieldPosition(const SizeC& i_rFieldSize) const override
    {
        m_fieldSize = i_rFieldSize;
        return m_fieldPos;
    }
    void setCursorPos(int i_column) override { m_cursorPos = i_column; }
    void setCursorChar(char i_char) override
    {
        m_cursorChar = i_char;
        ++m_nofCursorChars;
    }
    char getPendingChar() const override { return m_pendingChar; }
    void setOptions(std::uint16_t i_options) override { m_options |= i_options; }
    std::uint16_t getOptions() const override { return m_options; }
    ImeC* getInstance() override { return m_pInstance != nullptr ? m_pInstance : this; }
    // Keys are seen here first while a field is edited; with m_answer set,
    // a key is answered with an editor command of that sub-type, as the
    // keypad input method answers the keys it turns into characters.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    WStringC m_allowed;
    PointC m_origin{-1, -1};
    bool m_bCovers = false;
    PointC m_fieldPos{0, 0};
    mutable SizeC m_fieldSize{0, 0};
    int m_cursorPos = -1;
    char m_cursorChar = '\0';
    int m_nofCursorChars = 0;
    char m_pendingChar = '\xFF';
    std::uint16_t m_options = 0;
    // What getInstance answers; itself when none.
    ImeC* m_pInstance = nullptr;
    int m_answer = EdCmdC::ED_INVALID;
    int m_nofKeys = 0;
};

// The editor over a fixed text, whose emptiness and insert point the test
// sets, and which counts its changes and the living editors. The whole
// buffer is the edit range; the cursor on the last character.
class TextEdC : public support::FixedTextEdC {
public:
    explicit TextEdC(const char* i_pText);
    ~TextEdC() override;

    bool isEmpty() const override { return s_bEmpty; }
    bool isInsertPoint() const override { return s_bInsertPoint; }
    void onChange() override { ++s_nofChanges; }

    static bool s_bEmpty;
    static bool s_bInsertPoint;
    static int s_nofChanges;
    static int s_nofLiving;
};

// A text field as the field adgets make one: it edits its display string
// with a TextEdC and takes the edited text when the edit is accepted. It
// records the editor commands it handles and the keys that start editing.
class EdFieldC : public LeafEdAdgC {
public:
    EdFieldC(IdT i_id, const char* i_pcText, CommandC* i_pCmd = nullptr);

    const WStringC* getString() override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    bool cancelEditing(CommandC*& io_rpEdCmd) override;

    std::vector<int> m_subTypes;
    std::vector<KeyEvtC::CodeT> m_startKeys;
    // Start through the editor factory, which makes no editor for this
    // field.
    bool m_bFactoryEditor = false;
    int m_nofAccepts = 0;
    int m_nofCancels = 0;

private:
    WStringC m_shown;
};

// The 8-bit form of a text, for readable comparisons.
std::string str(const WStringC& i_text);

// The command that starts an edit, with the key that began it, as the
// editors are made with it.
class StartCmd {
public:
    explicit StartCmd(KeyEvtC::CodeT i_code, char16_t i_char = KeyEvtC::CHAR_NONE);
    CommandC*& get() { return m_pCmd; }

private:
    KeyEvtC m_key;
    EdCmdC m_cmd;
    CommandC* m_pCmd = &m_cmd;
};

// MMI up over the simulated OS with beeps on; at the end no command, event
// or editor is left, no editing state and no unread assertion.
class EditorTest : public simtest::SimTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The alarm sounds as six tones.
    static constexpr std::size_t ALARM_TONES = 6;

    // Failed assertions so far; resets the count.
    static int takeAssertFailures();
    // Beeps sounded so far (an alarm counts as its six tones).
    std::size_t beeps() const;
    // Alarms sounded so far, whatever key clicks came between them.
    std::size_t alarms() const;
    // "yyyy-mm-dd hh:mm:ss", or "invalid".
    static std::string dateTime(const DateTimeC& i_value);
    static std::uint16_t usedChunks(const ClassPoolC& i_pool);
    // The simulated OS's event mask.
    static std::uint8_t mask();
    // Deletes what is left in the MMI's event queue (keys an editor queued
    // for itself).
    static void dropQueuedEvents();

    // A key through the editor as the editing field hands it on, with no
    // command yet; answers what came back.
    static std::unique_ptr<CommandC> key(EditorC& io_ed, KeyEvtC::CodeT i_code, char16_t i_char = KeyEvtC::CHAR_NONE,
                                         std::uint16_t i_info = 0);
    // A digit as the keypad input method sends it in direct mode.
    static void type(EditorC& io_ed, char i_digit);
    static std::string text(const EditorC& i_ed) { return str(i_ed.getFullString()); }
    static int rangeFirst(const EditorC& i_ed) { return static_cast<int>(i_ed.getRangeStart() - i_ed.getBufferPtr()); }
    static int rangeLast(const EditorC& i_ed) { return static_cast<int>(i_ed.getRangeEnd() - i_ed.getBufferPtr()); }

    // What a field shows.
    static std::string shown(LeafAdgC& io_field) { return str(*io_field.getString()); }
    // Starts the field's edit as the field does on a key: through its
    // editor command, with the input method in front of it.
    static void start(LeafEdAdgC& io_field, KeyEvtC::CodeT i_code, char16_t i_char = KeyEvtC::CHAR_NONE);
    // Accepts or cancels the running edit as ENTER or ESC would.
    static void finish(LeafEdAdgC& io_field, KeyEvtC::CodeT i_code);
    // A digit (or the point) as the keypad input method hands it to the
    // edited field.
    static void type(LeafEdAdgC& io_field, char i_digit);
    // Edits the field with a plain text editor holding i_pText and accepts
    // it, so that any text reaches the field's parsing.
    static void acceptText(LeafEdAdgC& io_field, const char* i_pText);
};

// The editing fixture with the recording input method current.
class FakeImeEditorTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The characters the input method was last offered.
    std::string allowed() const { return str(m_ime.m_allowed); }
    // The characters offered with the cursor at i_pos.
    std::string allowedAt(EditorC& io_ed, int i_pos);

    FakeImeC m_ime;
};

} // namespace edtest
