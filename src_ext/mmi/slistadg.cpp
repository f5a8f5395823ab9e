/*
 * Holds a fixed table of choices, each a string pointer or a text id with an optional command, and
 * lets the left and right keys walk through it in a ring. m_idx is the selected entry and m_oldIdx
 * the one last settled, to which ESC goes back. Setting or clearing an entry ends in entryChanged,
 * which moves the two indices where needed, and selectIdx keeps m_currStr in step with the
 * selection. Keys arrive through handleEvent, and a settled choice leaves as a clone of the
 * entry's command in io_rpCmd.
 */
#include "lib_mmi/slistadg.h"

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// A new choice (an EDM mode, a prism) makes the distance measured for the
// old one stale: this measurement program has the OS drop it.
constexpr std::int16_t MEAS_PROGRAM_CHOICE_CHANGED = 7;
constexpr std::int16_t MEAS_MODE_CHOICE_CHANGED = 0;

} // namespace

SelectionListAdgC::SelectionListAdgC(IdT i_id)
    : LeafAdgC(WidgetC::WDG_SELECTION, i_id, WStringC::MAXLEN, nullptr), m_idx(INVALID_IDX), m_oldIdx(INVALID_IDX)
{
    for (EntryS& entry : m_entry) {
        // A null string with text id -1 marks a free slot; isDefinedEntry tests for just this
        // pair.
        entry = EntryS{nullptr, -1, nullptr};
    }
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_SELECTION);
    QUARLO_ASSERT(m_idx==INVALID_IDX);
    QUARLO_ASSERT(m_oldIdx==INVALID_IDX);
}

SelectionListAdgC::~SelectionListAdgC() = default;

bool SelectionListAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_SELECTION && validIdx(m_idx);
}

const WStringC* SelectionListAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    return nullptr;
}

void SelectionListAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("SelectionListAdgC", "handleKeyEvt", &SelectionListAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    LeafAdgC::handleEvent(i_pEvt, io_rpCmd);
}

bool SelectionListAdgC::isDefinedEntry(IdxT i_idx) const
{
    return validIdx(i_idx) && (m_entry[i_idx].pStr != nullptr || m_entry[i_idx].txtId != -1);
}

// ---------------------------------------------------------------- entries

void SelectionListAdgC::addString(WStringC* i_pStr, CommandC* i_pCmd)
{
    // The first free slot is taken, so with entries 0 and 2 defined the new one becomes 1. A full
    // table is left as it is.
    for (IdxT i = 0; i < MAX_ENTRIES; ++i) {
        if (!isDefinedEntry(i)) {
            setEntry(i, i_pStr);
            setCommand(i, i_pCmd);
            return;
        }
    }
}

void SelectionListAdgC::addText(TxtIdT i_txtId, CommandC* i_pCmd)
{
    for (IdxT i = 0; i < MAX_ENTRIES; ++i) {
        if (!isDefinedEntry(i)) {
            setEntryText(i, i_txtId);
            setCommand(i, i_pCmd);
            return;
        }
    }
}

void SelectionListAdgC::setString(IdxT i_idx, WStringC* i_pStr, CommandC* i_pCmd)
{
    if (QUARLO_ASSERT(validIdx(i_idx))) {
        setEntry(i_idx, i_pStr);
        setCommand(i_idx, i_pCmd);
    }
}

void SelectionListAdgC::setText(IdxT i_idx, TxtIdT i_txtId, CommandC* i_pCmd)
{
    if (QUARLO_ASSERT(validIdx(i_idx))) {
        setEntryText(i_idx, i_txtId);
        setCommand(i_idx, i_pCmd);
    }
}

void SelectionListAdgC::setEntry(IdxT i_idx, WStringC* i_pStr)
{
    if (!QUARLO_ASSERT(validIdx(i_idx))) {
        return;
    }
    // Only the pointer is kept: the string must live as long as the entry uses it.
    m_entry[i_idx].pStr = i_pStr;
    m_entry[i_idx].txtId = -1;
    // Both fields have to be set before this call, as entryChanged reads them to tell a defined
    // entry from a cleared one.
    entryChanged(i_idx);
}

void SelectionListAdgC::setEntryText(IdxT i_idx, TxtIdT i_id)
{
    QUARLO_ASSERT(i_id==-1 || MmiC::s_uiDesc.getTxt( (UIDescriptionC::TxtIdT) i_id ));
    if (!QUARLO_ASSERT(validIdx(i_idx))) {
        return;
    }
    m_entry[i_idx].pStr = nullptr;
    m_entry[i_idx].txtId = i_id;
    entryChanged(i_idx);
}

void SelectionListAdgC::setCommand(IdxT i_idx, CommandC* i_pCmd)
{
    if (QUARLO_ASSERT(validIdx(i_idx))) {
        m_entry[i_idx].pCmd = i_pCmd;
    }
}

CommandC* SelectionListAdgC::getCommand(IdxT i_idx) const
{
    return QUARLO_ASSERT(validIdx(i_idx)) ? m_entry[i_idx].pCmd : nullptr;
}

void SelectionListAdgC::clearEntry(IdxT i_idx)
{
    if (QUARLO_ASSERT(validIdx(i_idx))) {
        setCommand(i_idx, nullptr);
        // A null string also resets the text id to -1, so entries of both kinds are freed, and a
        // selection standing here moves on.
        setEntry(i_idx, nullptr);
    }
}

void SelectionListAdgC::entryChanged(IdxT i_idx)
{
    if (isDefinedEntry(i_idx)) {
        if (m_idx == INVALID_IDX) {
            m_idx = i_idx;
        }
        // Selecting the same index again renews m_currStr, which would otherwise keep the entry's
        // former text.
        if (i_idx == m_idx) {
            selectIdx(i_idx);
        }
        if (m_oldIdx == INVALID_IDX) {
            m_oldIdx = m_idx;
        }
        return;
    }
    // The following entry is preferred, then the one before: clearing 2 of 0, 1, 2 while it is
    // selected leads to 1. With no entry left, m_idx stays put.
    if (i_idx == m_idx) {
        const IdxT next = getNextIdx();
        selectIdx(next != INVALID_IDX ? next : getPrevIdx());
    }
    // Runs after m_idx has moved, so that ESC leads to the new selection and not to the cleared
    // entry.
    if (m_oldIdx == i_idx) {
        m_oldIdx = m_idx;
    }
}

// ---------------------------------------------------------------- reading

void SelectionListAdgC::selectIdx(IdxT i_idx)
{
    // An undefined index is ignored and the present selection stays; entryChanged and stepTo rely
    // on this.
    if (!isDefinedEntry(i_idx)) {
        return;
    }
    m_idx = i_idx;
    const EntryS& entry = m_entry[i_idx];
    m_currStr = entry.pStr != nullptr ? *entry.pStr : RStringC(static_cast<UIDescriptionC::TxtIdT>(entry.txtId));
}

void SelectionListAdgC::setIdx(IdxT i_idx)
{
    selectIdx(i_idx);
    // Settles the choice as well, so an ENTER right after it finds no change and sends no command.
    m_oldIdx = m_idx;
}

SelectionListAdgC::TxtIdT SelectionListAdgC::getCurrentText() const
{
    return getText(m_idx);
}

const WStringC* SelectionListAdgC::getCurrentString() const
{
    QUARLO_ASSERT(isValid());
    // The entry's own string is preferred to the copy, so the caller sees changes its owner has
    // made since; m_currStr serves the text ids.
    if (isDefinedEntry(m_idx) && m_entry[m_idx].pStr != nullptr) {
        return m_entry[m_idx].pStr;
    }
    return &m_currStr;
}

SelectionListAdgC::TxtIdT SelectionListAdgC::getText(IdxT i_idx) const
{
    return QUARLO_ASSERT(validIdx(i_idx)) ? m_entry[i_idx].txtId : TxtIdT{-1};
}

WStringC* SelectionListAdgC::getEntryString(IdxT i_idx) const
{
    return QUARLO_ASSERT(validIdx(i_idx)) ? m_entry[i_idx].pStr : nullptr;
}

SelectionListAdgC::IdxT SelectionListAdgC::getNumDefined() const
{
    IdxT count = 0;
    for (IdxT i = 0; i < MAX_ENTRIES; ++i) {
        count += isDefinedEntry(i) ? 1 : 0;
    }
    return count;
}

bool SelectionListAdgC::isDefined(IdxT i_idx) const
{
    return QUARLO_ASSERT(validIdx(i_idx)) && isDefinedEntry(i_idx);
}

SelectionListAdgC::IdxT SelectionListAdgC::getNextIdx() const
{
    if (m_idx == INVALID_IDX) {
        return INVALID_IDX;
    }
    for (IdxT i = m_idx + 1; i < MAX_ENTRIES; ++i) {
        if (isDefinedEntry(i)) {
            return i;
        }
    }
    return INVALID_IDX;
}

SelectionListAdgC::IdxT SelectionListAdgC::getPrevIdx() const
{
    if (m_idx == INVALID_IDX) {
        return INVALID_IDX;
    }
    for (IdxT i = m_idx; i > 0; --i) {
        if (isDefinedEntry(i - 1)) {
            return i - 1;
        }
    }
    return INVALID_IDX;
}

// ---------------------------------------------------------------- keys

CommandC* SelectionListAdgC::currentCommand() const
{
    return isDefinedEntry(m_idx) ? m_entry[m_idx].pCmd : nullptr;
}

CommandC* SelectionListAdgC::cloneCurrentCommand()
{
    // The entry's command is a prototype that stays in the table, so the same choice can be sent
    // again; only the clone gets this list as its sender.
    const CommandC* const pProto = currentCommand();
    CommandC* const pCmd = pProto != nullptr ? pProto->clone() : nullptr;
    if (pCmd != nullptr) {
        pCmd->setSender(this);
    }
    return pCmd;
}

void SelectionListAdgC::stepTo(IdxT i_idx, CommandC*& io_rpCmd)
{
    selectIdx(i_idx);
    if (m_idx == INVALID_IDX) {
        // Nothing was ever listed: nothing to choose and nothing measured
        // for it; the key is still the list's.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    if (m_bMeasuringChoice) {
        olmetDoMeasure(MEAS_PROGRAM_CHOICE_CHANGED, MEAS_MODE_CHOICE_CHANGED);
    }
    io_rpCmd = currentCommand() != nullptr ? cloneCurrentCommand() : new NopCmdC(CommandC::ID_UNKNOWN);
    m_oldIdx = m_idx;
}

void SelectionListAdgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already in io_rpCmd is left alone, as overwriting it would lose it.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        selectIdx(m_oldIdx);
        break;
    case KeyEvtC::KC_ENTER:
    case KeyEvtC::KC_UP:
    case KeyEvtC::KC_DOWN:
        // Sends only when the selection differs from the settled one; a repeated ENTER therefore
        // gives no command.
        if (m_oldIdx != m_idx) {
            io_rpCmd = cloneCurrentCommand();
            m_oldIdx = m_idx;
        }
        break;
    case KeyEvtC::KC_LEFT: {
        IdxT prev = getPrevIdx();
        if (prev == INVALID_IDX) {
            // Wraps to the last entry: with 0, 1 and 2 defined, 3 - 1 gives 2. The count serves as
            // an index only while the entries stand without gaps from 0.
            prev = static_cast<IdxT>(getNumDefined() - 1);
        }
        stepTo(prev, io_rpCmd);
        break;
    }
    case KeyEvtC::KC_RIGHT: {
        IdxT next = getNextIdx();
        if (next == INVALID_IDX) {
            next = 0;
        }
        stepTo(next, io_rpCmd);
        break;
    }
    default:
        break;
    }
}
