// The fixed-point transfer: received coordinate lines become data words and
// stored fixed points of a job (in the built-in CAD format, the Zemf words
// or a stored format).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ioa/frtformat.h"
#include "ioa/jobtrans.h"
#include "ioa/xmltags.h"
#include "lib_fld/fs_job.h"
#include "mmii/classpool.h"

class FixC : public JobTransferC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    // Record code of the fixed points in a format.
    static constexpr std::int32_t POINT_CODE = 14;
    static constexpr std::size_t JOB_NAME_SIZE = 17;

    // No job name: the current job's. Without a format table (its pool was
    // exhausted) the transfer refuses everything.
    FixC(const char* i_pJobName, bool i_bMissingLine, bool i_bHeader);
    ~FixC() override;
    FixC(const FixC&) = delete;
    FixC& operator=(const FixC&) = delete;

    bool beginInput();
    bool beginOutput();
    // What a received line turned out to be: a point in the data words, a
    // line that carries none (a header, the first part of a split line), or
    // a line that cannot be read in the active format.
    enum class ReceivedT { POINT, NO_POINT, REFUSED };
    ReceivedT readReceivedLine(const char* i_pText);
    // One received line into the data words; true when it carries a point.
    bool parseReceivedLine(const char* i_pText);
    // Stores the point of the data words into the job; true when stored or
    // when there was no point id.
    bool storeReceivedPoint();

    // One step of the send: 12 a line was sent, 5 once at the first block
    // end, 13 the send is complete, 15 a line could not be formatted.
    std::int16_t run();
    // Readies the send on the first run; false when the job or the format
    // cannot be used.
    bool prepareSend();
    // Publishes the next fixed point of the job and queues its line; false
    // when there is none left.
    bool publishNextPoint();

    const char* getJobName() const { return m_szJobName; }
    bool hasFormatTable() const { return m_bHasForm; }

    CLASS_POOL_MEMBERS;

private:
    ReceivedT readLineWords(const char* i_pText);
    bool parseCadCoordinateLine(const char* i_pText);
    bool parseZemfLine(const char* i_pText);
    // Looks the line of the key up; found, it becomes the current line.
    bool lookUp(std::int8_t i_kind, std::int32_t i_code);
    // The front state becomes the line's output when the line is found,
    // else it is dropped.
    void lookUpFront(std::int8_t i_kind, std::int32_t i_code);
    std::int16_t sendFormattedLine();
    std::int16_t sendZemfPoint();
    std::int16_t sendMissingLine();

    StateQueueC m_queue;
    FSFixPtIteratorC m_points;
    FSFixedPointC m_point;
    FrtFormatC* m_pFormat = nullptr;
    FrtDataLineC* m_pLine = nullptr;
    std::int32_t m_lPointCode = POINT_CODE;
    char m_szJobName[JOB_NAME_SIZE] = {};
    bool m_bZemf = false;
    bool m_bOwnsForm = false;
    bool m_bHasForm = false;
    bool m_bMissingLine;
    bool m_bHeader;
    bool m_bPrepared = false;
    bool m_bFirstBlockEnd = false;
    // The job's fixed points once this receive stored one; -1 before.
    std::int16_t m_nStoredCount = -1;
    double m_dPointCounter = 0.0;
    double m_dLineCounter = 0.0;
};

// The transfer of the open coordinate send or receive dialog.
extern FixC* s_pTheFix;
