// Jobs. In flash a job is a name shared by up to two files: its measurement
// file (name, 'MEAS') with the job header and everything the programs record,
// and its fixed-point file (name, 'FIXP') with the known coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "lib_fld/fs_item.h"

// The job header (type 1); it lands in the job's own file of its tag.
class FSJobInfoC : public FSItemC {
public:
    FSJobInfoC();
    ~FSJobInfoC() override;

    bool store() override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setJobName(const char* i_pName) { setTextField(m_szJobName, i_pName); }
    void setOperator(const char* i_pOperator) { setTextField(m_szOperator, i_pOperator); }
    // Index 0 or 1; others are ignored.
    void setNote(int i_nIndex, const char* i_pNote);
    void setCreationDate(DateTimeC i_time) { setField(m_creationTime, i_time); }
    // Only 'MEAS' and 'FIXP' are taken.
    bool setFileTag(std::uint32_t i_nTag);

    const char* getJobName() const { return m_szJobName; }
    const char* getOperator() const { return m_szOperator; }
    // None for an index other than 0 or 1.
    const char* getNote(int i_nIndex) const;
    DateTimeC getDateTime() const { return m_creationTime; }
    std::uint32_t getFileTag() const { return m_nFileTag; }

    bool deleteMeasFile();
    bool deleteFixpFile();
    bool deleteJob();
    // Index entries of the job's files, deleted records included.
    int getMeasCount() const;
    int getFixpCount() const;

private:
    char m_szJobName[TEXT_SIZE] = {};
    char m_szOperator[TEXT_SIZE] = {};
    char m_szNotes[2][TEXT_SIZE] = {};
    DateTimeC m_creationTime;
    std::uint32_t m_nFileTag = MEASUREMENT;
};

// A known point (type 18) in a job's fixed-point file.
class FSFixedPointC : public FSItemC {
public:
    // The traverse adjustment marks the points it computes.
    static constexpr std::uint32_t CLASS_MEASURED = 0;
    static constexpr std::uint32_t CLASS_ADJUSTED = 1;

    FSFixedPointC();
    ~FSFixedPointC() override;

    bool store() override;
    // Whether store would find room for the point as it is now.
    bool hasRoom() const { return hasRoomInFile(m_szJobName, FIXEDPOINT); }
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setPtId(const char* i_pPtId) { setTextField(m_szPtId, i_pPtId); }
    void setCode(const char* i_pCode) { setTextField(m_szCode, i_pCode); }
    void setEast(double i_dEast) { setField(m_dEast, i_dEast); }
    void setNorth(double i_dNorth) { setField(m_dNorth, i_dNorth); }
    void setHeight(double i_dHeight) { setField(m_dHeight, i_dHeight); }
    void setClass(std::uint32_t i_nClass) { setField(m_nClass, i_nClass); }
    bool setJobName(const char* i_pName);

    const char* getPtId() const { return m_szPtId; }
    const char* getCode() const { return m_szCode; }
    double getEast() const { return m_dEast; }
    double getNorth() const { return m_dNorth; }
    double getHeight() const { return m_dHeight; }
    std::uint32_t getClass() const { return m_nClass; }
    const char* getJobName() const { return m_szJobName; }

private:
    char m_szPtId[TEXT_SIZE] = {};
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
    char m_szCode[TEXT_SIZE] = {};
    std::uint32_t m_nClass = CLASS_MEASURED;
    char m_szJobName[TEXT_SIZE] = {};
};

// The name record (type 19) of the code list.
class FSCodeListInfoC : public FSItemC {
public:
    // The one file of the code list.
    static constexpr const char* CODELIST_FILE = "CodeListBlock";

    FSCodeListInfoC();
    ~FSCodeListInfoC() override;

    bool store() override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setName(const char* i_pName) { setTextField(m_szName, i_pName); }
    const char* getName() const { return m_szName; }

private:
    char m_szName[TEXT_SIZE] = {};
};

// Operations on whole jobs.
class FSJobC {
public:
    FSJobC() = delete;

    // The job's header: in its measurement file, else in its fixed-point file.
    static bool findJobRecId(const char* i_pJobName, FSAddressC& o_address);
    static FSAddressC getJobRecId(const char* i_pJobName);
    // A new header object from the record pool, or none; the caller owns it.
    static FSJobInfoC* loadJobInfo(const char* i_pJobName);

    static bool deleteMeasFile(const char* i_pJobName);
    static bool deleteFixpFile(const char* i_pJobName);
    // Both files; true only when both are gone.
    static bool deleteJob(const char* i_pJobName);
    static bool deleteAllWithTag(std::uint32_t i_nTag);
    // Every job's files; the code list stays.
    static bool deleteAllJobs();
};

// Lists the jobs in flash: first the jobs with a measurement file, then the
// jobs with only a fixed-point file, each in the order of their files' first
// blocks.
class FSJobIteratorC {
public:
    FSJobIteratorC();
    virtual ~FSJobIteratorC();

    bool isValid() const;

    virtual bool first(bool i_bAtEnd);
    bool next();
    bool prev();
    // The current job's name, or none.
    const char* getName() const;
    int total();
    bool isAtEnd() const { return m_position == m_count; }
    int position() const { return m_position; }
    void setWrap(bool i_bWrap) { m_bWrap = i_bWrap; }

private:
    enum PassT { PASS_MEAS = 1, PASS_FIXP_ONLY = 2 };

    void count();
    bool startPass(PassT i_pass, bool i_bAtEnd);
    bool stepPass(bool i_bForward);
    bool isLoneFixpFile(const FlashBlockC* i_pBlock) const;

    FlashBlockFilterC m_fileFilter;
    int m_count = -1;
    int m_position = 0;
    PassT m_pass = PASS_MEAS;
    bool m_bWrap = true;
};

// Every record of a job's measurement file, or of all of them.
class FSJobItemIteratorC : public FSItemIteratorC {
public:
    FSJobItemIteratorC();
    FSJobItemIteratorC(const FSJobItemIteratorC&) = default;

    // All jobs.
    void start(bool i_bAtEnd) override;
    // One job.
    void init(const char* i_pJobName, bool i_bAtEnd = false);

protected:
    // The base's type and state filters alone: the index answers for them,
    // so that a job's total is kept rather than walked on every start.
    bool acceptKey(std::string& io_key) const override;
    int acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const override;
};

// Fixed points (or records of another type in the fixed-point files),
// optionally only those whose point id matches a pattern.
class FSFixPtIteratorC : public FSPtIdFilterIteratorC {
public:
    // Where the point id lies in a fixed-point record: after the type byte.
    static constexpr int PTID_OFFSET = 1;

    FSFixPtIteratorC();

    // One job (none: all jobs), optionally by pattern, fixed points or
    // another type, from the first record.
    void initJob(const char* i_pJobName) { startFiltered(i_pJobName, nullptr, RECORD_TYPE); }
    void initJob(const char* i_pJobName, std::uint8_t i_nType) { startFiltered(i_pJobName, nullptr, i_nType); }
    void initPtId(const char* i_pPattern) { startFiltered(nullptr, i_pPattern, RECORD_TYPE); }
    void initPtId(const char* i_pPattern, std::uint8_t i_nType) { startFiltered(nullptr, i_pPattern, i_nType); }
    void findPtId(const char* i_pJobName, const char* i_pPattern)
    {
        startFiltered(i_pJobName, i_pPattern, RECORD_TYPE);
    }
    void findPtId(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
    {
        startFiltered(i_pJobName, i_pPattern, i_nType);
    }

private:
    static constexpr std::uint8_t RECORD_TYPE = FSItemC::FS_FIXED_POINT;
};

// The last fixed point of the point id in the job (none: in all jobs).
bool findLastFixedPoint(const char* i_pJobName, const char* i_pPtId, FSAddressC& o_address);
// A new fixed point from the record pool, or none; the caller owns it.
FSFixedPointC* loadLastFixedPoint(const char* i_pPtId, const char* i_pJobName);
