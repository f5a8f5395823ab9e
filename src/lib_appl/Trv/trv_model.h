// The traverse model: what the traverse computes before it becomes traverse
// records. A TrvMeasC is one observation of one target, raw or reduced; the
// station result collects the reduced observation of each target of the
// occupied station and stores them as records of type 71; TrvMeasRecIdC is
// one entry of the table of raw-observation records that the working state
// keeps per cycle, target and face.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_fld/fs_item.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/memmng.h"

class TrvMeasC {
public:
    // Meas types. No part of the system writes 3.
    static constexpr std::int32_t MEAS_MEASURED_1 = 1;
    static constexpr std::int32_t MEAS_MEASURED_2 = 2;
    static constexpr std::int32_t MEAS_STN_ADJ_RES = 4;
    static constexpr std::int32_t MEAS_TRV_ADJ_RES = 5;
    // Texts hold at most 16 characters.
    static constexpr int TEXT_SIZE = FSItemC::TEXT_SIZE;

    // Every field unset; the job name empty.
    TrvMeasC();

    // Angles within a full circle, or within one either way for a reduced
    // difference, and no negative distance; HUGE_VAL passes everywhere.
    bool isValid() const;

    // Getters check the observation before they read, setters after they
    // write: a negative reduced direction needs the difference flag first.
    const char* getJobName() const;
    std::int16_t getTrvNo() const;
    std::int16_t getStnNo() const;
    std::int16_t getTgNo() const;
    std::int16_t getFace() const;
    std::int16_t getCycleNo() const;
    std::int32_t getMeasType() const;
    const char* getPtId() const;
    double getHz() const;
    double getV() const;
    double getSlopeDist() const;
    double getHorizDist() const;
    double getReflectorHeight() const;
    double getEast() const;
    double getNorth() const;
    double getHeight() const;
    bool getIsDifference() const;

    void setJobName(const char* i_pJobName);
    void setTrvNo(std::int16_t i_sTrvNo);
    void setStnNo(std::int16_t i_sStnNo);
    void setTgNo(std::int16_t i_sTgNo);
    void setFace(std::int16_t i_sFace);
    void setCycleNo(std::int16_t i_sCycleNo);
    void setMeasType(std::int32_t i_measType);
    void setPtId(const char* i_pPtId);
    void setHz(double i_angHz);
    void setV(double i_angV);
    void setSlopeDist(double i_dstSlope);
    void setHorizDist(double i_dstHoriz);
    void setReflectorHeight(double i_dstReflHeight);
    void setEast(double i_dEast);
    void setNorth(double i_dNorth);
    void setHeight(double i_dHeight);
    void setIsDifference(bool i_bIsDifference);

private:
    char m_strJobName[TEXT_SIZE];
    std::int16_t m_sTrvNo;
    std::int16_t m_sStnNo;
    std::int16_t m_sTgNo;
    std::int16_t m_sFace;
    std::int16_t m_sCycleNo;
    std::int32_t m_measType;
    char m_strPtId[TEXT_SIZE];
    double m_angHz;
    double m_angV;
    double m_dstSlope;
    double m_dstHoriz;
    double m_dstReflHeight;
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
    bool m_bIsDifference;
};

// Where the raw observation of one cycle, target and face is stored.
class TrvMeasRecIdC {
public:
    TrvMeasRecIdC() = default;

    bool isValid() const { return true; }

    // The address itself: the caller may overwrite it or make it invalid.
    FSAddressC& getRecId() { return m_recId; }
    const FSAddressC& getRecId() const { return m_recId; }
    void setMeasured(bool i_bIsMeasured) { m_bIsMeasured = i_bIsMeasured; }
    bool isMeasured() const { return m_bIsMeasured; }

private:
    FSAddressC m_recId;
    bool m_bIsMeasured = false;
};

// The reduced observations of the occupied station, one per target, the
// index being the target number. At most one lives in the pool at a time;
// the demonstration traverse builds its own.
class TrvStnResultC {
public:
    static constexpr int NOF_TARGETS = 3;
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    // Every entry an unset station-reduced difference.
    TrvStnResultC();
    virtual ~TrvStnResultC();
    TrvStnResultC(const TrvStnResultC&) = delete;
    TrvStnResultC& operator=(const TrvStnResultC&) = delete;

    // The one in the pool, built on the first call; none when the pool has
    // no chunk.
    static TrvStnResultC* getInstance();
    // Back to the pool; the next getInstance builds a fresh one.
    static void deleteInstance();

    // Every entry is a station-reduced difference.
    bool isValid() const;
    virtual bool isPoolObject() const;

    // Stores each entry whose traverse and station are set into the current
    // job as the one station result of its target, deleting the earlier
    // ones. False when a record object could not be had or storing failed
    // (the storage-failure box has then been shown); what was stored stays.
    bool save();

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    TrvMeasC m_MeasResult[NOF_TARGETS];
    char m_strJobName[TrvMeasC::TEXT_SIZE];
    std::int16_t m_sTrvNo;
    std::int16_t m_sStnNo;
    char m_strStnId[TrvMeasC::TEXT_SIZE];

private:
    static TrvStnResultC* s_pInstance;
};
