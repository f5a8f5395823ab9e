// The date page: the clock's date and the date format (short 224), both
// written at once. Cancelling puts back the clock as it was when the page
// was built, and the format.
#pragma once

#include <cstdint>

#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/timer.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TimerEvtC;

class MnuCl2DlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 870;
    static constexpr IdT ADG_DATE_SHOWN = 871;
    static constexpr IdT ADG_DATE = 872;
    static constexpr IdT ADG_SOFTKEYS = 873;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_KEEP = 874;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 875;
    static constexpr IdT ADG_FORMAT = 876;

    MnuCl2DlgC();
    ~MnuCl2DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "MnuCl2DlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void onFormat();
    void refresh();
    void restore();
    bool isChanged() const;

    DateTimeC m_now;
    DateTimeC m_entry;
    std::int16_t m_sFormat = 0;
    std::int16_t m_sEntryFormat = 0;
    TimerC m_timer;
    DateAdgC m_adgDateShown;
    DateAdgC m_adgDate;
    SoftkeysAdgC m_softkeys;
    SelectionListAdgC m_adgLstFormat;
};

static_assert(fitsDlgPool<MnuCl2DlgC>());
