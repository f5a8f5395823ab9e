/*
 * Fills a read-only status page from system values and fills it again on each tick of its own
 * timer. The adgets are given the addresses of member strings, doubles and one date-time, so
 * refresh() only has to rewrite those members. Key and timer events go to their own handlers and
 * the rest to the base class. ESC and the softkeys leave by answering a command that names the
 * next dialog or ends the application.
 */
#include "appl/mnu/mnu_dqa1.h"

#include "appl/com/com_func.h"
#include "appl/com/com_job.h"
#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dcl1.h"
#include "appl/mnu/mnu_dcl2.h"
#include "appl/mnu/mnu_dqa2.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timerevt.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The four softkeys are registered with this one command, so it cannot tell which was pressed;
// handleUserCmd() asks the softkey adget for that.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t TXT_ON = 70;
constexpr std::int16_t TXT_OFF = 71;
constexpr std::int16_t TXT_DUAL_AXIS = 950;
constexpr std::int16_t TXT_SINGLE_AXIS = 951;
constexpr std::int16_t TXT_HZ_RIGHT = 952;
constexpr std::int16_t TXT_HZ_LEFT = 953;
constexpr std::int16_t TXT_TO_INTERFACE = 954;
constexpr std::int16_t TXT_TO_JOB = 955;
constexpr std::int16_t TXT_USER_NONE = 112;
// The functions of the USER key 1 to 13; 7 and 8 have each other's text.
constexpr std::int16_t USER_KEY_TEXTS[] = {113, 114, 115, 116, 117, 118, 120, 119, 121, 122, 123, 124, 125};
constexpr std::int16_t TXT_REC_1 = 131;
constexpr std::int16_t TXT_REC_2 = 132;

// Just the value 1 counts as on; 0 and anything else show the off text.
std::int16_t onOff(std::uint16_t i_id)
{
    return readStatusValue(i_id) == 1 ? TXT_ON : TXT_OFF;
}

} // namespace

// The text adgets stand in the order of TextE, so m_adgTexts[i] shows m_texts[i]. The values are
// declared ahead of the adgets in the class and therefore exist before, and outlive, the adgets
// that point at them.
MnuQa1DlgC::MnuQa1DlgC()
    : DispatchC(DIALOG_ID), m_timer(0),
      m_adgTexts{{ADG_JOBS, &m_texts[JOBS], nullptr},
                 {ADG_DASH, &m_texts[DASH], nullptr},
                 {ADG_BATTERY, &m_texts[BATTERY], nullptr},
                 {ADG_USER_KEY, &m_texts[USER_KEY], nullptr},
                 {ADG_REC_KEYS, &m_texts[REC_KEYS], nullptr},
                 {ADG_COMPENSATOR, &m_texts[COMPENSATOR], nullptr},
                 {ADG_VALUE_179, &m_texts[VALUE_179], nullptr},
                 {ADG_VALUE_176, &m_texts[VALUE_176], nullptr},
                 {ADG_HZ_DIR, &m_texts[HZ_DIR], nullptr},
                 {ADG_RECORD_DEST, &m_texts[RECORD_DEST], nullptr},
                 {ADG_VALUE_106, &m_texts[VALUE_106], nullptr},
                 {ADG_TEMPERATURE, &m_texts[TEMPERATURE], nullptr}},
      m_adgDate(ADG_DATE, &m_now, nullptr), m_adgTime(ADG_TIME, &m_now, nullptr),
      m_adgCal934(ADG_CAL_934, &m_d934, nullptr), m_adgCal935(ADG_CAL_935, &m_d935, nullptr),
      m_adgCal946(ADG_CAL_946, &m_d946, nullptr), m_softkeys(ADG_SOFTKEYS)
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_PAGE_2, SK_TIME, SK_DATE, SK_MAIN_MENU}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
}

MnuQa1DlgC::~MnuQa1DlgC() = default;

void MnuQa1DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_timer.start(REFRESH_MS);
    // Fills the page at once, as the first tick is a full REFRESH_MS away.
    refresh();
}

void MnuQa1DlgC::onDeactivate()
{
    // Undoes onActivate() in reverse order: the timer ends before the base class deactivates the
    // page.
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void MnuQa1DlgC::refresh()
{
    // One reading serves both the date and the time field, so the two cannot fall on different
    // sides of midnight.
    m_now = readClockDateTime();
    const short jobs = getNumberOfJobs();
    // Bit 15 marks a negative count, which shows as 0: -1 gives "0", 12 gives "12".
    m_texts[JOBS].format("%d", (jobs & 0x8000) != 0 ? 0 : jobs);
    m_texts[DASH] = WStringC("-");
    // The value counts tenths of the full charge: 7 shows as "70%".
    m_texts[BATTERY].format("%d%%", readStatusValue(STA_BATTERY) * 10);
    const std::int16_t on = readStatusValue(STA_COMPENSATOR);
    const std::int16_t dual = readStatusValue(STA_COMPENSATOR_DUAL);
    // The dual-axis text needs both values to be 1, the single-axis text 1 and 0. Other pairs,
    // such as 0 and 1, show as off.
    m_texts[COMPENSATOR] = RStringC(on == 1 && dual == 1 ? TXT_DUAL_AXIS : on == 1 && dual == 0 ? TXT_SINGLE_AXIS : TXT_OFF);
    m_texts[VALUE_176] = RStringC(onOff(STA_CORR_176));
    m_texts[VALUE_179] = RStringC(onOff(STA_CORR_179));
    const std::int16_t userKey = readStatusValue(STA_USER_KEY);
    // The range check keeps the index inside the thirteen entries: 7 reads index 6, text 120,
    // while 0 or 14 gives TXT_USER_NONE.
    m_texts[USER_KEY] = RStringC(userKey >= 1 && userKey <= 13 ? USER_KEY_TEXTS[userKey - 1] : TXT_USER_NONE);
    const std::int16_t recKeys = readStatusValue(STA_REC_KEYS);
    m_texts[REC_KEYS] = RStringC(recKeys == 1 ? TXT_REC_1 : recKeys == 2 ? TXT_REC_2 : TXT_OFF);
    double temperature = readStatusValue(STA_INSTRUMENT_TEMPERATURE);
    if (readStatusValue(STA_TEMPERATURE_UNIT) == OLMET_TEMP_FAHRENHEIT) {
        // Worked out in double to keep the fraction: 21 becomes 69.8.
        temperature = temperature * 9.0 / 5.0 + 32.0;
    }
    makeTemperatureText(temperature, m_texts[TEMPERATURE], false);
    m_texts[HZ_DIR] = RStringC(readStatusValue(STA_HZ_DIRECTION) == 1 ? TXT_HZ_RIGHT : TXT_HZ_LEFT);
    m_texts[RECORD_DEST] = RStringC(readStatusValue(STA_RECORD_DESTINATION) == 1 ? TXT_TO_INTERFACE : TXT_TO_JOB);
    m_texts[VALUE_106] = RStringC(onOff(STA_SWITCH_106));
    m_d934 = readDoubleValue(SYS_CAL_934, READ_MODE_STORED);
    m_d935 = readDoubleValue(SYS_CAL_935, READ_MODE_STORED);
    m_d946 = readDoubleValue(SYS_CAL_946, READ_MODE_STORED);
}

void MnuQa1DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event matches neither branch and reaches the base class call at the end.
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MnuQa1DlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &MnuQa1DlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MnuQa1DlgC::handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd)
{
    // A tick is taken only while no command is pending, so it cannot overwrite another answer;
    // ticks of other timers are left alone.
    if (io_rpCmd == nullptr && isOwnTimer(i_e, m_timer)) {
        refresh();
        // Marks the tick as answered although there is nothing further to carry out.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MnuQa1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(EventC::EVT_KEY==i_e->getType());
    // Other keys leave the pending command as it is.
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}

void MnuQa1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    // The last softkey id says something about this command only if the softkeys sent it.
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_PAGE_2:
        answerMnuDialog(this, new MnuQa2DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_TIME:
        answerMnuDialog(this, new MnuCl1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_DATE:
        answerMnuDialog(this, new MnuCl2DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_MAIN_MENU:
        answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
        return;
    default:
        delete io_rpCmd;
        io_rpCmd = nullptr;
        QUARLO_ASSERT(false);
        return;
    }
}
