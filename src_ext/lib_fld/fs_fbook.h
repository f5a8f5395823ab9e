// The field book: a job's measurement file read as the order of the work. A
// station is followed by its orientation, the corrections and the
// measurements taken from it; records carry no links, so a measurement finds
// its station, orientation, corrections and code by looking around itself.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_valrec.h"

// Finds the records related to a stored record.
class FSFieldBookC {
public:
    FSFieldBookC() = delete;

    // The nearest earlier record of the type in the record's file; none for
    // a point code (13), which findPointCode finds.
    static bool findRelated(const FSItemC& i_record, std::uint8_t i_nType, FSAddressC& o_address);
    // The same for the record stored at an address, without reading it: a
    // record's related records follow from its place in its file.
    static bool findRelated(const FSAddressC& i_recId, std::uint8_t i_nType, FSAddressC& o_address);
    // The point code (13) that the REC of the measurement stored at the
    // address wrote beside it: the record next to it, past the attribute
    // names (11) and the offsets' result (22), when it carries the
    // measurement's point id and the side it was written on points back at
    // the measurement (before it, or after it). A code stored without its
    // side is looked for first on the side i_bCodeAfter gives (after the
    // measurement when true, else before it), then on the other side, unless
    // a measurement of the same id lies beyond it there (past the same
    // records): then it is that one's (one id recorded twice in a row).
    // Deleted records count, so a deleted code is found: the point has no
    // code. False when the REC wrote none. A hidden point (64), a side shot
    // (72), a COGO stake-out result (43) and a road's stake-out or
    // cross-section result (66, 67), each stored with its code right after
    // it, are paired as a measurement is.
    static bool findPointCode(const FSAddressC& i_measurement, bool i_bCodeAfter, FSAddressC& o_code);
    // The cached address while it is valid, else a search that fills it.
    static FSAddressC getRelated(const FSItemC& i_record, std::uint8_t i_nType, FSAddressC& io_cached);
    // getRelated for several types of the record at once, the file's index
    // looked up once for them all: each pair's cached address is searched
    // where it is invalid.
    struct RelatedT {
        std::uint8_t nType;
        FSAddressC* pCached;
    };
    static void getRelated(const FSItemC& i_record, std::initializer_list<RelatedT> io_related);

    // What i_read takes from the record at an address, or null where no
    // record of RecordT's kind can be restored from it. The measurements of
    // a station share its station, corrections and orientation, and an
    // export or a reduction reads them one after another: each i_read (each
    // lambda is its own) keeps what it took from the last address it read,
    // while nothing in the flash has changed since. The values stay until
    // the next call with the same i_read.
    template <class RecordT, class ReadT>
    static const auto* readRelated(const FSAddressC& i_address, ReadT i_read);
};

// The occupied station (type 2): its point id and code, E, N, H and the
// instrument height.
class FSStationC : public FSCoordPointRecordC {
public:
    FSStationC();

    const char* getCode() const { return text<2>(); }
    double getInstrHeight() const { return value<4>(); }
    void setCode(const char* i_pCode) { setText<2>(i_pCode); }
    void setInstrumentHeight(double i_dValue) { setValue<4>(i_dValue); }
};

// The orientation of the instrument (type 7).
class FSOrientationResultC : public FSRecordC {
public:
    FSOrientationResultC();
    ~FSOrientationResultC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setPtId(const char* i_pPtId) { setTextField(m_szPtId, i_pPtId); }
    void setHzOrientation(double i_dValue) { setField(m_dHzOrientation, i_dValue); }
    void setFace(bool i_bFace) { setField(m_bFace, i_bFace); }
    void setValue2(std::uint32_t i_nValue) { setField(m_nValue2, i_nValue); }
    void setValue3(double i_dValue) { setField(m_dValue3, i_dValue); }
    void setValue4(double i_dValue) { setField(m_dValue4, i_dValue); }
    void setFlag(std::int32_t i_nFlag) { setField(m_nFlag, i_nFlag); }

    const char* getPtId() const { return m_szPtId; }
    double getValue1() const { return m_dHzOrientation; }
    bool getFace() const { return m_bFace; }
    std::uint32_t getValue2() const { return m_nValue2; }
    double getValue3() const { return m_dValue3; }
    double getValue4() const { return m_dValue4; }
    std::int32_t getFlag() const { return m_nFlag; }
    FSAddressC getStationRecId();

private:
    char m_szPtId[TEXT_SIZE] = {};
    double m_dHzOrientation = 0;
    bool m_bFace = true;
    std::uint32_t m_nValue2 = 0;
    double m_dValue3 = 0;
    double m_dValue4 = 0;
    std::int32_t m_nFlag = 0;
    FSAddressC m_stationRecId;
};

// The corrections in force (type 9): thirteen values and two settings taken
// from the instrument's system values by the record layer.
class FSCorrectionsC : public FSRecordC {
public:
    static constexpr int NUM_VALUES = 13;
    // 1-based positions of the values the storage itself reads.
    static constexpr int PPM = 1;
    static constexpr int PRISM_CONSTANT = 2;
    static constexpr int PPM_524 = 9;
    static constexpr int PPM_523 = 11;
    static constexpr int REFRACTION_COEFF = 12;

    FSCorrectionsC();
    ~FSCorrectionsC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    // Value 1 .. 13 in the order of the record; others are ignored (0).
    void setValue(int i_nPosition, double i_dValue);
    double getValue(int i_nPosition) const;

    void setPpm(double i_dValue) { setValue(PPM, i_dValue); }
    void setPrismConstant(double i_dValue) { setValue(PRISM_CONSTANT, i_dValue); }
    void setPpm524(double i_dValue) { setValue(PPM_524, i_dValue); }
    void setPpm523(double i_dValue) { setValue(PPM_523, i_dValue); }
    void setRefractionCoeff(double i_dValue) { setValue(REFRACTION_COEFF, i_dValue); }
    void setEdmMode(std::int16_t i_sMode) { setField(m_sEdmMode, i_sMode); }
    void setPrismType(std::int16_t i_sType) { setField(m_sPrismType, i_sType); }

    double getPpm() const { return getValue(PPM); }
    double getPrismConstant() const { return getValue(PRISM_CONSTANT); }
    double getPpm524() const { return getValue(PPM_524); }
    double getPpm523() const { return getValue(PPM_523); }
    double getRefractionCoeff() const { return getValue(REFRACTION_COEFF); }
    std::int16_t getEdmMode() const { return m_sEdmMode; }
    std::int16_t getPrismType() const { return m_sPrismType; }

private:
    double m_dValues[NUM_VALUES] = {};
    std::int16_t m_sEdmMode = 0;
    std::int16_t m_sPrismType = 0;
};

// A polar measurement (type 10), reduced on demand to horizontal distance,
// height difference and coordinates through its related records.
class FSMeasurementC : public FSRecordC {
public:
    // Where the point id lies: right after the common header.
    static constexpr int PTID_OFFSET = HEADER_SIZE;
    static constexpr double EARTH_RADIUS = 6378000.0;

    // How far the reduction got.
    enum StateT {
        REDUCED_NONE = 0,
        REDUCED_DISTANCE = 1,
        REDUCED_HEIGHT = 2,
        REDUCED_COORDINATES = 3,
    };

    // A sight reduced as a stored measurement is: earth curvature and
    // refraction (coefficient i_dK) on the zenith angle, then the horizontal
    // distance before the ppm and the height over the instrument's axis.
    // Every program that turns a slope distance into a horizontal one calls
    // this, so one observation gives one point wherever it is reduced.
    struct SightReductionS {
        double m_dHorizDist;
        double m_dHeightDiff;
    };
    static SightReductionS reduceSight(double i_dV, double i_dSlope, double i_dK);
    // The slope distance at zenith angle i_dV that reduceSight turns into the
    // horizontal distance i_dHoriz; unset where none does (V at the zenith
    // or the nadir, or an unset value).
    static double slopeForHorizDist(double i_dHoriz, double i_dV, double i_dK);

    // The sub-application id a program stamps on a sight it took from a
    // station zeroed for a set-up of its own, which is no place of the job
    // (the construction program's line points, under its own id '\\'): the
    // sight keeps its observations, horizontal distance and height
    // difference, and reduces to no point.
    static constexpr std::uint8_t SUB_APPL_ZEROED_STATION = '\\';
    // The sub-application id of a back sight of an orientation run: its Hz
    // is written on the circle its run sets.
    static constexpr std::uint8_t SUB_APPL_ORIENTATION = 'g';

    FSMeasurementC();
    ~FSMeasurementC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    // What a point search asks of a stored measurement before it shows it.
    struct SearchFieldsT {
        std::uint8_t nApplicationId = 0;
        std::uint8_t nSubApplicationId = 0;
        bool bDistanceAvailable = false;
        bool bDeleted = false;
    };
    // Those fields read straight from the record's bytes, as restore would
    // find them: a search tests every record of a full job, and restoring
    // each costs ten times as much. False where restore would fail.
    static bool readSearchFields(const FSAddressC& i_address, SearchFieldsT& o_fields);
    // The same from a written record's bytes, its deletion apart.
    static bool searchFieldsOf(const std::uint8_t* i_pData, int i_nLength, SearchFieldsT& o_fields);

    void setPtId(const char* i_pPtId) { setTextField(m_szPtId, i_pPtId); }
    void setHz(double i_dValue) { setObserved(m_dHz, i_dValue); }
    void setV(double i_dValue) { setObserved(m_dV, i_dValue); }
    void setSlopeDist(double i_dValue) { setObserved(m_dSlopeDist, i_dValue); }
    void setReflectorHeight(double i_dValue) { setObserved(m_dReflectorHeight, i_dValue); }
    // Two bits are kept.
    void setMeasKind(std::uint8_t i_nKind) { setField(m_nMeasKind, static_cast<std::uint8_t>(i_nKind & 3)); }
    // Whether the slope distance is one: without the flag the record has
    // none, whatever distance its writer had at hand.
    void setIsDistanceAvailable(bool i_bValue) { setObserved(m_bDistanceAvailable, i_bValue); }
    void setCorrFlag173(bool i_bValue) { setField(m_bCorrFlags[0], i_bValue); }
    void setCorrFlag178(bool i_bValue) { setField(m_bCorrFlags[1], i_bValue); }
    void setCorrFlag179(bool i_bValue) { setField(m_bCorrFlags[2], i_bValue); }
    void setCorrFlag176(bool i_bValue) { setField(m_bCorrFlags[3], i_bValue); }
    void setCorrFlag171(bool i_bValue) { setField(m_bCorrFlags[4], i_bValue); }
    // Preset the related records so that no search is needed.
    bool setCorrectionsRecId(const FSAddressC& i_address) { return presetRelated(m_correctionsRecId, i_address); }
    bool setStationRecId(const FSAddressC& i_address) { return presetRelated(m_stationRecId, i_address); }
    bool setOrientationRecId(const FSAddressC& i_address) { return presetRelated(m_orientationRecId, i_address); }
    // The code takes no part in the reduction.
    bool setCodeRecId(const FSAddressC& i_address)
    {
        m_codeRecId = i_address;
        return i_address.isValid();
    }

    const char* getPtId() const { return m_szPtId; }
    double getHz() const { return m_dHz; }
    double getV() const { return m_dV; }
    // Unset for a measurement flagged without a distance: it is stored so,
    // reduces to no point and goes out without one on every path.
    double getSlopeDist() const { return m_bDistanceAvailable ? m_dSlopeDist : HUGE_VAL; }
    double getReflectorHeight() const { return m_dReflectorHeight; }
    std::uint8_t getMeasKind() const { return m_nMeasKind; }
    bool getIsDistanceAvailable() const { return m_bDistanceAvailable; }
    bool getCorrFlag173() const { return m_bCorrFlags[0]; }
    bool getCorrFlag178() const { return m_bCorrFlags[1]; }
    bool getCorrFlag179() const { return m_bCorrFlags[2]; }
    bool getCorrFlag176() const { return m_bCorrFlags[3]; }
    bool getCorrFlag171() const { return m_bCorrFlags[4]; }

    FSAddressC getCorrectionsRecId();
    FSAddressC getStationRecId();
    FSAddressC getOrientationRecId();
    // The preset address, else findPointCode (i_bCodeAfter for a code
    // stored without its side); invalid when the code was deleted.
    FSAddressC getCodeRecId(bool i_bCodeAfter);

    // Derived values; the unset value when they cannot be computed.
    double getHorizDist() { return reducedTo(REDUCED_DISTANCE, m_dHorizDist); }
    double getHeightDiff() { return reducedTo(REDUCED_HEIGHT, m_dHeightDiff); }
    double getEast() { return reducedTo(REDUCED_COORDINATES, m_dEast); }
    double getNorth() { return reducedTo(REDUCED_COORDINATES, m_dNorth); }
    double getHeight() { return reducedTo(REDUCED_HEIGHT, m_dHeight); }
    int getReductionState() const { return m_nState; }

private:
    // An observation or related record changed: what was derived no longer holds.
    template <typename T>
    void setObserved(T& o_field, std::type_identity_t<T> i_value)
    {
        setField(o_field, i_value);
        m_nState = REDUCED_NONE;
        m_reducedRecId.setInvalid();
    }
    bool presetRelated(FSAddressC& o_cached, const FSAddressC& i_address)
    {
        o_cached = i_address;
        m_nState = REDUCED_NONE;
        m_reducedRecId.setInvalid();
        return i_address.isValid();
    }
    void computeCoordinates();
    // A derived value, once the reduction got at least as far as the state.
    // A stored record's reduction runs once: what it lacks (a station, an
    // orientation) would lie before it in its file, where nothing is added.
    double reducedTo(int i_nState, const double& i_dDerived)
    {
        if (m_nState < i_nState && !(m_reducedRecId.isValid() && m_reducedRecId == getRecId())) {
            computeCoordinates();
        }
        return i_dDerived;
    }

    char m_szPtId[TEXT_SIZE] = {};
    double m_dHz = 0;
    double m_dV = 0;
    double m_dSlopeDist = 0;
    double m_dReflectorHeight = 0;
    std::uint8_t m_nMeasKind = 0;
    bool m_bDistanceAvailable = false;
    bool m_bCorrFlags[5] = {};

    FSAddressC m_correctionsRecId;
    FSAddressC m_stationRecId;
    FSAddressC m_orientationRecId;
    FSAddressC m_codeRecId;
    int m_nState = REDUCED_NONE;
    // The stored record the reduction last ran for.
    FSAddressC m_reducedRecId;
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
    double m_dHorizDist;
    double m_dHeightDiff;
};

// A result point of a measuring program (type 22): point id, then E, N and H
// as values 1 to 3.
class FSApplResultC : public FSPointValuesRecordC<3> {
public:
    FSApplResultC();
};

// Measurements of a job, or of all jobs, optionally by point-id pattern.
class FSMeasIteratorC : public FSPtIdFilterIteratorC {
public:
    FSMeasIteratorC();

    // One job (none: all jobs), optionally by pattern, from the first record.
    void init(const char* i_pJobName) { startFiltered(i_pJobName, nullptr, RECORD_TYPE); }
    void initPtId(const char* i_pPattern) { startFiltered(nullptr, i_pPattern, RECORD_TYPE); }
    void initPtId(const char* i_pJobName, const char* i_pPattern)
    {
        startFiltered(i_pJobName, i_pPattern, RECORD_TYPE);
    }

private:
    static constexpr std::uint8_t RECORD_TYPE = FSItemC::FS_MEASUREMENT;
};

// The last measurement of the point id in the job (none: in all jobs).
bool findLastMeasurement(const char* i_pJobName, const char* i_pPtId, FSAddressC& o_address);
// A new measurement from the record pool, or none; the caller owns it.
FSMeasurementC* loadLastMeasurement(const char* i_pPtId, const char* i_pJobName);

template <class RecordT, class ReadT>
const auto* FSFieldBookC::readRelated(const FSAddressC& i_address, ReadT i_read)
{
    using ValuesT = std::invoke_result_t<ReadT, const RecordT&>;
    struct LastS {
        FSAddressC m_address;
        std::uint32_t m_nChanges = 0;
        bool m_bRead = false;
        ValuesT m_values{};
    };
    static LastS s_last;
    const std::uint32_t changes = FlashBlockManagerC::changeCount();
    if (!i_address.isValid() || s_last.m_address != i_address || s_last.m_nChanges != changes) {
        RecordT record;
        s_last.m_bRead = record.restore(i_address);
        s_last.m_values = s_last.m_bRead ? i_read(record) : ValuesT{};
        s_last.m_address = i_address;
        s_last.m_nChanges = changes;
    }
    return s_last.m_bRead ? &s_last.m_values : nullptr;
}
