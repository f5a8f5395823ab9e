// The remote job table: a number 1-26 for every job in flash, kept for the
// job as long as it exists, so that a peer can name jobs by number. The
// remote job requests are answered by JobOneC; JobC marks the serial
// interface busy and refreshes the table while a remote job operation runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mmii/classpool.h"

constexpr std::int16_t JOB_TABLE_SIZE = 26;

// Rebuilds the table from the stored jobs; always true.
bool jobTableRefresh();
// 1 <= n <= 26 and the number is not unavailable.
bool jobTableIsValidNo(std::int16_t i_n);
bool jobTableIsUsed(std::int16_t i_n);
// o_pName takes at most 16 characters and a NUL; the empty text and false
// for an invalid number.
bool jobTableGetName(char* o_pName, std::int16_t i_n);
std::int16_t jobTableGetMeasCount(std::int16_t i_n);
std::int16_t jobTableGetFixCount(std::int16_t i_n);
// The first used number >= io_n; io_n := 0 and the empty text when none.
bool jobTableFindUsed(char* o_pName, std::int16_t& io_n);
// 0 when no used number holds the name.
std::int16_t jobTableFindByName(const char* i_pName);
bool jobTableGetCurrent(char* o_pName);
std::int16_t jobTableGetCurrentNo();
// The current job's fixed-point count, as a transfer counts received points.
void jobTableSetCurrentWord(std::int16_t i_value);
bool jobTableSelect(std::int16_t i_n, bool i_bNoRefresh);
bool jobTableCreateJob(const char* i_pName, std::int16_t i_n, const char* i_pOperator, const char* i_pNote1,
                       const char* i_pNote2);
bool jobTableEraseJob(std::int16_t i_n);
bool jobTableEraseObservations(std::int16_t i_n);
bool jobTableEraseCoordinates(std::int16_t i_n, bool i_bKeepFile);
// Whether a received fixed point of full length could be stored into the
// job: room left in its fixed-point file, or a free flash block.
bool jobTableHasRoomForFixedPoint(std::int16_t i_n);
// Records of the measurement file that are neither deleted nor headers.
std::int16_t jobCountMeasRecords(const char* i_pName);
std::int16_t jobCountFixedPoints(const char* i_pName);
// The line that answers for a job, "name,number,fixed points,measurements",
// in sioLineBuffer: the counts are the job's records as they are now (a
// table entry of the job takes them too), not what the table last read.
void jobTableFormatJobLine(const char* i_pName, std::int16_t i_n);

// Scope of a remote job operation: refreshes the table and keeps system
// short 188 (serial interface busy) at 1 while it lives.
class JobC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    JobC();
    virtual ~JobC();
    JobC(const JobC&) = delete;
    JobC& operator=(const JobC&) = delete;

    virtual bool isValid() const { return true; }

    CLASS_POOL_MEMBERS;

private:
    std::int16_t m_sSaved188 = 0;
};

// Serves one remote job request and answers it: the job line
// "name,number,fixed points,measurements" or a reply.
class JobOneC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    JobOneC();
    virtual ~JobOneC();
    JobOneC(const JobOneC&) = delete;
    JobOneC& operator=(const JobOneC&) = delete;

    virtual bool isValid() const { return true; }

    bool load(std::int16_t i_n);
    void setByNumber();
    void confCurrent();
    void setByName();
    void eraseJob();
    void eraseCoordinates();
    void eraseObservations();
    static void eraseAll();
    // The remote words of a job set are not taken.
    static bool applyRemoteWords() { return false; }

    CLASS_POOL_MEMBERS;

private:
    // The job's line, counted as the job is now.
    static void sendLine(const char* i_pName, std::int16_t i_n);
    void sendLoadedLine() const { sendLine(m_szName, m_sNo); }
    // The request's number when it named one, else the current job's.
    static std::int16_t requestedNumber();

    char m_szName[18] = {};
    std::int16_t m_sNo = 0;
    std::int16_t m_sMeasCount = 0;
    std::int16_t m_sFixCount = 0;
};
