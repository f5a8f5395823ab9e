// The time page: the clock's time of day, set by an entry that goes to the
// clock at once. Cancelling puts back the time the page showed just before
// the first edit.
#pragma once

#include "appl/mnu/mnu_dclk.h"
#include "lib_mmi/timeadg.h"

class MnuCl1DlgC : public MnuClockDlgC {
public:
    static constexpr IdT DIALOG_ID = 850;
    static constexpr IdT ADG_TIME_SHOWN = 851;
    static constexpr IdT ADG_TIME = 852;
    static constexpr IdT ADG_SOFTKEYS = 853;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_KEEP = 854;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 855;

    MnuCl1DlgC();
    ~MnuCl1DlgC() override;

    static const char* getClassName() { return "MnuCl1DlgC"; }

private:
    void refresh() override;
    void restore() override;
    bool isChanged() const override { return m_bEdited; }
    bool takeEntry(const EventHandlerC* i_pSender) override;

    bool m_bEdited = false;
    TimeAdgC m_adgTimeShown;
    TimeAdgC m_adgTime;
};

static_assert(fitsDlgPool<MnuCl1DlgC>());
