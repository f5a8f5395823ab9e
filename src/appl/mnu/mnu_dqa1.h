// The first status page: the number of jobs, the battery, the functions of
// the USER and REC keys, the compensator and other switches, the Hz
// direction, the record destination, date and time, the internal
// temperature and the calibration values, read again every second. Nothing
// on it is edited; its softkeys lead to the second page and to the time and
// date pages.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TimerEvtC;

class MnuQa1DlgC : public UserCmdDispatchC<MnuQa1DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 900;
    static constexpr IdT ADG_JOBS = 901;
    static constexpr IdT ADG_DASH = 902;
    static constexpr IdT ADG_BATTERY = 903;
    static constexpr IdT ADG_USER_KEY = 904;
    static constexpr IdT ADG_REC_KEYS = 905;
    static constexpr IdT ADG_COMPENSATOR = 906;
    static constexpr IdT ADG_VALUE_179 = 907;
    static constexpr IdT ADG_VALUE_176 = 908;
    static constexpr IdT ADG_HZ_DIR = 909;
    static constexpr IdT ADG_RECORD_DEST = 910;
    static constexpr IdT ADG_VALUE_106 = 911;
    static constexpr IdT ADG_DATE = 912;
    static constexpr IdT ADG_TIME = 913;
    static constexpr IdT ADG_TEMPERATURE = 914;
    static constexpr IdT ADG_CAL_934 = 915;
    static constexpr IdT ADG_CAL_935 = 916;
    static constexpr IdT ADG_CAL_946 = 917;
    static constexpr IdT ADG_SOFTKEYS = 918;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PAGE_2 = 919;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TIME = 920;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DATE = 921;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MAIN_MENU = 922;
    static constexpr std::int32_t REFRESH_MS = 1000;

    MnuQa1DlgC();
    ~MnuQa1DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

    void refresh();
    const TimerC& getTimer() const { return m_timer; }

    static const char* getClassName() { return "MnuQa1DlgC"; }

private:
    // The strings of the text fields 901 to 911 and 914, by adget.
    enum TextE { JOBS, DASH, BATTERY, USER_KEY, REC_KEYS, COMPENSATOR, VALUE_179, VALUE_176, HZ_DIR, RECORD_DEST,
                 VALUE_106, TEMPERATURE, NOF_TEXTS };

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd);
    friend UserCmdDispatchC<MnuQa1DlgC, UserDialogAdgC>;
    void handleUserCmd(CommandC*& io_rpCmd);

    TimerC m_timer;
    DateTimeC m_now;
    double m_d934 = 0.0;
    double m_d935 = 0.0;
    double m_d946 = 0.0;
    WStringC m_texts[NOF_TEXTS];
    StringAdgC m_adgTexts[NOF_TEXTS];
    DateAdgC m_adgDate;
    TimeAdgC m_adgTime;
    AngleDifferenceAdgC m_adgCal934;
    AngleDifferenceAdgC m_adgCal935;
    AngleDifferenceAdgC m_adgCal946;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<MnuQa1DlgC>());
