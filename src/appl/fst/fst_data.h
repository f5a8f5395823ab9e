// The working data of one free-station run: the five target entries and the
// set over them, the target being taken over, the computed station, the
// orientation target, the job, and the three processors. The application
// owns one; its dialogs read and write the members directly. The computing
// steps run here, and so do the writes of the result into the system values
// and its records into the job.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_setupkeep.h"
#include "appl/pse/ptsrchres.h"
#include "appl/stnset/appgeom.h"
#include "appl/stnset/fst_proc.h"
#include "appl/stnset/targmeas.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/wstring.h"

class AppStationC;
class FSFstPointC;
class FSMeasurementC;
class RecordingPlanC;

// The target whose bearing orients the instrument.
class FstOriTargetC {
public:
    bool isValid() const { return m_pointId.isValid() && m_description.isValid(); }

    WStringC m_pointId;
    WStringC m_description;
    std::uint16_t m_index = 0;
    // From the station, radians.
    double m_bearing = HUGE_VAL;
    // Some computed target has a measured face I: the circle is set in face I.
    bool m_bFaceI = true;
};

class FstDataC {
public:
    static constexpr std::uint16_t NUM_TARGETS = 5;
    // Application ids of the records.
    static constexpr char APPL_ID_FREE_STATION = 'i';
    static constexpr char APPL_ID_ORIENTATION = 'g';
    // Texts that name where a searched target came from.
    static constexpr std::uint16_t TXT_FROM_MEASUREMENT = 8390;
    static constexpr std::uint16_t TXT_FROM_STATION = 8391;
    static constexpr std::uint16_t TXT_FROM_FIXED_POINT = 8392;

    FstDataC();
    FstDataC(const FstDataC&) = delete;
    FstDataC& operator=(const FstDataC&) = delete;

    bool isValid() const;

    // A new run: no target taken, every entry empty, result and orientation
    // target new. The target being taken over and the job stay.
    void reset();
    // The station id and instrument height of the instrument's station.
    bool initStation();
    // The instrument's current job; whether it is complete.
    bool initJob();

    bool checkTarget();
    bool computePosition();
    // The kernel is given positive target heights only: the lowest height
    // of 0.0 or below is lifted to 1.0, and the station height lowered by
    // the same offset afterwards.
    bool computeHeight();
    // The first of the longest reduced slope distances; target 0 when no
    // target has a distance.
    bool computeOrientation();

    bool isModified() const { return m_bModified; }
    void setModified(bool i_bModified) { m_bModified = i_bModified; }

    // The records of a result, each stored in the current job with the
    // given ids, the time of now and the index flag clear; o_pRecId, when
    // given, receives the address. False when the record was not stored.
    bool storeStation(char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    bool storeTargetPoint(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    // The known point of target i_index as storeTargetPoint stores it.
    void fillTargetPoint(FSFstPointC& o_record, std::uint16_t i_index) const;
    bool storeResult(char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    bool storeResidual(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    bool storeOriTarget(char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    // The orientation target as measured: a target measured in face II only
    // keeps its face-II readings.
    bool storeOriMeasurement(char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    bool storeOriResult(char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    // A measurement of the current target (m_targetPtId) as filled by the
    // caller.
    bool storeTargetMeasurement(FSMeasurementC& io_record, char i_applId, char i_subApplId);
    // The store of the set-up: the station, the result, the residuals of the
    // selected targets, the orientation target, its sight and result. It
    // goes in whole or not at all: when the job cannot take all of them box
    // 6040 shows and none is stored, and a store that fails on the way takes
    // back the ones before it. False when not stored.
    bool storeSetUp(char i_applId, char i_oriSubApplId);

    // The computed station becomes the instrument's (912, 84 to 86, 88).
    // Its typed instrument height is then the one in force.
    bool setStation();
    // The instrument height (88) in force as the run leaves its start
    // dialog. The set-up page writes every height typed into 88 at once; a
    // run that goes back to the start dialog or ends without storing a
    // station writes the kept one back, so the old station keeps its own.
    void keepInstrHeight();
    void giveInstrHeightBack();
    // The orientation target (72, 73, 423 to 425), its bearing (426) and the
    // horizontal circle. Every step runs; false when one failed.
    bool setOrientation();
    // Turns the circle so that it reads bearings: Hz 21 := Hz + orientation
    // (+ pi when the orientation refers to face II), 121 := the face.
    static bool setHzOrientation(double i_orientation, bool i_bFaceI);

    std::uint16_t m_currTargetIdx = 0;
    std::uint16_t m_numOfSelectedTargets = 0;
    TargetMeasProcResultC m_targetCheckResult;
    FreeStationProcResultC m_procResult;
    FstOriTargetC m_oriTarget;
    TargMeasSetC m_targMeasSet;
    PtSrchResultC m_ptSrchResult;
    WStringC m_jobName;
    WStringC m_targetPtId;
    WStringC m_targetSource;
    double m_targetEast = 0.0;
    double m_targetNorth = 0.0;
    double m_targetHeight = 0.0;
    DateTimeC m_targetTime;
    bool m_bPtSearchPending = false;
    bool m_bStoreTargetPoint = false;
    bool m_bNewTarget = false;
    AppJobC m_job;
    FstTargetCheckProcC m_targetCheckProc;
    FstPositionProcC m_positionProc;
    FstHeightProcC m_heightProc;
    TargMeasC m_targMeas[NUM_TARGETS];
    bool m_bModified = false;

private:
    // The set-up found as the run leaves its start dialog; only its
    // instrument height goes back.
    SetUpKeeperC m_setUpFound;

    // The computing steps' common precondition: no more targets with an
    // id than entries, and at least as many as are selected.
    bool checkTargetCount() const;
    AppStationC computedStation() const;
    // The header every stored record gets, then the store; while a plan is
    // made, the record goes onto the plan instead.
    bool storeRecord(FSRecordC& io_record, char i_applId, char i_subApplId, FSAddressC* o_pRecId) const;
    bool storeSetUpRecords(char i_applId, char i_oriSubApplId);
    RecordingPlanC* m_pPlanning = nullptr;
};
