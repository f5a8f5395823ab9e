// Traverse records: the definition of a traverse (68), its closure (69), each
// occupied station (70), every face reading and reduced result (71) and side
// shots (72), all in the job's measurement file.
//
// Unlike other records these check themselves: every accessor asserts that
// the record is consistent (coordinates flagged valid are set, angles and
// distances in range), and their setters leave the stored flag alone.
#pragma once

#include <cstdint>
#include <type_traits>

#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"

// A point block (id, code, E, N, H) as it goes into and out of a traverse record.
class FSPointDataC {
public:
    FSPointDataC();

    bool isValid() const { return true; }

    // Texts are cut at 16 characters.
    void setPtId(const char* i_pPtId);
    void setCode(const char* i_pCode);
    void setEast(double i_dEast) { m_dEast = i_dEast; }
    void setNorth(double i_dNorth) { m_dNorth = i_dNorth; }
    void setHeight(double i_dHeight) { m_dHeight = i_dHeight; }

    const char* getPtId() const { return m_szPtId; }
    const char* getCode() const { return m_szCode; }
    double getEast() const { return m_dEast; }
    double getNorth() const { return m_dNorth; }
    double getHeight() const { return m_dHeight; }

    // All of E, N and H have a value.
    bool hasCoordinates() const;
    bool write(FSStreamC& io_stream) const;
    bool read(FSStreamC& io_stream);

private:
    char m_szPtId[FSItemC::TEXT_SIZE] = {};
    char m_szCode[FSItemC::TEXT_SIZE] = {};
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
};

// What the traverse records share: every accessor checks the record, and
// the setters leave the stored flag alone.
class FSTrvRecordC : public FSRecordC {
public:
    ~FSTrvRecordC() override;

protected:
    explicit FSTrvRecordC(std::uint8_t i_nType);

    // Asserts that the record is consistent.
    void check() const;
    template <typename T>
    void setChecked(T& o_field, std::type_identity_t<T> i_value)
    {
        o_field = i_value;
        check();
    }
    void setCheckedText(char* o_pField, const char* i_pText)
    {
        copyText(o_pField, i_pText);
        check();
    }
    template <typename T>
    const T& getChecked(const T& i_field) const
    {
        check();
        return i_field;
    }
};

// What the definition (68) and the closure (69) of a traverse share, stored
// first in both: its number, id and operator, a station and a sight point
// block, and their coordinates-valid flags. The blocks are the first station
// and its back sight in the definition, the final station and the closing
// fore sight in the closure.
class FSTrvEndRecordC : public FSTrvRecordC {
public:
    ~FSTrvEndRecordC() override;

    bool isValid() const override;

    void setTrvNo(std::int16_t i_sTrvNo) { setChecked(m_sTrvNo, i_sTrvNo); }
    void setTrvId(const char* i_pTrvId) { setCheckedText(m_szTrvId, i_pTrvId); }
    void setOperator(const char* i_pOperator) { setCheckedText(m_szOperator, i_pOperator); }

    std::int16_t getTrvNo() const { return getChecked(m_sTrvNo); }
    const char* getTrvId() const { return getChecked(m_szTrvId); }
    const char* getOperator() const { return getChecked(m_szOperator); }

protected:
    explicit FSTrvEndRecordC(std::uint8_t i_nType);

    // The common header and the shared fields, in their stored order.
    bool writeHead(FSStreamC& io_stream) const;
    bool readHead(FSStreamC& io_stream);
    void clearHead();

    FSPointDataC m_stationPt;
    FSPointDataC m_sightPt;
    bool m_bStationCrdValid;
    bool m_bSightCrdValid;

private:
    std::int16_t m_sTrvNo;
    char m_szTrvId[TEXT_SIZE];
    char m_szOperator[TEXT_SIZE];
};

// The definition of a traverse (type 68).
class FSTrvInformationC : public FSTrvEndRecordC {
public:
    FSTrvInformationC();
    ~FSTrvInformationC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    void clear();

    void setFstStnPt(const FSPointDataC& i_point) { setChecked(m_stationPt, i_point); }
    void setBkSgtPt(const FSPointDataC& i_point) { setChecked(m_sightPt, i_point); }
    void setFstStnCrdValid(bool i_bValid) { setChecked(m_bStationCrdValid, i_bValid); }
    void setBkSgtCrdValid(bool i_bValid) { setChecked(m_bSightCrdValid, i_bValid); }
    void setNumCycles(std::int16_t i_sNumCycles) { setChecked(m_sNumCycles, i_sNumCycles); }
    void setStartAzimuth(double i_dAzimuth) { m_dStartAzimuth = i_dAzimuth; }
    void setTol2X(double i_dTol) { setChecked(m_dTol2X, i_dTol); }
    void setTolVCycles(double i_dTol) { setChecked(m_dTolVCycles, i_dTol); }
    void setTolRound(double i_dTol) { setChecked(m_dTolRound, i_dTol); }
    void setTol2C(double i_dTol) { setChecked(m_dTol2C, i_dTol); }
    void setTolCycles(double i_dTol) { setChecked(m_dTolCycles, i_dTol); }

    FSPointDataC getFstStnPt() const { return getChecked(m_stationPt); }
    FSPointDataC getBkSgtPt() const { return getChecked(m_sightPt); }
    bool isFstStnCrdValid() const { return getChecked(m_bStationCrdValid); }
    bool isBkSgtCrdValid() const { return getChecked(m_bSightCrdValid); }
    std::int16_t getNumCycles() const { return getChecked(m_sNumCycles); }
    double getStartAzimuth() const { return m_dStartAzimuth; }
    double getTol2X() const { return getChecked(m_dTol2X); }
    double getTolVCycles() const { return getChecked(m_dTolVCycles); }
    double getTolRound() const { return getChecked(m_dTolRound); }
    double getTol2C() const { return getChecked(m_dTol2C); }
    double getTolCycles() const { return getChecked(m_dTolCycles); }

private:
    std::int16_t m_sNumCycles;
    double m_dStartAzimuth;
    double m_dTol2X;
    double m_dTolVCycles;
    double m_dTolRound;
    double m_dTol2C;
    double m_dTolCycles;
};

// The closure of a traverse (type 69).
class FSTrvClosureResultC : public FSTrvEndRecordC {
public:
    FSTrvClosureResultC();
    ~FSTrvClosureResultC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    void clear();

    void setFnlStnPt(const FSPointDataC& i_point) { setChecked(m_stationPt, i_point); }
    void setForeSgtPt(const FSPointDataC& i_point) { setChecked(m_sightPt, i_point); }
    void setFnlStnCrdValid(bool i_bValid) { setChecked(m_bStationCrdValid, i_bValid); }
    void setForeSgtCrdValid(bool i_bValid) { setChecked(m_bSightCrdValid, i_bValid); }
    void setEndAzimuth(double i_dAzimuth) { m_dEndAzimuth = i_dAzimuth; }
    void setNumStations(std::int16_t i_sNumStations) { setChecked(m_sNumStations, i_sNumStations); }
    void setTotalLength(double i_dLength) { setChecked(m_dTotalLength, i_dLength); }
    void setAziMisCl(double i_dMisCl) { setChecked(m_dAziMisCl, i_dMisCl); }
    void setLinearMisCl(double i_dMisCl) { setChecked(m_dLinearMisCl, i_dMisCl); }
    void setMisClE(double i_dMisCl) { setChecked(m_dMisClE, i_dMisCl); }
    void setMisClN(double i_dMisCl) { setChecked(m_dMisClN, i_dMisCl); }
    void setThirdMisCl(double i_dMisCl) { setChecked(m_dThirdMisCl, i_dMisCl); }
    // Precision 1 : N as the whole number N.
    void setLinearRatio(std::uint32_t i_nRatio) { setChecked(m_nLinearRatio, i_nRatio); }
    void setThirdRatio(std::uint32_t i_nRatio) { setChecked(m_nThirdRatio, i_nRatio); }

    FSPointDataC getFnlStnPt() const { return getChecked(m_stationPt); }
    FSPointDataC getForeSgtPt() const { return getChecked(m_sightPt); }
    bool isFnlStnCrdValid() const { return getChecked(m_bStationCrdValid); }
    bool isForeSgtCrdValid() const { return getChecked(m_bSightCrdValid); }
    double getEndAzimuth() const { return m_dEndAzimuth; }
    std::int16_t getNumStations() const { return getChecked(m_sNumStations); }
    double getTotalLength() const { return getChecked(m_dTotalLength); }
    double getAziMisCl() const { return getChecked(m_dAziMisCl); }
    double getLinearMisCl() const { return getChecked(m_dLinearMisCl); }
    double getMisClE() const { return getChecked(m_dMisClE); }
    double getMisClN() const { return getChecked(m_dMisClN); }
    double getThirdMisCl() const { return getChecked(m_dThirdMisCl); }
    std::uint32_t getLinearRatio() const { return getChecked(m_nLinearRatio); }
    std::uint32_t getThirdRatio() const { return getChecked(m_nThirdRatio); }

private:
    double m_dEndAzimuth;
    std::int16_t m_sNumStations;
    double m_dTotalLength;
    double m_dAziMisCl;
    double m_dLinearMisCl;
    double m_dMisClE;
    double m_dMisClN;
    double m_dThirdMisCl;
    std::uint32_t m_nLinearRatio;
    std::uint32_t m_nThirdRatio;
};

// One occupied station of a traverse (type 70) with the ids of up to three
// targets.
class FSTrvStationInfoC : public FSTrvRecordC {
public:
    static constexpr int MAX_TARGETS = 3;
    using TgIdTableT = char[MAX_TARGETS][TEXT_SIZE];

    FSTrvStationInfoC();
    ~FSTrvStationInfoC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    // Also opens the target table (a new record's count is -1).
    void clear();

    void setTrvNo(std::int16_t i_sTrvNo) { setChecked(m_sTrvNo, i_sTrvNo); }
    void setStnNo(std::int16_t i_sStnNo) { setChecked(m_sStnNo, i_sStnNo); }
    void setStnId(const char* i_pStnId) { setCheckedText(m_szStnId, i_pStnId); }
    void setStnText(const char* i_pStnText) { setCheckedText(m_szStnText, i_pStnText); }
    void setTgNum(std::int16_t i_sTgNum) { setChecked(m_sTgNum, i_sTgNum); }
    void setBkSgtId(const char* i_pBkSgtId) { setCheckedText(m_szBkSgtId, i_pBkSgtId); }
    void setForeSgtId(const char* i_pForeSgtId) { setCheckedText(m_szForeSgtId, i_pForeSgtId); }
    void setStnEast(double i_dEast) { setChecked(m_dStnEast, i_dEast); }
    void setStnNorth(double i_dNorth) { setChecked(m_dStnNorth, i_dNorth); }
    void setStnHeight(double i_dHeight) { setChecked(m_dStnHeight, i_dHeight); }
    void setInstrHeight(double i_dInstrHeight) { setChecked(m_dInstrHeight, i_dInstrHeight); }

    std::int16_t getTrvNo() const { return getChecked(m_sTrvNo); }
    std::int16_t getStnNo() const { return getChecked(m_sStnNo); }
    const char* getStnId() const { return getChecked(m_szStnId); }
    const char* getStnText() const { return getChecked(m_szStnText); }
    std::int16_t getTgNum() const { return getChecked(m_sTgNum); }
    const char* getBkSgtId() const { return getChecked(m_szBkSgtId); }
    const char* getForeSgtId() const { return getChecked(m_szForeSgtId); }
    double getStnEast() const { return getChecked(m_dStnEast); }
    double getStnNorth() const { return getChecked(m_dStnNorth); }
    double getStnHeight() const { return getChecked(m_dStnHeight); }
    double getInstrHeight() const { return getChecked(m_dInstrHeight); }
    const TgIdTableT& getTgId() const { return getChecked(m_szTgIds); }

    // Moves the entries from the position up; the third one falls out of a
    // full table. A position beyond the entries in use appends.
    bool insertTgId(int i_nPosition, const char* i_pTgId);
    bool addTgId(const char* i_pTgId);
    // A position at or beyond the entries in use removes the last one.
    bool removeTgId(int i_nPosition);
    // The first entry in use that equals the text exactly.
    bool removeTgIdByName(const char* i_pTgId);

private:
    std::int16_t m_sTrvNo = -1;
    std::int16_t m_sStnNo = -1;
    char m_szStnId[TEXT_SIZE] = {};
    char m_szStnText[TEXT_SIZE] = {};
    std::int16_t m_sTgNum = -1;
    char m_szBkSgtId[TEXT_SIZE] = {};
    char m_szForeSgtId[TEXT_SIZE] = {};
    double m_dStnEast;
    double m_dStnNorth;
    double m_dStnHeight;
    double m_dInstrHeight;
    TgIdTableT m_szTgIds = {};
};

// What a face reading (71) and a side shot (72) share: one observation to one
// target, raw or reduced. The side shot keeps face and cycle in memory only.
class FSTrvObservationC : public FSTrvRecordC {
public:
    // The angles may be differences instead of readings up to a full circle.
    static constexpr double FULL_CIRCLE = 6.28318530717958;

    // Meas types.
    static constexpr signed char MEAS_MEASURED_1 = 1;
    static constexpr signed char MEAS_MEASURED_2 = 2;
    static constexpr signed char MEAS_STN_ADJ_RES = 4;
    static constexpr signed char MEAS_TRV_ADJ_RES = 5;

    ~FSTrvObservationC() override;

    bool isValid() const override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setTrvNo(std::int16_t i_sTrvNo) { setChecked(m_sTrvNo, i_sTrvNo); }
    void setStnNo(std::int16_t i_sStnNo) { setChecked(m_sStnNo, i_sStnNo); }
    void setFace(std::int16_t i_sFace) { setChecked(m_sFace, i_sFace); }
    void setCycleNo(std::int16_t i_sCycleNo) { setChecked(m_sCycleNo, i_sCycleNo); }
    void setMeasType(signed char i_cMeasType) { setChecked(m_cMeasType, i_cMeasType); }
    void setPtId(const char* i_pPtId) { setCheckedText(m_szPtId, i_pPtId); }
    void setHz(double i_dHz) { setChecked(m_dHz, i_dHz); }
    void setV(double i_dV) { setChecked(m_dV, i_dV); }
    void setHorizDist(double i_dDist) { setChecked(m_dHorizDist, i_dDist); }
    void setSlopeDist(double i_dDist) { setChecked(m_dSlopeDist, i_dDist); }
    void setReflectorHeight(double i_dHeight) { setChecked(m_dReflectorHeight, i_dHeight); }
    void setEast(double i_dEast) { setChecked(m_dEast, i_dEast); }
    void setNorth(double i_dNorth) { setChecked(m_dNorth, i_dNorth); }
    void setHeight(double i_dHeight) { setChecked(m_dHeight, i_dHeight); }
    void setIsDifference(bool i_bDifference) { setChecked(m_bIsDifference, i_bDifference); }

    std::int16_t getTrvNo() const { return getChecked(m_sTrvNo); }
    std::int16_t getStnNo() const { return getChecked(m_sStnNo); }
    std::int16_t getFace() const { return getChecked(m_sFace); }
    std::int16_t getCycleNo() const { return getChecked(m_sCycleNo); }
    signed char getMeasType() const { return getChecked(m_cMeasType); }
    const char* getPtId() const { return getChecked(m_szPtId); }
    double getHz() const { return getChecked(m_dHz); }
    double getV() const { return getChecked(m_dV); }
    double getHorizDist() const { return getChecked(m_dHorizDist); }
    double getSlopeDist() const { return getChecked(m_dSlopeDist); }
    double getReflectorHeight() const { return getChecked(m_dReflectorHeight); }
    double getEast() const { return getChecked(m_dEast); }
    double getNorth() const { return getChecked(m_dNorth); }
    double getHeight() const { return getChecked(m_dHeight); }
    bool getIsDifference() const { return getChecked(m_bIsDifference); }

protected:
    FSTrvObservationC(std::uint8_t i_nType, bool i_bStoresCycleAndFace);

    void setNumber(std::int16_t i_sNumber) { setChecked(m_sNumber, i_sNumber); }
    std::int16_t getNumber() const { return getChecked(m_sNumber); }

private:
    bool m_bStoresCycleAndFace;
    bool m_bIsDifference = false;
    signed char m_cMeasType = MEAS_MEASURED_1;
    std::int16_t m_sTrvNo = -1;
    std::int16_t m_sStnNo = -1;
    // The target's place in the station's table, or the side shot's number.
    std::int16_t m_sNumber = -1;
    std::int16_t m_sCycleNo = -1;
    std::int16_t m_sFace = 0;
    char m_szPtId[TEXT_SIZE] = {};
    double m_dHz;
    double m_dV;
    double m_dHorizDist;
    double m_dSlopeDist;
    double m_dReflectorHeight;
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
};

// A face reading, or a station or traverse reduction result, to one target
// (type 71).
class FSTrvMeasC : public FSTrvObservationC {
public:
    FSTrvMeasC();
    ~FSTrvMeasC() override;

    void setTgNo(std::int16_t i_sTgNo) { setNumber(i_sTgNo); }
    std::int16_t getTgNo() const { return getNumber(); }
};

// A side shot (type 72).
class FSTrvSideShotMeasC : public FSTrvObservationC {
public:
    FSTrvSideShotMeasC();
    ~FSTrvSideShotMeasC() override;

    void setShotNo(std::int16_t i_sShotNo) { setNumber(i_sShotNo); }
    std::int16_t getShotNo() const { return getNumber(); }
};

// Walks the live (neither deleted nor marked) traverse records of one type.
class FSTrvRecordIteratorC : public FSJobItemIteratorC {
public:
    ~FSTrvRecordIteratorC() override;

    // All jobs.
    void start(bool i_bAtEnd) override;
    // One job.
    void start(const char* i_pJobName, bool i_bAtEnd = false);

protected:
    explicit FSTrvRecordIteratorC(std::uint8_t i_nType);

private:
    void selectRecords();

    std::uint8_t m_nType;
};

class FSTrvInformationIteratorC : public FSTrvRecordIteratorC {
public:
    FSTrvInformationIteratorC() : FSTrvRecordIteratorC(FSItemC::FS_TRV_INFORMATION) {}
};

class FSTrvClosureResultIteratorC : public FSTrvRecordIteratorC {
public:
    FSTrvClosureResultIteratorC() : FSTrvRecordIteratorC(FSItemC::FS_TRV_CLOSURE_RESULT) {}
};

class FSTrvStationInfoIteratorC : public FSTrvRecordIteratorC {
public:
    FSTrvStationInfoIteratorC() : FSTrvRecordIteratorC(FSItemC::FS_TRV_STATION_INFO) {}
};

class FSTrvMeasIteratorC : public FSTrvRecordIteratorC {
public:
    FSTrvMeasIteratorC() : FSTrvRecordIteratorC(FSItemC::FS_TRV_MEAS) {}
};

class FSTrvSideShotMeasIteratorC : public FSTrvRecordIteratorC {
public:
    FSTrvSideShotMeasIteratorC() : FSTrvRecordIteratorC(FSItemC::FS_TRV_SIDESHOT_MEAS) {}
};
