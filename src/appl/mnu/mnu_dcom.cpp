/*
 * Edits the serial settings in a MnuSettingsC record through five selection lists. Each list
 * handler first checks whether the parameter is locked, then turns the chosen text into a code in
 * the record and calls update(), which shows the whole record again. The data format is kept only
 * in m_sDataFormat and is tied to the parity: deriveDataFormat() gets it from the parity, and
 * fillParityList() bends the parity to fit it. Leaving runs through saveAndClose(),
 * backToSystemSettings() or quitToMainMenu(), depending on the key.
 */
#include "appl/mnu/mnu_dcom.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dmbx.h"
#include "appl/mnu/mnu_sglo.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

using TxtIdT = SelectionListAdgC::TxtIdT;

constexpr TxtIdT TXT_ON = 70;
constexpr TxtIdT TXT_OFF = 71;
// Baud-rate codes 3 to 6 by entry.
constexpr TxtIdT BAUD_TEXTS[] = {1470, 1471, 1472, 1473};
// The list index is the code minus FIRST_BAUD: code 5 is entry 2, with text 1472.
constexpr std::int16_t FIRST_BAUD = 3;
constexpr std::int16_t DEFAULT_BAUD = 6;
constexpr TxtIdT TXT_FORMAT_1 = 1476;
constexpr TxtIdT TXT_FORMAT_2 = 1477;
constexpr TxtIdT TXT_PARITY_0 = 1478;
constexpr TxtIdT TXT_PARITY_2 = 1479;
constexpr TxtIdT TXT_PARITY_1 = 1480;
constexpr TxtIdT TXT_73_OFF = 1481;
constexpr TxtIdT TXT_73_ON = 1482;

} // namespace

MnuComDlgC::MnuComDlgC(MnuSettingsC* i_pData)
    : DispatchC(DIALOG_ID), m_data(i_pData), m_adgLstBaud(ADG_BAUD), m_adgLstDataFormat(ADG_DATA_FORMAT),
      m_adgLstParity(ADG_PARITY), m_adgLst73(ADG_VALUE_73), m_adgLst75(ADG_VALUE_75), m_softkeys(ADG_SOFTKEYS)
{
    // Only the global record gets its snapshot here; a record handed in is used as it stands, so
    // edits made to it before this dialog opened are not hidden from isChanged() by a new
    // snapshot.
    if (m_data == nullptr) {
        m_data = getMnuSettings();
        m_data->takeSnapshot();
    }
    QUARLO_ASSERT(m_data);
    for (TxtIdT text : BAUD_TEXTS) {
        m_adgLstBaud.addText(text, &s_userCmd);
    }
    m_adgLstDataFormat.addText(TXT_FORMAT_1, &s_userCmd);
    m_adgLstDataFormat.addText(TXT_FORMAT_2, &s_userCmd);
    m_adgLst73.addText(TXT_73_OFF, &s_userCmd);
    m_adgLst73.addText(TXT_73_ON, &s_userCmd);
    m_adgLst75.addText(TXT_OFF, &s_userCmd);
    m_adgLst75.addText(TXT_ON, &s_userCmd);
    // The format must be known before fillParityList(), which chooses the parity entries by it.
    deriveDataFormat();
    fillParityList();
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_BACK, SK_SAVE, SK_QUIT}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
}

MnuComDlgC::~MnuComDlgC() = default;

void MnuComDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    update();
}

// Carries the record into the lists and writes corrections back into it, so the lists and the
// record agree on the values offered. A baud code of 9, for example, becomes 6 and shows entry 3.
// Every list handler ends here.
void MnuComDlgC::update()
{
    MnuSettingsC& data = *m_data;
    // Both lists are switched on first, because an earlier pass with baud code 1 or 2 may have
    // switched them off.
    activateLeaf(&m_adgLstParity, this);
    activateLeaf(&m_adgLstDataFormat, this);
    const std::int16_t baud = data.m_sSerial70;
    if (baud >= FIRST_BAUD && baud <= DEFAULT_BAUD) {
        m_adgLstBaud.setIdx(static_cast<SelectionListAdgC::IdxT>(baud - FIRST_BAUD));
    } else if ((baud == 1 || baud == 2) && data.m_gif9) {
        // Entries 4 and 5 are not offered: the list keeps what it shows.
        m_adgLstBaud.setIdx(static_cast<SelectionListAdgC::IdxT>(baud + 3));
        // These rates fix the parity themselves, so the user may not choose parity or format while
        // one is set.
        trySpecialRate();
        deactivateLeaf(&m_adgLstParity, this);
        deactivateLeaf(&m_adgLstDataFormat, this);
    } else {
        QUARLO_ASSERT((baud != 1 && baud != 2) || true==m_data->m_gif9);
        m_adgLstBaud.setIdx(DEFAULT_BAUD - FIRST_BAUD);
        data.m_sSerial70 = DEFAULT_BAUD;
    }
    if (data.m_sSerial73 != 0 && data.m_sSerial73 != 1) {
        data.m_sSerial73 = 1;
    }
    m_adgLst73.setIdx(static_cast<SelectionListAdgC::IdxT>(data.m_sSerial73));
    if (data.m_sSerial75 != 0 && data.m_sSerial75 != 1) {
        data.m_sSerial75 = 0;
    }
    m_adgLst75.setIdx(static_cast<SelectionListAdgC::IdxT>(data.m_sSerial75));
    // Comes last because trySpecialRate() may have changed both the parity and the format.
    fillParityList();
}

void MnuComDlgC::trySpecialRate()
{
    MnuSettingsC& data = *m_data;
    olmetSetSysShort(STA_BAUD, data.m_sSerial70);
    olmetGetSysShort(STA_PARITY, &data.m_sSerial71);
    // Code 1 brings parity 2, and code 2 brings parity 0.
    data.m_sSerial71 = data.m_sSerial70 == 1 ? 2 : 0;
    data.restoreSerial();
    deriveDataFormat();
}

void MnuComDlgC::deriveDataFormat()
{
    // A parity that no format stands for is made one of format 1.
    m_sDataFormat = m_data->m_sSerial71 == 0 ? 2 : 1;
}

// Rebuilds the parity list for the current format and forces the record's parity into it.
// Switching from format 2 to format 1 with parity 0, for example, sets parity 2 and shows entry 0;
// switching back sets parity 0 again.
void MnuComDlgC::fillParityList()
{
    for (SelectionListAdgC::IdxT i = 0; i < SelectionListAdgC::MAX_ENTRIES; ++i) {
        m_adgLstParity.clearEntry(i);
    }
    QUARLO_ASSERT(m_adgLstParity.getNumDefined()==0);
    // A reference, so the corrections below go straight into the record.
    std::int16_t& parity = m_data->m_sSerial71;
    switch (m_sDataFormat) {
    case 1:
        m_adgLstDataFormat.setIdx(0);
        m_adgLstParity.addText(TXT_PARITY_2, &s_userCmd);
        m_adgLstParity.addText(TXT_PARITY_1, &s_userCmd);
        QUARLO_ASSERT(m_adgLstParity.getNumDefined()==2);
        if (parity != 1) {
            parity = 2;
        }
        m_adgLstParity.setIdx(parity == 1 ? 1 : 0);
        return;
    case 2:
        m_adgLstDataFormat.setIdx(1);
        m_adgLstParity.addText(TXT_PARITY_0, &s_userCmd);
        QUARLO_ASSERT(m_adgLstParity.getNumDefined()==1);
        parity = 0;
        m_adgLstParity.setIdx(0);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void MnuComDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(EventC::EVT_KEY==i_e->getType());
    if (i_e->getCode() != KeyEvtC::KC_ESC || staysAfterQuestion(io_rpCmd)) {
        return;
    }
    m_data->m_bNoWriteBack = true;
    saveAndClose(io_rpCmd);
}

// Asks only when the record has changed. A box result of 0 means the user stays, and the command
// is then answered here, so the caller must return without touching it.
bool MnuComDlgC::staysAfterQuestion(CommandC*& io_rpCmd)
{
    if (!m_data->isChanged()) {
        return false;
    }
    MnuMsg1520C box;
    if (box.runModal() != 0) {
        return false;
    }
    answerNopFrom(this, io_rpCmd);
    return true;
}

void MnuComDlgC::saveAndClose(CommandC*& io_rpCmd)
{
    // An unchanged record is neither announced nor written, but the dialog closes all the same.
    if (m_data->isChanged()) {
        MnuMsg1500C box;
        box.runModal();
        m_data->writeBack();
    }
    backToSystemSettings(io_rpCmd);
}

void MnuComDlgC::backToSystemSettings(CommandC*& io_rpCmd)
{
    const ApplicationC* const pAppl = YantelC::getInstance()->getActiveAppl();
    // With no active application the count stays 0, so the test below stops at nofDlgs > 1 before
    // pAppl is used or a negative index is formed. With three dialogs open, this one must be the
    // active one and index 1 the one beneath it.
    const std::int16_t nofDlgs = pAppl != nullptr ? pAppl->getNofDlgs() : 0;
    const bool bOverSystemSettings = nofDlgs > 1 && pAppl->getActiveDlg() == this &&
                                     dynamic_cast<const MgrSysSettingDlgC*>(pAppl->getDlg(nofDlgs - 2)) != nullptr;
    if (!bOverSystemSettings) {
        // In the main settings menu's place there is nothing to close back
        // to: the system settings come instead.
        answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    // Opened over the system settings: a second one in this place would
    // share its dialog id with the one below.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    auto* const dlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(dlgCmd);
    if (dlgCmd != nullptr) {
        // Closing names no dialog to open; the one underneath comes back by itself.
        dlgCmd->setDlg(nullptr, DlgCmdC::MD_CLOSE);
        dlgCmd->setSender(this);
    }
    io_rpCmd = dlgCmd;
}

void MnuComDlgC::quitToMainMenu(CommandC*& io_rpCmd)
{
    if (staysAfterQuestion(io_rpCmd)) {
        return;
    }
    m_data->m_bNoWriteBack = true;
    answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
}

void MnuComDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    // A sender that is not an adget gives null and so id 0, which matches no case and ends in the
    // assertion.
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    switch (pSender != nullptr ? pSender->getId() : 0) {
    case ADG_BAUD:
        onBaud();
        return;
    case ADG_DATA_FORMAT:
        onDataFormat();
        return;
    case ADG_PARITY:
        onParity();
        return;
    case ADG_VALUE_73:
        onValue73();
        return;
    case ADG_VALUE_75:
        onValue75();
        return;
    case ADG_SOFTKEYS:
        // The sender is the whole softkey bar; the second switch finds out which key was pressed.
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        // Going back neither asks nor writes: the edits stay in the working record.
        backToSystemSettings(io_rpCmd);
        return;
    case SK_SAVE:
        saveAndClose(io_rpCmd);
        return;
    case SK_QUIT:
        quitToMainMenu(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

bool MnuComDlgC::refusedAsLocked(std::uint16_t i_id)
{
    if (!isParamLocked(static_cast<short>(i_id))) {
        return false;
    }
    InfoMsg6420C box;
    box.runModal();
    // The list already shows the refused choice, so it is set back from the unchanged record.
    update();
    return true;
}

void MnuComDlgC::onBaud()
{
    if (refusedAsLocked(STA_BAUD)) {
        return;
    }
    const TxtIdT text = m_adgLstBaud.getCurrentText();
    // Text 1471 is found at index 1 and gives code 4. A text outside the table leaves the code
    // alone.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(std::size(BAUD_TEXTS)); ++i) {
        if (BAUD_TEXTS[i] == text) {
            m_data->m_sSerial70 = static_cast<std::int16_t>(FIRST_BAUD + i);
        }
    }
    update();
}

void MnuComDlgC::onDataFormat()
{
    if (refusedAsLocked(STA_PARITY)) {
        return;
    }
    // Only the format is set here. The parity follows when update() reaches fillParityList(),
    // which replaces one that does not fit.
    const TxtIdT text = m_adgLstDataFormat.getCurrentText();
    if (text == TXT_FORMAT_1) {
        m_sDataFormat = 1;
    } else if (text == TXT_FORMAT_2) {
        m_sDataFormat = 2;
    }
    update();
}

void MnuComDlgC::onParity()
{
    if (refusedAsLocked(STA_PARITY)) {
        return;
    }
    // The format needs no update, since the list offers only parities that belong to it.
    switch (m_adgLstParity.getCurrentText()) {
    case TXT_PARITY_0: m_data->m_sSerial71 = 0; break;
    case TXT_PARITY_2: m_data->m_sSerial71 = 2; break;
    case TXT_PARITY_1: m_data->m_sSerial71 = 1; break;
    default: break;
    }
    update();
}

void MnuComDlgC::onValue73()
{
    if (refusedAsLocked(STA_SERIAL_73)) {
        return;
    }
    // A text that matches neither entry leaves the record as it was, and update() shows the old
    // value again.
    switch (m_adgLst73.getCurrentText()) {
    case TXT_73_OFF: m_data->m_sSerial73 = 0; break;
    case TXT_73_ON: m_data->m_sSerial73 = 1; break;
    default: break;
    }
    update();
}

void MnuComDlgC::onValue75()
{
    if (refusedAsLocked(STA_ACK_EXPECTED)) {
        return;
    }
    switch (m_adgLst75.getCurrentText()) {
    case TXT_ON: m_data->m_sSerial75 = 1; break;
    case TXT_OFF: m_data->m_sSerial75 = 0; break;
    default: break;
    }
    update();
}
