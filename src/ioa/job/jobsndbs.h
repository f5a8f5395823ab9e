// What the two job send dialogs share: the progress fields (record count,
// job number, job name, abort button), the walk over the jobs of a
// transfer, one export step per request of the peer or per tick of the step
// timer, and the replies at the end. The two dialogs differ in the export
// they drive (measurements or fixed points) and in how they read the peer's
// answers.
#pragma once

#include <cstdint>

#include "ioa/ioadlg.h"
#include "lib_mmi/timer.h"

// The root's redraw before every event, switched off while lines flow at
// the step timer's pace and on again when the transfer is over.
void suspendRedraw();
void resumeRedraw();

class JobSndDlgBaseC : public IoTransferDlgC {
public:
    std::uint16_t getJobNo() const { return m_sNumber; }
    const char* getJobName() const { return m_szName; }
    bool isOver() const { return m_bOver != 0; }

protected:
    // i_countId: the first of the four field ids (count, number, name,
    // button); the abort command carries the dialog id.
    JobSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName);
    ~JobSndDlgBaseC() override;

    // The steps of the constructor, run by the derived class once it can
    // make its export: the named job (s_bNumberGiven) or the first used one.
    void begin(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec, std::uint8_t i_remoteCaller,
               std::uint8_t i_closeOnEnd);
    bool nextJob(bool i_bFirstJob);
    // One export step; true when it sent the end of the text.
    bool sendNext();

    // The export of the dialog: made (none when its pool is exhausted),
    // started for a named job or a job of the walk, stepped, deleted.
    virtual bool createExport(const char* i_pJobName, bool i_bRemoteMode, bool i_bFirstJob) = 0;
    virtual void deleteExport() = 0;
    virtual bool startNamedJob() = 0;
    virtual bool startNextJob() = 0;
    virtual int step() = 0;
    virtual std::int16_t countOf(std::int16_t i_job) const = 0;
    // Sends the first line of a named job for the data manager (no peer
    // asks for it); false: nothing is sent before the first request.
    virtual bool sendsFirstLineAtOnce() const = 0;
    // Sends the end of a job whose start failed, when the export has one.
    virtual void sendFailedStartEnd() = 0;
    // The peer's answer: true lets the next line go out; otherwise o_rpCmd
    // may already hold what ends or keeps the dialog.
    virtual bool isRequest(const char* i_pText, CommandC*& o_rpCmd) = 0;

    void endDialog(CommandC*& io_rpCmd);
    // Reply 1, once per dialog.
    void refuse();
    // The transfer is over with no job: the fields show none.
    void endWithoutJob();

    std::uint8_t m_bOver = 0;
    std::uint8_t m_bDone = 0;
    std::uint8_t m_bAllJobs = 0;
    std::uint8_t m_bRemoteMode = 0;
    std::uint8_t m_bCloseOnEnd = 0;
    std::uint16_t m_sStepMsec = 0;
    std::int32_t m_lastState = 0;
    TimerC m_stepTimer;
    // A reply 1 went out already: the end of a failed start sends no second.
    bool m_bRefused = false;

private:
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;
};
