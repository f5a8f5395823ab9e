/*
 * Turns digits, arrows and ENTER into a highlighted entry and, from it, into one command in
 * io_rpCmd. Five entries start an application of their own; the programs entry replaces this
 * dialog by the program menu. Both ways also set the manager's flag that decides which menu it
 * builds next. The entry is written to the temporary item on activation, on each move, before a
 * start and on deactivation, and the constructor reads it back.
 */
#include "appl/mgr/mgr_menu.h"

#include "appl/cal/cal_appl.h"
#include "appl/com/com_leavekey.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/mer/mer_appl.h"
#include "appl/mgr/mgr_appl.h"
#include "appl/mgr/mgr_prog.h"
#include "appl/mnu/mnu_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// Where the highlighted entry outlives the dialog, as a plain number.
constexpr std::uint16_t TMP_MENU_ENTRY = 1011;
constexpr std::int32_t UNIT_TYPE_NUMBER = 3;

// The values are at once the digit keys, the places in the grid (1 to 3 above, 4 to 6 below) and
// the numbers kept in the temporary item, so a new order changes all three.
enum EntryE : std::int16_t {
    ENTRY_MEASURE = 1,
    ENTRY_PROGRAMS,
    ENTRY_DATA_MANAGER,
    ENTRY_DATA_DOWNLOAD,
    ENTRY_SETTINGS,
    ENTRY_CALIBRATION,
};

// ENTRY_PROGRAMS has no case because it opens a dialog of the manager, not an application; it
// would end in the assertion and give null.
UserApplicationC* makeEntryAppl(std::int16_t i_sEntry)
{
    switch (i_sEntry) {
    case ENTRY_MEASURE:
        return new MeasRecC();
    case ENTRY_DATA_MANAGER:
        return new DamApplC(DamApplC::LAYOUT_DATA_MANAGER);
    case ENTRY_DATA_DOWNLOAD:
        return new DamApplC(DamApplC::LAYOUT_DATA_DOWNLOAD);
    case ENTRY_SETTINGS:
        return new MenuApplC(MenuApplC::MODE_SYSTEM_SETTINGS);
    case ENTRY_CALIBRATION:
        return new CalApplC();
    default:
        QUARLO_ASSERT(false);
        return nullptr;
    }
}

} // namespace

MgrMenuDlgC::MgrMenuDlgC() : DispatchC(DLG_MAIN_MENU), m_sEntry(ENTRY_MEASURE), m_pMgrAppl(nullptr)
{
    m_pMgrAppl = YantelC::getInstance()->getActiveAppl();
    const double entry = readTempNumber(TMP_MENU_ENTRY);
    // A stored value outside 1 to 6 leaves ENTRY_MEASURE from the initializer; a fraction is cut
    // off, so 2.7 gives 2.
    if (entry >= 1.0 && entry <= NOF_ENTRIES) {
        m_sEntry = static_cast<std::int16_t>(entry);
    }
    // The instrument starts in the degree units (DMS for gon and mil). After
    // that the unit is the surveyor's: set again on every return to the
    // menu, the next program showed another unit than the page just left.
    auto* const pMgr = dynamic_cast<MgrApplC*>(m_pMgrAppl);
    // Without a manager there is no flag to ask, and the unit is then checked at each
    // construction.
    if (pMgr != nullptr && pMgr->isAngleUnitSettled()) {
        return;
    }
    if (pMgr != nullptr) {
        pMgr->setAngleUnitSettled();
    }
    const std::int16_t angleUnit = readStatusValue(STA_ANGLE_UNIT);
    // Units 1 and 2 are kept as they are; a 3, for instance, is overwritten with 2.
    if (angleUnit != 1 && angleUnit != 2) {
        writeStatusValue(STA_ANGLE_UNIT, 2);
    }
}

MgrMenuDlgC::~MgrMenuDlgC() = default;

void MgrMenuDlgC::storeEntry() const
{
    writeTempNumber(TMP_MENU_ENTRY, m_sEntry, UNIT_TYPE_NUMBER);
}

void MgrMenuDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    storeEntry();
    olmetBeepLong();
}

void MgrMenuDlgC::onDeactivate()
{
    storeEntry();
    UserDialogAdgC::onDeactivate();
}

void MgrMenuDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_e->getCode();
    // Relies on the six digit codes being consecutive: KC_4 gives 4. A digit both selects and
    // starts, without ENTER.
    if (code >= KeyEvtC::KC_1 && code <= KeyEvtC::KC_6) {
        m_sEntry = static_cast<std::int16_t>(code - KeyEvtC::KC_1 + 1);
        runEntry(io_rpCmd);
        return;
    }
    if (isMenuQuietKey(code)) {
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    switch (code) {
    case KeyEvtC::KC_ENTER:
        runEntry(io_rpCmd);
        return;
    case KeyEvtC::KC_UP:
        // From entry 5 this goes to 2; an entry of the upper row stays where it is, as does one of
        // the lower row on KC_DOWN.
        moveTo(m_sEntry > ENTRIES_PER_ROW ? m_sEntry - ENTRIES_PER_ROW : m_sEntry, io_rpCmd);
        return;
    case KeyEvtC::KC_DOWN:
        moveTo(m_sEntry <= ENTRIES_PER_ROW ? m_sEntry + ENTRIES_PER_ROW : m_sEntry, io_rpCmd);
        return;
    case KeyEvtC::KC_LEFT:
        // Left and right run through the rows, so left from 4 reaches 3. Left from 1 asks for 0
        // and right from 6 for 7, which moveTo() refuses.
        moveTo(static_cast<std::int16_t>(m_sEntry - 1), io_rpCmd);
        return;
    case KeyEvtC::KC_RIGHT:
        moveTo(static_cast<std::int16_t>(m_sEntry + 1), io_rpCmd);
        return;
    default:
        return;
    }
}

void MgrMenuDlgC::moveTo(std::int16_t i_sEntry, CommandC*& io_rpCmd)
{
    if (i_sEntry >= 1 && i_sEntry <= NOF_ENTRIES) {
        m_sEntry = i_sEntry;
    }
    storeEntry();
    answerNopUnlessAnswered(io_rpCmd);
}

void MgrMenuDlgC::runEntry(CommandC*& io_rpCmd)
{
    // The start takes the place of a pending command. The pointer is cleared as well, since some
    // paths below return without setting a new one.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    storeEntry();
    auto* const pMgr = dynamic_cast<MgrApplC*>(m_pMgrAppl);
    switch (m_sEntry) {
    case ENTRY_PROGRAMS:
        showProgramMenu(io_rpCmd);
        return;
    case ENTRY_MEASURE:
    case ENTRY_DATA_MANAGER:
    case ENTRY_DATA_DOWNLOAD:
    case ENTRY_SETTINGS:
    case ENTRY_CALIBRATION:
        answerApplCmd(makeEntryAppl(m_sEntry), ApplCmdC::MD_START, io_rpCmd);
        if (pMgr != nullptr) {
            pMgr->setProgMenuShown(false);
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void MgrMenuDlgC::showProgramMenu(CommandC*& io_rpCmd)
{
    if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        // The programs would record nothing into the job.
        InfoMsg6410C box;
        box.runModal();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    ProgDlgC* const pProgMenu = new ProgDlgC();
    // Until setDlg() hands the menu to the command it belongs to this method, so it is deleted
    // when no command could be made.
    DlgCmdC* const dlgCmd = pProgMenu != nullptr ? new DlgCmdC(CommandC::ID_UNKNOWN) : nullptr;
    if (!QUARLO_ASSERT(dlgCmd)) {
        delete pProgMenu;
        return;
    }
    dlgCmd->setDlg(pProgMenu, DlgCmdC::MD_REPLACE);
    io_rpCmd = dlgCmd;
    if (auto* const pMgr = dynamic_cast<MgrApplC*>(m_pMgrAppl)) {
        pMgr->setProgMenuShown(true);
    }
}
