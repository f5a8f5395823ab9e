// The data of one set-orientation run: the station, up to five backsight
// targets each with its face I, face II and averaged reading, and what is
// computed from them (the mean orientation, its deviation, the residuals).
// The application holds one for its whole life; every set-orientation
// dialog reads and writes its members directly and calls its operations.
//
// Radians and metres; HUGE_VAL is an unset double. Target indices are
// 1-based unless an operation says otherwise.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_angle.h"
#include "appl/pse/ptsrchres.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/wstring.h"

class FSMeasurementC;
class FSOriTargetC;
struct RecordSightS;

namespace sor {

// The station set-up programs' pi and its multiples.
using ::FOUR_PI;
using ::PI;
using ::THREE_PI;
using ::TWO_PI;
constexpr double FIVE_PI = 5.0 * PI;
constexpr double SIX_PI = 6.0 * PI;
constexpr double EARTH_RADIUS = 6378000.0;
// Texts of points and jobs: 17 characters and the terminator.
constexpr int TEXT_SIZE = 18;
// Application id of set orientation, the sub-application id of its records.
constexpr char APPL_ID_ORIENTATION = 'g';

} // namespace sor

class SorPointC {
public:
    SorPointC() = default;
    SorPointC(const SorPointC&) = default;
    SorPointC& operator=(const SorPointC&) = default;
    virtual ~SorPointC() = default;

    const char* getPtId() const { return m_ptId; }
    const char* getCode() const { return m_code; }
    double getEast() const { return m_east; }
    double getNorth() const { return m_north; }
    double getHeight() const { return m_height; }
    // A null text leaves the field; a longer text is cut at 17 characters.
    void setPtId(const char* i_pText);
    void setCode(const char* i_pText);
    void setEast(double i_east) { m_east = i_east; }
    void setNorth(double i_north) { m_north = i_north; }
    void setHeight(double i_height) { m_height = i_height; }

    char m_ptId[sor::TEXT_SIZE] = {};
    char m_code[sor::TEXT_SIZE] = {};
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
};

class SorStationC : public SorPointC {
public:
    double getInstrHeight() const { return m_instrHeight; }
    // The instrument's station: 912, 71, 84 to 86 and 88.
    void readFromSystem();

    double m_instrHeight = HUGE_VAL;
};

// The correction settings in force with a reading, one byte each.
class CorrFlagsC {
public:
    static constexpr int NUM_FLAGS = 6;

    // 171 = 0, 179 = 1, 176 = 1, 178 = 1, 173 = 1, 173 = 1.
    void readFromSystem();
    std::uint8_t getFlag171() const { return m_flags[0]; }
    std::uint8_t getFlag179() const { return m_flags[1]; }
    std::uint8_t getFlag176() const { return m_flags[2]; }
    std::uint8_t getFlag178() const { return m_flags[3]; }
    std::uint8_t getFlag173() const { return m_flags[4]; }
    std::uint8_t getFlag173b() const { return m_flags[5]; }

    std::uint8_t m_flags[NUM_FLAGS] = {1, 1, 1, 1, 1, 1};
};

// A measurement as the measure dialog reads it from the instrument.
class SorMeasValuesC {
public:
    SorMeasValuesC() = default;
    SorMeasValuesC(const SorMeasValuesC&) = default;
    SorMeasValuesC& operator=(const SorMeasValuesC&) = default;
    virtual ~SorMeasValuesC() = default;

    virtual double getHz() const { return m_hz; }
    virtual double getV() const { return m_v; }
    virtual double getSecondV() const { return m_secondV; }
    virtual double getSlopeDist() const { return m_slopeDist; }
    virtual double getHorDist() const { return m_horDist; }
    virtual double getHeightDiff() const { return m_heightDiff; }
    virtual double getReflHeight() const { return m_reflHeight; }
    virtual void setHz(double i_value) { m_hz = i_value; }
    virtual void setV(double i_value) { m_v = i_value; }
    virtual void setSlopeDist(double i_value) { m_slopeDist = i_value; }
    virtual void setHorDist(double i_value) { m_horDist = i_value; }
    virtual void setHeightDiff(double i_value) { m_heightDiff = i_value; }
    virtual void setReflHeight(double i_value) { m_reflHeight = i_value; }

    // Hz and V of the moment (retried), the rest of the last measurement;
    // true when Hz, V and the reflector height read.
    bool readFromSystem();

private:
    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_secondV = HUGE_VAL;
    double m_slopeDist = HUGE_VAL;
    double m_horDist = HUGE_VAL;
    double m_heightDiff = HUGE_VAL;
    double m_reflHeight = HUGE_VAL;
};

// One reading of a target: face I, face II or the average of both.
class SensorDataC {
public:
    bool isAnglesValid() const { return m_bAnglesValid != 0; }
    bool isDistValid() const { return m_bDistValid != 0; }
    void setAnglesValid(bool i_bValid) { m_bAnglesValid = i_bValid ? 1 : 0; }
    void setDistValid(bool i_bValid) { m_bDistValid = i_bValid ? 1 : 0; }
    double getReflHeight() const { return m_reflHeight; }
    double getHz() const { return m_hz; }
    double getV() const { return m_v; }
    double getSlopeDist() const { return m_slopeDist; }
    double getHorDist() const { return m_horDist; }
    double getHeightDiff() const { return m_heightDiff; }
    void setReflHeight(double i_value) { m_reflHeight = i_value; }
    void setHz(double i_value) { m_hz = i_value; }
    void setV(double i_value) { m_v = i_value; }
    void setSlopeDist(double i_value) { m_slopeDist = i_value; }
    void setHorDist(double i_value) { m_horDist = i_value; }
    void setHeightDiff(double i_value) { m_heightDiff = i_value; }
    const CorrFlagsC& getCorrFlags() const { return m_corrFlags; }
    void setCorrFlags(const CorrFlagsC& i_flags) { m_corrFlags = i_flags; }
    const FSAddressC& getRecId() const { return m_recId; }
    void setRecId(const FSAddressC& i_recId) { m_recId = i_recId; }

    // The values and flags of a measurement; the valid bytes stay.
    void setFromMeasurement(const SorMeasValuesC& i_meas, const CorrFlagsC& i_flags);
    // This reading := the face I equivalent of what the faces hold; false
    // when neither face has angles.
    bool average(const SensorDataC& i_faceI, const SensorDataC& i_faceII);
    // This reading := the face differences. A face whose distance values
    // are incomplete loses its distance byte.
    void compareFaces(SensorDataC& io_faceI, SensorDataC& io_faceII);

    std::uint8_t m_bAnglesValid = 0;
    std::uint8_t m_bDistValid = 0;
    // Set by the first fill; unset until then.
    double m_reflHeight = HUGE_VAL;
    double m_hz = 0.0;
    double m_v = 0.0;
    double m_slopeDist = 0.0;
    double m_horDist = 0.0;
    double m_heightDiff = 0.0;
    CorrFlagsC m_corrFlags;
    FSAddressC m_recId;
};

class MeasSetC {
public:
    enum FaceT { FIRST_FACE = 0, SECOND_FACE = 1, AVERAGED = 2, NUM_READINGS = 3 };

    void averageFaces();

    double m_ppm524 = 0.0;
    double m_ppm523 = 0.0;
    double m_refraction = 1.0;
    SensorDataC m_sensorData[NUM_READINGS];
};

class SorResidualC {
public:
    double m_dHz = 0.0;
    double m_dDist = 0.0;
    double m_dHeight = 0.0;
    double m_dLateral = 0.0;
};

class SorTargDataC {
public:
    SorPointC m_targPnt;
    MeasSetC m_measSet;
    SorResidualC m_residual;
};

class SorDataC {
public:
    static constexpr int MAX_POINTS = 5;

    SorDataC() = default;
    SorDataC(const SorDataC&) = delete;
    SorDataC& operator=(const SorDataC&) = delete;

    void readSystemValues();
    void readCorrections();
    // Enters a new target or re-selects one already in the list; the index,
    // or -1 when five targets are measured.
    int addPoint(const SorPointC& i_point);
    int findPoint(const WStringC& i_ptId) const;
    int selectPoint(int i_n);
    SorTargDataC* getCurrTargData();
    SorPointC* getCurrTargPnt();
    void markCurrentPointMeasured();
    // Into the face that V gives (face I up to pi).
    void putMeasurement(bool i_bAnglesValid, const SorMeasValuesC& i_meas, const CorrFlagsC& i_flags);
    void setFaceValid(int i_face, bool i_bValid);
    int getNumPntsAveraged() const;
    int getNumPntsFirstFace() const;
    static bool isRecordToInterface();
    // A target holds a reading REC took (DIST's alone is none).
    bool holdsRecordedSight() const;
    void setOriStored(std::uint8_t i_value) { m_bOriStored = i_value; }
    std::uint8_t isOriStored() const { return m_bOriStored; }
    void setHzZeroPending(std::uint8_t i_value) { m_bHzZeroPending = i_value; }
    std::uint8_t isHzZeroPending() const { return m_bHzZeroPending; }
    void setFirstFace(std::uint8_t i_value) { m_bFirstFace = i_value; }
    std::uint8_t getFirstFace() const { return m_bFirstFace; }

    // Negative: the current target. HUGE_VAL outside the list.
    double getAzimuthToPoint(int i_index) const;
    // From the station; false without E and N on both sides.
    bool getPolarToPoint(const SorPointC& i_point, double* o_pAzimuth, double* o_pHorDist,
                         double* o_pHeightDiff) const;
    bool updateRunningOrientation();
    bool computeOrientation();
    // DIST puts its reading into the current target before REC: what that
    // target and the running orientation held before it is kept, so that
    // a sight which ends the distance can withdraw the reading again.
    void keepBeforeDistance();
    // The reading DIST put is taken back: the target's readings, the count
    // of targets measured and the orientations are those of the recorded
    // readings again. False when there was none to take back.
    bool withdrawDistanceReading();
    // The Hz reading that orients the circle; HUGE_VAL when it cannot be
    // formed.
    double computeHzSetting() const;
    bool setOrientation();
    // Slot index from 0.
    bool fillTargetPoint(int i_slot, FSOriTargetC& o_record) const;
    bool storeTargetPoint(int i_slot, FSAddressC* o_pRecId);
    // The measurement record of a target's reading (slot index from 0) as
    // the interface line carries it: its Hz turned by the mean orientation
    // of the targets measured.
    bool fillMeasurement(int i_slot, int i_reading, FSMeasurementC& o_record);
    // The job's record of a reading before SET: the Hz the circle in force
    // read.
    bool storeMeasurement(int i_slot, int i_reading, FSAddressC* o_pRecId);
    // Stores a filled measurement record in the job (record destination 0).
    bool storeFilledMeasurement(FSMeasurementC& io_record, FSAddressC* o_pRecId);
    // The current target's reading of the face in use, as the job records
    // it; false without a current target.
    bool fillCurrentMeasurement(FSMeasurementC& o_record);
    // The point of the current target's reading of the face in use along
    // the record's direction io_sight (the circle turned by the orientation
    // that record takes), from the station; nothing without a distance.
    void addCurrentPoint(RecordSightS& io_sight);
    bool recordCurrentMeasurement();
    bool deleteMeasurement(int i_face);
    bool deleteFaceMeasurements();
    static bool findStationRecord(const WStringC& i_jobName, const WStringC& i_stationId, FSAddressC* o_pRecId);
    // The run's result and residuals, its recorded readings stored again
    // turned by the final mean orientation, whole or not at all; o_pRefused
    // tells a job that could not take them (box 6040 shown) from a run
    // that has nothing to store.
    bool storeResults(bool* o_pRefused = nullptr);

    std::uint8_t m_bHzZeroPending = 0;
    std::uint8_t m_bOriStored = 0;
    char m_jobName[sor::TEXT_SIZE] = {};
    SorStationC m_station;
    std::uint8_t m_bFirstFace = 1;
    std::uint8_t m_bTargRecStored = 0;
    double m_reflHeight = 0.0;
    int m_nPntsMeasTotal = 0;
    int m_nPntsMeas = 0;
    int m_nCurrPnt = 0;
    SorTargDataC m_targData[MAX_POINTS];
    double m_oriMean = HUGE_VAL;
    double m_oriSigma = HUGE_VAL;
    double m_oriRunning = HUGE_VAL;
    double m_bsAzimuth = HUGE_VAL;
    double m_ppm524 = 0.0;
    double m_ppm523 = 0.0;
    double m_refraction = 1.0;
    char m_applId = 0;
    PtSrchResultC m_ptSrchResult;
    WStringC m_srchPtId;

private:
    // The current target as it was before DIST put its reading.
    struct BeforeDistanceS {
        bool m_bPending = false;
        int m_nSlot = 0;
        int m_nPntsMeas = 0;
        double m_oriRunning = HUGE_VAL;
        MeasSetC m_measSet;
    };

public:
    // What a reading changes in the run: the current target's readings, the
    // count of targets measured, the orientations and DIST's reading.
    struct ReadingsS {
        int m_nSlot = -1;
        MeasSetC m_measSet;
        int m_nPntsMeas = 0;
        double m_oriRunning = HUGE_VAL;
        double m_oriMean = HUGE_VAL;
        double m_oriSigma = HUGE_VAL;
        double m_bsAzimuth = HUGE_VAL;
        BeforeDistanceS m_beforeDistance;
    };
    // Kept before a reading, given back when the job refused to record it:
    // the run is then as it was before the key.
    ReadingsS keepReadings() const;
    void restoreReadings(const ReadingsS& i_kept);

private:
    bool isCurrentInList() const { return m_nCurrPnt >= 1 && m_nCurrPnt <= m_nPntsMeasTotal; }
    // The face the instrument reports.
    static int currentFace();
    template <class PredicateT>
    int countPoints(PredicateT i_counts) const;
    BeforeDistanceS m_beforeDistance;
    // Header, index flag clear, store.
    bool storeRecord(FSRecordC& io_record, FSAddressC* o_pRecId) const;
};

double meanOrSingle(double i_a, double i_b);
double hzFaceDifference(double i_hz1, double i_hz2);
// A fixed point, measurement or station of the current job; an empty point
// for anything else.
void loadPointFromRecord(const FSAddressC& i_address, SorPointC& o_point);

double computeAzimuth(double i_dE, double i_dN);
double wrapAngleNear(double i_angle, double i_reference);
bool isFirstFace(double i_v);
void setOriFace(std::uint8_t i_bFirstFace);
bool setBacksightData(const WStringC& i_ptId, const WStringC& i_code, double i_east, double i_north,
                      double i_height);
bool setManualOrientation(const WStringC& i_ptId, double i_value, std::uint8_t i_bFirstFace);
bool storeTargetRecord(const WStringC& i_ptId, const WStringC& i_code, double i_east, double i_north,
                       double i_height, const char* i_pJobName, char i_applId);
bool storeOrientationRecord(const WStringC& i_ptId, double i_hzOrientation, std::uint32_t i_count,
                            std::uint8_t i_face, std::uint8_t i_flag, double i_value3, double i_value4,
                            const char* i_pJobName, char i_applId);
