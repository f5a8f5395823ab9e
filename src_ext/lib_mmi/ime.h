// Base of the input methods: what turns the keypad's keys into characters
// for the active editor.
//
// One input method is current at a time. While a field is edited it is that
// field's successor, so it sees every key before the field; it answers with
// editor commands and never changes the edit buffer itself. The editor tells
// it after every change where the cursor is, what stands there, whether it
// inserts or overwrites and which characters it takes.
#pragma once

#include <cstdint>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/evthdlr.h"
#include "lib_mmi/wstring.h"

class ImeC : public EventHandlerC {
public:
    // Mode flags, as the editors pass their input mode.
    static constexpr std::uint16_t MODE_NUMERIC = 2;
    static constexpr std::uint16_t MODE_ALPHA = 4;
    // Insert states.
    static constexpr std::uint16_t INSSTATE_OVERWRITE = 2;
    static constexpr std::uint16_t INSSTATE_INSERT = 3;

    // Character sets the editors build their allowed characters from.
    static const WStringC IME_DIGITS;
    static const WStringC IME_SIGNS;
    static const WStringC IME_POINT;
    static const WStringC IME_LETTERS;
    static const WStringC IME_BLANK;
    static const WStringC IME_STAR;
    static const WStringC IME_SLASH;
    static const WStringC IME_COMMA;
    static const WStringC IME_SIGNS_OPT;
    static const WStringC IME_QUERY;
    static const WStringC IME_SPECIAL;

    explicit ImeC(std::uint16_t i_kind);
    // An input method that goes while current leaves none current.
    virtual ~ImeC();
    ImeC(const ImeC&) = delete;
    ImeC& operator=(const ImeC&) = delete;

    // Switched on whenever an editor is made, off when the edit ends.
    virtual void setActive(bool i_bActive) { m_bActive = i_bActive; }
    virtual bool isActive() const { return m_bActive; }
    virtual void addModeFlags(std::uint16_t i_flags) { m_usModeFlags |= i_flags; }
    virtual void removeModeFlags(std::uint16_t i_flags) { m_usModeFlags &= static_cast<std::uint16_t>(~i_flags); }
    // A multi-tap choice is in progress.
    virtual bool isChoiceOpen() const = 0;
    virtual void setInsertState(std::uint16_t i_state) { m_usInsertState = i_state; }
    virtual std::uint16_t getInsertState() const { return m_usInsertState; }
    // The characters the editor takes at the cursor.
    virtual void setAllowedChars(const WStringC& i_chars) = 0;
    // Where the edited field lies, for the cursor the view draws.
    virtual void setViewOrigin(const PointC& i_rOrigin) = 0;
    // Whether the input method's view covers the edited field, which must
    // then move to getFieldPosition while it is edited.
    virtual bool coversField() const { return false; }
    virtual PointC getFieldPosition(const SizeC& /*i_rFieldSize*/) const { return PointC(-1, -1); }
    virtual void setCursorPos(int i_column) = 0;
    virtual void setCursorChar(char i_char) = 0;
    // The character being composed.
    virtual char getPendingChar() const = 0;
    virtual void setOptions(std::uint16_t i_options) = 0;
    virtual std::uint16_t getOptions() const = 0;
    bool isValid() const override { return true; }
    // The object that stands for this input method.
    virtual ImeC* getInstance() = 0;

    std::uint16_t getKind() const { return m_usKind; }
    std::uint16_t getModeFlags() const { return m_usModeFlags; }
    // Multi-tap on or off; the style-based editors switch it off.
    void setAlphaMode(bool i_bAlphaMode) { m_bAlphaMode = i_bAlphaMode; }
    bool getAlphaMode() const { return m_bAlphaMode; }
    // The edited field switches between digits and letters with F4 (the
    // alphanumeric text editor says so whenever it updates the input
    // method); F4 is labelled with the mode it switches to. Every other
    // editor, and the end of an edit, switch it off.
    void setCharModeSwitch(bool i_bSwitch) { m_bCharModeSwitch = i_bSwitch; }
    bool hasCharModeSwitch() const { return m_bCharModeSwitch; }

    static ImeC* getCurrentIme() { return s_pCurrentIme; }
    // Makes this object the current input method, releasing another one
    // first; none when that one would not let go.
    ImeC* makeCurrent();
    static void releaseCurrent();

private:
    std::uint16_t m_usKind;
    bool m_bActive;
    std::uint16_t m_usInsertState;
    bool m_bAlphaMode;
    bool m_bCharModeSwitch = false;
    std::uint16_t m_usModeFlags;

    static ImeC* s_pCurrentIme;
};

// Makes the numeric-keypad input method current; answers the current input
// method afterwards (none while the keypad input method is not built).
ImeC* activateDefaultIme();
