/*
 * Starts and ends in-place editing of an input field and decides which editor object handles it. A
 * start request passes through argument checks, has its unit and start key resolved, and is turned
 * into a plain description of the wanted editor; only then is an object built from that
 * description in a fixed pool. The choice depends on the unit, the value kind, the field's widget
 * type and a program-wide editor generation. The active editor and its parent field are held in
 * static pointers, so one editor is active at a time. stopEditing must therefore run before the
 * next beginEditing, which refuses to start while an editor is set.
 */
#include "lib_mmi/editori.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "lib_mmi/adget.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/dateed.h"
#include "lib_mmi/dateed7.h"
#include "lib_mmi/decdeged.h"
#include "lib_mmi/deced.h"
#include "lib_mmi/degmsed.h"
#include "lib_mmi/degmsed7.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/miled.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/numed.h"
#include "lib_mmi/numed7.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/stred.h"
#include "lib_mmi/timeed.h"
#include "lib_mmi/timeed7.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/us16ined7.h"
#include "lib_mmi/us16insed.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Every editor class made with `new` is listed here: all of them share the
// one chunk.
constexpr std::uint32_t ED_CHUNK_SIZE = largestSizeOf<EditorC,
                                                     NumEd7C,
                                                     DegMsEd7C,
                                                     US16InEd7C,
                                                     AlphaEdC,
                                                     TimeEd7C,
                                                     DateEd7C,
                                                     TimeEdC,
                                                     DateEdC,
                                                     DecDegEdC,
                                                     GonEdC,
                                                     DegMsEdC,
                                                     MilEdC,
                                                     DecEdC,
                                                     DecClrEdC,
                                                     US16InsEdC,
                                                     StrEdC,
                                                     StrClrEdC,
                                                     NumEdC>();

// Static storage for the pool, so starting an edit takes no heap memory for the editor object
// itself. Chunks have the size of the largest class listed above, and the alignment suits any
// standard scalar type.
alignas(std::max_align_t) unsigned char s_aucEditorChunks[MemoryManagerC::storageSize(
    ED_CHUNK_SIZE, EditorIC::NOF_POOL_CHUNKS)];

// Status value: three instead of two decimals for feet.
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;

// On platforms with a signed char this is negative. The comparison still works because getUnitKind
// casts its text to char in the same way.
constexpr char MIDDLE_DOT = '\xB7';
// Stands for a character that has no 8-bit form: it matches no suffix.
constexpr char NO_LATIN1 = '\x01';

// Checks a selector or argument; every failing one is reported.
bool check(bool i_bOk, bool& io_bAll)
{
    const bool b = i_bOk;
    QUARLO_ASSERT(true == b);
    // Once false, io_bAll stays false, so a caller can run all its checks, have each failure
    // reported and give up once at the end.
    io_bAll = io_bAll && b;
    return b;
}

// The length is tested first, because for a shorter text the compare would start before the
// beginning of the buffer.
bool endsWith(const char* i_pText, std::size_t i_len, const char* i_pSuffix)
{
    const std::size_t suffixLen = std::strlen(i_pSuffix);
    return i_len >= suffixLen && std::memcmp(i_pText + i_len - suffixLen, i_pSuffix, suffixLen) == 0;
}

// Whether the characters at two positions counted from the end (the last
// character is position 1) are both i_char; a text too short for them has
// no such pattern.
bool hasPair(const char* i_pText, std::size_t i_len, std::size_t i_pos1, std::size_t i_pos2, char i_char)
{
    // Only i_pos2 is tested against the length, so it must be the larger of the two positions.
    return i_len >= i_pos2 && i_pText[i_len - i_pos1] == i_char && i_pText[i_len - i_pos2] == i_char;
}

// Values fill m_asFormat from index 0 without a bounds check, so a list must not be longer than
// that array. Entries not given keep what they held. decFormat reads the first six entries and
// feetFormat the first eight, so a list must match the reader that makeEditor uses for the chosen
// kind.
void setFormat(EditorChoiceC& o_choice, std::initializer_list<std::int16_t> i_values)
{
    int i = 0;
    for (const std::int16_t value : i_values) {
        o_choice.m_asFormat[i++] = value;
    }
}

// The lower limit is 0 for signed fields as well; whether a sign is allowed travels separately in
// m_bSigned.
void setNumber(EditorChoiceC& o_choice, bool i_bSigned, int i_intDigits, int i_decimals, int i_unitLen,
               double i_high)
{
    o_choice.m_kind = EditorChoiceC::NUM_ED7;
    o_choice.m_bSigned = i_bSigned;
    o_choice.m_sIntDigits = static_cast<std::int16_t>(i_intDigits);
    o_choice.m_sDecimals = static_cast<std::int16_t>(i_decimals);
    o_choice.m_sUnitLen = static_cast<std::int16_t>(i_unitLen);
    o_choice.m_dLow = 0.0;
    o_choice.m_dHigh = i_high;
}

// Decimals and unit length are left alone, since makeEditor does not pass them on for this kind.
void setFeetInch(EditorChoiceC& o_choice, bool i_bSigned, int i_footDigits, double i_high)
{
    o_choice.m_kind = EditorChoiceC::US16IN_ED7;
    o_choice.m_bSigned = i_bSigned;
    o_choice.m_sIntDigits = static_cast<std::int16_t>(i_footDigits);
    o_choice.m_dLow = 0.0;
    o_choice.m_dHigh = i_high;
}

// Entry 0 holds the sign flag as a number, so it is turned back into a bool here.
DecFormatS decFormat(const EditorChoiceC& i_choice)
{
    const std::int16_t* const f = i_choice.m_asFormat;
    return DecFormatS{f[0] != 0, f[1], f[2], f[3], f[4], f[5]};
}

FeetFormatS feetFormat(const EditorChoiceC& i_choice)
{
    const std::int16_t* const f = i_choice.m_asFormat;
    return FeetFormatS{f[0] != 0, f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

int feetDecimals()
{
    // Starts at 0 so that two decimals result if the call leaves the variable untouched.
    std::int16_t threeDecimals = 0;
    olmetGetSysShort(STA_FEET_3_DECIMALS, &threeDecimals);
    return threeDecimals == 0 ? 2 : 3;
}

// The decimals of a feet field: those it shows. The second feet unit shows
// two whatever short 219 says, and a third digit taken there would be a
// value that the page shows cut.
int feetDecimals(const EditFieldC& i_field)
{
    // Counts other than 2 and 3, including the -1 that getShownDecimals gives for a text without a
    // point, fall through to the system setting.
    if (i_field.m_sShownDecimals == 2 || i_field.m_sShownDecimals == 3) {
        return i_field.m_sShownDecimals;
    }
    return feetDecimals();
}

} // namespace

// constinit makes the compiler reject any initialisation at run time, so the pool is ready before
// dynamic initialisers of other static objects run.
constinit ClassPoolC EditorIC::s_pool{"EditorIC", s_aucEditorChunks, ED_CHUNK_SIZE, EditorIC::NOF_POOL_CHUNKS};

// The active editor, or null when nothing is being edited. It may point to a pool object or to a
// ready-made editor that belongs to the caller; stopEditing tells the two apart.
EditorIC* EditorIC::s_pEd = nullptr;
LeafEdAdgC* EditorIC::s_pParent = nullptr;

namespace {
// Read when an editor is chosen, so a change takes effect at the next start of editing and leaves
// an open editor as it is. Values other than GENERATION_STYLE all select the same second family of
// editors.
std::int16_t s_editorGeneration = EditorIC::GENERATION_STYLE;
} // namespace

std::int16_t getEditorGeneration()
{
    return s_editorGeneration;
}

void setEditorGeneration(std::int16_t i_generation)
{
    s_editorGeneration = i_generation;
}

// Editors must be constructed while none is active, and that includes ready-made ones meant for
// beginEditingWith. The object under construction does not trip this check, because it is
// registered only later through setEditor.
EditorIC::EditorIC()
{
    QUARLO_ASSERT(NULL == s_pEd);
}

EditorIC::~EditorIC() = default;

// Asks the pool whether this address is one of its chunks in use; stopEditing relies on the answer
// to decide about deletion.
bool EditorIC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

// Being noexcept matters: if the pool returns null, the new expression skips the constructor and
// yields null. That null then travels through makeEditor and createEditor to beginEditing as an
// ordinary failure.
void* EditorIC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void EditorIC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

EditorIC* EditorIC::getEditor()
{
    if (s_pEd != nullptr) {
        QUARLO_ASSERT(true == s_pEd->isValid ());
    }
    return s_pEd;
}

// Only replaces the pointer and does not delete the previous editor. Calling it over an active
// pool editor would lose the last reference to its chunk. Null is accepted and means that no
// editor is active.
void EditorIC::setEditor(EditorIC* i_pEd)
{
    s_pEd = i_pEd;
    if (s_pEd != nullptr) {
        QUARLO_ASSERT(true == s_pEd->isValid ());
    }
}

// Common entry for all ways to start editing. Returns the active editor, or null if an argument is
// bad, an editor is already active or none could be made. With a ready-made i_pEd the creation
// step is skipped, and the unit, value and key arguments serve only to pass the checks.
EditorIC* EditorIC::beginEditing(int i_unitKind, int i_valueKind, int i_startKeyClass, EditorIC* i_pEd,
                                 CommandC*& io_rpEdCmd, const WStringC& i_rEditStr, LeafEdAdgC* i_pParent,
                                 int i_length, const WStringC* i_pClearStr)
{
    bool bAll = true;
    check(UK_UNKNOWN != i_unitKind, bAll);
    check(0 != i_valueKind, bAll);
    check(0 != i_startKeyClass, bAll);
    check(nullptr != io_rpEdCmd, bAll);
    check(!i_rEditStr.isEmpty(), bAll);
    check(nullptr != i_pParent, bAll);
    // Null is allowed here and means that an editor has to be created; only an editor that was
    // really handed in must be valid.
    if (i_pEd != nullptr && !QUARLO_ASSERT(i_pEd->isValid ())) {
        bAll = false;
    }
    if (!bAll) {
        return nullptr;
    }
    // Going on with an active editor would overwrite s_pEd and leave the old object without an
    // owner.
    if (!QUARLO_ASSERT(NULL == getEditor ())) {
        return nullptr;
    }
    // Must come before createEditor, which describes the field through getParent; makeEditor also
    // hands the parent to AlphaEdC.
    setParent(i_pParent);
    EditorIC* pEd = i_pEd;
    if (pEd == nullptr) {
        pEd = createEditor(i_unitKind, i_valueKind, i_startKeyClass, io_rpEdCmd, i_rEditStr, i_length, i_pClearStr);
    }
    if (pEd != nullptr) {
        // Both calls run before setEditor, so the new editor is not yet the active one while they
        // execute.
        pEd->onChange();
        pEd->updateIme();
    }
    // Also reached with null after a failed creation; the assertion below then reports it and the
    // caller gets null.
    setEditor(pEd);
    QUARLO_ASSERT(NULL != getEditor ());
    return getEditor();
}

// Leaves unit and start key to be worked out from the text and the command. VK_PLAIN means that
// metre and feet values get the shorter layouts, so coordinates need beginEditing with VK_COORD.
// Texts without a recognised unit, such as plain words or bare numbers, need it too, because
// getUnitKind never answers UK_STRING or UK_NUMERIC.
EditorIC* EditorIC::beginAutoEditing(CommandC*& io_rpEdCmd, const WStringC& i_rEditStr, LeafEdAdgC* i_pParent,
                                     int i_length, const WStringC* i_pClearStr)
{
    if (!QUARLO_ASSERT(WStringC () != i_rEditStr)) {
        return nullptr;
    }
    return beginEditing(UK_AUTO, VK_PLAIN, SK_AUTO, nullptr, io_rpEdCmd, i_rEditStr, i_pParent, i_length,
                        i_pClearStr);
}

// With a non-null i_pEd the length and the clear string go unused, since nothing is created. With
// null it behaves just like beginAutoEditing.
EditorIC* EditorIC::beginEditingWith(EditorIC* i_pEd, CommandC*& io_rpEdCmd, const WStringC& i_rEditStr,
                                     LeafEdAdgC* i_pParent, int i_length, const WStringC* i_pClearStr)
{
    if (!QUARLO_ASSERT(WStringC () != i_rEditStr)) {
        return nullptr;
    }
    return beginEditing(UK_AUTO, VK_PLAIN, SK_AUTO, i_pEd, io_rpEdCmd, i_rEditStr, i_pParent, i_length,
                        i_pClearStr);
}

// Resolves the automatic kinds, then lets chooseEditor decide and makeEditor build. Returns null
// if an argument is bad, no editor fits or the object cannot be made.
EditorC* EditorIC::createEditor(int i_unitKind, int i_valueKind, int i_startKeyClass, CommandC*& io_rpEdCmd,
                                const WStringC& i_rEditStr, int i_length, const WStringC* i_pClearStr)
{
    const KeyEvtC* pStartKey = nullptr;
    // The type must be tested before the cast, because only a CMD_ED command is an EdCmdC. For
    // other commands the start key stays null, which later counts as SK_EDIT with the code
    // KC_INVALID.
    if (io_rpEdCmd != nullptr && io_rpEdCmd->getType() == CommandC::CMD_ED) {
        pStartKey = static_cast<const EdCmdC*>(io_rpEdCmd)->getKeyEvt();
    }
    const KeyEvtC::CodeT startKeyCode = pStartKey != nullptr ? pStartKey->getCode() : KeyEvtC::KC_INVALID;

    bool bAll = true;
    check(UK_UNKNOWN != i_unitKind, bAll);
    check(0 != i_valueKind, bAll);
    check(0 != i_startKeyClass, bAll);
    check(nullptr != io_rpEdCmd, bAll);
    check(!i_rEditStr.isEmpty(), bAll);
    if (!bAll) {
        return nullptr;
    }

    // An unrecognised text gives UK_UNKNOWN here, after the checks above. chooseEditor then
    // rejects it in its default branch, unless the widget type settles the choice before the unit
    // is looked at.
    const int unitKind = i_unitKind == UK_AUTO ? getUnitKind(i_rEditStr) : i_unitKind;
    const int startKeyClass = i_startKeyClass == SK_AUTO ? getStartKeyClass(pStartKey) : i_startKeyClass;

    const LeafEdAdgC* const pLfAdg = getParent();
    QUARLO_ASSERT(NULL != pLfAdg);
    EditorChoiceC choice;
    EditFieldC field = describeField(pLfAdg);
    // Taken from the text and not from the field, so that feet keep the number of decimals the
    // user sees.
    field.m_sShownDecimals = getShownDecimals(i_rEditStr);
    if (!chooseEditor(unitKind, i_valueKind, startKeyClass, getEditorGeneration(), i_length, field, choice)) {
        return nullptr;
    }
    return makeEditor(choice, io_rpEdCmd, i_rEditStr, i_length, i_pClearStr, startKeyCode);
}

// Rounds down, so the whole-foot limit never exceeds the metre limit. With 0.3048 m to the foot,
// 9999 m is 32805.1 ft and gives 32805.
double EditorIC::feetHigh(double i_metres, bool i_bInternationalFoot)
{
    return std::floor(i_metres / (i_bInternationalFoot ? UNITCONV_FOOT : UNITCONV_US_SURVEY_FOOT));
}

// Searches backwards for the last point and counts the digits directly after it. "12.345 ft" gives
// 3, because the blank ends the count; "12." gives 0, and a text without a point, or an empty one,
// gives -1.
std::int16_t EditorIC::getShownDecimals(const WStringC& i_rText)
{
    const auto* const pText = i_rText.getBuffer();
    const int len = static_cast<int>(i_rText.length());
    int point = len - 1;
    while (point >= 0 && pText[point] != '.') {
        --point;
    }
    if (point < 0) {
        return -1;
    }
    std::int16_t decimals = 0;
    for (int i = point + 1; i < len && pText[i] >= '0' && pText[i] <= '9'; ++i) {
        ++decimals;
    }
    return decimals;
}

// Makes the decision only and creates nothing. The widget type is looked at first and may settle
// everything; otherwise the unit picks the case and the generation picks one of two editor
// families within it. Returns false when no editor fits, and then o_choice must not be used.
bool EditorIC::chooseEditor(int i_unitKind, int i_valueKind, int i_startKeyClass, std::int16_t i_generation,
                            int i_length, const EditFieldC& i_field, EditorChoiceC& o_choice)
{
    // Starts from the defaults, so a reused o_choice carries nothing over from an earlier
    // decision.
    o_choice = EditorChoiceC{};
    if (i_field.m_wdgType == WidgetC::WDG_STRING || i_field.m_wdgType == WidgetC::WDG_POINTNO) {
        // Only notes the options and goes on to the switch, since the unit still decides the
        // editor. makeEditor passes them to StrEdC and StrClrEdC.
        o_choice.m_usInputOptions = i_field.m_usInputOptions;
    } else if (i_field.m_wdgType == WidgetC::WDG_LENGTH_DIFFERENCE ||
               i_field.m_wdgType == WidgetC::WDG_HEIGHT_PARAMETER) {
        // These fields carry their own number layout, whatever the generation.
        if (i_unitKind == UK_FTIN16) {
            setFeetInch(o_choice, i_field.m_bSigned, i_field.m_sIntDigits, 999999999.0);
        } else {
            setNumber(o_choice, i_field.m_bSigned, i_field.m_sIntDigits, i_field.m_sDecimals,
                      i_field.m_sUnitTextLen, 999999999.0);
        }
        return true;
    }

    // SK_AUTO must have been resolved by now, as createEditor does through getStartKeyClass.
    if (i_startKeyClass != SK_EDIT && i_startKeyClass != SK_NEW) {
        QUARLO_ASSERT(false);
        return false;
    }
    const bool bStyle = i_generation == GENERATION_STYLE;
    const bool bCoord = i_valueKind == VK_COORD;
    constexpr bool SIGNED = true;
    switch (i_unitKind) {
    case UK_DEG:
        if (bStyle) {
            setNumber(o_choice, !SIGNED, 3, 4, 2, 359.0);
        } else {
            o_choice.m_kind = EditorChoiceC::DECDEG_ED;
        }
        break;
    case UK_GON:
        if (bStyle) {
            setNumber(o_choice, !SIGNED, 3, 4, 2, 399.0);
        } else {
            o_choice.m_kind = EditorChoiceC::GON_ED;
        }
        break;
    case UK_DMS:
        if (bStyle) {
            o_choice.m_kind = EditorChoiceC::DEGMS_ED7;
            o_choice.m_bSigned = !SIGNED;
            o_choice.m_dLow = 0.0;
            o_choice.m_dHigh = 359.0;
        } else {
            o_choice.m_kind = EditorChoiceC::DEGMS_ED;
        }
        break;
    case UK_MIL:
        if (bStyle) {
            setNumber(o_choice, !SIGNED, 4, 2, 4, 6399.0);
        } else {
            o_choice.m_kind = EditorChoiceC::MIL_ED;
        }
        break;
    case UK_METRE:
        if (bStyle) {
            if (bCoord) {
                setNumber(o_choice, SIGNED, 8, 3, 2, 99999999.0);
            } else {
                setNumber(o_choice, SIGNED, 4, 3, 2, 9999.0);
            }
        } else {
            // In this family the start key matters for metres and strings: SK_NEW selects the
            // separate Clr class.
            o_choice.m_kind = i_startKeyClass == SK_NEW ? EditorChoiceC::DEC_CLR_ED : EditorChoiceC::DEC_ED;
            if (bCoord) {
                setFormat(o_choice, {SIGNED, 16, 1, 9, 11, 13});
            } else {
                setFormat(o_choice, {SIGNED, 12, 1, 5, 7, 9});
            }
        }
        break;
    case UK_FEET: {
        const int decimals = feetDecimals(i_field);
        // The second feet unit is the international foot, the first the US
        // survey foot.
        const bool bIntFoot = olmetGetDisplayUnit41() == 3;
        if (bStyle) {
            if (bCoord) {
                // Decimals and unit text together always take five places, 2 + 3 or 3 + 2, so the
                // total width does not depend on the number of decimals.
                setNumber(o_choice, SIGNED, 9, decimals, 5 - decimals, feetHigh(COORD_HIGH_METRES, bIntFoot));
            } else {
                setNumber(o_choice, SIGNED, 5, decimals, 5 - decimals, feetHigh(LENGTH_HIGH_METRES, bIntFoot));
            }
        } else {
            o_choice.m_kind = EditorChoiceC::DEC_ED;
            if (bCoord) {
                // The last entry follows the decimals: 12 for two, 13 for three. The cast is
                // required because braces do not allow a non-constant int to be narrowed to 16
                // bits.
                setFormat(o_choice, {SIGNED, 16, 0, 9, 11, static_cast<std::int16_t>(10 + decimals)});
            } else {
                setFormat(o_choice, {SIGNED, 12, 0, 5, 7, static_cast<std::int16_t>(6 + decimals)});
            }
        }
        break;
    }
    case UK_FTIN16:
        if (bStyle) {
            if (bCoord) {
                // The limit always uses the international foot here, whereas UK_FEET asks for the
                // display unit first.
                setFeetInch(o_choice, SIGNED, 9, feetHigh(COORD_HIGH_METRES, true));
            } else {
                setFeetInch(o_choice, SIGNED, 5, feetHigh(LENGTH_HIGH_METRES, true));
            }
        } else {
            o_choice.m_kind = EditorChoiceC::US16INS_ED;
            if (bCoord) {
                setFormat(o_choice, {SIGNED, 15, 0, 8, 10, 11, 13, 14});
            } else {
                setFormat(o_choice, {SIGNED, 12, 0, 5, 7, 8, 10, 11});
            }
        }
        break;
    case UK_STRING:
        if (bStyle) {
            o_choice.m_kind = EditorChoiceC::ALPHA_ED;
        } else {
            o_choice.m_kind = i_startKeyClass == SK_NEW ? EditorChoiceC::STR_CLR_ED : EditorChoiceC::STR_ED;
        }
        break;
    case UK_NUMERIC:
        if (bStyle) {
            // Only a numeric field knows its decimals and its maximum.
            if (!QUARLO_ASSERT(WidgetC::WDG_NUMERIC == i_field.m_wdgType)) {
                return false;
            }
            // i_length counts every character of the field, so the decimals, a sign place and the
            // point are taken off. A signed field of length 8 with 2 decimals leaves 8 - 2 - 1 - 1
            // = 4 integer digits, as in "-1234.56"; without decimals no point is deducted. The
            // length must be large enough to keep the result from going negative, as makeEditor
            // converts it to an unsigned type.
            const int intDigits =
                i_length - i_field.m_sDecimals - (i_field.m_bSigned ? 1 : 0) - (i_field.m_sDecimals > 0 ? 1 : 0);
            setNumber(o_choice, i_field.m_bSigned, intDigits, i_field.m_sDecimals, 0, i_field.m_dMaximum);
        } else {
            o_choice.m_kind = EditorChoiceC::NUM_ED;
        }
        break;
    case UK_DATE:
        o_choice.m_kind = bStyle ? EditorChoiceC::DATE_ED7 : EditorChoiceC::DATE_ED;
        break;
    case UK_TIME:
        o_choice.m_kind = bStyle ? EditorChoiceC::TIME_ED7 : EditorChoiceC::TIME_ED;
        break;
    default:
        // UK_UNKNOWN ends here, which is how a text without a recognisable unit fails to get an
        // editor.
        QUARLO_ASSERT(false);
        return false;
    }
    return true;
}

// Copies what chooseEditor needs out of the field, so that the decision itself does not depend on
// field classes. A null field gives the default description, and widget types without a case of
// their own fill in only the type.
EditFieldC EditorIC::describeField(const LeafEdAdgC* i_pField)
{
    EditFieldC field;
    if (i_pField == nullptr) {
        return field;
    }
    field.m_wdgType = i_pField->getWidgetType();
    switch (field.m_wdgType) {
    case WidgetC::WDG_STRING:
        // Other editing fields may serve a text widget too.
        if (const StringAdgC* const pStrAdg = dynamic_cast<const StringAdgC*>(i_pField)) {
            field.m_usInputOptions = static_cast<std::uint16_t>(pStrAdg->getInputOption());
        }
        break;
    case WidgetC::WDG_POINTNO:
        // Only PointNoAdgC serves point-number widgets.
        field.m_usInputOptions =
            static_cast<std::uint16_t>(static_cast<const PointNoAdgC*>(i_pField)->getInputOption());
        break;
    case WidgetC::WDG_NUMERIC:
        // If a numeric widget is served by another field class, the cast gives null and sign,
        // decimals and maximum keep their defaults.
        if (const NumericAdgC* const pNumAdg = dynamic_cast<const NumericAdgC*>(i_pField)) {
            // getRange delivers both ends, but the lower one is dropped because setNumber always
            // uses 0.
            double low = 0.0;
            pNumAdg->getRange(low, field.m_dMaximum);
            field.m_bSigned = pNumAdg->isSigned();
            field.m_sDecimals = pNumAdg->getPrecision();
        }
        break;
    case WidgetC::WDG_LENGTH_DIFFERENCE:
    case WidgetC::WDG_HEIGHT_PARAMETER:
        // No field adget of this run-time serves these widgets. A program
        // field that does hands its signed flag, integer digits, decimals and
        // unit-text length here; until one exists the description stays
        // empty.
        break;
    default:
        break;
    }
    return field;
}

// Turns the chosen kind into an object through the pool's operator new. The ED7 classes and
// AlphaEdC receive the command itself, while the others get only the code of the start key. A
// class added here must also go into the ED_CHUNK_SIZE list, or its objects may not fit a chunk.
// The result may be null.
EditorC* EditorIC::makeEditor(const EditorChoiceC& i_choice, [[maybe_unused]] CommandC*& io_rpEdCmd,
                              [[maybe_unused]] const WStringC& i_rEditStr, [[maybe_unused]] int i_length,
                              [[maybe_unused]] const WStringC* i_pClearStr,
                              [[maybe_unused]] std::uint32_t i_startKeyCode)
{
    // A null pointer becomes a default string, so the constructors below can take a string object
    // in every case.
    const WStringC clearStr = i_pClearStr != nullptr ? *i_pClearStr : WStringC();
    // Each class is made here once it exists; until then the field gets no
    // editor and its start of editing fails cleanly.
    switch (i_choice.m_kind) {
    case EditorChoiceC::NUM_ED7:
        return new NumEd7C(i_rEditStr, io_rpEdCmd, i_length, i_choice.m_bSigned,
                           static_cast<std::uint16_t>(i_choice.m_sIntDigits),
                           static_cast<std::uint16_t>(i_choice.m_sDecimals),
                           static_cast<std::uint16_t>(i_choice.m_sUnitLen), i_choice.m_dLow, i_choice.m_dHigh, clearStr);
    case EditorChoiceC::DEGMS_ED7:
        return new DegMsEd7C(i_rEditStr, io_rpEdCmd, i_length, i_choice.m_bSigned, i_choice.m_dLow, i_choice.m_dHigh,
                             clearStr);
    case EditorChoiceC::US16IN_ED7:
        return new US16InEd7C(i_rEditStr, io_rpEdCmd, i_length, i_choice.m_bSigned,
                              static_cast<std::uint16_t>(i_choice.m_sIntDigits), i_choice.m_dLow, i_choice.m_dHigh,
                              clearStr);
    case EditorChoiceC::ALPHA_ED:
        return new AlphaEdC(i_rEditStr, io_rpEdCmd, getParent(), i_length);
    case EditorChoiceC::DATE_ED7:
        return new DateEd7C(i_rEditStr, io_rpEdCmd, clearStr);
    case EditorChoiceC::TIME_ED7:
        return new TimeEd7C(i_rEditStr, io_rpEdCmd, clearStr);
    case EditorChoiceC::DECDEG_ED:
        return new DecDegEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::GON_ED:
        return new GonEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::DEGMS_ED:
        return new DegMsEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::MIL_ED:
        return new MilEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::DEC_ED:
        return new DecEdC(i_rEditStr, i_startKeyCode, decFormat(i_choice));
    case EditorChoiceC::DEC_CLR_ED:
        return new DecClrEdC(i_rEditStr, i_startKeyCode, decFormat(i_choice));
    case EditorChoiceC::US16INS_ED:
        return new US16InsEdC(i_rEditStr, i_startKeyCode, feetFormat(i_choice));
    case EditorChoiceC::STR_ED:
        return new StrEdC(i_rEditStr, i_startKeyCode, i_choice.m_usInputOptions, i_length);
    case EditorChoiceC::STR_CLR_ED:
        return new StrClrEdC(i_rEditStr, i_startKeyCode, i_choice.m_usInputOptions, i_length);
    case EditorChoiceC::NUM_ED:
        return new NumEdC(i_rEditStr, i_startKeyCode, i_length);
    case EditorChoiceC::DATE_ED:
        return new DateEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::TIME_ED:
        return new TimeEdC(i_rEditStr, i_startKeyCode);
    case EditorChoiceC::NONE:
        break;
    }
    return nullptr;
}

// Ends editing whether or not an editor is active; the parent argument has no influence.
void EditorIC::stopEditing(LeafEdAdgC* /*i_pParent*/)
{
    // An editor handed in ready-made and not taken from the pool stays with
    // its maker.
    if (s_pEd != nullptr && s_pEd->isPoolObject()) {
        delete s_pEd;
    }
    // Cleared for ready-made editors too, since otherwise the next beginEditing would find an
    // editor still active and refuse.
    s_pEd = nullptr;
    s_pParent = nullptr;
    QUARLO_ASSERT(NULL == getEditor ());
}

// Recognises the unit by the end of the text alone; the part before it is not checked for being a
// valid number. The first match wins, and a text that fits no pattern gives UK_UNKNOWN.
int EditorIC::getUnitKind(const WStringC& i_rText)
{
    if (i_rText.isEmpty()) {
        return UK_UNKNOWN;
    }
    // Sized for the longest WStringC, so the loop below needs no bounds check of its own as long
    // as length() stays within MAXLEN.
    char acText[WStringC::MAXLEN + 1] = {};
    const std::size_t len = static_cast<std::size_t>(i_rText.length());
    for (std::size_t i = 0; i < len; ++i) {
        const std::uint16_t unit = i_rText.getBuffer()[i];
        // Cutting a wide character to eight bits could fake a suffix: U+0167 would become 0x67,
        // which is 'g', and the text would be taken for gon.
        acText[i] = unit <= 0xFF ? static_cast<char>(unit) : NO_LATIN1;
    }

    // Tried in this order: "mil" before the plain metre, and the metre
    // before the feet.
    if (endsWith(acText, len, "\xB0")) {
        return UK_DEG;
    }
    if (endsWith(acText, len, "g")) {
        return UK_GON;
    }
    if (endsWith(acText, len, "\"")) {
        return UK_DMS;
    }
    if (endsWith(acText, len, "mil")) {
        return UK_MIL;
    }
    if (endsWith(acText, len, "m")) {
        return UK_METRE;
    }
    if (endsWith(acText, len, "ft") || endsWith(acText, len, "fi")) {
        return UK_FEET;
    }
    // Expects exactly two characters after each dot, counted from the end: in "5·07·11" the dots
    // are at positions 3 and 6.
    if (hasPair(acText, len, 3, 6, MIDDLE_DOT)) {
        return UK_FTIN16;
    }
    // The first test fits a four-digit last group, as in "11.22.3333", and the second a two-digit
    // one, as in "11.22.33".
    if (hasPair(acText, len, 5, 8, '.') || hasPair(acText, len, 3, 6, '.')) {
        return UK_DATE;
    }
    // Needs all three groups: "08:15:30" matches, but "08:15" is shorter than six characters and
    // ends as UK_UNKNOWN.
    if (hasPair(acText, len, 3, 6, ':')) {
        return UK_TIME;
    }
    return UK_UNKNOWN;
}

// KC_AUX_13 is the one key that yields SK_NEW. A missing key event counts as SK_EDIT, so
// chooseEditor always gets one of the two classes it accepts.
int EditorIC::getStartKeyClass(const KeyEvtC* i_pKeyEvt)
{
    if (i_pKeyEvt == nullptr) {
        return SK_EDIT;
    }
    const KeyEvtC::CodeT code = i_pKeyEvt->getCode();
    if (code == KeyEvtC::KC_AUX_13) {
        return SK_NEW;
    }
    return SK_EDIT;
}
