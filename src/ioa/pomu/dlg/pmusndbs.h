// What the two Pomu send dialogs share: the progress fields of their
// format-driven twins, the job line at the start, and the whole Pomu text
// written at the peer's first request by a fixed order of writer calls.
#pragma once

#include <cstdint>
#include <span>

#include "ioa/ioadlg.h"

// One call of the Pomu writer: section, variant, begin, end.
struct PomuWriteCallS {
    std::uint32_t m_ulSection;
    std::int32_t m_lVariant;
    bool m_bBegin;
    bool m_bEnd;
};

class PomuSndDlgBaseC : public IoTransferDlgC {
protected:
    // i_countId: the first of the four field ids; i_bFixedPoints: the count
    // shown is the job's fixed points, else its measurements.
    PomuSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName, bool i_bFixedPoints,
                    std::span<const PomuWriteCallS> i_calls);

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    std::span<const PomuWriteCallS> m_calls;
    std::uint8_t m_bOver = 0;
};
