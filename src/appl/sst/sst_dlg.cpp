/*
 * Turns the softkeys of the two set-station dialogs into a result code or the start of another
 * program. The softkeys of a dialog share one close command, so handleDlgCmd asks the softkey bar
 * which key was pressed. Back and Continue set m_result and let the command travel on to the
 * application; the search keys and the height transfer put a start command in its place. Typed
 * values sit in public members bound to the fields, where the application reads them.
 */
#include "appl/sst/sst_dlg.h"

#include "appl/hgt/hgt_appl.h"
#include "appl/pse/ptsrchres.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Height transfer as set station starts it.
constexpr int HGT_MODE = 0;

// The softkey pressed on the bar that sent the command; none for another
// sender.
SoftkeysAdgC::SoftkeyIdT pressedSoftkey(const CommandC* i_pCmd, const SoftkeysAdgC& i_softkeys)
{
    // The assertion doubles as a guard: when it fails, the caller gets SK_ID_NOP and its switch
    // does nothing.
    if (!QUARLO_ASSERT(i_pCmd != nullptr && i_pCmd->getType() == CommandC::CMD_DLG)) {
        return SoftkeysAdgC::SK_ID_NOP;
    }
    // The bar remembers its last key, so the sender has to be compared first; otherwise a command
    // from elsewhere would repeat an earlier key press.
    return i_pCmd->getSender() == &i_softkeys ? i_softkeys.getLastSoftkeyId() : SoftkeysAdgC::SK_ID_NOP;
}

} // namespace

// --- station point ------------------------------------------------------------------

SstPtIdEntryDlgC::SstPtIdEntryDlgC()
    : UserDialogAdgC(DIALOG_ID), m_closeCmd(DIALOG_ID), m_ptIdField(ADG_POINT_ID, &m_ptId, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    // One command object serves the three softkeys, so the command itself does not tell which of
    // them was pressed.
    m_closeCmd.setDlg(this, DlgCmdC::MD_CLOSE);
    m_softkeys.addSoftkey(SK_SEARCH, &m_closeCmd);
    m_softkeys.addSoftkey(SK_LIST_ALL, &m_closeCmd);
    m_softkeys.addSoftkey(SK_ENTER_COORDINATES, &m_closeCmd);
    QUARLO_ASSERT(true == isValid ());
}

SstPtIdEntryDlgC::~SstPtIdEntryDlgC() = default;

bool SstPtIdEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SstPtIdEntryDlgC::onActivate()
{
    // Cleared each time the dialog is shown, so the flag covers just the present showing.
    m_bSearchStarted = 0;
    UserDialogAdgC::onActivate();
}

void SstPtIdEntryDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void SstPtIdEntryDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void SstPtIdEntryDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    switch (pressedSoftkey(io_rpCmd, m_softkeys)) {
    case SK_SEARCH:
        startSearch(io_rpCmd, false, false);
        // Values 1 to 3 tell takeSearchedPoint, on the application's next activation, that a
        // search result is to be taken.
        m_result = RESULT_SEARCH;
        return;
    case SK_LIST_ALL:
        startSearch(io_rpCmd, false, true);
        m_result = RESULT_LIST_ALL;
        return;
    case SK_ENTER_COORDINATES:
        startSearch(io_rpCmd, true, false);
        m_result = RESULT_ENTRY;
        return;
    default:
        return;
    }
}

// Replaces the close command with one that starts the point search. List all passes "*" in place
// of the typed id; the other two keys pass the id, with i_bEntry telling coordinate entry from a
// search. Without a result object the command is left as it came.
void SstPtIdEntryDlgC::startSearch(CommandC*& io_rpCmd, bool i_bEntry, bool i_bAll)
{
    if (!QUARLO_ASSERT(NULL != m_pPtSrchResult)) {
        return;
    }
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    m_pPtSrchResult->startPointSearch(io_rpCmd, i_bAll ? WStringC("*") : m_ptId, static_cast<char>(m_callerApplId),
                                      false, SEARCH_KINDS, i_bEntry);
    // The search is handed the command to fill in, so the pointer is tested again before the
    // sender is set.
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    m_bSearchStarted = 1;
}

// --- instrument height ----------------------------------------------------------------

SstHiEntryDlgC::SstHiEntryDlgC()
    : UserDialogAdgC(DIALOG_ID), m_closeCmd(DIALOG_ID), m_hiField(ADG_INSTRUMENT_HEIGHT, &m_instrHeight, nullptr),
      m_stationField(ADG_STATION_ID, &m_stationId, nullptr), m_softkeys(ADG_SOFTKEYS)
{
    m_closeCmd.setDlg(this, DlgCmdC::MD_CLOSE);
    m_softkeys.addSoftkey(SK_BACK, &m_closeCmd);
    m_softkeys.addSoftkey(SK_CONTINUE, &m_closeCmd);
    m_softkeys.addSoftkey(SK_HEIGHT_TRANSFER, &m_closeCmd);
    QUARLO_ASSERT(true == isValid ());
}

SstHiEntryDlgC::~SstHiEntryDlgC() = default;

bool SstHiEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SstHiEntryDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
}

void SstHiEntryDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void SstHiEntryDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// Back and Continue leave the command in place, and the application's handleDlgCmd then reads
// m_result. A height transfer leaves m_result alone, as its outcome is taken up in the
// application's activate.
void SstHiEntryDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    switch (pressedSoftkey(io_rpCmd, m_softkeys)) {
    case SK_BACK:
        m_result = RESULT_BACK;
        return;
    case SK_CONTINUE:
        m_result = RESULT_CONTINUE;
        return;
    case SK_HEIGHT_TRANSFER: {
        delete io_rpCmd;
        // Cleared at once, so the caller does not keep a deleted command if no new one can be
        // made.
        io_rpCmd = nullptr;
        ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        if (QUARLO_ASSERT(pCmd)) {
            // The transfer starts from the instrument height typed here.
            if (m_pStationSetup != nullptr) {
                // The application filled this structure when it opened the dialog, so a height
                // typed since then has to be copied in before the start.
                m_pStationSetup->m_instrHeight = m_instrHeight;
            }
            // The transfer gets the application's own structure, the same one activate reads the
            // computed height from afterwards.
            pCmd->setAppl(new HgtApplC(HGT_MODE, HgtApplC::START_FROM_SET_STATION, m_pStationSetup),
                          ApplCmdC::MD_START);
            pCmd->setSender(this);
            io_rpCmd = pCmd;
        }
        return;
    }
    default:
        return;
    }
}
