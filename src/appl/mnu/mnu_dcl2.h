// The date page: the clock's date and the date format (short 224), both
// written at once. Cancelling puts back the clock as it was when the page
// was built, and the format.
#pragma once

#include <cstdint>

#include "appl/mnu/mnu_dclk.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/slistadg.h"

class MnuCl2DlgC : public MnuClockDlgC {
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

    static const char* getClassName() { return "MnuCl2DlgC"; }

private:
    void onFormat();
    void refresh() override;
    void restore() override;
    bool isChanged() const override;
    bool takeEntry(const EventHandlerC* i_pSender) override;

    std::int16_t m_sFormat = 0;
    std::int16_t m_sEntryFormat = 0;
    DateAdgC m_adgDateShown;
    DateAdgC m_adgDate;
    SelectionListAdgC m_adgLstFormat;
};

static_assert(fitsDlgPool<MnuCl2DlgC>());
