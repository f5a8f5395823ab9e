/*
 * Turns the function keys F1 to F4 into commands. The attached SoftkeysWdgC maps a key to the
 * softkey id of its current level, and a table in this class maps that id to a prototype command,
 * of which the caller gets a clone. The constructor enters the built-in commands for level
 * changes, edit and new; addSoftkey() adds further ones. Texts are kept by the widget, so the text
 * methods fail while none is attached.
 */
#include "lib_mmi/skadg.h"

#include "lib_mmi/event.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// SoftkeysWdgC::handleSKLevelCmd() switches on these same numbers, so both places must change
// together. 0 is not usable: SKLvlCmdC::isValid() rejects it.
constexpr SKLvlCmdC::ModeT LEVEL_NEXT = 1;
constexpr SKLvlCmdC::ModeT LEVEL_PREV = 2;
constexpr SKLvlCmdC::ModeT LEVEL_FIRST = 3;

bool isFunctionKey(KeyEvtC::CodeT i_code)
{
    return i_code >= KeyEvtC::KC_F1 && i_code <= KeyEvtC::KC_F4;
}

} // namespace

KeyEvtC& SoftkeysAdgC::editKey()
{
    // One event shared by all objects of this class and built on first use. The edit command keeps
    // its address, so it must not be deleted.
    static KeyEvtC s_key(KeyEvtC::KC_RIGHT, 0, 0);
    return s_key;
}

KeyEvtC& SoftkeysAdgC::newKey()
{
    static KeyEvtC s_key(KeyEvtC::KC_AUX_13, 0, 0);
    return s_key;
}

SoftkeysAdgC::SoftkeysAdgC(IdT i_id)
    : LeafAdgC(WidgetC::WDG_SOFTKEY, i_id, WStringC::MAXLEN, nullptr), m_skLevelNext(LEVEL_NEXT),
      m_skLevelPrev(LEVEL_PREV), m_skLevelFirst(LEVEL_FIRST), m_edCmdEdit(CommandC::ID_UNKNOWN),
      m_edCmdNew(CommandC::ID_UNKNOWN), m_nopCmd(CommandC::ID_UNKNOWN), m_noOfSoftkeys(0), m_lastSoftkeyId(-1)
{
    for (SoftkeyEntryS& entry : m_softkeyTable) {
        entry = {-1, nullptr};
    }
    for (EdCmdC* const pEdCmd : {&m_edCmdEdit, &m_edCmdNew}) {
        pEdCmd->setSender(this);
        pEdCmd->setSubType(EdCmdC::ED_START);
    }
    m_edCmdEdit.setKeyEvt(&editKey());
    m_edCmdNew.setKeyEvt(&newKey());

    // The table points to members of this object. entryOf() returns the first match, so a later
    // addSoftkey() with one of these ids does not replace the built-in command.
    addSoftkey(SK_ID_NOP, &m_nopCmd);
    addSoftkey(SK_ID_LEVEL_NEXT, &m_skLevelNext);
    addSoftkey(SK_ID_LEVEL_PREV, &m_skLevelPrev);
    addSoftkey(SK_ID_LEVEL_FIRST, &m_skLevelFirst);
    addSoftkey(SK_ID_EDIT, &m_edCmdEdit);
    addSoftkey(SK_ID_NEW, &m_edCmdNew);
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_SOFTKEY);
}

SoftkeysAdgC::~SoftkeysAdgC() = default;

bool SoftkeysAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_SOFTKEY &&
           m_noOfSoftkeys < MAX_NO_OF_DEFINED_SOFTKEYS;
}

void SoftkeysAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &SoftkeysAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    LeafAdgC::handleEvent(i_pEvt, io_rpCmd);
}

SoftkeysWdgC* SoftkeysAdgC::getSoftkeysWdg() const
{
    WidgetC* const pWdg = getWidget();
    if (pWdg == nullptr || !QUARLO_ASSERT(pWdg->getType()==WidgetC::WDG_SOFTKEY)) {
        return nullptr;
    }
    return static_cast<SoftkeysWdgC*>(pWdg);
}

void SoftkeysAdgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY)) {
        return;
    }
    // A command already under way is left alone, and so are keys other than F1 to F4.
    if (io_rpCmd != nullptr || !isFunctionKey(i_e->getCode())) {
        return;
    }
    if (SoftkeysWdgC* const pBar = getSoftkeysWdg()) {
        m_lastSoftkeyId = pBar->mapChar(i_e->getCode());
        // A key under an empty position is the user's, not a program's
        // slip: it answers what an entry for that id says, quietly nothing
        // without one.
        const CommandC* const pProto = m_lastSoftkeyId == SoftkeysWdgC::SK_ID_NONE ? entryOf(m_lastSoftkeyId)
                                                                                    : findSoftkey(m_lastSoftkeyId);
        if (pProto != nullptr) {
            // The caller gets a copy of its own, while the prototype stays in the table for the
            // next press.
            io_rpCmd = pProto->clone();
        }
    }
    // A function key without an entry or widget still yields a command, so the caller can see that
    // the key was taken.
    if (io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

bool SoftkeysAdgC::addSoftkey(SoftkeyIdT i_softkeyId, CommandC* i_pCmd)
{
    QUARLO_ASSERT(MAX_NO_OF_DEFINED_SOFTKEYS>m_noOfSoftkeys);
    if (m_noOfSoftkeys >= MAX_NO_OF_DEFINED_SOFTKEYS) {
        return false;
    }
    // Stores the pointer alone: the command has to outlive this object, whose destructor does not
    // delete the table's commands.
    m_softkeyTable[m_noOfSoftkeys] = {i_softkeyId, i_pCmd};
    ++m_noOfSoftkeys;
    // The last entry still goes in, but a full table breaks the invariant.
    QUARLO_ASSERT(MAX_NO_OF_DEFINED_SOFTKEYS>m_noOfSoftkeys);
    return true;
}

CommandC* SoftkeysAdgC::entryOf(SoftkeyIdT i_softkeyId) const
{
    for (std::int16_t i = 0; i < m_noOfSoftkeys; ++i) {
        if (m_softkeyTable[i].id == i_softkeyId) {
            return m_softkeyTable[i].pCmd;
        }
    }
    return nullptr;
}

CommandC* SoftkeysAdgC::findSoftkey(SoftkeyIdT i_softkeyId)
{
    // The alarm sounds before the lookup, and the no-op entry is still returned. An id without an
    // entry trips the assertion and gives null.
    if (i_softkeyId == SK_ID_NOP) {
        olmetBeepAlarm();
    }
    CommandC* const pCmd = entryOf(i_softkeyId);
    QUARLO_ASSERT(pCmd != nullptr);
    return pCmd;
}

bool SoftkeysAdgC::setSoftkeyText(SoftkeyIdT i_softkeyId, const WStringC& i_rText)
{
    SoftkeysWdgC* const pBar = getSoftkeysWdg();
    return pBar != nullptr && pBar->setSoftkeyText(i_softkeyId, i_rText);
}

bool SoftkeysAdgC::getSoftkeyText(SoftkeyIdT i_softkeyId, WStringC* o_pText) const
{
    const SoftkeysWdgC* const pBar = getSoftkeysWdg();
    return pBar != nullptr && pBar->getSoftkeyText(i_softkeyId, o_pText);
}
