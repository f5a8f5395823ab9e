// The numeric-keypad input method: how a keypad of digits, sign and point
// enters letters and symbols too.
//
// Direct (alpha mode off): every digit, sign or point key is its own
// character, as far as the editor takes it at the cursor. Multi-tap (alpha
// mode on): presses of one key within the time window step through the
// characters printed on it; the choice is final when the window expires or
// another key is pressed.
//
// Three handlers in a chain, NumKeyImeC -> ImeViewC -> ChoiceCtrlC: since a
// handler passes an event on before it handles it, the choice control sees
// every key first. The input method never touches the edit buffer: it
// answers keys with editor commands that carry one key event it keeps and
// rewrites, and the editing field hands them to the editor. The view draws
// the character under the cursor with the cursor and the labels of the
// editing softkeys.
#pragma once

#include <cstdint>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/evthdlr.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/wstring.h"

class NumKeyImeC;
class TimerEvtC;

// The characters the editor takes at the cursor, in their 8-bit form.
class ImeCharSetC {
public:
    static constexpr int BUFLEN = 56;

    ImeCharSetC();

    // Characters without an 8-bit form cannot come from the keypad and are
    // left out.
    void set(const WStringC& i_chars);
    // Never the zero character.
    bool contains(char i_c) const;
    const char* getChars() const { return m_acBuf; }
    bool isValid() const;

private:
    char m_acBuf[BUFLEN + 1];
};

// The multi-tap time window: open from the first press of a key until it
// expires, another key comes or the input method goes off.
class TimeWindowC {
public:
    static constexpr int TIME_WND_WIDTH = 800;

    TimeWindowC();

    void open(KeyEvtC::CodeT i_key);
    // Another press of the same key: the full width again.
    void restart();
    // Halts the timer and forgets the key.
    void close();
    bool isOpen() const { return m_bOpen; }
    bool isOpenFor(KeyEvtC::CodeT i_key) const { return m_bOpen && m_key == i_key; }
    // Whether the expiry is this window's timer's.
    bool isOwnExpiry(const TimerEvtC& i_evt) const;
    int getWidth() const { return m_timeWndWidth; }
    bool isValid() const { return m_timer.isValid(); }

private:
    TimerC m_timer;
    int m_timeWndWidth;
    KeyEvtC::CodeT m_key;
    bool m_bOpen;
};

// Multi-tap state and the key handling of the input method.
class ChoiceCtrlC : public EventHandlerC {
public:
    // One list per key: its own character first, then the letters or
    // symbols printed on it, then its own character again.
    static constexpr int CHOICE_LISTS = 12;
    static constexpr int CHOICE_LEN = 12;
    static constexpr std::uint16_t LIST_POINT = 10;
    static constexpr std::uint16_t LIST_SIGN = 11;
    // Where the letters and symbols of a list lie.
    static constexpr std::uint16_t FIRST_LETTER = 1;
    static constexpr std::uint16_t LAST_LETTER = 10;
    static const char CHOICE[CHOICE_LISTS][CHOICE_LEN];

    ChoiceCtrlC();
    ChoiceCtrlC(const ChoiceCtrlC&) = delete;
    ChoiceCtrlC& operator=(const ChoiceCtrlC&) = delete;

    void setIme(NumKeyImeC* i_pNumKeyIme);

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    bool isValid() const override;

    // Closes the window; the list and the choice start afresh.
    void closeWindow();
    // Closes the window but keeps where the choice stood.
    void haltWindow();
    bool isWindowOpen() const { return m_timeWindow.isOpen(); }

    char getInputCharacter() const { return m_inputCharacter; }
    void setInputCharacter(char i_c) { m_inputCharacter = i_c; }
    std::uint16_t getListIdx() const { return m_listIdx; }
    std::uint16_t getCharIdx() const { return m_charIdx; }

    // The key event every command of the input method carries.
    static KeyEvtC& getKeyEvt();

    static const char* getClassName() { return "ChoiceCtrlC"; }

private:
    void handleDigitKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDirectKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMultiTapKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // The list of a digit, sign or point key.
    void selectList(KeyEvtC::CodeT i_key);
    // The places of the list the options let the choice run over.
    void getRange(std::uint16_t& o_first, std::uint16_t& o_last) const;
    // Whether the editor takes any character of the list at the cursor.
    bool hasChoice() const;
    // The first or the next allowed choice of the list; true when the
    // options leave a single place to choose from.
    bool selectChar(bool i_bFirst);
    bool qualifies(std::uint16_t i_idx) const;
    // Rewrites the carried key event.
    static void setKeyEvt(KeyEvtC::CodeT i_code, char i_c, std::uint16_t i_info);
    // An editor command of the sub-type carrying the key event; none when
    // the command pool is empty.
    static void produce(int i_subType, CommandC*& io_rpCmd);
    static void swallow(CommandC*& io_rpCmd);
    bool isImeActive() const;

    TimeWindowC m_timeWindow;
    char m_inputCharacter;
    NumKeyImeC* m_pNumKeyIme;
    std::uint16_t m_listIdx;
    std::uint16_t m_charIdx;
};

// What the input method shows: the character under the cursor with the
// cursor, and the labels of the editing softkeys.
class ImeViewC : public EventHandlerC {
public:
    static constexpr int BLINK_INTERVAL = 300;
    static constexpr int NUM_OF_LABELS = SoftkeyBarC::NUM_OF_LABELS;
    // Texts of the editing softkeys in the package; the fallbacks stand in
    // for a package that lacks them.
    static constexpr UIDescriptionC::TxtIdT TXT_INSERT = 37;
    static constexpr UIDescriptionC::TxtIdT TXT_DELETE = 38;
    static constexpr UIDescriptionC::TxtIdT TXT_DELETE_ALL = 39;
    static constexpr const char* FALLBACK_LABELS[NUM_OF_LABELS - 1] = {"INS", "DEL", "DELALL"};
    // F4 of a field that switches between digits and letters: the mode it
    // switches to (letters while digits are typed, and back).
    static constexpr UIDescriptionC::TxtIdT TXT_TO_LETTERS = 40;
    static constexpr UIDescriptionC::TxtIdT TXT_TO_DIGITS = 41;
    static constexpr const char* FALLBACK_TO_LETTERS = "ABC";
    static constexpr const char* FALLBACK_TO_DIGITS = "123";
    // Text direction the character is drawn with.
    static constexpr std::int32_t CHAR_TEXT_DIRECTION = 1;

    ImeViewC();
    ImeViewC(const ImeViewC&) = delete;
    ImeViewC& operator=(const ImeViewC&) = delete;

    void setIme(NumKeyImeC* i_pNumKeyIme);

    // Toggles the blink phase on the expiry of the blink timer.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool isValid() const override;

    // Reads the labels of the editing softkeys into the softkey bar.
    void setLabels();
    const WStringC& getLabel(int i_pos) const { return m_labels[i_pos]; }
    const SoftkeyBarC& getSoftkeyBar() const { return m_softkeyBar; }

    void setOrigin(const PointC& i_rOrigin) { m_origin = i_rOrigin; }
    const PointC& getOrigin() const { return m_origin; }
    void setCursorPos(const PointC& i_rPos) { m_cursorPos = i_rPos; }
    const PointC& getCursorPos() const { return m_cursorPos; }
    // The cursor's column in the field: the draw places the cursor by the
    // cell of the font that the field is drawn in.
    void setCursorColumn(int i_column) { m_cursorColumn = i_column; }
    void setChoiceInProgress(bool i_bChoice) { m_bChoiceInProgress = i_bChoice; }
    bool isChoiceInProgress() const { return m_bChoiceInProgress; }
    // Off: the character under the cursor is not drawn.
    void setShowChar(bool i_bShow) { m_bShowChar = i_bShow; }
    bool isShowChar() const { return m_bShowChar; }
    bool isBlinkPhaseOn() const { return m_bBlinkPhase; }
    bool isBlinking() const { return m_cursorBlinkingTimer.isRunning(); }
    // Halts the blink timer; the phase goes off.
    void haltBlink();
    // As the next draw would show it.
    bool isCursorVisible() const;

private:
    // The blink timer runs while the cursor is not steady.
    void updateBlink();

    PointC m_origin;
    int m_cursorColumn = 0;
    PointC m_cursorPos;
    TimerC m_cursorBlinkingTimer;
    int m_cursorBlinkingIntervalTime;
    bool m_bBlinkPhase;
    bool m_bChoiceInProgress;
    bool m_bShowChar;
    NumKeyImeC* m_pNumKeyIme;
    WStringC m_labels[NUM_OF_LABELS];
    SoftkeyBarC m_softkeyBar;
};

class NumKeyImeC : public ImeC {
public:
    static constexpr std::uint16_t KIND = 2;

    // Option bits.
    // Set: the cursor is always visible; clear: it blinks and hides while
    // a multi-tap choice is in progress.
    static constexpr std::uint16_t OPT_STEADY_CURSOR = 1;
    // The character under a visible cursor is drawn inverted.
    static constexpr std::uint16_t OPT_INVERSE_CHAR = 2;
    // Set: no bar right of the character.
    static constexpr std::uint16_t OPT_NO_BAR = 8;
    static constexpr std::uint16_t OPT_COMMIT_BEEP = 16;
    // The expiry of the time window makes the choice final.
    static constexpr std::uint16_t OPT_COMMIT_ON_EXPIRY = 32;
    static constexpr std::uint16_t OPT_DIGITS = 1024;
    static constexpr std::uint16_t OPT_LETTERS = 2048;
    static constexpr std::uint16_t OPT_ALL = 0xFFFF;
    // What insert states 1 and 2 set and state 3 clears: a steady inverted
    // character for overwriting, a blinking bar for inserting.
    static constexpr std::uint16_t OPT_CURSOR_SHAPE = OPT_STEADY_CURSOR | OPT_INVERSE_CHAR | OPT_NO_BAR;
    static constexpr std::uint16_t INSSTATE_START = 1;

    // There is one for the whole run, built at start-up (startUp); it is
    // what getInstance answers.
    NumKeyImeC();
    ~NumKeyImeC() override;

    void setActive(bool i_bActive) override;
    void addModeFlags(std::uint16_t i_flags) override;
    void removeModeFlags(std::uint16_t i_flags) override;
    bool isChoiceOpen() const override;
    void setInsertState(std::uint16_t i_state) override;
    void setAllowedChars(const WStringC& i_chars) override;
    void setViewOrigin(const PointC& i_rOrigin) override;
    void setCursorPos(int i_column) override;
    void setCursorChar(char i_char) override;
    char getPendingChar() const override;
    void setOptions(std::uint16_t i_options) override;
    std::uint16_t getOptions() const override { return m_options; }
    bool isValid() const override;
    ImeC* getInstance() override;

    void clearOptions(std::uint16_t i_options);
    // The alphanumeric text editor draws its text whole and switches the
    // view's own cursor character off while it lives.
    void setViewFlag(bool i_bShow) { m_view.setShowChar(i_bShow); }
    bool hasOption(std::uint16_t i_option) const { return (m_options & i_option) != 0; }
    const ImeCharSetC& getAllowed() const { return m_allowed; }
    ChoiceCtrlC& getChoiceCtrl() { return m_choiceCtrl; }
    ImeViewC& getView() { return m_view; }

    // Makes the one instance the current input method; none when it is not
    // built or could not become current.
    static NumKeyImeC* activateInstance();
    // The one instance; none while the MMI is down.
    static NumKeyImeC* getSingleInstance();

    // The start-up object: the instance and the key event its commands
    // carry.
    static void startUp();
    static void shutDown();

private:
    ImeCharSetC m_allowed;
    ChoiceCtrlC m_choiceCtrl;
    ImeViewC m_view;
    std::uint16_t m_options;
};
