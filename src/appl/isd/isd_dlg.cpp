/*
 * Ties softkeys to the settings they write through one shared base class. The base registers a run
 * of consecutive softkey ids, turns the pressed id into a zero-based index for the virtual
 * onSoftkey(), then swaps the softkey's command for one that closes the dialog. Choice dialogs are
 * driven by constant tables that translate between index and stored value in both directions,
 * while height dialogs edit a double in place. Settings are read in the constructors, so a dialog
 * shows the state at the moment it was built.
 */
#include "appl/isd/isd_dlg.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Every softkey of the family sends a copy of it.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// dialog, first field, choices, softkeys, system value, values
constexpr IsdChoiceDlgC::ChoiceS COMPENSATOR{2000, 2001, 3, 2004, STA_COMPENSATOR, {1, 1, 0}};
constexpr IsdChoiceDlgC::ChoiceS V_MODE{2020, 2021, 3, 2024, 206, {0, 1, 2}};
// The third value is padding: with two choices the search ends before it and no softkey reaches
// it.
constexpr IsdChoiceDlgC::ChoiceS HZ_DIR{2040, 2041, 2, 2043, 171, {0, 1, 0}};
constexpr IsdChoiceDlgC::ChoiceS SECTOR_BEEP{2050, 2051, 2, 2053, 34, {1, 0, 0}};

// Lets the choice dialog build its three field members whatever the table's count: index 2 of
// HZ_DIR, which has two choices, gives ADG_UNUSED instead of 2043, the id of its softkeys.
AdgetC::IdT fieldId(const IsdChoiceDlgC::ChoiceS& i_choice, int i_index)
{
    return i_index < i_choice.m_nofChoices ? static_cast<AdgetC::IdT>(i_choice.m_firstField + i_index)
                                           : AdgetC::ADG_UNUSED;
}

// For COMPENSATOR the softkeys start at 2005 and 2004 + 1 + 3 gives 2008 as the last.
AdgetC::IdT lastSoftkey(const IsdChoiceDlgC::ChoiceS& i_choice)
{
    // One softkey a choice, then the one that writes nothing.
    return static_cast<AdgetC::IdT>(i_choice.m_softkeysId + 1 + i_choice.m_nofChoices);
}

std::int16_t readShort(std::uint16_t i_id, std::int16_t i_default)
{
    std::int16_t value = i_default;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : i_default;
}

} // namespace

// --- the family ---------------------------------------------------------------------

IsdDialogC::IsdDialogC(IdT i_dialogId, IdT i_softkeysId, IdT i_firstSoftkey, IdT i_lastSoftkey)
    : DispatchC(i_dialogId), m_firstSoftkey(i_firstSoftkey), m_lastSoftkey(i_lastSoftkey),
      m_softkeys(i_softkeysId)
{
    // The bound is inclusive, so the last softkey also sends the command and can close the dialog.
    for (IdT softkey = i_firstSoftkey; softkey <= i_lastSoftkey; ++softkey) {
        m_softkeys.addSoftkey(softkey, &s_userCmd);
    }
}

IsdDialogC::~IsdDialogC()
{
    destroyView();
}

bool IsdDialogC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void IsdDialogC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    // The softkeys share one command, so the id has to be asked for here.
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    if (softkey < m_firstSoftkey || softkey > m_lastSoftkey) {
        QUARLO_ASSERT(false);
        return;
    }
    // With softkeys 2005 to 2008, the first three become index 0 to 2 and 2008 skips the write.
    if (softkey < m_lastSoftkey) {
        onSoftkey(softkey - m_firstSoftkey);
    }
    close(io_rpCmd);
}

void IsdDialogC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType()==EventC::EVT_KEY);
    // A command already pending takes precedence over ESC; close() would delete it.
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        close(io_rpCmd);
    }
}

// Takes over io_rpCmd: the old command is deleted, which does nothing when ESC arrives with null,
// and the caller receives the closing command in its place.
void IsdDialogC::close(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(0);
    if (pCmd != nullptr) {
        pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    }
    io_rpCmd = pCmd;
}

// --- choices --------------------------------------------------------------------------

IsdChoiceDlgC::IsdChoiceDlgC(const ChoiceS& i_choice)
    : IsdDialogC(i_choice.m_dialogId, i_choice.m_softkeysId, static_cast<IdT>(i_choice.m_softkeysId + 1),
                 lastSoftkey(i_choice)),
      m_choice(i_choice), m_field0(fieldId(i_choice, 0), &m_marks[0], nullptr),
      m_field1(fieldId(i_choice, 1), &m_marks[1], nullptr), m_field2(fieldId(i_choice, 2), &m_marks[2], nullptr)
{
    QUARLO_ASSERT(true == isValid ());
    // A read that fails marks nothing.
    const std::int16_t value = readShort(m_choice.m_staId, -1);
    // Stays -1 when no choice lists the stored value, which leaves the fields unmarked.
    int index = -1;
    for (int i = 0; i < m_choice.m_nofChoices; ++i) {
        if (m_choice.m_values[i] == value) {
            index = i;
            break;
        }
    }
    mark(index);
}

IsdChoiceDlgC::~IsdChoiceDlgC() = default;

bool IsdChoiceDlgC::isValid() const
{
    return IsdDialogC::isValid();
}

// Rewrites the texts in place, because the fields were built on pointers into m_marks.
void IsdChoiceDlgC::mark(int i_index)
{
    m_marked = i_index;
    for (int i = 0; i < MAX_CHOICES; ++i) {
        m_marks[i] = RStringC(i == i_index ? TXT_MARKED : TXT_UNMARKED);
    }
}

// i_index is below m_nofChoices, since the softkey after the choices never gets here.
void IsdChoiceDlgC::onSoftkey(int i_index)
{
    const RcT rc = olmetSetSysShort(m_choice.m_staId, m_choice.m_values[i_index]);
    QUARLO_ASSERT(RC_OK==rc);
}

// The base constructor has already marked a field from 173 alone, but its table holds 1 for both
// of the first two fields. The second short is needed to tell them apart, so the mark is set
// again: 1 and 0 mark field 0, 1 and 1 mark field 1, and 173 = 0 marks field 2. If either read
// fails, none is marked.
IsdCompensatorC::IsdCompensatorC() : IsdChoiceDlgC(COMPENSATOR)
{
    clearDistance();
    std::int16_t value173 = 0;
    std::int16_t value178 = 0;
    const bool bRead =
        olmetGetSysShort(STA_COMPENSATOR, &value173) == RC_OK && olmetGetSysShort(STA_COMPENSATOR_DUAL, &value178) == RC_OK;
    mark(!bRead ? -1 : value173 == 0 ? 2 : value178 == 0 ? 0 : 1);
}

void IsdCompensatorC::onSoftkey(int i_index)
{
    // The reverse of the constructor's mapping, one row a softkey; the last row clears 178 along
    // with 173.
    constexpr std::int16_t PAIRS[][2] = {{1, 0}, {1, 1}, {0, 0}};
    RcT rc = olmetSetSysShort(STA_COMPENSATOR, PAIRS[i_index][0]);
    QUARLO_ASSERT(RC_OK==rc);
    rc = olmetSetSysShort(STA_COMPENSATOR_DUAL, PAIRS[i_index][1]);
    QUARLO_ASSERT(RC_OK==rc);
}

// The base keeps a reference to the table, so a table has to outlive its dialog, as these
// namespace constants do.
IsdVModeC::IsdVModeC() : IsdChoiceDlgC(V_MODE) {}
IsdHzDirC::IsdHzDirC() : IsdChoiceDlgC(HZ_DIR) {}
IsdSectorBeepC::IsdSectorBeepC() : IsdChoiceDlgC(SECTOR_BEEP) {}

// --- heights ------------------------------------------------------------------------

IsdHeightDlgC::ReadFn IsdHeightDlgC::s_pfnRead = &readMeasuredValue;

// The ids follow from the dialog id: 2060 gives field 2061, softkeys 2062, confirm 2063 and 2064
// for leaving without a write.
IsdHeightDlgC::IsdHeightDlgC(IdT i_dialogId, std::uint16_t i_sysId)
    : IsdDialogC(i_dialogId, static_cast<IdT>(i_dialogId + 2), static_cast<IdT>(i_dialogId + 3),
                 static_cast<IdT>(i_dialogId + 4)),
      m_sysId(i_sysId), m_heightAdg(static_cast<IdT>(i_dialogId + 1), &m_height, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
    double display = 0.0;
    // HUGE_VAL stands for no height when the read fails.
    if (!s_pfnRead(static_cast<std::int16_t>(m_sysId), READ_MODE_STORED, &display, &m_height)) {
        m_height = HUGE_VAL;
    }
}

IsdHeightDlgC::~IsdHeightDlgC() = default;

bool IsdHeightDlgC::isValid() const
{
    return IsdDialogC::isValid() && m_heightAdg.isValid();
}

void IsdHeightDlgC::onSoftkey(int /*i_index*/)
{
    // The field holds metres already.
    const RcT retval = olmetSetSysDouble(m_sysId, m_height, 0);
    QUARLO_ASSERT(RC_OK == retval);
}
