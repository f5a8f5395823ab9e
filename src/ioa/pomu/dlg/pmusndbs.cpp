#include "ioa/pomu/dlg/pmusndbs.h"

#include <cstdio>

#include "ioa/jobtable.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioline.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr char END_OF_TEXT = 26;

} // namespace

PomuSndDlgBaseC::PomuSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName, bool i_bFixedPoints,
                                 std::span<const PomuWriteCallS> i_calls)
    : UserDialogAdgC(i_dialogId),
      m_pcClassName(i_pcClassName),
      m_calls(i_calls),
      m_abortCmd(i_dialogId),
      m_countAdg(i_countId, &m_count, nullptr),
      m_jobNoAdg(i_countId + 1, &m_jobNo, nullptr),
      m_nameAdg(i_countId + 2, &m_name, nullptr),
      m_abortAdg(i_countId + 3, &m_abortCmd)
{
    QUARLO_ASSERT(true == isValid());
    const std::int16_t job = jobTableGetCurrentNo();
    m_sJobNo = static_cast<std::uint16_t>(job);
    m_sCount = static_cast<std::uint16_t>(i_bFixedPoints ? jobTableGetFixCount(job) : jobTableGetMeasCount(job));
    if (i_bFixedPoints) {
        jobTableGetCurrent(m_szJobName);
    } else {
        jobTableGetName(m_szJobName, job);
    }
    m_jobNo.format("%02d", m_sJobNo);
    m_count.format("%05d", m_sCount);
    m_name.format("%s", m_szJobName);
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d,%d", m_szJobName, job, jobTableGetFixCount(job),
                  jobTableGetMeasCount(job));
    sioSendBuffer();
}

PomuSndDlgBaseC::~PomuSndDlgBaseC()
{
    destroyView();
}

bool PomuSndDlgBaseC::isValid() const
{
    return m_countAdg.isValid() && m_jobNoAdg.isValid() && m_nameAdg.isValid() && DialogAdgC::isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void PomuSndDlgBaseC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_SERIALIO) {
        dispatchEvt(m_pcClassName, "handleSerialEvt", &PomuSndDlgBaseC::handleSerialEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void PomuSndDlgBaseC::handleCmd(CommandC*& io_rpCmd)
{
    // The abort button names no application: its command goes no further.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL && io_rpCmd->getId() == getId()) {
        delete io_rpCmd;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void PomuSndDlgBaseC::endApplication(CommandC*& io_rpCmd)
{
    auto* pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    io_rpCmd = pCmd;
}

void PomuSndDlgBaseC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage();
    if (io_rpCmd != nullptr || pText == nullptr || pText[0] != '?') {
        return;
    }
    if (m_bOver != 0) {
        endApplication(io_rpCmd);
        return;
    }
    for (const PomuWriteCallS& call : m_calls) {
        if (PomuWriterC::write(call.m_ulSection, call.m_lVariant, call.m_bBegin, call.m_bEnd) != 0) {
            endApplication(io_rpCmd);
            return;
        }
    }
    m_bOver = 1;
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    sioLineBuffer[0] = END_OF_TEXT;
    sioLineBuffer[1] = '\0';
    sioSendBuffer();
}
