/*
 * Connects dialogs and fields, registered under ids with MmiC, to widgets that come and go with
 * the view. destroyView keeps a dialog's state in a memento and createView puts it back. An
 * editable field turns a key into an editor command, which returns through handleCmd to startEdit,
 * acceptEdit or endEdit. The editor, the input method, the event mask and the record of a refused
 * first key are shared between fields, so each way out of an edit has to put them back.
 */
#include "lib_mmi/adget.h"

#include <cstdio>

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/edstart.h"
#include "lib_mmi/font.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

void invalidateDisplay()
{
    if (DisplayContextC* const pDC = MmiC::getDisplayContext()) {
        pDC->invalidate();
    }
}

int hexDigit(char i_c)
{
    if (i_c >= '0' && i_c <= '9') {
        return i_c - '0';
    }
    if (i_c >= 'A' && i_c <= 'F') {
        return i_c - 'A' + 10;
    }
    if (i_c >= 'a' && i_c <= 'f') {
        return i_c - 'a' + 10;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- AdgetC

AdgetC::AdgetC(int i_wdgType, IdT i_id)
    : m_wdgType(i_wdgType), m_id(i_id), m_pWidget(nullptr), m_bFocusSkipped(false), m_bReadOnly(false),
      m_savedPos(-1, -1)
{
    QUARLO_ASSERT(m_id == i_id);
    const bool b = MmiC::s_registry.registerAdg(this, m_id);
    QUARLO_ASSERT(m_id==ADG_UNUSED || true == b);
    // A refused registration turns the id into ADG_INVALID, which tells the destructor to skip its
    // registry checks. ADG_UNUSED is exempt, as such adgets need no entry.
    if (!b && m_id != ADG_UNUSED) {
        m_id = ADG_INVALID;
    }
    QUARLO_ASSERT(m_id==ADG_UNUSED || NULL != MmiC::s_registry.lookUpAdg (m_id));
    QUARLO_ASSERT(m_wdgType == i_wdgType);
}

AdgetC::~AdgetC()
{
    const IdT adgId = MmiC::s_registry.unregisterAdg(this);
    // An adget whose registration failed was never in the registry.
    if (m_id != ADG_INVALID) {
        QUARLO_ASSERT(m_id==ADG_UNUSED || ADG_INVALID != adgId || WidgetC::WDG_BUSY_STATE==m_wdgType);
        QUARLO_ASSERT(m_id==ADG_UNUSED || NULL == MmiC::s_registry.lookUpAdg (adgId));
    }
    QUARLO_ASSERT(NULL == getWidget ());
}

bool AdgetC::isValid() const
{
    if (getWidgetType() == WidgetC::WDG_INVALID) {
        return false;
    }
    if (m_id != ADG_UNUSED && MmiC::s_registry.lookUpAdg(m_id) != this) {
        return false;
    }
    return m_pWidget == nullptr || m_pWidget->isValid();
}

PointC AdgetC::getPosition() const
{
    return m_pWidget != nullptr ? m_pWidget->getPosition() : PointC(0, 0);
}

void AdgetC::moveTo(const PointC& i_rPos)
{
    // There is room for one position only: a second moveTo without restorePosition in between
    // would overwrite the field's original place with the temporary one.
    m_savedPos = getPosition();
    if (m_pWidget != nullptr) {
        m_pWidget->setPosition(i_rPos);
    }
}

// Needs an earlier moveTo, because the constructor leaves (-1, -1) as the saved position.
void AdgetC::restorePosition()
{
    if (m_pWidget != nullptr) {
        m_pWidget->setPosition(m_savedPos);
    }
    // The saved position now equals the current one, so restoring twice in a row does not move the
    // widget again.
    m_savedPos = getPosition();
}

// ---------------------------------------------------------------- DialogAdgC

DialogAdgC::DialogAdgC(IdT i_id)
    : AdgetC(WidgetC::WDG_DIALOG, i_id), m_pDialogWdgMemento(nullptr), m_bRestoreMemento(true)
{
    QUARLO_ASSERT(true == isValid());
}

DialogAdgC::~DialogAdgC()
{
    // Virtual calls from a destructor reach this class's own operation.
    destroyView();
    // The view should have gone before; if it had not, destroyView just
    // kept its state, which nobody will ask for now.
    deleteMemento();
    QUARLO_ASSERT(NULL == m_pDialogWdgMemento);
}

bool DialogAdgC::isValid() const
{
    return AdgetC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

DialogWdgC* DialogAdgC::getDialogWdg() const
{
    // Only a dialog widget binds to an adget of the dialog's widget type.
    return static_cast<DialogWdgC*>(getWidget());
}

void DialogAdgC::deleteMemento()
{
    delete m_pDialogWdgMemento;
    m_pDialogWdgMemento = nullptr;
}

bool DialogAdgC::setRestoreMemento(bool i_bRestore)
{
    const bool bOld = m_bRestoreMemento;
    m_bRestoreMemento = i_bRestore;
    return bOld;
}

bool DialogAdgC::createView()
{
    QUARLO_ASSERT(true == isValid());
    // A second tree would orphan the first; rebuild from its state instead.
    if (getWidget() != nullptr) {
        destroyView();
    }
    // createDialog gets just the id and reports success or failure; the new widget has to bind
    // itself to this adget. That is why getWidget() is checked as well before the view counts as
    // created.
    const bool b = WidgetFactoryC::getInstance() != nullptr && WidgetFactoryC::getInstance()->createDialog(getId());
    if (b && getWidget() != nullptr && getRestoreMemento()) {
        getDialogWdg()->restore(m_pDialogWdgMemento);
    }
    return b && getWidget() != nullptr;
}

void DialogAdgC::destroyView()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
    // The old memento goes even when there is no view to take a new one from. A second destroyView
    // in a row therefore loses the state that the first one kept.
    deleteMemento();
    DialogWdgC* const pDlgWdg = getDialogWdg();
    if (pDlgWdg != nullptr) {
        // The state has to be taken before the widget is deleted. Widget and successor are cleared
        // afterwards, so that neither the adget nor the event chain leads to the deleted tree.
        m_pDialogWdgMemento = pDlgWdg->createMemento();
        delete pDlgWdg;
        setWidget(nullptr);
        setSuccessor(nullptr);
    }
    // An edit never outlives the view of its field.
    ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme != nullptr) {
        pIme->setActive(false);
    }
    if (EditorIC::getEditor() != nullptr) {
        // The field is fetched before stopEditing, while the editor still knows its parent. Its
        // link to the input method is cut here directly; takeDownIme is not used, as there is no
        // position worth restoring once the widgets are gone.
        LeafEdAdgC* const pField = EditorIC::getParent();
        if (pField != nullptr && pIme != nullptr && pField->getSuccessor() == pIme) {
            pField->setSuccessor(nullptr);
        }
        EditorIC::stopEditing(pField);
        // Measurements were kept away for the edit only.
        olmetSetEventMask(OLMET_MASK_ALL);
    }
}

void DialogAdgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
}

void DialogAdgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
}

bool DialogAdgC::setFocus(AdgetC* i_pAdg)
{
    DialogWdgC* const pDlgWdg = getDialogWdg();
    if (pDlgWdg == nullptr || i_pAdg == nullptr || i_pAdg->getWidget() == nullptr) {
        return false;
    }
    // This leaf is the fallback: it is used when the dialog has no pages or the current page does
    // not show the field.
    LeafWdgC* lWdg = static_cast<LeafWdgC*>(i_pAdg->getWidget());
    if (pDlgWdg->getNrPages() > 0) {
        // A field shown on several pages has a leaf on each; the one on the
        // current page wins.
        PageWdgC* const pWdg = pDlgWdg->getCurrentPage();
        std::int16_t index = -1;
        if (QUARLO_ASSERT(pWdg) && pWdg->findLeafByAdgId(i_pAdg->getId(), index)) {
            lWdg = pWdg->getLeaf(index);
            QUARLO_ASSERT(lWdg);
        }
    }
    return lWdg != nullptr && pDlgWdg->focusLeaf(lWdg);
}

bool DialogAdgC::selectPage(IdT i_adgId)
{
    DialogWdgC* const pDlgWdg = getDialogWdg();
    return pDlgWdg != nullptr && pDlgWdg->setFocusByAdgId(i_adgId);
}

bool DialogAdgC::getMementoString(char* o_pBuf, std::size_t i_bufSize) const
{
    if (m_pDialogWdgMemento == nullptr || o_pBuf == nullptr || i_bufSize < MEMENTO_STRING_SIZE) {
        return false;
    }
    // The text starts with the id as four hex digits, so id 0x1A2 gives "01A2". The memento's own
    // text follows from offset 4, and the 5 taken off its room are these four digits and the
    // terminator.
    std::snprintf(o_pBuf, i_bufSize, "%.4hX", static_cast<unsigned short>(getId()));
    std::size_t len = 0;
    // One place is kept for the terminator.
    const bool b = m_pDialogWdgMemento->toString(o_pBuf + 4, i_bufSize - 5, len);
    o_pBuf[4 + len] = '\0';
    return b;
}

// Takes a text made by getMementoString and keeps it as the state for the next createView. Call it
// while there is no view: with one, createView first runs destroyView, which replaces this memento
// by the state of the old view.
bool DialogAdgC::setMementoString(const char* i_pText)
{
    if (i_pText == nullptr) {
        return false;
    }
    int id = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(i_pText[i]);
        if (digit < 0) {
            // Also the end of a text of fewer than four characters.
            return false;
        }
        // For "01A2" the id runs through 0, 1, 26 and 418, which is 0x1A2.
        id = id * 16 + digit;
    }
    // At least two characters must follow the id. Both ids are compared as 16 bits, the width in
    // which getMementoString wrote them. A text refused up to here leaves an existing memento
    // untouched.
    if (i_pText[4] == '\0' || i_pText[5] == '\0' || static_cast<std::uint16_t>(id) != static_cast<std::uint16_t>(getId())) {
        return false;
    }
    if (m_pDialogWdgMemento == nullptr) {
        m_pDialogWdgMemento = new DialogWdgMementoC();
        if (m_pDialogWdgMemento == nullptr) {
            return false;
        }
    }
    return m_pDialogWdgMemento->fromString(i_pText + 4);
}

void DialogAdgC::deactivateLeaf(AdgetC* i_pAdg, DialogAdgC* i_pDialogAdg)
{
    if (!QUARLO_ASSERT(i_pDialogAdg != NULL) || i_pAdg == nullptr) {
        return;
    }
    DialogWdgC* const pWdg = i_pDialogAdg->getDialogWdg();
    if (!QUARLO_ASSERT(pWdg && pWdg->getType() == WidgetC::WDG_DIALOG)) {
        return;
    }
    if (i_pAdg->isFocusSkipped()) {
        return;
    }
    // The flag is set before the focus moves, so that the search for another leaf already passes
    // over this one. A field without the focus, or not on the current page, needs nothing more.
    i_pAdg->setFocusSkipped(true);
    PageWdgC* const pPage = pWdg->getCurrentPage();
    const LeafWdgC* const pFocus = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
    if (pFocus == nullptr || pFocus->getAdget() != i_pAdg) {
        return;
    }
    // The focus leaves in the direction the user was going: up or down after a cursor key,
    // otherwise forward in the ENTER order.
    switch (pPage->getLastKey()) {
    case KeyEvtC::KC_UP:
        pPage->moveFocus(LeafWdgC::FOCUS_CURSOR, -1);
        break;
    case KeyEvtC::KC_DOWN:
        pPage->moveFocus(LeafWdgC::FOCUS_CURSOR, +1);
        break;
    default:
        pPage->moveFocus(LeafWdgC::FOCUS_ENTER, +1);
        break;
    }
}

void DialogAdgC::activateLeaf(AdgetC* i_pAdg, DialogAdgC* i_pDialogAdg)
{
    if (!QUARLO_ASSERT(i_pDialogAdg != NULL) || i_pAdg == nullptr) {
        return;
    }
    DialogWdgC* const pWdg = i_pDialogAdg->getDialogWdg();
    if (!QUARLO_ASSERT(pWdg && pWdg->getType() == WidgetC::WDG_DIALOG)) {
        return;
    }
    if (!i_pAdg->isFocusSkipped()) {
        return;
    }
    PageWdgC* const pPage = pWdg->getCurrentPage();
    // Without a page the key becomes KC_INVALID, back stays 0 and the null pPage is not used
    // below.
    const KeyEvtC::CodeT lastKey = pPage != nullptr ? pPage->getLastKey() : KeyEvtC::KC_INVALID;
    // One step against the user's direction and back again lands on the
    // field when it lies on the way.
    LeafWdgC::FocusKindT kind = LeafWdgC::FOCUS_ENTER;
    int back = 0;
    switch (lastKey) {
    case KeyEvtC::KC_ENTER:
        kind = LeafWdgC::FOCUS_ENTER;
        back = -1;
        break;
    case KeyEvtC::KC_UP:
        kind = LeafWdgC::FOCUS_CURSOR;
        back = +1;
        break;
    case KeyEvtC::KC_DOWN:
        kind = LeafWdgC::FOCUS_CURSOR;
        back = -1;
        break;
    default:
        break;
    }
    if (back != 0) {
        pPage->moveFocus(kind, back);
    }
    // The flag must change between the two steps. Take leaves A, B and C with B skipped, and
    // KC_DOWN having led from A to C: the step back passes B and reaches A, then B is released and
    // the step forward lands on B. Cleared earlier, the step back would stop at B and the step
    // forward would return to C.
    i_pAdg->setFocusSkipped(false);
    if (back != 0) {
        pPage->moveFocus(kind, -back);
    }
}

// ---------------------------------------------------------------- LeafAdgC

LeafAdgC::LeafAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd)
    : AdgetC(i_wdgType, i_id), m_maxLen(i_maxLen), m_pCmd(i_pCmd), m_bInactive(false)
{
    QUARLO_ASSERT(true == isValid());
}

bool LeafAdgC::isValid() const
{
    return AdgetC::isValid() && m_maxLen <= WStringC::MAXLEN;
}

void LeafAdgC::setWidget(bool /*i_bFocus*/, WidgetC* i_pWidget)
{
    AdgetC::setWidget(i_pWidget);
    // A change of widget also cuts the chain behind this adget, including an input method that
    // startEdit hung there.
    setSuccessor(nullptr);
}

CommandC* LeafAdgC::getFormat() const
{
    QUARLO_ASSERT(true == isValid ());
    // This command serves as a pattern: acceptEdit sends a clone of it, so the field can be
    // confirmed again and again.
    return m_pCmd;
}

std::int16_t LeafAdgC::getWidgetValue() const
{
    // Only leaf widgets bind to an adget of a leaf type.
    const LeafWdgC* const pLeaf = static_cast<const LeafWdgC*>(getWidget());
    // The result is 0 while no widget is bound. startEdit uses the value as the field's width in
    // characters.
    return pLeaf != nullptr ? pLeaf->getValue() : 0;
}

bool LeafAdgC::hasFocus() const
{
    const LeafWdgC* const pLeaf = static_cast<const LeafWdgC*>(getWidget());
    return pLeaf != nullptr && pLeaf->hasFocus();
}

void LeafAdgC::setInactive(DialogAdgC* i_pDialogAdg, bool i_bInactive)
{
    // The state is stored even without a widget or dialog. Only a leaf with a place in one of the
    // focus orders goes on to the dialog, since the others have no focus to give up or regain.
    m_bInactive = i_bInactive;
    const LeafWdgC* const pLeaf = static_cast<const LeafWdgC*>(getWidget());
    if (pLeaf != nullptr && i_pDialogAdg != nullptr &&
        (pLeaf->getFocusOrder(LeafWdgC::FOCUS_ENTER) != 0 || pLeaf->getFocusOrder(LeafWdgC::FOCUS_CURSOR) != 0)) {
        if (i_bInactive) {
            i_pDialogAdg->deactivateLeaf(this, i_pDialogAdg);
        } else {
            i_pDialogAdg->activateLeaf(this, i_pDialogAdg);
        }
    }
    invalidateDisplay();
}

// ---------------------------------------------------------------- LeafEdAdgC

LeafEdAdgC::LeafEdAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd)
    : LeafAdgC(i_wdgType, i_id, i_maxLen, i_pCmd), m_bBlinkOn(false), m_timer(0)
{
    QUARLO_ASSERT(true == isValid());
}

LeafEdAdgC::~LeafEdAdgC()
{
    // An edit must not outlive its field, because the editor would keep a deleted parent. The
    // event mask is opened again here, as no ED_ACCEPT or ED_CANCEL will come to do it.
    if (EditorIC::getParent() == this) {
        takeDownIme();
        EditorIC::stopEditing(this);
        olmetSetEventMask(OLMET_MASK_ALL);
    }
}

bool LeafEdAdgC::isValid() const
{
    return LeafAdgC::isValid();
}

namespace {

// The field whose running edit opened on a refused first key and has taken
// no key since, and the keys it refuses: one field is edited at a time.
struct RefusedStartS {
    const LeafEdAdgC* m_pAdg = nullptr;
    bool m_bSign = false;
    bool m_bPoint = false;
};
RefusedStartS s_refusedStart;

bool isEntryStartKey(KeyEvtC::CodeT i_code)
{
    return i_code >= KeyEvtC::KC_0 && i_code <= KeyEvtC::KC_POINT;
}

bool isRefused(const RefusedStartS& i_start, KeyEvtC::CodeT i_code)
{
    return (i_code == KeyEvtC::KC_SIGN && i_start.m_bSign) || (i_code == KeyEvtC::KC_POINT && i_start.m_bPoint);
}

// A key on a field whose edit still stands on a refused first key: a
// refused key again sounds the alarm; a key that starts an entry ends this
// edit, so that the field, idle again, starts the entry from it (digits
// from 0, not over the value shown). True when the key is answered.
bool answerAfterRefusedStart(LeafEdAdgC& io_adg, const KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (s_refusedStart.m_pAdg != &io_adg || io_rpCmd != nullptr || i_pEvt == nullptr ||
        EditorIC::getEditor() == nullptr || EditorIC::getParent() != &io_adg) {
        return false;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (!isEntryStartKey(code)) {
        // An arrow edits the value as shown; ENTER and ESC end the edit.
        s_refusedStart = RefusedStartS{};
        return false;
    }
    if (isRefused(s_refusedStart, code)) {
        olmetBeepAlarm();
        // The no-op marks the key as answered, so that the outer levels leave it alone.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return true;
    }
    // The record goes before the cancel runs, so the key handled next meets an ordinary idle
    // field.
    s_refusedStart = RefusedStartS{};
    EdCmdC cancel(CommandC::ID_UNKNOWN);
    cancel.setSubType(EdCmdC::ED_CANCEL);
    CommandC* pCancel = &cancel;
    // The cancel is carried out at once, on a command that lives on this stack. Returning false
    // then lets handleEvent dispatch the same key, which handleIdleKey turns into a new ED_START
    // once the editor is gone.
    io_adg.handleCmd(pCancel);
    invalidateDisplay();
    return false;
}

} // namespace

// Decides whether the key that opens an edit is one the field cannot take. If KC_SIGN arrives with
// i_bSignRefused set, the alarm sounds, the command loses its key so that the editor does not
// receive it, and the field is recorded for answerAfterRefusedStart. Any earlier record is dropped
// first, so a call that refuses nothing leaves none behind.
bool RefusedStartC::refuseStartKey(const LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd, bool i_bSignRefused,
                                   bool i_bPointRefused)
{
    s_refusedStart = RefusedStartS{};
    const KeyEvtC* const pKey = io_pEdCmd != nullptr ? io_pEdCmd->getKeyEvt() : nullptr;
    const RefusedStartS start{i_pAdg, i_bSignRefused, i_bPointRefused};
    if (pKey == nullptr || !isRefused(start, pKey->getCode())) {
        return false;
    }
    olmetBeepAlarm();
    io_pEdCmd->setKeyEvt(nullptr);
    s_refusedStart = start;
    return true;
}

void LeafEdAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        // This comes before the normal dispatch, which would pass the key straight to the running
        // editor.
        if (answerAfterRefusedStart(*this, static_cast<const KeyEvtC*>(i_pEvt), io_rpCmd)) {
            break;
        }
        dispatchEvt(getClassName(), "handleKeyEvt", &LeafEdAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        break;
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "handleTimerEvt", &LeafEdAdgC::handleTimerEvt, i_pEvt, io_rpCmd);
        break;
    default:
        LeafAdgC::handleEvent(i_pEvt, io_rpCmd);
        break;
    }
}

void LeafEdAdgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        traceCmd(getClassName(), "CMD_ED", "handleEdCmd", io_rpCmd);
        handleEdCmd(io_rpCmd);
        return;
    }
    LeafAdgC::handleCmd(io_rpCmd);
}

// The default steps for start, accept and cancel open and close no editor. They only detach the
// editor from the command, so that it carries no pointer to one that may be gone.
bool LeafEdAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    return clearCmdEditor(io_rpEdCmd);
}

bool LeafEdAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    return clearCmdEditor(io_rpEdCmd);
}

bool LeafEdAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    return clearCmdEditor(io_rpEdCmd);
}

bool LeafEdAdgC::clearCmdEditor(CommandC* i_pEdCmd)
{
    if (!QUARLO_ASSERT(NULL != i_pEdCmd)) {
        return false;
    }
    // A command of another type is left as it is and still counts as success: during acceptEdit
    // the editor may have put its own command in place of the editor command.
    if (i_pEdCmd->getType() == CommandC::CMD_ED) {
        static_cast<EdCmdC*>(i_pEdCmd)->setEditor(nullptr);
    }
    return true;
}

void LeafEdAdgC::setBlink(bool i_bOn, std::int16_t i_interval)
{
    // Blinking begins in the visible phase, and each tick of the timer then reverses it.
    m_bBlinkOn = i_bOn;
    if (i_bOn) {
        m_timer.setInterval(i_interval);
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void LeafEdAdgC::handleTimerEvt(TimerEvtC* i_evt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_evt && i_evt->getType() == EventC::EVT_TIMER)) {
        return;
    }
    // The event carries a 16-bit id, so the timer's own id is cut to that width before they are
    // compared. A tick that arrives after setBlink(false) is ignored, as the timer no longer runs.
    if (io_rpCmd == nullptr && m_timer.isRunning() && i_evt->getId() == static_cast<std::uint16_t>(m_timer.getId())) {
        m_bBlinkOn = !m_bBlinkOn;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void LeafEdAdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // An inner level (the input method, the editor) has answered already.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (!QUARLO_ASSERT(NULL != i_pEvt)) {
        return;
    }
    QUARLO_ASSERT(true == i_pEvt->isValid ());
    const bool b = i_pEvt->getType() == EventC::EVT_KEY;
    if (!QUARLO_ASSERT(true == b)) {
        return;
    }
    // A read-only field leaves the key unanswered, so the outer levels can still use it.
    if (isReadOnly()) {
        return;
    }
    // The field keeps no editing state of its own: whether an editor exists decides if a key
    // continues an edit or may start one.
    if (EditorIC::getEditor() != nullptr) {
        handleEditingKey(i_pEvt, io_rpCmd);
    } else {
        handleIdleKey(i_pEvt, io_rpCmd);
    }
}

void LeafEdAdgC::handleIdleKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    const bool bStarts = (code >= KeyEvtC::KC_0 && code <= KeyEvtC::KC_AUX_13) || code == KeyEvtC::KC_LEFT ||
                         code == KeyEvtC::KC_RIGHT || code == KeyEvtC::KC_ENTER;
    if (!bStarts) {
        // Focus keys and the rest belong to the page.
        return;
    }
    EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(NULL != pEdCmd)) {
        return;
    }
    pEdCmd->setSubType(EdCmdC::ED_START);
    pEdCmd->setSender(this);
    pEdCmd->setReceiver(this);
    // The key travels with the command, so the edit that startEdit opens can take it as its first
    // input. Nothing is edited yet; that happens when the command comes back through handleCmd.
    pEdCmd->setKeyEvt(i_pEvt);
    io_rpCmd = pEdCmd;
}

void LeafEdAdgC::handleEditingKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC || code == KeyEvtC::KC_ENTER) {
        EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
        if (!QUARLO_ASSERT(NULL != pEdCmd)) {
            return;
        }
        // ESC and ENTER do not reach the editor here. They become ED_CANCEL and ED_ACCEPT, and the
        // edit ends only when handleEdCmd executes the command.
        pEdCmd->setSubType(code == KeyEvtC::KC_ESC ? EdCmdC::ED_CANCEL : EdCmdC::ED_ACCEPT);
        pEdCmd->setSender(this);
        pEdCmd->setEditor(EditorIC::getEditor());
        pEdCmd->setKeyEvt(i_pEvt);
        io_rpCmd = pEdCmd;
        return;
    }
    if (code >= KeyEvtC::KC_AUX_25 && code <= KeyEvtC::KC_AUX_33) {
        // Keys that would leave the field are refused while it is edited.
        olmetBeepAlarm();
        if (io_rpCmd == nullptr) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
        return;
    }
    EditorIC::getEditor()->handleKeyEvt(io_rpCmd, i_pEvt);
}

void LeafEdAdgC::handleEdCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpCmd)) {
        return;
    }
    QUARLO_ASSERT(true == io_rpCmd->isValid ());
    const bool b = io_rpCmd->getType() == CommandC::CMD_ED;
    if (!QUARLO_ASSERT(true == b)) {
        return;
    }
    EdCmdC* const pEdCmd = static_cast<EdCmdC*>(io_rpCmd);
    pEdCmd->setReceiver(this);
    // Set once the field's own command has taken the place of the editor command; the last step
    // below must then leave it alone.
    bool bFormatSent = false;
    switch (pEdCmd->getSubType()) {
    case EdCmdC::ED_START:
        startEdit(io_rpCmd);
        break;
    case EdCmdC::ED_ACCEPT:
        bFormatSent = acceptEdit(io_rpCmd);
        break;
    case EdCmdC::ED_CANCEL:
        endEdit(io_rpCmd);
        invalidateDisplay();
        break;
    case EdCmdC::ED_CHAR_ADD:
    case EdCmdC::ED_CHAR_REPLACE:
    case EdCmdC::ED_DONE:
    case EdCmdC::ED_CHAR_COMMIT: {
        EditorIC* const pEd = pEdCmd->getEditor() != nullptr ? pEdCmd->getEditor() : EditorIC::getEditor();
        if (!QUARLO_ASSERT(NULL != pEd)) {
            break;
        }
        pEd->handleKeyEvt(io_rpCmd, pEdCmd->getKeyEvt());
        // The editor may have answered with a command of its own in place
        // of this one.
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED &&
            static_cast<EdCmdC*>(io_rpCmd)->getSubType() == EdCmdC::ED_CANCEL) {
            // The receiver is set again because this may be a new command from the editor, not the
            // one that was addressed above.
            static_cast<EdCmdC*>(io_rpCmd)->setReceiver(this);
            endEdit(io_rpCmd);
        }
        break;
    }
    default:
        break;
    }
    // An editor command that has been carried out leaves as ED_DONE, so an ED_START is not taken
    // for a fresh request. Without the check of bFormatSent, a field command that is itself of
    // type CMD_ED would lose its subtype.
    if (!bFormatSent && io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        static_cast<EdCmdC*>(io_rpCmd)->setSubType(EdCmdC::ED_DONE);
    }
}

void LeafEdAdgC::startEdit(CommandC*& io_rpCmd)
{
    // Noted before startEditing runs, since afterwards a failed start could not be told from an
    // edit that was already going on. Only a failed start from idle is rolled back.
    const bool bEditingBefore = EditorIC::getEditor() != nullptr;
    RcT rc = olmetSetEventMask(OLMET_MASK_EDITING);
    QUARLO_ASSERT(RC_OK == rc);
    const bool b = startEditing(io_rpCmd);
    QUARLO_ASSERT(true == b);
    if (!b) {
        // Nothing of the attempt stays behind; an edit that was running
        // before (of this field) goes on as it was.
        if (!bEditingBefore && EditorIC::getEditor() == nullptr) {
            if (EditorIC::getParent() == this) {
                EditorIC::setParent(nullptr);
            }
            if (ImeC* const pIme = ImeC::getCurrentIme()) {
                pIme->setActive(false);
            }
            rc = olmetSetEventMask(OLMET_MASK_ALL);
            QUARLO_ASSERT(RC_OK == rc);
        }
        return;
    }
    if (ImeC::getCurrentIme() == nullptr) {
        activateDefaultIme();
    }
    ImeC* const pIme = ImeC::getCurrentIme();
    // Editing goes on without an input method; the steps below only place and connect one.
    if (pIme == nullptr) {
        return;
    }
    if (pIme->coversField()) {
        DisplayContextC* const pDc = MmiC::getDisplayContext();
        FontC* const pFnt = QUARLO_ASSERT(NULL != pDc) ? pDc->getDefaultFont() : nullptr;
        if (QUARLO_ASSERT(NULL != pFnt)) {
            const SizeC charSize = pFnt->getSize();
            // The field is as wide as its number of characters times the cell width: 8 characters
            // in cells of 6 pixels ask for 48. The input method uses this size to say where the
            // field has to go.
            const SizeC fieldSize(charSize.getX() * getWidgetValue(), charSize.getY());
            moveTo(pIme->getFieldPosition(fieldSize));
        }
    }
    setSuccessor(pIme);
    // The origin is read after moveTo, so it follows the field to its temporary place.
    pIme->setViewOrigin(getPosition());
    pIme->setActive(true);
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        if (EditorIC* const pEd = EditorIC::getEditor()) {
            // The input method is linked and active by now, so it can take over the state of the
            // editor just opened.
            pEd->updateIme();
        }
    }
}

bool LeafEdAdgC::acceptEdit(CommandC*& io_rpCmd)
{
    EdCmdC* const pEdCmd = static_cast<EdCmdC*>(io_rpCmd);
    EditorIC* const pEd = pEdCmd->getEditor() != nullptr ? pEdCmd->getEditor() : EditorIC::getEditor();
    if (QUARLO_ASSERT(NULL != pEd)) {
        // The character still being composed goes in first.
        pEd->handleKeyEvt(io_rpCmd, pEdCmd->getKeyEvt());
    }
    takeDownIme();
    const bool b = acceptEditing(io_rpCmd);
    QUARLO_ASSERT(true == b);
    CommandC* const pFormat = getFormat();
    const bool bFormatSent = pFormat != nullptr && io_rpCmd != nullptr;
    if (bFormatSent) {
        // The field's own command tells the program that it was confirmed.
        // The editor command goes first: the command pool holds two.
        if (io_rpCmd->isPoolObject()) {
            // A command that is not from the pool, such as one on a caller's stack, stays with its
            // owner.
            delete io_rpCmd;
        }
        io_rpCmd = pFormat->clone();
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
    }
    const RcT rc = olmetSetEventMask(OLMET_MASK_ALL);
    QUARLO_ASSERT(RC_OK == rc);
    invalidateDisplay();
    // True even if clone returned nothing; handleEdCmd tests the command for null itself.
    return bFormatSent;
}

void LeafEdAdgC::endEdit(CommandC*& io_rpCmd)
{
    // Unlike acceptEdit, this passes no last key to the editor and sends no field command. It
    // serves both ED_CANCEL and an editor that answers a key with a cancel of its own.
    takeDownIme();
    const bool b = cancelEditing(io_rpCmd);
    QUARLO_ASSERT(true == b);
    const RcT rc = olmetSetEventMask(OLMET_MASK_ALL);
    QUARLO_ASSERT(RC_OK == rc);
}

void LeafEdAdgC::takeDownIme()
{
    ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr) {
        return;
    }
    // startEdit moved the field only for an input method that covers it, so only then is there a
    // position to put back. This comes first because the view origin is read from the position
    // just below.
    if (pIme->coversField()) {
        restorePosition();
    }
    pIme->setViewOrigin(getPosition());
    setSuccessor(nullptr);
    pIme->setActive(false);
}
