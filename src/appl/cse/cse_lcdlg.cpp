/*
 * Builds the code fields and the search softkey of a code-entry dialog and ties them to two user
 * commands, one for the softkey and one shared by the fields. Those commands come back through
 * handleCmd to the virtual handleUserCmd, where a derived dialog does the work. Events, activation
 * and the remaining commands pass straight to the base dialog.
 */
#include "appl/cse/cse_lcdlg.h"

#include "appl/cse/cse_data.h"
#include "plat/debug.h"

namespace {

// The order sets the adget ids: with a layout base of 100, FIELD_LIST is 105 and FIELD_SOFTKEYS
// 110. Inserting a field in the middle moves the ids of those after it.
enum FieldE : AdgetC::IdT {
    FIELD_SEARCH_SOFTKEY = 1,
    FIELD_CODE,
    FIELD_PENDING,
    FIELD_SEARCH,
    FIELD_LIST,
    FIELD_POSITION,
    FIELD_CODE_ENTRY,
    FIELD_DESCRIPTION,
    FIELD_QUICK_CODE,
    FIELD_SOFTKEYS,
};

AdgetC::IdT field(AdgetC::IdT i_base, FieldE i_field)
{
    return static_cast<AdgetC::IdT>(i_base + i_field);
}

} // namespace

// The fields keep company with texts and commands whose addresses they are given, so those members
// are declared ahead of them in the class. The pending and position fields get no command.
LiteCodingDlgC::LiteCodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit)
    : UserDialogAdgC(i_dialogId),
      m_layoutBase(i_layoutBase),
      m_bNoInit(i_bNoInit),
      m_pCseData(getCodingData()),
      m_pendingText(" "),
      m_softkeyCmd(UserCmdC::CMD_USER, i_dialogId),
      m_fieldCmd(UserCmdC::CMD_USER, i_dialogId),
      m_codeAdg(field(i_layoutBase, FIELD_CODE), &m_codeText, &m_fieldCmd),
      m_pendingAdg(field(i_layoutBase, FIELD_PENDING), &m_pendingText, nullptr),
      m_searchAdg(field(i_layoutBase, FIELD_SEARCH), &m_searchText, &m_fieldCmd),
      m_listAdg(field(i_layoutBase, FIELD_LIST)),
      m_positionAdg(field(i_layoutBase, FIELD_POSITION), &m_positionText, nullptr),
      m_codeEntryAdg(field(i_layoutBase, FIELD_CODE_ENTRY), &m_codeEntryText, &m_fieldCmd),
      m_descriptionAdg(field(i_layoutBase, FIELD_DESCRIPTION), &m_descriptionText, &m_fieldCmd),
      m_quickCodeAdg(field(i_layoutBase, FIELD_QUICK_CODE), &m_quickCodeText, &m_fieldCmd),
      m_softkeys(field(i_layoutBase, FIELD_SOFTKEYS))
{
    QUARLO_ASSERT(m_pCseData!=NULL);
    m_listAdg.addString(&m_listText, &m_fieldCmd);
    m_softkeys.addSoftkey(field(i_layoutBase, FIELD_SEARCH_SOFTKEY), &m_softkeyCmd);
}

LiteCodingDlgC::~LiteCodingDlgC()
{
    // Runs while the member fields still exist; they are destroyed after this body.
    destroyView();
}

bool LiteCodingDlgC::isValid() const
{
    return UserDialogAdgC::isValid();
}

void LiteCodingDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void LiteCodingDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        // A user command stops here and does not reach the base dialog, even when the handler
        // leaves it unanswered.
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void LiteCodingDlgC::handleUserCmd(CommandC*& /*io_rpCmd*/) {}

void LiteCodingDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
}

void LiteCodingDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}
