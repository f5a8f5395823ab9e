// The receive-coordinates dialog (8460): fixed points, one per line of the
// active format, stored into the selected job through the fixed-point
// transfer, each line answered.
#pragma once

#include "ioa/ioadlg.h"

class JobRcvCrdDlgC : public IoTransferDlgC {
public:
    static constexpr IdT DLG_ID = 8460;
    static constexpr IdT ADG_COUNT = 8461;
    static constexpr IdT ADG_JOB_NO = 8462;
    static constexpr IdT ADG_JOB_NAME = 8463;
    static constexpr IdT ADG_ABORT = 8464;

    explicit JobRcvCrdDlgC(std::uint16_t i_job);
    // The last answer once the peer ended the transfer: reply 1 after an
    // abort, reply 0, or the job line with the new counts.
    ~JobRcvCrdDlgC() override;

    static const char* getClassName() { return "JobRcvCrdDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    std::uint8_t m_bCleared = 0;
    std::uint8_t m_bEnded = 0;
};

static_assert(fitsDlgPool<JobRcvCrdDlgC>());
