// A Pomu text with points received into the current job (on the layout of
// the receive-coordinates dialog): the whole import runs at the first text.
#pragma once

#include "ioa/ioadlg.h"

class PomuRcvCrdDlgC : public IoTransferDlgC {
public:
    static constexpr IdT DLG_ID = 8460;
    static constexpr IdT ADG_COUNT = 8461;
    static constexpr IdT ADG_ABORT = 8464;

    PomuRcvCrdDlgC();
    // After an import that failed on a point: reply 4 and the peer's two
    // closing "c" lines answered; otherwise the job line or reply 0.
    ~PomuRcvCrdDlgC() override;

    static const char* getClassName() { return "PomuRcvCrdDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    // The import's line hook: the count of the receiving dialog.
    static void showStoredPoints(std::uint16_t i_usStoredPoints);

    // The dialog whose import runs, and its count when it began.
    static PomuRcvCrdDlgC* s_pReceiving;
    std::uint16_t m_usCountBefore = 0;
};

static_assert(fitsDlgPool<PomuRcvCrdDlgC>());
