/*
 * Shows live values from the EDM while a test display is open. onActivate saves the EDM mode,
 * starts a measurement program and then the timer. Timer events reach onTimer through handleEvent
 * of the shared base, and onTimer turns the stored reading into a bar level or digits.
 * onDeactivate undoes all three steps and relies on onActivate having saved the mode.
 */
#include "appl/esu/esu_dsig.h"

#include <cmath>
#include <limits>

#include "appl/com/com_fnc.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_dset.h"
#include "appl/esu/esu_msg.h"
#include "appl/esu/esu_sett.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Shared by the softkeys of both displays, so the command does not tell which key was pressed;
// handleUserCmd asks the softkey bar for that.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr std::int32_t INTERVAL_MS = 200;
constexpr std::int16_t PROGRAM_STOP = 0;
constexpr std::int16_t PROGRAM_SIGNAL = 4;
constexpr std::int16_t PROGRAM_FREQUENCY = 11;
constexpr char APPL_ID_EDM_SETUP = 'd';
constexpr std::int16_t WEAK_SIGNAL_TICKS = 5;

std::int16_t readEdmMode()
{
    // The result code is dropped: if the read writes nothing, the mode counts as 0.
    std::int16_t mode = 0;
    olmetGetSysShort(STA_EDM_MODE, &mode);
    return mode;
}

// The aiming beep sounds even with the beeper switched off.
void beepForced()
{
    // Starts as switched on, so a read that writes nothing leaves the user's setting untouched.
    std::int16_t beeper = 1;
    olmetGetSysShort(STA_BEEPER, &beeper);
    if (beeper == 0) {
        olmetSetSysShort(STA_BEEPER, 2);
    }
    olmetBeepNormal();
    if (beeper == 0) {
        olmetSetSysShort(STA_BEEPER, 0);
    }
}

} // namespace

// --- both displays ---------------------------------------------------------------

EsuTestDlgC::EsuTestDlgC(IdT i_dialogId, EsuSettingsC* i_pSettings, const char* i_pcClassName, IdT i_softkeysId,
                         std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_softkeys)
    : EsuDlgC(i_dialogId, i_pSettings, i_pcClassName), m_softkeys(i_softkeysId), m_back(*i_softkeys.begin()),
      m_exit(*(i_softkeys.end() - 1))
{
    // The list needs at least one id, because the initialisers above dereference its first and
    // last elements.
    for (const SoftkeysAdgC::SoftkeyIdT id : i_softkeys) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
}

void EsuTestDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (senderId(io_rpCmd) != m_softkeys.getId()) {
        QUARLO_ASSERT(false);
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT id = m_softkeys.getLastSoftkeyId();
    // BACK and EXIT are tested first, so onOwnSoftkey is asked about the remaining ids alone.
    if (id == m_back) {
        answerSettingsDialog(io_rpCmd);
    } else if (id == m_exit) {
        answerEsuTerminate(io_rpCmd);
    } else if (!onOwnSoftkey(id)) {
        QUARLO_ASSERT(false);
    }
}

void EsuTestDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(className(), "onTimer", &EsuTestDlgC::onTimer, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void EsuTestDlgC::onDeactivate()
{
    // The saved mode also overwrites whatever mode the softkeys of the frequency display switched
    // to.
    m_timer.stop();
    olmetDoMeasure(PROGRAM_STOP, 0);
    olmetSetSysShort(STA_EDM_MODE, m_sSavedEdmMode);
}

// --- signal -----------------------------------------------------------------------

RcT EsuSignalDlgC::readSignal(double* o_pValue)
{
    double display = 0.0;
    return olmetGetSysDouble(SYS_SIGNAL, READ_MODE_STORED, &display, o_pValue);
}

// onTimer reads through this pointer, so a replacement takes effect at the next tick. It must not
// be null.
EsuSignalDlgC::ReadSignalFn EsuSignalDlgC::s_pfnReadSignal = &EsuSignalDlgC::readSignal;

EsuSignalDlgC::EsuSignalDlgC(EsuSettingsC* i_pSettings)
    : EsuTestDlgC(DIALOG_ID, i_pSettings, getClassName(), ADG_SOFTKEYS, {SK_BACK, SK_EXIT}),
      m_adgLevel(ADG_LEVEL, &m_fLevel)
{
    QUARLO_ASSERT(true == isValid ());
}

EsuSignalDlgC::~EsuSignalDlgC() = default;

void EsuSignalDlgC::onActivate()
{
    // The signal of the mode chosen here, before it is applied.
    m_sSavedEdmMode = readEdmMode();
    olmetSetSysShort(STA_EDM_MODE, m_pSettings->m_sEdmMode);
    olmetDoMeasure(PROGRAM_SIGNAL, 0);
    m_timer.start(INTERVAL_MS);
}

void EsuSignalDlgC::onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already waiting in the slot wins, and the tick is dropped without being counted.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    double value = 0.0;
    if (s_pfnReadSignal(&value) != RC_OK) {
        EsuMsg1960C box;
        box.runModal();
        answerSettingsDialog(io_rpCmd);
        return;
    }
    // The raw value is in hundredths: 4200 gives a level of 42, while 12500 gives 125 and is cut
    // to 100.
    const double level = value / 100.0;
    m_fLevel = static_cast<float>(level < 0.0 ? 0.0 : (level > 100.0 ? 100.0 : level));
    ++m_sTickCount;
    // Raw 20 gives level 0.2 and beeps at each fifth tick, about once a second; from raw 25 on
    // each tick beeps. At 0.08 or below it stays silent while the count runs on, so a weak signal
    // after a long silence beeps at once.
    if ((m_fLevel > 0.08F && m_fLevel < 0.25F && m_sTickCount >= WEAK_SIGNAL_TICKS) ||
        (m_fLevel >= 0.25F && m_sTickCount >= 1)) {
        m_sTickCount = 0;
        beepForced();
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

// --- frequency --------------------------------------------------------------------

EsuFreqDlgC::EsuFreqDlgC(EsuSettingsC* i_pSettings)
    : EsuTestDlgC(DIALOG_ID, i_pSettings, getClassName(), ADG_SOFTKEYS,
                  {SK_BACK, SK_TO_PRISM, SK_TO_REFLECTORLESS, SK_EXIT}),
      m_adgFreq(ADG_FREQUENCY, &m_freqText, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

EsuFreqDlgC::~EsuFreqDlgC() = default;

void EsuFreqDlgC::onActivate()
{
    m_sSavedEdmMode = readEdmMode();
    olmetDoMeasure(PROGRAM_FREQUENCY, 0);
    refresh();
    m_timer.start(INTERVAL_MS);
}

bool EsuFreqDlgC::onOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_id)
{
    if (i_id != SK_TO_PRISM && i_id != SK_TO_REFLECTORLESS) {
        return false;
    }
    // Switches when the key asks for the other kind: mode 7 with SK_TO_PRISM compares true with
    // true and switches, mode 1 with the same key compares false with true and stays.
    if (EsuSettingsC::isMode6to9(readEdmMode()) == (i_id == SK_TO_PRISM)) {
        fncSwitchEdmMode(APPL_ID_EDM_SETUP, false, true);
        refresh();
    }
    return true;
}

void EsuFreqDlgC::onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    refresh();
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void EsuFreqDlgC::refresh()
{
    double display = 0.0;
    double value = 0.0;
    if (olmetGetSysDouble(SYS_FREQUENCY, READ_MODE_STORED, &display, &value) != RC_OK) {
        // Until a value comes, the program is started again.
        olmetDoMeasure(PROGRAM_STOP, 0);
        olmetDoMeasure(PROGRAM_FREQUENCY, 0);
        return;
    }
    // A value no integer holds (the unset one among them) has no digits
    // to show.
    if (!(value > static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0 &&
          value < static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0)) {
        // NaN fails both comparisons and so ends here too; the previous text stays. The bounds lie
        // one outside the integer range because the cast below drops the fraction.
        return;
    }
    // Padded with zeros to nine digits: 1234567.8 is shown as 001234567.
    m_freqText.format("%9.9d", static_cast<int>(value));
}
