// The time page: the clock's time of day, set by an entry that goes to the
// clock at once. Cancelling puts back the time the page showed just before
// the first edit.
#pragma once

#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timer.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TimerEvtC;

class MnuCl1DlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 850;
    static constexpr IdT ADG_TIME_SHOWN = 851;
    static constexpr IdT ADG_TIME = 852;
    static constexpr IdT ADG_SOFTKEYS = 853;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_KEEP = 854;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 855;

    MnuCl1DlgC();
    ~MnuCl1DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "MnuCl1DlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void refresh();
    void restore();

    DateTimeC m_now;
    DateTimeC m_entry;
    TimerC m_timer;
    bool m_bEdited = false;
    TimeAdgC m_adgTimeShown;
    TimeAdgC m_adgTime;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<MnuCl1DlgC>());
