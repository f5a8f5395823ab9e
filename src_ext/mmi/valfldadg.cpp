/*
 * Holds the rules that edited fields share, and a base for fields that show a formatted value. The
 * editor, its parent field and the input method are reached through static calls, so the helpers
 * first ask whether the edit belongs to the field at hand. noteShownText() keeps the text an edit
 * began with, the isShown...Kept() tests compare against it, and finishEdit() forgets it and stops
 * the editor. ValueFieldAdgC shows the editor's text during its own edit and the right-aligned
 * value otherwise.
 */
#include "lib_mmi/valfldadg.h"

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

// ---------------------------------------------------------------- FieldEditC

bool FieldEditC::isEditedBy(const LeafAdgC* i_pAdg)
{
    // Without the first test, a null argument would match when no field is being edited.
    return EditorIC::getParent() != nullptr && static_cast<const LeafAdgC*>(EditorIC::getParent()) == i_pAdg;
}

bool FieldEditC::isEditStateValid(const LeafAdgC* i_pAdg)
{
    // Only an attached field that is being edited without the focus is in a bad state.
    return i_pAdg->getWidget() == nullptr || i_pAdg->hasFocus() || !isEditedBy(i_pAdg);
}

EdCmdC* FieldEditC::edCmdOf(CommandC* io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return nullptr;
    }
    // The static_cast below checks nothing at run time, so the type tag has to be tested first.
    const bool b = io_rpEdCmd->getType() == CommandC::CMD_ED;
    if (!QUARLO_ASSERT(true == b)) {
        return nullptr;
    }
    return static_cast<EdCmdC*>(io_rpEdCmd);
}

EdCmdC* FieldEditC::edCmdWithEditor(CommandC* io_rpEdCmd)
{
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return nullptr;
    }
    const bool b = EditorIC::getEditor() != nullptr;
    return QUARLO_ASSERT(true == b) ? pEdCmd : nullptr;
}

EditorIC* FieldEditC::editorOf(const EdCmdC* i_pEdCmd)
{
    // The editor carried by the command wins over the current one; the result is null if neither
    // exists, and callers must expect that.
    EditorIC* const pEd = i_pEdCmd != nullptr && i_pEdCmd->getEditor() != nullptr ? i_pEdCmd->getEditor()
                                                                                   : EditorIC::getEditor();
    const bool b = pEd != nullptr;
    QUARLO_ASSERT(true == b);
    return pEd;
}

bool FieldEditC::startsNewEntry(const EdCmdC* i_pEdCmd)
{
    const KeyEvtC* const pKey = i_pEdCmd->getKeyEvt();
    // This compares code numbers, so whatever lies between KC_0 and KC_AUX_13 counts, and
    // renumbering the key codes changes the result.
    return pKey != nullptr && pKey->getCode() >= KeyEvtC::KC_0 && pKey->getCode() <= KeyEvtC::KC_AUX_13;
}

namespace {

// One field is edited at a time: the shown text its edit started from.
struct ShownStartS {
    const LeafEdAdgC* m_pAdg = nullptr;
    WStringC m_text;
};

ShownStartS& shownStart()
{
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are set up.
    static ShownStartS s_start;
    return s_start;
}

WStringC withoutLeadingBlanks(const WStringC& i_rText)
{
    const std::uint16_t* const pUnits = i_rText.getBuffer();
    int first = 0;
    // A text of blanks alone ends with first equal to its length and so becomes empty.
    while (first < i_rText.length() && pUnits[first] == ' ') {
        ++first;
    }
    WStringC text(i_rText);
    text.subString(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(i_rText.length() - first));
    return text;
}

} // namespace

void FieldEditC::noteShownText(const LeafEdAdgC* i_pAdg, const WStringC* i_pText)
{
    ShownStartS& start = shownStart();
    // A null text clears the note whichever field it belonged to. The field pointer is only
    // compared, not followed.
    start.m_pAdg = i_pText != nullptr ? i_pAdg : nullptr;
    start.m_text = i_pText != nullptr ? withoutLeadingBlanks(*i_pText) : WStringC();
}

bool FieldEditC::isShownTextKept(const LeafEdAdgC* i_pAdg, const WStringC& i_rText)
{
    const ShownStartS& start = shownStart();
    // Leading blanks are dropped on both sides because alignRight() pads with them: "  12.5" still
    // matches "12.5".
    return start.m_pAdg != nullptr && start.m_pAdg == i_pAdg && withoutLeadingBlanks(i_rText) == start.m_text;
}

bool FieldEditC::isShownValueKept(const LeafEdAdgC* i_pAdg, const EditorIC& i_rEd)
{
    const ShownStartS& start = shownStart();
    if (start.m_pAdg == nullptr || start.m_pAdg != i_pAdg) {
        return false;
    }
    return i_rEd.isUntouchedStandIn() || isShownTextKept(i_pAdg, i_rEd.getString());
}

bool FieldEditC::startsWith(const EdCmdC* i_pEdCmd, std::uint32_t i_code)
{
    const KeyEvtC* const pKey = i_pEdCmd->getKeyEvt();
    return pKey != nullptr && pKey->getCode() == i_code;
}

void FieldEditC::finishEdit(LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd)
{
    // The note goes together with the editor, or a later edit of the same field could be compared
    // with an old text. The command may be null; if given, it loses its editor pointer so that
    // later handlers do not pick up the stopped editor.
    noteShownText(i_pAdg, nullptr);
    EditorIC::stopEditing(i_pAdg);
    if (io_pEdCmd != nullptr) {
        io_pEdCmd->setEditor(nullptr);
    }
}

bool FieldEditC::cancelEdit(LeafEdAdgC* i_pAdg, CommandC* io_rpEdCmd)
{
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    finishEdit(i_pAdg, pEdCmd);
    return true;
}

void FieldEditC::cancelOwnEdit(LeafEdAdgC* io_pAdg)
{
    if (!isEditedBy(io_pAdg)) {
        return;
    }
    // Goes through the field's own handleCmd(), so the field's cancel steps run too. The command
    // lives on the stack and ends with this call.
    EdCmdC cancel(CommandC::ID_UNKNOWN);
    cancel.setSubType(EdCmdC::ED_CANCEL);
    CommandC* pCmd = &cancel;
    io_pAdg->handleCmd(pCmd);
}

int FieldEditC::fieldWidth(std::int16_t size)
{
    QUARLO_ASSERT(size > 0 && size <= WStringC::MAXLEN);
    return size;
}

WStringC FieldEditC::alignRight(const WStringC& i_rText, int i_width)
{
    if (i_width < 0) {
        return i_rText;
    }
    // Too long a text loses its right end: "12345" at width 3 gives "123", while "12" at width 5
    // gets three blanks in front. A negative width leaves the text as it is.
    if (i_rText.length() >= i_width) {
        WStringC cut(i_rText);
        cut.subString(0, static_cast<std::uint16_t>(i_width));
        return cut;
    }
    WStringC aligned;
    for (int i = i_rText.length(); i < i_width; ++i) {
        aligned += ' ';
    }
    return aligned + i_rText;
}

// ---------------------------------------------------------------- ValueFieldAdgC

namespace {

// Ends the edit of this field as ENTER or ESC would, but without the
// field's accept or cancel: the input method off and out of the chain, the
// editor gone, measurements let in again. An edit of another field goes on.
void endOwnEdit(LeafEdAdgC* io_pAdg)
{
    if (!FieldEditC::isEditedBy(io_pAdg)) {
        return;
    }
    // The position is restored before it is read for the view origin; in the other order the
    // origin would keep the position used while the input method covered the field. The editor is
    // stopped even when there is no input method.
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        if (pIme->coversField()) {
            io_pAdg->restorePosition();
        }
        pIme->setViewOrigin(io_pAdg->getPosition());
        io_pAdg->setSuccessor(nullptr);
        pIme->setActive(false);
    }
    EditorIC::stopEditing(io_pAdg);
    olmetSetEventMask(OLMET_MASK_ALL);
}

} // namespace

ValueFieldAdgC::ValueFieldAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd)
    : LeafEdAdgC(i_wdgType, i_id, i_maxLen, i_pCmd)
{
}

bool ValueFieldAdgC::isValid() const
{
    return LeafEdAdgC::isValid() && FieldEditC::isEditStateValid(this);
}

const WStringC* ValueFieldAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    // The returned pointer leads to m_displayString, so the next call overwrites what an earlier
    // caller still holds.
    if (FieldEditC::isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = FieldEditC::alignRight(text, getMaxLen());
    return &m_displayString;
}

void ValueFieldAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    // Detaching ends the field's own edit, since an attached widget is needed to show it;
    // attaching during an edit links the input method in again.
    if (!i_bAttach) {
        endOwnEdit(this);
    } else if (FieldEditC::isEditedBy(this) && EditorIC::getEditor() != nullptr &&
               ImeC::getCurrentIme() != nullptr) {
        // While the field is edited the input method stays in front of it.
        setSuccessor(ImeC::getCurrentIme());
    }
    QUARLO_ASSERT(true == isValid ());
}

bool ValueFieldAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    // A command of another type gives null here, which finishEdit() accepts, so the edit ends in
    // that case as well.
    FieldEditC::finishEdit(this, FieldEditC::edCmdOf(io_rpEdCmd));
    return true;
}
