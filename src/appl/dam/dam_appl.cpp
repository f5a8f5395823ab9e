/*
 * Runs the data manager from its start dialog to its end and walks through the records of a job.
 * Activation saves the compensator settings and switches them off before a dialog opens;
 * deactivation and the failure paths of activation put them back. For browsing, initRecordIterator
 * has to succeed first, as it sets m_iterationState, which stepRecord and showCurrentRecord check.
 * stepRecord then moves the shared iterator until showCurrentRecord finds a record it can show,
 * and the answer travels back in the command slot.
 */
#include "appl/dam/dam_appl.h"

#include <algorithm>
#include <memory>

#include "appl/com/com_busy.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/poweroffpool.h"
#include "appl/dam/dam_dwl.h"
#include "appl/dam/dam_menu.h"
#include "appl/dam/dam_views.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Dialogs in which ESC leads back to the menu. Elsewhere (the menu, the
// download, the two find dialogs and a few views) ESC ends the data
// manager.
constexpr AdgetC::IdT ESC_TO_MENU[] = {
    7100,  7120,  7140,  7160,  7200,  7220,  7250,  7280,  7320,  7350,  7370,  7390,  7410,  7430,  7450,
    7470,  7490,  7520,  7600,  7630,  7650,  7670,  7700,  7710,  7730,  7800,  7820,  7840,  7860,  10419,
    10431, 10446, 10460, 10476, 10500, 10516, 10530, 10546, 10560, 10575, 10590, 10605, 10620, 10635, 10650,
    10665, 10680, 10695, 10710, 10725, 10740, 10755, 10770, 10790, 10813, 10835, 10860, 10885,
};

// The point records: every pattern browses them.
constexpr std::uint8_t POINT_TYPES[] = {2, 3, 61, 6, 14, 10, 23, 64};
// Browsed only without a point-id filter.
constexpr std::uint8_t OTHER_TYPES[] = {9,  4,  5,  62, 63, 7,  8,  16, 17, 21, 13, 15, 22, 24,
                                        25, 32, 26, 27, 28, 29, 30, 31, 39, 40, 41, 42, 43, 44,
                                        45, 46, 47, 48, 49, 50, 51, 68, 69, 70, 71, 72};

} // namespace

DamApplC::DamApplC(std::int16_t i_sStartLayout) : m_sStartLayout(i_sStartLayout)
{
    QUARLO_ASSERT(true == isValid ());
}

DamApplC::~DamApplC()
{
    // The value -1 in both fields means that no settings are held. saveParams expects that state
    // too, restoreParams the opposite, so the two have to be called in pairs.
    QUARLO_ASSERT(-1==m_compensator.m_sta173 && -1==m_compensator.m_sta178);
    closeActiveDlg();
}

void DamApplC::closeActiveDlg()
{
    closeAllDialogs(*this);
}

bool DamApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid());
    return getActiveDlg() != nullptr;
}

bool DamApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    saveParams();
    UserDialogAdgC* pDlg = nullptr;
    if (m_sStartLayout == LAYOUT_DATA_DOWNLOAD) {
        pDlg = new DamDwl1DlgC(this);
    } else if (QUARLO_ASSERT(m_sStartLayout == LAYOUT_DATA_MANAGER)) {
        pDlg = new DamDMDlgC(this);
    }
    // A dialog that could not be opened still belongs to this method and is deleted here; the
    // check below then sees that none is active.
    if (pDlg != nullptr && !openDlg(pDlg)) {
        delete pDlg;
    }
    // The root deletes a program that failed to start without ending it:
    // the settings go back here.
    if (getActiveDlg() == nullptr) {
        restoreParams();
        return false;
    }
    // The start dialog is already open at this point, so a failure has to close it as well as
    // restore the settings.
    if (!ApplicationC::activate()) {
        closeActiveDlg();
        restoreParams();
        return false;
    }
    return hasActiveDlg();
}

bool DamApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    restoreParams();
    const bool bDone = UserApplicationC::deactivate();
    closeActiveDlg();
    return bDone;
}

void DamApplC::saveParams()
{
    QUARLO_ASSERT(-1==m_compensator.m_sta173 && -1==m_compensator.m_sta178);
    // The old values are read and registered before the zeros are written. Read later, they would
    // be the zeros themselves; registered later, a power-off in between would leave the
    // compensator off.
    m_compensator.read();
    m_compensator.registerWithPool();
    RcT retval = olmetSetSysShort(STA_COMPENSATOR, 0);
    QUARLO_ASSERT(RC_OK==retval);
    retval = olmetSetSysShort(STA_COMPENSATOR_DUAL, 0);
    QUARLO_ASSERT(RC_OK==retval);
}

void DamApplC::restoreParams()
{
    // If either value is missing, both fall back to 0, so that writeBack does not write the mark
    // -1 as a setting.
    if (!QUARLO_ASSERT(-1!=m_compensator.m_sta173 && -1!=m_compensator.m_sta178)) {
        m_compensator.m_sta173 = 0;
        m_compensator.m_sta178 = 0;
    }
    m_compensator.writeBack();
}

void DamApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void DamApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
}

void DamApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A slot that is already filled means the key has been answered, and that answer is kept.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    if (code == KeyEvtC::KC_ESC) {
        const DialogAdgC* const pActive = getActiveDlg();
        // In a dialog that is not in the table the slot stays empty, and ESC is left to the
        // handling outside this method.
        if (pActive != nullptr &&
            std::find(std::begin(ESC_TO_MENU), std::end(ESC_TO_MENU), pActive->getId()) != std::end(ESC_TO_MENU)) {
            damAnswerMenu(this, io_rpCmd);
        }
        return;
    }
    // USER, FNC, MENU and the record key where it is mapped onto them.
    if (code >= KeyEvtC::KC_USER && code <= KeyEvtC::KC_AUX_33) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

bool DamApplC::initRecordIterator(bool i_bReposition)
{
    LongBusyC busy;
    // Cleared first, so that an empty set leaves stepping blocked until a later call succeeds.
    m_iterationState = false;
    // The iterator is reused from one browse to the next, so the old pattern and types have to go
    // before new ones are added.
    m_iterator.setPointIdPattern(nullptr);
    m_iterator.clearTypeFilter();
    for (const std::uint8_t type : POINT_TYPES) {
        m_iterator.addTypeFilter(type);
    }
    m_iterator.setJobName(m_szMeasJobName);
    // A pattern beginning with '*' sets no point-id filter and adds the remaining record types,
    // which are left out when a filter applies.
    if (m_szPointIdPattern[0] == '*') {
        for (const std::uint8_t type : OTHER_TYPES) {
            m_iterator.addTypeFilter(type);
        }
    } else {
        m_iterator.setPointIdPattern(m_szPointIdPattern);
    }
    m_iterator.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    m_iterator.invalidate();
    m_iterator.start(false);
    const int total = m_iterator.total();
    if (total == 0) {
        return false;
    }
    // stepRecord moves before it shows, so a forward walk is set one step back; its first step
    // then lands on the record where the walk started.
    if (m_bForward) {
        m_iterator.prev();
    }
    if (i_bReposition && m_lastShown.isValid()) {
        // The remembered record came from an earlier set: one pass at most.
        int steps = 0;
        while (m_iterator.current() != m_lastShown && steps < total) {
            m_iterator.prev();
            ++steps;
        }
        // One step further back, for the same reason. With records A, B, C, D and C remembered, a
        // walk standing on D goes back to C and then to B, and the next forward step shows C.
        if (m_iterator.current() == m_lastShown) {
            m_iterator.prev();
        }
    }
    m_iterationState = true;
    return true;
}

bool DamApplC::stationMatches(const FSItemC& i_record) const
{
    // Starts as the address of the current record, which is the right one when that record is
    // itself a station; for other kinds findRelated supplies the address. i_record therefore has
    // to be the iterator's current record.
    FSAddressC station = m_iterator.current();
    char id[FSPointIdIteratorC::PATTERN_MAXLEN + 1] = {};
    const bool bFound = i_record.getItemType() == FSItemC::FS_STATION ||
                        FSFieldBookC::findRelated(i_record, FSItemC::FS_STATION, station);
    if (bFound && FSPointIdIteratorC::readPointId(station, id)) {
        return matchPointIdPattern(id, m_szStationPattern);
    }
    return m_szStationPattern[0] == '*';
}

bool DamApplC::showCurrentRecord(CommandC*& io_rpCmd)
{
    // The incoming command is given up before anything is checked, so the failure returns leave
    // the slot empty. Callers must not keep a pointer to it.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (!QUARLO_ASSERT(m_iterationState==true)) {
        return false;
    }
    const std::unique_ptr<FSItemC> pRecord(FSRecordFactoryC::create(m_iterator.current()));
    if (pRecord == nullptr || !stationMatches(*pRecord)) {
        return false;
    }
    // A kind without a view is passed by, like an unreadable record.
    const DamViewS* const pView = findDamView(*pRecord);
    if (pView == nullptr) {
        return false;
    }
    DialogAdgC* const pActive = getActiveDlg();
    // No new view is made when the active dialog already has the layout this record needs. Two
    // records of the same kind in a row thus share one view, which is activated again to read the
    // new record.
    UserDialogAdgC* const pDlg =
        pActive != nullptr && pActive->getId() == pView->m_layoutId ? nullptr : pView->m_make(this);
    if (pDlg != nullptr) {
        return answerDlgCmd(pDlg, DlgCmdC::MD_REPLACE, io_rpCmd);
    }
    if (pActive != nullptr) {
        pActive->onActivate();
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    return true;
}

bool DamApplC::stepRecord(CommandC*& io_rpCmd, bool i_bBackwards)
{
    if (!QUARLO_ASSERT(m_iterationState)) {
        return false;
    }
    // Bounds the search when nothing can be shown: with 5 records that all fail, it gives up after
    // 5 steps.
    const int total = m_iterator.total();
    for (int i = 0; i < total; ++i) {
        if (i_bBackwards) {
            m_iterator.prev();
        } else {
            m_iterator.next();
        }
        if (showCurrentRecord(io_rpCmd)) {
            return true;
        }
    }
    return false;
}

bool DamApplC::refreshAfterDelete()
{
    // A placeholder for the slot; showCurrentRecord deletes it and puts its own answer there.
    CommandC* pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(NULL!=pCmd)) {
        return false;
    }
    // Used to find the next record that can be shown, not to display it. With A, B, C and B just
    // deleted, the step from B reaches C, which is remembered; the rebuilt set A, C is then placed
    // on A, so the next forward step shows C.
    stepRecord(pCmd, false);
    m_lastShown = m_iterator.current();
    // The answer is never carried out, so a view newly made for it would have no owner and is
    // deleted here, before the command that holds its pointer. A no-op answer carries no dialog,
    // and pCmd is null when no record could be shown.
    if (auto* const pDlgCmd = dynamic_cast<DlgCmdC*>(pCmd); pDlgCmd != nullptr) {
        DialogAdgC* const pDlg = pDlgCmd->getDlg();
        if (pDlg != nullptr && pDlg->isPoolObject()) {
            delete pDlg;
        }
    }
    delete pCmd;
    return initRecordIterator(true);
}
