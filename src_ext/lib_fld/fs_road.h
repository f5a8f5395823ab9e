// Road records: the points of the horizontal alignment (65, in the job's
// fixed-point file), staked-out points (66) and cross-section points (67, both
// in the measurement file).
//
// They store only the type byte of the common header, and the point id comes
// right after it, so that the id filter reads it at byte 1 without restoring
// the record. Each keeps its own job name, which store uses and read fills.
#pragma once

#include <cstdint>

#include "lib_fld/fs_item.h"

// What the three road records share: the type-byte header, the point id and
// their own job name.
class FSRoadRecordC : public FSRecordC {
public:
    // Where the point id lies in a stored road record.
    static constexpr int PTID_OFFSET = 1;

    ~FSRoadRecordC() override;

    bool store() override;
    // Whether store would find room for the record as it is now.
    bool hasRoom() const { return hasRoomInFile(m_szOwnJobName, m_nFileTag); }

    // At most 16 characters; none empties the name. True when not empty.
    bool setJobName(const char* i_pName);
    const char* getJobName() const { return m_szOwnJobName; }
    void setPtId(const char* i_pPtId) { setTextField(m_szPtId, i_pPtId); }
    const char* getPtId() const { return m_szPtId; }

protected:
    FSRoadRecordC(std::uint8_t i_nType, std::uint32_t i_nFileTag);

    bool writeHead(FSStreamC& io_stream) const;
    bool readHead(FSStreamC& io_stream);
    // The name of the file that holds the record just read.
    void takeJobNameFromFile() { copyFileName(m_szOwnJobName); }

private:
    std::uint32_t m_nFileTag;
    char m_szPtId[TEXT_SIZE] = {};
    char m_szOwnJobName[TEXT_SIZE] = {};
};

// One point of the horizontal alignment (type 65): the start of an element,
// or the end point. Its id is the start chainage as text.
class FSRoadElementC : public FSRoadRecordC {
public:
    enum ElementTypeT { ELEM_STRAIGHT = 0, ELEM_CURVE = 1, ELEM_SPIRAL = 2, ELEM_END_POINT = 3 };

    FSRoadElementC();
    ~FSRoadElementC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setElementType(int i_nType) { setField(m_nElementType, i_nType); }
    void setEast(double i_dEast) { setField(m_dEast, i_dEast); }
    void setNorth(double i_dNorth) { setField(m_dNorth, i_dNorth); }
    void setRadius(double i_dRadius) { setField(m_dRadius, i_dRadius); }
    void setValue4(std::int16_t i_sNumber) { setField(m_sNumber, i_sNumber); }

    int getValue5() const { return m_nElementType; }
    double getEast() const { return m_dEast; }
    double getNorth() const { return m_dNorth; }
    double getValue3() const { return m_dRadius; }
    std::int16_t getValue4() const { return m_sNumber; }

    static bool findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address);
    // A new record from the record pool, or none; the caller owns it.
    static FSRoadElementC* createByPtId(const char* i_pPattern, const char* i_pJobName);

private:
    int m_nElementType = ELEM_STRAIGHT;
    double m_dEast = 0;
    double m_dNorth = 0;
    double m_dRadius = 0;
    std::int16_t m_sNumber = 0;
};

// One staked-out point (type 66).
class FSRoadStakeoutResultC : public FSRoadRecordC {
public:
    FSRoadStakeoutResultC();
    ~FSRoadStakeoutResultC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    // The code.
    void setText(const char* i_pCode) { setTextField(m_szCode, i_pCode); }
    // E, N and H of the staked point.
    void setValue1(double i_dEast) { setField(m_dEast, i_dEast); }
    void setValue2(double i_dNorth) { setField(m_dNorth, i_dNorth); }
    void setValue3(double i_dHeight) { setField(m_dHeight, i_dHeight); }

    const char* getText() const { return m_szCode; }
    double getValue1() const { return m_dEast; }
    double getValue2() const { return m_dNorth; }
    double getValue3() const { return m_dHeight; }

    static bool findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address);
    static FSRoadStakeoutResultC* createByPtId(const char* i_pPattern, const char* i_pJobName);

private:
    double m_dEast = 0;
    double m_dNorth = 0;
    double m_dHeight = 0;
    char m_szCode[TEXT_SIZE] = {};
};

// One cross-section point (type 67).
class FSRoadCrossResultC : public FSRoadRecordC {
public:
    FSRoadCrossResultC();
    ~FSRoadCrossResultC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setValue(double i_dValue) { setField(m_dValue, i_dValue); }
    double getValue() const { return m_dValue; }

    static bool findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address);
    static FSRoadCrossResultC* createByPtId(const char* i_pPattern, const char* i_pJobName);

private:
    double m_dValue = 0;
};

// Walks the live road records of one kind, optionally only those whose point
// id matches a pattern.
class FSRoadRecordIteratorC : public FSItemIteratorC {
public:
    ~FSRoadRecordIteratorC() override;

    // All jobs, every record.
    void start(bool i_bAtEnd) override;
    // All jobs, by pattern.
    void start(const char* i_pPattern);
    // One job, every record.
    void startJob(const char* i_pJobName);
    // One job, by pattern.
    void start(const char* i_pJobName, const char* i_pPattern);
    // As the two before, for another record type in the same files.
    void start(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType);
    void start(const char* i_pPattern, std::uint8_t i_nType);

    // At most 16 characters; the empty text switches the filter off.
    void setIdFilter(const char* i_pPattern);
    void clearIdFilter();
    bool accept(const FSAddressC& i_address) const override;

protected:
    FSRoadRecordIteratorC(std::uint8_t i_nType, std::uint32_t i_nFileTag);

private:
    void select(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType);

    std::uint8_t m_nType;
    std::uint32_t m_nFileTag;
    bool m_bFilter = false;
    int m_nFilterLength = 0;
    char m_szFilter[FSItemC::TEXT_SIZE] = {};
};

class FSRoadElementIteratorC : public FSRoadRecordIteratorC {
public:
    FSRoadElementIteratorC() : FSRoadRecordIteratorC(FSItemC::FS_ROAD_ELEMENT, FSItemC::FIXEDPOINT) {}
};

class FSRoadStakeoutResultIteratorC : public FSRoadRecordIteratorC {
public:
    FSRoadStakeoutResultIteratorC() : FSRoadRecordIteratorC(FSItemC::FS_ROAD_STAKEOUT_RESULT, FSItemC::MEASUREMENT) {}
};

class FSRoadCrossResultIteratorC : public FSRoadRecordIteratorC {
public:
    FSRoadCrossResultIteratorC() : FSRoadRecordIteratorC(FSItemC::FS_ROAD_CROSS_RESULT, FSItemC::MEASUREMENT) {}
};
