// The construction program's engine: a line through a start and an end
// point, the instrument set up in the local system of that line (E the
// offset to the right, N along the line from the start, H relative to the
// start), and the as-built check, line shift and layout relative to it.
//
// The dialogs bind their fields to the members. Values are metres and
// radians, HUGE_VAL where unset; towards the station adjustment kernel an
// unset value is -9999.0.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_setupkeep.h"
#include "appl/pse/ptsrchres.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/wstring.h"

class FSStationC;
class RecordingPlanC;

class RLiPointC;

class CnsGlobalC {
public:
    enum ApplStateT {
        WAITING = 1,
        START = 2,
        MEAS_START_PNT = 3,
        MEAS_END_PNT = 4,
        ENTER_START_PNT = 5,
        ENTER_END_PNT = 6,
        PLAUSIBILITY_CHECK = 7,
        AS_BUILT_CHECK = 8,
        SHIFT_LINE = 9,
        LAYOUT = 10,
        EXIT = 11,
    };

    static constexpr std::int16_t ADG_BUSY = 21;
    static constexpr std::size_t STATION_ID_SIZE = 64;

    CnsGlobalC();
    CnsGlobalC(const CnsGlobalC&) = delete;
    CnsGlobalC& operator=(const CnsGlobalC&) = delete;

    void init();
    bool isValid() const { return m_ApplState != 0; }
    int getApplState() const { return m_ApplState; }
    void setApplState(int i_state);
    int getPrevApplState() const { return m_PrevApplState; }
    int getNextAppl() const { return m_NextAppl; }
    void setNextAppl(int i_next) { m_NextAppl = i_next; }
    void setStartKnown(bool i_bKnown) { m_bStartKnown = i_bKnown ? 1 : 0; }
    void setEndKnown(bool i_bKnown) { m_bEndKnown = i_bKnown ? 1 : 0; }
    bool bothPointsKnown() const { return m_bStartKnown == 1 && m_bEndKnown == 1; }

    bool captureMeasurement();
    void takeStartMeasurement();
    void takeEndMeasurement();
    bool loadReflectorHeight();
    void resetLine();
    void zeroInstrumentHeight();
    void restoreInstrumentHeight();
    void saveStationValues();
    void zeroStationValues();
    void restoreStationValues();

    // The set-up in force when a line is begun (new or continued): station
    // and its id and code, instrument height, orientation. Leaving gives it
    // back whenever the line was not given by two job points, since then
    // the line system has no place in the job's.
    void keepJobSetUp();
    // The zeroed station that measures a new line is a construction
    // station: named so, it never stands for a real point at 0/0/0.
    void nameConstructionStation();
    // Leaving before the set-up: station, instrument height and station id
    // as they were.
    void restoreJobStation();
    // Leaving after the set-up in the line system: the instrument back in
    // the kept set-up (its Hz reading turned back by the correction the
    // set-up applied, the circle in the set-up's face), then its station and
    // orientation records.
    void returnToJobSetUp();
    // The line was given by two job points: the set-up is then a real
    // station of the job, which leaving keeps.
    bool isLineOfJobPoints() const { return m_bLineOfJobPoints != 0; }

    // The set-up: completes the line points, finds the station from the two
    // line measurements, turns everything into the line system and writes
    // the station into the instrument and the job. False, with nothing
    // written, when the kernel finds no station.
    bool computeStation();
    void measuredLine();
    void defineCurrentLine();
    void lineValues(double i_east, double i_north, double i_height);
    void stationVsLine();
    void toLineSystem();
    // The station, circle and back sight into the instrument. In the line
    // system 426 is the circle's reading; back in the job system
    // (i_bJobSystem, after restoreStation) it is the bearing from the station
    // to the end point the back sight names, as a set-up's orientation is.
    void writeStation(bool i_bJobSystem = false);
    // The station and orientation records a set-up writes, into i_plan
    // (they go into the job whatever the record destination).
    void planSetUpRecords(RecordingPlanC& io_plan) const;
    void fillStationRecord(FSStationC& o_station, const char* i_pcCode) const;
    // What an orientation rests on: the targets it was found from and the
    // standard deviation of its orientation (HUGE_VAL: none known).
    struct OriBasisS {
        std::uint32_t m_nTargets = 1;
        double m_dSigma = HUGE_VAL;
    };
    // The set-up's station record and its orientation record, together or
    // not at all (box 6040 and false): oriented towards the end point with
    // the Hz reading just set (construction's circle is set for face I), or
    // towards i_pcTargetId with i_hz in the face given. The record's
    // orientation is i_turn, the angle the set-up added to the reading, as
    // set orientation records its mean orientation; its targets and standard
    // deviation those of i_basis.
    bool storeSetUpRecords();
    bool storeSetUpRecords(const char* i_pcStationCode, const char* i_pcTargetId, double i_hz, bool i_bFaceI,
                           double i_turn, const OriBasisS& i_basis);
    void restoreStation();
    void makeStationId(char* o_pStationId) const;
    void storeLine();
    // Start E, N, H and end E, N, H as the line kept between runs.
    void storeLineValues(const double (&i_values)[6]);
    // Half a circle when the kept set-up set its circle in face II, else 0:
    // a face-I sight under that circle reads its bearing plus this.
    double keptFaceTurn() const;
    // A point of the line system in the kept job set-up's system.
    void lineToJobSystem(double i_east, double i_north, double i_height, double& o_east, double& o_north,
                         double& o_height) const;
    bool loadLine();
    void storeLineStamp();

    static bool isIdUsable(const WStringC& i_id);
    bool isStartIdUsable() const { return isIdUsable(m_StartPt_Id); }
    bool isEndIdUsable() const { return isIdUsable(m_EndPt_Id); }
    bool isAsBuiltIdUsable() const { return isIdUsable(m_AsBuiltPtId); }
    bool isLayoutIdUsable() const { return isIdUsable(m_LayoutPtId); }

    static double distance2D(const double& i_e1, const double& i_n1, const double& i_e2, const double& i_n2);
    static double pointAzimuth(double i_e1, double i_n1, double i_e2, double i_n2);
    static double normAngleDiff(double i_a, double i_b);
    double hzToSet(double i_correction) const;

    // The line geometry relative to the construction line.
    void coordinateLine();
    void lengthDifference();
    bool targetsApart() const;
    void defineReferenceLine();
    void defineSightLine();
    void pointFromLine(double i_offset, double i_along, double i_heightDiff);
    void pointFromReferenceLine(double i_offset, double i_along, double i_heightDiff);
    void measurementVsLine();
    void layoutTarget();
    double layoutTargetAzimuth() const;
    void layoutHzDiff();
    void layoutDifferences(bool i_bAngleOnly);
    void shiftLine();
    bool findFixedPoint(const WStringC& i_id);
    bool findMeasuredPoint(const WStringC& i_id);
    static bool isUsablePointRecord(const FSAddressC& i_recId);

    // Line points.
    WStringC m_StartPt_Id;
    double m_StartPt_HD = HUGE_VAL;
    // The ppm factor in force when the point was measured: the HD is
    // before the ppm, the station is computed on the grid.
    double m_StartPt_PpmFactor = 1.0;
    double m_StartPt_DH = HUGE_VAL;
    double m_StartPt_E = HUGE_VAL;
    double m_StartPt_N = HUGE_VAL;
    double m_StartPt_H = HUGE_VAL;
    double m_StartPt_RefE = HUGE_VAL;
    double m_StartPt_RefN = HUGE_VAL;
    double m_StartPt_RefH = HUGE_VAL;
    double m_StartPt_TgtE = HUGE_VAL;
    double m_StartPt_TgtN = HUGE_VAL;
    double m_StartPt_TgtH = HUGE_VAL;
    double m_StartPt_Hz = HUGE_VAL;
    WStringC m_EndPt_Id;
    double m_EndPt_HD = HUGE_VAL;
    // The ppm factor in force when the point was measured: the HD is
    // before the ppm, the station is computed on the grid.
    double m_EndPt_PpmFactor = 1.0;
    double m_EndPt_DH = HUGE_VAL;
    double m_EndPt_E = HUGE_VAL;
    double m_EndPt_N = HUGE_VAL;
    double m_EndPt_H = HUGE_VAL;
    double m_EndPt_RefE = HUGE_VAL;
    double m_EndPt_RefN = HUGE_VAL;
    double m_EndPt_RefH = HUGE_VAL;
    double m_EndPt_TgtE = HUGE_VAL;
    double m_EndPt_TgtN = HUGE_VAL;
    double m_EndPt_TgtH = HUGE_VAL;
    double m_EndPt_Hz = HUGE_VAL;
    // The end point as given, before the set-up took the line system.
    double m_EndPt_JobE = HUGE_VAL;
    double m_EndPt_JobN = HUGE_VAL;
    double m_EndPt_JobH = HUGE_VAL;

    // Line quantities.
    double m_MeasLength = HUGE_VAL;
    double m_CoordLength = HUGE_VAL;
    double m_MeasHeightDiff = HUGE_VAL;
    double m_LengthDiff = HUGE_VAL;

    // Station: in the job system until the set-up, then in the line system.
    double m_StationPt_E = HUGE_VAL;
    double m_StationPt_N = HUGE_VAL;
    double m_StationPt_H = HUGE_VAL;
    double m_SavedStation_E = HUGE_VAL;
    double m_SavedStation_N = HUGE_VAL;
    double m_SavedStation_H = HUGE_VAL;
    // Added to the Hz reading gives the wanted Hz reading.
    double m_HzCorrection = 0.0;
    double m_LineAzimuth = 0.0;
    double m_StationAlong = HUGE_VAL;
    double m_StationOffset = HUGE_VAL;
    double m_StationHeightDiff = HUGE_VAL;

    // As-built, shift and layout.
    WStringC m_AsBuiltPtId;
    double m_AsBuiltAlong = HUGE_VAL;
    double m_AsBuiltOffset = HUGE_VAL;
    double m_AsBuiltHeightDiff = HUGE_VAL;
    double m_ShiftOffset = HUGE_VAL;
    double m_ShiftAlong = HUGE_VAL;
    double m_ShiftHeight = HUGE_VAL;
    WStringC m_LayoutPtId;
    // The layout id names a point of the job whose values the layout took:
    // values typed after it no longer belong to that point. A new id names
    // the point about to be laid out and stays.
    std::uint8_t m_bLayoutIdOfPoint = 0;
    double m_LayoutAlong = HUGE_VAL;
    double m_LayoutOffset = HUGE_VAL;
    double m_LayoutHeight = HUGE_VAL;
    double m_LayoutDiffAlong = HUGE_VAL;
    double m_LayoutDiffOffset = HUGE_VAL;
    double m_LayoutDiffHeight = HUGE_VAL;
    double m_LayoutTargetE = HUGE_VAL;
    double m_LayoutTargetN = HUGE_VAL;
    double m_LayoutTargetH = HUGE_VAL;
    double m_LayoutDiffHz = HUGE_VAL;

    // Measurement buffer.
    double m_MeasHDCheck = HUGE_VAL;
    double m_MeasHD = HUGE_VAL;
    double m_MeasPpmFactor = 1.0;
    double m_InstrHeight = HUGE_VAL;
    double m_SavedInstrHeight = HUGE_VAL;
    double m_ReflHeight = HUGE_VAL;
    double m_MeasHz = HUGE_VAL;
    double m_MeasV = HUGE_VAL;
    double m_MeasDH = HUGE_VAL;
    double m_MeasTgtE = HUGE_VAL;
    double m_MeasTgtN = HUGE_VAL;
    double m_MeasTgtH = HUGE_VAL;

    // Look-ups.
    double m_FoundFixE = HUGE_VAL;
    double m_FoundFixN = HUGE_VAL;
    double m_FoundFixH = HUGE_VAL;
    double m_FoundMeasE = HUGE_VAL;
    double m_FoundMeasN = HUGE_VAL;
    double m_FoundMeasH = HUGE_VAL;

    std::uint8_t m_bKeepPointIds = 0;
    PtSrchResultC m_PtSrchResult;
    std::int32_t m_ApplState = 0;
    std::int32_t m_NextAppl = 0;
    std::uint8_t m_bEndKnown = 0;
    std::uint8_t m_bStartKnown = 0;
    std::int32_t m_PrevApplState = 0;
    char m_StationId[STATION_ID_SIZE] = {};

    // The set-up kept by keepJobSetUp.
    // The job's set-up found when the line began, given back when it ends.
    SetUpKeeperC m_JobSetUpKeeper;
    // The correction writeStation last added to the Hz reading.
    double m_AppliedHzCorrection = 0.0;
    // What the kept job set-up's orientation rests on, from its record in
    // the job (one target, no deviation, where the job has none for it).
    OriBasisS m_JobOriBasis;
    // What the orientation construction put in force rests on: the two line
    // points after a set-up, the job's orientation when the line's system
    // was only turned from it.
    OriBasisS m_OriBasis;
    std::uint8_t m_bLineOfJobPoints = 0;

private:
    // The point found last by a look-up; false, all unset, for none.
    bool findPoint(const WStringC& i_id, bool i_bFixedPoint, double& o_east, double& o_north, double& o_height);
    void definePointLine(const RLiPointC& i_p1, const RLiPointC& i_p2);
};
