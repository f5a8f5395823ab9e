// The job measurement export: the records of one job go out over the serial
// line one line per step, laid out by the active output format (a stored or
// the built-in FRT format) or left to the instrument OS's Zemf blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ioa/dataword.h"
#include "ioa/frtformat.h"
#include "ioa/jobtrans.h"
#include "ioa/xmltags.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/retcodes.h"
#include "mmii/classpool.h"

class FSMeasurementC;

class JobMeasC : public JobTransferC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    static constexpr std::size_t JOB_NAME_SIZE = 17;
    static constexpr std::size_t POINT_ID_SIZE = 17;

    // Answers of run.
    static constexpr int RUN_LINE_SENT = 12;
    static constexpr int RUN_RECORDS_DONE = 5;
    static constexpr int RUN_JOB_DONE = 13;
    static constexpr int RUN_FORMAT_FAILED = 15;

    // No job name: the current job's. The first job of a transfer sends the
    // file header and starts the counters at 1; later jobs go on counting.
    JobMeasC(const char* i_pJobName, std::uint8_t i_placeholderLines, std::uint8_t i_firstJob);
    ~JobMeasC() override;
    JobMeasC(const JobMeasC&) = delete;
    JobMeasC& operator=(const JobMeasC&) = delete;

    // Readies the job; false when the job or the format cannot be used.
    bool publishDefaults();
    // 12 a line was sent, 5 once when the records are exhausted, 13 the job
    // is done, 15 a line could not be formatted.
    int run();
    bool publishRecord();
    bool nextRecord();
    // Leaves only the end of the job to do: its trailer line, if any.
    void queueEnd();

    bool isValid() const { return s_pool.isInUse(this); }
    const char* getJobName() const { return m_jobName; }

    CLASS_POOL_MEMBERS;

private:
    // The record's words published; its record code set. 0 when it has a
    // line of its own, otherwise why not.
    std::int16_t publishStored();
    std::int16_t publishStation();
    std::int16_t publishMeasurement();
    std::int16_t publishHiddenPointAsMeasurement();
    void publishOwnCode(const FSAddressC& i_point);
    bool isCarryEndedBefore(const FSAddressC& i_point);
    bool lookUp(std::int8_t i_kind, std::int32_t i_code, std::int16_t i_selector);
    void lookUpFront(std::int8_t i_kind, std::int32_t i_code, std::int16_t i_selector);
    int formatAndSend();
    int sendZemfBlock();
    void trackXml(bool i_bHeaderLine);

    StateQueueC m_states;
    int m_lastFormatResult = 0;
    bool m_bBuiltinZemf = false;
    bool m_bOwnsForm = false;
    bool m_bDefaultsDone = false;
    std::uint16_t m_sApplResultStep = 0;
    bool m_bFirstJob;
    bool m_bReportEnd = true;
    bool m_bPlaceholderLines;
    std::int32_t m_nRecordCode = 0;
    std::int16_t m_sHzDirection = -1; // the setting at the start, -1 none read
    std::int16_t m_sLastSelector = -1;
    std::int16_t m_sSelector = -1;
    std::int8_t m_cRecKind = 0;
    std::int8_t m_cHeaderKind = 127;
    std::int8_t m_cSentKind = 127;
    char m_jobName[JOB_NAME_SIZE] = {};
    // The point whose code the code words hold; empty for none or a free code.
    char m_szCodePointId[POINT_ID_SIZE] = {};
    // While the code words hold a code recorded alone: the last record up
    // to which the job was looked at for a point that ended its run.
    FSAddressC m_carryScannedTo;
    FSAddressC m_recAddr;
    // The application result whose words are published (step 1).
    FSAddressC m_applResultAddr;
    FSJobItemIteratorC m_iter;
    FrtDataLineC* m_pLine = nullptr;
    FrtFormatC* m_pFormat = nullptr;
    // The words the format's lines read: the records publish only those.
    DataWordDemandC::WordSetT m_wordsRead;
    // What the current run call looked up: the file header, a record line.
    bool m_bHeaderLine = false;
    bool m_bRecordLine = false;
};

// The line tracker of the running export, none between exports.
extern XmlC* s_pTheXml;

// The record and line counters (words 311, 312) of the transfer: the first
// job's export starts them, every later job's goes on from them.
double jobMeasRecordCounter();
double jobMeasLineCounter();

// The OS's line output of the Zemf path, replaceable by a test double; none
// puts the instrument OS's own back.
void setZemfLineOutput(RcT (*i_pfnOutput)(const char*));
