// Traverse records: the definition of a traverse (68), its closure (69), each
// occupied station (70), every face reading and reduced result (71) and side
// shots (72), all in the job's measurement file.
//
// Unlike other records these check themselves: every accessor asserts that
// the record is consistent (coordinates flagged valid are set, angles and
// distances in range), and their setters leave the stored flag alone.
#pragma once

#include <cstdint>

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

// The definition of a traverse (type 68).
class FSTrvInformationC : public FSRecordC {
public:
    FSTrvInformationC();
    ~FSTrvInformationC() override;

    bool isValid() const override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    void clear();

    void setTrvNo(std::int16_t i_sTrvNo);
    void setTrvId(const char* i_pTrvId);
    void setOperator(const char* i_pOperator);
    void setFstStnPt(const FSPointDataC& i_point);
    void setBkSgtPt(const FSPointDataC& i_point);
    void setFstStnCrdValid(bool i_bValid);
    void setBkSgtCrdValid(bool i_bValid);
    void setNumCycles(std::int16_t i_sNumCycles);
    void setStartAzimuth(double i_dAzimuth) { m_dStartAzimuth = i_dAzimuth; }
    void setTol2X(double i_dTol);
    void setTolVCycles(double i_dTol);
    void setTolRound(double i_dTol);
    void setTol2C(double i_dTol);
    void setTolCycles(double i_dTol);

    std::int16_t getTrvNo() const;
    const char* getTrvId() const;
    const char* getOperator() const;
    FSPointDataC getFstStnPt() const;
    FSPointDataC getBkSgtPt() const;
    bool isFstStnCrdValid() const;
    bool isBkSgtCrdValid() const;
    std::int16_t getNumCycles() const;
    double getStartAzimuth() const { return m_dStartAzimuth; }
    double getTol2X() const;
    double getTolVCycles() const;
    double getTolRound() const;
    double getTol2C() const;
    double getTolCycles() const;

private:
    void check() const;

    std::int16_t m_sTrvNo;
    char m_szTrvId[TEXT_SIZE];
    char m_szOperator[TEXT_SIZE];
    FSPointDataC m_fstStnPt;
    FSPointDataC m_bkSgtPt;
    bool m_bFstStnCrdValid;
    bool m_bBkSgtCrdValid;
    std::int16_t m_sNumCycles;
    double m_dStartAzimuth;
    double m_dTol2X;
    double m_dTolVCycles;
    double m_dTolRound;
    double m_dTol2C;
    double m_dTolCycles;
};

// The closure of a traverse (type 69).
class FSTrvClosureResultC : public FSRecordC {
public:
    FSTrvClosureResultC();
    ~FSTrvClosureResultC() override;

    bool isValid() const override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    void clear();

    void setTrvNo(std::int16_t i_sTrvNo);
    void setTrvId(const char* i_pTrvId);
    void setOperator(const char* i_pOperator);
    void setFnlStnPt(const FSPointDataC& i_point);
    void setForeSgtPt(const FSPointDataC& i_point);
    void setFnlStnCrdValid(bool i_bValid);
    void setForeSgtCrdValid(bool i_bValid);
    void setEndAzimuth(double i_dAzimuth) { m_dEndAzimuth = i_dAzimuth; }
    void setNumStations(std::int16_t i_sNumStations);
    void setTotalLength(double i_dLength);
    void setAziMisCl(double i_dMisCl);
    void setLinearMisCl(double i_dMisCl);
    void setMisClE(double i_dMisCl);
    void setMisClN(double i_dMisCl);
    void setThirdMisCl(double i_dMisCl);
    // Precision 1 : N as the whole number N.
    void setLinearRatio(std::uint32_t i_nRatio);
    void setThirdRatio(std::uint32_t i_nRatio);

    std::int16_t getTrvNo() const;
    const char* getTrvId() const;
    const char* getOperator() const;
    FSPointDataC getFnlStnPt() const;
    FSPointDataC getForeSgtPt() const;
    bool isFnlStnCrdValid() const;
    bool isForeSgtCrdValid() const;
    double getEndAzimuth() const { return m_dEndAzimuth; }
    std::int16_t getNumStations() const;
    double getTotalLength() const;
    double getAziMisCl() const;
    double getLinearMisCl() const;
    double getMisClE() const;
    double getMisClN() const;
    double getThirdMisCl() const;
    std::uint32_t getLinearRatio() const;
    std::uint32_t getThirdRatio() const;

private:
    void check() const;

    std::int16_t m_sTrvNo;
    char m_szTrvId[TEXT_SIZE];
    char m_szOperator[TEXT_SIZE];
    FSPointDataC m_fnlStnPt;
    FSPointDataC m_foreSgtPt;
    bool m_bFnlStnCrdValid;
    bool m_bForeSgtCrdValid;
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
class FSTrvStationInfoC : public FSRecordC {
public:
    static constexpr int MAX_TARGETS = 3;
    using TgIdTableT = char[MAX_TARGETS][TEXT_SIZE];

    FSTrvStationInfoC();
    ~FSTrvStationInfoC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    // Also opens the target table (a new record's count is -1).
    void clear();

    void setTrvNo(std::int16_t i_sTrvNo);
    void setStnNo(std::int16_t i_sStnNo);
    void setStnId(const char* i_pStnId);
    void setStnText(const char* i_pStnText);
    void setTgNum(std::int16_t i_sTgNum);
    void setBkSgtId(const char* i_pBkSgtId);
    void setForeSgtId(const char* i_pForeSgtId);
    void setStnEast(double i_dEast);
    void setStnNorth(double i_dNorth);
    void setStnHeight(double i_dHeight);
    void setInstrHeight(double i_dInstrHeight);

    std::int16_t getTrvNo() const;
    std::int16_t getStnNo() const;
    const char* getStnId() const;
    const char* getStnText() const;
    std::int16_t getTgNum() const;
    const char* getBkSgtId() const;
    const char* getForeSgtId() const;
    double getStnEast() const;
    double getStnNorth() const;
    double getStnHeight() const;
    double getInstrHeight() const;
    const TgIdTableT& getTgId() const;

    // Moves the entries from the position up; the third one falls out of a
    // full table. A position beyond the entries in use appends.
    bool insertTgId(int i_nPosition, const char* i_pTgId);
    bool addTgId(const char* i_pTgId);
    // A position at or beyond the entries in use removes the last one.
    bool removeTgId(int i_nPosition);
    // The first entry in use that equals the text exactly.
    bool removeTgIdByName(const char* i_pTgId);

private:
    void check() const;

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
class FSTrvObservationC : public FSRecordC {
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

    void setTrvNo(std::int16_t i_sTrvNo);
    void setStnNo(std::int16_t i_sStnNo);
    void setFace(std::int16_t i_sFace);
    void setCycleNo(std::int16_t i_sCycleNo);
    void setMeasType(signed char i_cMeasType);
    void setPtId(const char* i_pPtId);
    void setHz(double i_dHz);
    void setV(double i_dV);
    void setHorizDist(double i_dDist);
    void setSlopeDist(double i_dDist);
    void setReflectorHeight(double i_dHeight);
    void setEast(double i_dEast);
    void setNorth(double i_dNorth);
    void setHeight(double i_dHeight);
    void setIsDifference(bool i_bDifference);

    std::int16_t getTrvNo() const;
    std::int16_t getStnNo() const;
    std::int16_t getFace() const;
    std::int16_t getCycleNo() const;
    signed char getMeasType() const;
    const char* getPtId() const;
    double getHz() const;
    double getV() const;
    double getHorizDist() const;
    double getSlopeDist() const;
    double getReflectorHeight() const;
    double getEast() const;
    double getNorth() const;
    double getHeight() const;
    bool getIsDifference() const;

protected:
    FSTrvObservationC(std::uint8_t i_nType, bool i_bStoresCycleAndFace);

    void check() const;
    void setNumber(std::int16_t i_sNumber);
    std::int16_t getNumber() const;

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
