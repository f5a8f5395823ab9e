// The working data of one height transfer: the station as the instrument
// knows it, up to five targets of known height measured in one or both
// faces, the flags the program and its dialogs share, and the steps that
// check a target, compute the station height and write the records of the
// transfer. The application owns one; its dialogs reach it through the
// application.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "appl/pse/ptsrchres.h"
#include "appl/stnset/fst_proc.h"
#include "appl/stnset/targmeas.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/wstring.h"

class FSRecordC;
class RecordingPlanC;
class FSStationC;

// The station that set station is setting up, handed to a height transfer
// started from its instrument-height dialog. The transfer works with this
// station, not the one in force (set station writes its values only when it
// commits), and on storing hands back the station height and the
// instrument height it was computed with. Set station owns it; it outlives
// the transfer, which runs on top of set station.
struct HgtStationSetupS {
    static constexpr std::size_t ID_SIZE = 18;
    char m_stationId[ID_SIZE] = {};
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    double m_instrHeight = HUGE_VAL;
};

class HgtDataC {
public:
    static constexpr std::uint16_t NUM_TARGETS = 5;
    static constexpr char APPL_ID = '{';
    // addTarget's answers.
    static constexpr int ADD_LIST_FULL = -1;
    static constexpr int ADD_NEW = 0;
    static constexpr int ADD_MEASURED = 1;
    static constexpr int ADD_STATION = 2;

    HgtDataC();
    HgtDataC(const HgtDataC&) = delete;
    HgtDataC& operator=(const HgtDataC&) = delete;

    bool isValid() const;
    // A new list and result; the station, the chosen point and the flags
    // stay.
    void reset();
    // Makes the point the current target (see the ADD_ answers); an entry
    // already in the list is chosen again, a new one is counted by the
    // target dialog at its first accepted measurement.
    int addTarget(const WStringC& i_id, double i_east, double i_north, double i_height);
    bool checkTarget();
    // The station height from the counted targets; the kernel is given
    // heights above 0: a lowest height of 0 or below lifts them all.
    bool computeHeight();
    bool isStationReady() const;
    // Started while construction's zeroed set-up is in force: the station
    // in force (construction's, at 0/0/0 with instrument height 0) has no
    // place yet; or while its line system is in force: the station stands
    // in the line's frame, where a height of the job has no meaning. The
    // transfer computes and stores its results, and leaves that station's
    // id, height and instrument height to construction.
    bool isStationWithoutPlace() const;
    bool isTargetReady() const;
    // The station height the result is compared with: that of the station
    // being set when set station started the transfer, else the one in force.
    double stationHeightInForce() const;
    // The sub-application id of the transfer's records: set station's id
    // when set station started it, so that its targets, stored before set
    // station's station record, are found to belong to that station.
    char subApplId() const;
    bool writeTarget(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId = nullptr);
    // The record writeTarget would store, into a recording's plan.
    void planTarget(std::uint16_t i_index, RecordingPlanC& io_plan) const;
    // The result and a residual per counted target, with '{' and
    // subApplId(), and with i_pStation the station record after them: one
    // recording, whole or not at all (refused: box 6040, false).
    bool storeResults(FSStationC* i_pStation = nullptr);
    // The station record of the station in force, named i_id, at i_height.
    void fillStationRecord(FSStationC& o_record, double i_height, const WStringC& i_id) const;

    std::uint16_t m_currTargetIdx = 0;
    std::uint16_t m_numOfSelectedTargets = 0;
    TargetMeasProcResultC m_targetCheckResult;
    FreeStationProcResultC m_procResult;
    TargMeasSetC m_targMeasSet;
    PtSrchResultC m_ptSrchResult;
    bool m_bSearchPending = false;
    bool m_bNewTarget = false;
    bool m_bExistingTarget = false;
    bool m_bShowCurrentTarget = false;
    bool m_bShowNextTargetNo = false;
    bool m_bCheckStation = true;
    bool m_bMeasAccepted = false;
    WStringC m_stationId;
    double m_stationEast = HUGE_VAL;
    double m_stationNorth = HUGE_VAL;
    double m_stationHeight = HUGE_VAL;
    WStringC m_targetPtId;
    WStringC m_targetSource;
    double m_targetEast = HUGE_VAL;
    double m_targetNorth = HUGE_VAL;
    double m_targetHeight = HUGE_VAL;
    DateTimeC m_targetTime;
    int m_startKind = 1;
    // Set station's station; null when the transfer works with the station
    // in force.
    HgtStationSetupS* m_pStationSetup = nullptr;
    // The face recorded when a measured target is chosen again for its
    // other face (0 face I, 1 face II); -1 while none is asked for.
    int m_otherFaceRecorded = -1;
    FstTargetCheckProcC m_targetCheckProc;
    FstHeightProcC m_heightProc;
    TargMeasC m_targMeas[NUM_TARGETS];

private:
    bool storeRecord(FSRecordC& io_record, char i_applId, char i_subApplId, FSAddressC* o_pRecId) const;
};
