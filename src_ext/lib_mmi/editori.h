// The editor interface: the one field editor of the system.
//
// One field is edited at a time, so there is one active editor, kept here
// with the field it belongs to. Every editor class comes from one pool chunk;
// the factory picks the class from the field's widget type, the unit of the
// text the field shows and the key that started editing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/command.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/wstring.h"

class EditorC;
class KeyEvtC;
class LeafEdAdgC;

// The editor generation of the system: 2 selects the style-based editors and
// the alphanumeric text editor, any other value the fixed-format editors.
// The system keeps 2; only tests choose the fixed-format family.
std::int16_t getEditorGeneration();
void setEditorGeneration(std::int16_t i_generation);

// Which editor class the factory makes, with its parameters.
class EditorChoiceC {
public:
    enum KindE : int {
        NONE = 0,
        // style-based family
        NUM_ED7,
        DEGMS_ED7,
        US16IN_ED7,
        ALPHA_ED,
        DATE_ED7,
        TIME_ED7,
        // fixed-format family
        DECDEG_ED,
        GON_ED,
        DEGMS_ED,
        MIL_ED,
        DEC_ED,
        DEC_CLR_ED,
        US16INS_ED,
        STR_ED,
        STR_CLR_ED,
        NUM_ED,
        DATE_ED,
        TIME_ED,
    };

    // Room of a decimal format (signed, length, two sections) and a feet
    // format (three sections).
    static constexpr int FORMAT_LEN = 8;

    KindE m_kind = NONE;
    // Number, angle and feet-inch editors of the style-based family.
    bool m_bSigned = false;
    std::int16_t m_sIntDigits = 0;
    std::int16_t m_sDecimals = 0;
    std::int16_t m_sUnitLen = 0;
    double m_dLow = 0.0;
    double m_dHigh = 0.0;
    // Decimal and feet formats of the fixed-format family: signed, length,
    // then first and last position of each section; unused places are 0.
    std::int16_t m_asFormat[FORMAT_LEN] = {};
    // Input-option bits of a text field.
    std::uint16_t m_usInputOptions = 0;

    bool isValid() const { return m_kind >= NONE && m_kind <= TIME_ED; }
};

// What the factory needs to know of the edited field.
class EditFieldC {
public:
    int m_wdgType = 0;
    // Text fields.
    std::uint16_t m_usInputOptions = 0;
    // Numeric fields and the length-difference and height-parameter fields.
    bool m_bSigned = false;
    std::int16_t m_sIntDigits = 0;
    std::int16_t m_sDecimals = 0;
    std::int16_t m_sUnitTextLen = 0;
    double m_dMaximum = 0.0;
    // Lengths in feet: the decimals the shown number carries, -1 when it
    // has no point. The editor takes as many as the field shows, so that
    // a digit the page would not show again is refused where it is typed.
    std::int16_t m_sShownDecimals = -1;

    bool isValid() const { return m_wdgType >= 0; }
};

class EditorIC {
public:
    // Unit kinds.
    static constexpr int UK_UNKNOWN = 0;
    static constexpr int UK_AUTO = 1;
    static constexpr int UK_DEG = 2;
    static constexpr int UK_GON = 3;
    static constexpr int UK_DMS = 4;
    static constexpr int UK_MIL = 5;
    static constexpr int UK_METRE = 6;
    static constexpr int UK_FEET = 7;
    static constexpr int UK_FTIN16 = 8;
    static constexpr int UK_STRING = 9;
    static constexpr int UK_NUMERIC = 10;
    static constexpr int UK_DATE = 11;
    static constexpr int UK_TIME = 12;
    // The largest length and coordinate a metre field takes (its integer
    // digits full, every decimal 9). A field in feet takes the same length,
    // not the same digits: its integer digits stop at the whole feet of it.
    static constexpr double LENGTH_HIGH_METRES = 9999.999;
    static constexpr double COORD_HIGH_METRES = 99999999.999;
    // The whole feet of a metre limit, in the international or the US
    // survey foot.
    static double feetHigh(double i_metres, bool i_bInternationalFoot);
    // The decimals after the last point of a shown number, -1 without one.
    static std::int16_t getShownDecimals(const WStringC& i_rText);
    // Value kinds.
    static constexpr int VK_PLAIN = 1;
    static constexpr int VK_COORD = 5;
    // Start-key classes.
    static constexpr int SK_AUTO = 1;
    // Edit the shown value.
    static constexpr int SK_EDIT = 2;
    // Enter a new value.
    static constexpr int SK_NEW = 3;

    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    // The editor generation of the system.
    static constexpr std::int16_t GENERATION_STYLE = 2;
    static constexpr std::int16_t GENERATION_FIXED = 1;

    // No editor may be built while another one is active.
    EditorIC();
    virtual ~EditorIC();
    EditorIC(const EditorIC&) = delete;
    EditorIC& operator=(const EditorIC&) = delete;

    // What every editor does; the editor base gives the meaning.
    virtual bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) = 0;
    virtual WStringC getString() const = 0;
    virtual WStringC getFullString() const = 0;
    virtual int getLength() const = 0;
    virtual int getInputMode() const = 0;
    virtual void setInsertMode(bool i_bInsert) = 0;
    virtual bool isInsertMode() const = 0;
    virtual bool isInsertPoint() const = 0;
    virtual int getCursor() const = 0;
    virtual void updateIme() = 0;
    virtual bool isPoolObject() const;
    virtual bool isValid() const = 0;
    virtual void putChar(char i_char) = 0;
    virtual void deleteChar() = 0;
    virtual void insertChar(char i_char) = 0;
    virtual void onChange() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isCursorAtEnd() const = 0;
    virtual bool isCursorAtStart() const = 0;
    // A key that the input method does not hand on as a character (it does
    // not fit at the cursor) is refused as the editor refuses a character;
    // nothing changes.
    virtual void refuseKey() {}
    // The editor started from a value wider than it holds and shows a
    // stand-in for it (zero), and the entry is still that stand-in: nothing
    // was typed, so accepting it must leave the field's value as it was.
    virtual bool isUntouchedStandIn() const { return false; }

    static EditorIC* getEditor();
    static void setEditor(EditorIC* i_pEd);
    static LeafEdAdgC* getParent() { return s_pParent; }
    static void setParent(LeafEdAdgC* i_pParent) { s_pParent = i_pParent; }

    // Makes (unless i_pEd is given) and activates the editor of a field;
    // none when a selector, the command, the text or the field is missing,
    // when an editor is active already, or when none could be made.
    static EditorIC* beginEditing(int i_unitKind, int i_valueKind, int i_startKeyClass, EditorIC* i_pEd,
                                  CommandC*& io_rpEdCmd, const WStringC& i_rEditStr, LeafEdAdgC* i_pParent,
                                  int i_length, const WStringC* i_pClearStr);
    // Unit from the shown text, start-key class from the starting key.
    static EditorIC* beginAutoEditing(CommandC*& io_rpEdCmd, const WStringC& i_rEditStr, LeafEdAdgC* i_pParent,
                                      int i_length, const WStringC* i_pClearStr);
    static EditorIC* beginEditingWith(EditorIC* i_pEd, CommandC*& io_rpEdCmd, const WStringC& i_rEditStr,
                                      LeafEdAdgC* i_pParent, int i_length, const WStringC* i_pClearStr);
    // The factory: an editor for the parent field, or none.
    static EditorC* createEditor(int i_unitKind, int i_valueKind, int i_startKeyClass, CommandC*& io_rpEdCmd,
                                 const WStringC& i_rEditStr, int i_length, const WStringC* i_pClearStr);
    // Deletes the active editor, whichever field it serves, and forgets the
    // field.
    static void stopEditing(LeafEdAdgC* i_pParent);

    // The factory's choice of class for resolved selectors (no UK_AUTO or
    // SK_AUTO); false with NONE when no editor can be made.
    static bool chooseEditor(int i_unitKind, int i_valueKind, int i_startKeyClass, std::int16_t i_generation,
                             int i_length, const EditFieldC& i_field, EditorChoiceC& o_choice);
    // What the factory needs of a field; an empty description for none.
    static EditFieldC describeField(const LeafEdAdgC* i_pField);

    static int getUnitKind(const WStringC& i_rText);
    static int getStartKeyClass(const KeyEvtC* i_pKeyEvt);

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

private:
    // Builds the chosen editor.
    static EditorC* makeEditor(const EditorChoiceC& i_choice, CommandC*& io_rpEdCmd, const WStringC& i_rEditStr,
                               int i_length, const WStringC* i_pClearStr, std::uint32_t i_startKeyCode);

    static EditorIC* s_pEd;
    static LeafEdAdgC* s_pParent;
};
