// What the two Pomu send dialogs share: the progress fields of their
// format-driven twins, the job line at the start, and the whole Pomu text
// written at the peer's first request by a fixed order of writer calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class SerialIOEvtC;

// One call of the Pomu writer: section, variant, begin, end.
struct PomuWriteCallS {
    std::uint32_t m_ulSection;
    std::int32_t m_lVariant;
    bool m_bBegin;
    bool m_bEnd;
};

class PomuSndDlgBaseC : public UserDialogAdgC {
public:
    static constexpr std::size_t JOB_NAME_SIZE = 18;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    std::uint16_t getCount() const { return m_sCount; }
    std::uint16_t getJobNo() const { return m_sJobNo; }
    const char* getJobName() const { return m_szJobName; }

protected:
    // i_countId: the first of the four field ids; i_bFixedPoints: the count
    // shown is the job's fixed points, else its measurements.
    PomuSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName, bool i_bFixedPoints,
                    std::span<const PomuWriteCallS> i_calls);
    ~PomuSndDlgBaseC() override;

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);
    static void endApplication(CommandC*& io_rpCmd);

    const char* m_pcClassName;
    std::span<const PomuWriteCallS> m_calls;
    WStringC m_count;
    WStringC m_jobNo;
    WStringC m_name;
    ApplCmdC m_abortCmd;
    StringAdgC m_countAdg;
    StringAdgC m_jobNoAdg;
    StringAdgC m_nameAdg;
    ButtonAdgC m_abortAdg;
    std::uint16_t m_sCount = 0;
    std::uint16_t m_sJobNo = 0;
    char m_szJobName[JOB_NAME_SIZE] = {};
    std::uint8_t m_bOver = 0;
};
