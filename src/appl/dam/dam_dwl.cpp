/*
 * Offers jobs, kinds of data and output formats in lists and starts the send dialog that fits the
 * choice. The constructor fills the job and format lists together with arrays of numbers, and send
 * looks the number up by the list's index, so list and array must grow in step. The destructor
 * selects the job that the constructor noted and resets the protocol that send may have set.
 */
#include "appl/dam/dam_dwl.h"

#include <cstring>

#include "appl/com/com_busy.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "ioa/form.h"
#include "ioa/job/jobscdlg.h"
#include "ioa/job/jobsodlg.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/dlgcmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// The format a transfer program on the computer reads; written so, with a
// small letter.
constexpr char PRESELECTED_FORMAT[] = "quibo";
// The built-in format that runs under the transfer protocol.
constexpr std::int16_t CAD_FORMAT = 7;

} // namespace

DamDwl1DlgC::DamDwl1DlgC(DamApplC* i_pAppl)
    : DamDlgC(DLG_ID, i_pAppl),
      m_softkeys(ADG_SOFTKEYS),
      m_jobAdg(ADG_JOBS),
      m_kindAdg(ADG_KIND),
      m_formatAdg(ADG_FORMATS)
{
    LongBusyC busy;
    m_kindAdg.addText(TXT_MEASUREMENTS, nullptr);
    m_kindAdg.addText(TXT_COORDINATES, nullptr);
    m_kindAdg.setIdx(0);
    m_jobAdg.addText(TXT_ALL_JOBS, nullptr);
    m_jobAdg.setIdx(0);
    m_formatNames[0].format("%s", "Zemf");
    m_formatAdg.addString(&m_formatNames[0], nullptr);
    m_formatAdg.setIdx(0);
    QUARLO_ASSERT(true == isValid());

    jobTableRefresh();
    m_sCurrentJobNo = jobTableGetCurrentNo();
    // Position 0 keeps the number 0, which send takes as all jobs. Used jobs close up behind it:
    // with only jobs 3 and 7 in use, positions 1 and 2 hold 3 and 7 and the rest hold NO_JOB.
    int position = 1;
    for (std::int16_t n = 1; n < NOF_JOB_ENTRIES; ++n) {
        char name[FSItemC::TEXT_SIZE + 1] = {};
        if (jobTableIsUsed(n) && jobTableGetName(name, n)) {
            m_jobNames[position].format("%s", name);
            m_jobAdg.addString(&m_jobNames[position], nullptr);
            m_jobNumbers[position++] = n;
        }
    }
    for (; position < NOF_JOB_ENTRIES; ++position) {
        m_jobNumbers[position] = NO_JOB;
    }

    // Position 0 is Zemf and keeps the number 0; with formats 2 and 5 defined, positions 1 and 2
    // hold 2 and 5.
    int formats = 1;
    {
        FormC form(false);
        for (std::int16_t n = 2; n <= 5; ++n) {
            char name[FSItemC::TEXT_SIZE + 1] = {};
            if (form.isDefined(n) && form.getName(name, sizeof name, n)) {
                m_formatNames[formats].format("%s", name);
                m_formatAdg.addString(&m_formatNames[formats], nullptr);
                m_formatNumbers[formats++] = n;
            }
        }
    }
    const std::size_t length = std::strlen(PRESELECTED_FORMAT);
    for (int i = 0; i < formats; ++i) {
        char name[WStringC::MAXLEN + 1] = {};
        m_formatNames[i].getString(name, sizeof name);
        // Only the start of the name has to match, capitals count, and the first hit wins; with
        // none the list stays on entry 0.
        if (std::strncmp(name, PRESELECTED_FORMAT, length) == 0) {
            m_formatAdg.setIdx(static_cast<SelectionListAdgC::IdxT>(i));
            break;
        }
    }
    m_softkeys.addSoftkey(SK_SEND, damCmd<DamDwl1DlgC>());
}

DamDwl1DlgC::~DamDwl1DlgC()
{
    jobTableSelect(m_sCurrentJobNo, false);
    sioResetProtocol();
}

bool DamDwl1DlgC::isValid() const
{
    return DamDlgC::isValid() && m_softkeys.isValid() && m_jobAdg.isValid() && m_kindAdg.isValid() &&
           m_formatAdg.isValid();
}

void DamDwl1DlgC::onActivate()
{
    const RcT retval = writeStatusValue(STA_ACTIVE_TRANSFER, 0);
    QUARLO_ASSERT(RC_OK == retval);
    YantelC::getInstance()->setRedraw(true);
    DamDlgC::onActivate();
}

void DamDwl1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_SEND)) {
        send(io_rpCmd);
    }
}

void DamDwl1DlgC::send(CommandC*& io_rpCmd)
{
    std::uint16_t stepMs = STEP_MS;
    {
        FormC form(false);
        form.setActive(m_formatNumbers[m_formatAdg.getIdx()]);
        if (form.getActiveFormatNo() == CAD_FORMAT) {
            sioSetTransferProtocol();
            stepMs = 0;
        }
    }
    std::int16_t jobNo = m_jobNumbers[m_jobAdg.getIdx()];
    SerialIOApplicationC::s_bNumberGiven = 1;
    m_bAllJobs = jobNo == 0;
    if (m_bAllJobs) {
        // All jobs still passes a job number beside the flag: with jobs 3 and 7 in use the send
        // dialog gets 3 and allJobs 1.
        jobNo = m_jobNumbers[1];
    }
    const auto job = static_cast<std::uint16_t>(jobNo);
    const std::uint8_t allJobs = m_bAllJobs ? 1 : 0;
    UserDialogAdgC* pSend = nullptr;
    // Index 1 means coordinates because the constructor adds that text second; the two places must
    // change together.
    if (m_kindAdg.getIdx() == 1) {
        pSend = new JobSndCrdDlgC(job, allJobs, stepMs, 0, 1);
    } else {
        pSend = new JobSndMeaDlgC(job, allJobs, stepMs, 0, 1);
    }
    answerDlgCmd(pSend, DlgCmdC::MD_OPEN, io_rpCmd);
}
