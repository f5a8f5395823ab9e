// The traverse's working state: which traverse, station, target, cycle and
// face is current, the flags of the workflow, the record addresses of the
// current traverse, station and closure, a copy of the current station
// record, the raw observations of the station being measured, and the
// latest instrument values. Every traverse dialog reaches the one object
// through the application and reads and writes its members directly.
//
// Besides holding state it reads the instrument's values into itself,
// writes station and back-sight coordinates back, finds the stored
// traverse records of the current job and fills raw observation records.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "appl/com/com_setupkeep.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/retcodes.h"
#include "lib_mmi/wstring.h"

class TrvGlobalC {
public:
    static constexpr int NOF_CYCLES = 6;
    static constexpr int NOF_TARGETS = 3;
    static constexpr int NOF_FACES = 2;
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    // The application's first state.
    static constexpr std::int32_t DLG_INIT = 1;
    static constexpr int TEXT_SIZE = FSItemC::TEXT_SIZE;

    TrvGlobalC();
    virtual ~TrvGlobalC();
    TrvGlobalC(const TrvGlobalC&) = delete;
    TrvGlobalC& operator=(const TrvGlobalC&) = delete;

    // The one object, built on the first call; none when the pool has no
    // chunk.
    static TrvGlobalC* getInstance();
    static void deleteInstance();
    virtual bool isPoolObject() const;
    bool isValid() const { return true; }

    // Reads the instrument's values; each time the application becomes
    // active. Unless a station is oriented the Hz correction starts at 0.
    void init();
    // The program ends (the exit question, ESC with YES, the stop). With its
    // own station no longer in force (another station in 912 or 84 to 86,
    // or a set-up program stored a station record or set the circle since)
    // nothing is written. In force and no station occupied since the set-up
    // found was kept: that set-up is written back whole (station, instrument
    // height, back sight and the orientation naming it, the circle the
    // traverse turned and the face it was set in). In force
    // with a station occupied: an ended last station L is the station again
    // (its fixed point when the job has one, else its stored coordinates,
    // its id with no code, its instrument height), since the station end
    // moved 84 to 86 on to a fore sight that is never occupied now; with L
    // not ended the circle the traverse turned is given back while the
    // instrument height is still the one found and the circle the
    // traverse's. Whatever else, 87 is the last reflector height typed (or
    // the one found) when it still holds the 0 the traverse wrote.
    void exit();
    // The settings' OK: without its own station in force the set-up in
    // force is the one found, and nothing is occupied since. A new traverse
    // after a station of the old one was occupied ends the old one first
    // (as exit does), then keeps the set-up that leaves.
    void keepSetUpAtSettings(bool i_bNewTrv);
    // START from the start dialog with a traverse current: a set-up made
    // there (or anywhere) since the traverse last wrote its station becomes
    // the one found, and the traverse's station is written back (912, no
    // code, 84 to 86; with a station occupied 88 its instrument height).
    // Writing it back occupies nothing: left before the surveyor occupies a
    // station or records a sight on it, the set-up made there comes back.
    void takeSetUpAtStart();
    // The surveyor occupied a station of the traverse (Occupy) or recorded
    // a sight on it.
    void noteStnOccupied() { m_bOccupiedSinceKept = true; }
    // The last station was deleted: the station and back sight it was
    // occupied under are in force again (after the station before it the
    // reduced fore sight, as the station end wrote them; with no station
    // left the traverse's first station and back sight, as its settings
    // wrote them, and nothing occupied since the set-up found), 72 and 73
    // name that back sight, the instrument height stays, and the flags are
    // as a station's end leaves them.
    void standAsBeforeLastStn();
    // 912 and 84 to 86 still hold the station the traverse wrote last, and
    // no set-up program stored a station record since.
    bool isOwnStationInForce() const { return m_setUpKeeper.isOwnStationInForce(); }
    const SetUpKeeperC& setUpKeeper() const { return m_setUpKeeper; }
    // Where a station being stored stands: 84 to 86 when 912 names it, else
    // the stored station's record when one is given, else the job's fixed
    // point of the id. False when none has the place.
    bool findStationPlace(const char* i_pcStnId, const FSTrvStationInfoC* i_pStored, FSPointDataC& o_place) const;
    // Station i_sStnNo is the current traverse's last (its largest number)
    // and its fore sight has no reduced observation from it yet.
    bool isLastStnOpen(std::int16_t i_sStnNo) const;
    // A reflector height the surveyor typed; the end gives back the last.
    void noteReflHeightTyped(double i_dstHeight);
    // A traverse taken over goes on where it stopped: after an ended last
    // station its reduced fore sight is the station and the last station its
    // back sight, as the station end left them; a last station not ended is
    // the station again with the one before it (the traverse's back sight
    // for the first) as back sight. Either way the instrument height is the
    // last station's, as occupying it set it. False, with nothing written,
    // when the traverse has no station. Taking over occupies nothing: left
    // before Occupy or a sight, the set-up found comes back.
    bool resumeStation();
    // Prepares a new traverse: workflow flags, cycle, target, the raw
    // observation table and the per-cycle corrections. The current numbers,
    // addresses and station record stay.
    void reset();
    std::int32_t getApplState() const { return m_applState; }
    void setApplState(std::int32_t i_state) { m_applState = i_state; }

    // The measured values; false when any read failed (a measurement that
    // ended with a return code other than 0 leaves its values unset).
    bool readMeasValues();
    bool readSettingValues();
    bool readSettingAndMeasValues();
    bool readStnValues();
    // The job name, then the measured, setting and station values until the
    // first group fails; each given record gets the job name whatever the
    // result.
    bool refreshJobData(FSRecordC* io_pRec1 = nullptr, FSRecordC* io_pRec2 = nullptr,
                        FSRecordC* io_pRec3 = nullptr);
    // Directions and corrections are set.
    bool isMeasValid() const;

    // E, N, H to the station values (84 to 86) or the back-sight values
    // (424, 425, 429) and back. A failure ends the operation with an alarm
    // beep and its result code; what follows is left alone.
    RcT setStnCoords(const FSPointDataC& i_point);
    RcT setBkSgtCoords(const FSPointDataC& i_point);
    RcT getStnCoords(FSPointDataC& o_point);
    RcT getBkSgtCoords(FSPointDataC& o_point);
    // The point becomes the station in force: its id (912) with no code
    // (71), and its E, N, H (84 to 86). The keeper notes what it wrote, so
    // that its end can tell its own station from a set-up made since.
    RcT setStation(const FSPointDataC& i_point);

    // The horizontal direction (21) set to the azimuth from the station to
    // its back sight; the first station of a traverse whose back sight has
    // no coordinates takes the traverse's start azimuth. The circle is set
    // for face I (121 := 0): a station starts on its back sight in face I.
    // The orientation names the station's back sight as every orienting
    // program does (72, 73 empty, its coordinates, 426 the azimuth), so
    // that a program recording after the traverse names it too.
    // The keeper counts how far the circle turned (the reading before less
    // the azimuth), so that the end can turn it back.
    // False, after the alarm beep (and the orientation box where no
    // direction could be set), when nothing was set.
    bool setHzToBkSgtAzimuth();
    // The reflector height shown and written to the instrument (87); unset
    // when the instrument refuses it. A 0 written here is the traverse's
    // own, which the end gives back.
    void setReflHeight(double i_dstHeight);

    // The traverse of number i_sTrvNo in the job, or the newest one when no
    // record has that number or the number is negative; false (and nothing
    // changed) when the job holds no traverse.
    bool extractTrv(FSTrvInformationC& io_fsTrv, FSAddressC& io_recIdTrv, std::int16_t i_sTrvNo);
    // The current traverse: the record the working state names, else the
    // newest of the job, which becomes current; with neither, io_fsTrv is
    // cleared and no traverse is current.
    void loadCurrTrv(FSTrvInformationC& io_fsTrv);
    // The station i_sStnNo of traverse i_sTrvNo, or the traverse's newest
    // station. False when there is none; the record is then cleared, unless
    // the job holds no station at all.
    bool extractStn(FSTrvStationInfoC& io_fsStn, FSAddressC& io_recIdStn, std::int16_t i_sTrvNo,
                    std::int16_t i_sStnNo);
    // The newest station-reduced result of the target i_pPtId at the station.
    bool findStnAdjResult(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId, FSTrvMeasC& io_meas,
                          FSAddressC& io_recId);
    // The raw observation of the current target, cycle and face, as read
    // now; not stored here.
    void fillRawMeas(FSTrvMeasC& io_meas);
    void clearTrv(FSTrvInformationC& io_fsTrv) { io_fsTrv.clear(); }
    void clearStn(FSTrvStationInfoC& io_fsStn) { io_fsStn.clear(); }
    void clearStnResult(TrvStnResultC& io_result);

    void clearCycleRecIds(std::int16_t i_sCycleNo);
    void clearCycleFaceRecIds(std::int16_t i_sCycleNo, std::int16_t i_sFace);
    void clearAllMeasRecIds();
    void clearCycleHzCorr(std::int16_t i_sCycleNo);
    void clearCycleHzCorrs();
    // No orientation in force: the corrected direction reads the circle.
    void clearHzCorr();

    // The newest traverse becomes the current one; without one the record
    // is cleared.
    void selectNewestTrv(FSTrvInformationC& io_fsTrv, FSAddressC& io_recIdTrv);
    // From a to b, clockwise, in [0, 2pi); unset when either is.
    double getAngleDiff(double i_angA, double i_angB) const;
    void clearClosureResult(FSTrvClosureResultC& io_result);
    // The station values and the station id (912) into the record.
    void fillStnCoords(FSTrvStationInfoC& io_fsStn);
    bool isTgSameAsFirst(std::int16_t i_sTgNo) const;
    // The station id is a plain id (912) and E and N are set.
    bool isStnDefined() const;
    bool findRawMeasByPtId(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sCycleNo,
                           std::int16_t i_sFace, const char* i_pPtId, FSTrvMeasC& io_meas, FSAddressC& io_recId);
    bool findRawMeasByTgNo(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sCycleNo,
                           std::int16_t i_sFace, std::int16_t i_sTgNo, FSTrvMeasC& io_meas, FSAddressC& io_recId);
    bool findClosureResult(std::int16_t i_sTrvNo, FSTrvClosureResultC& io_result, FSAddressC& io_recId);

    // Tests of the raw observations in the record-id table against the
    // tolerances of the current traverse. Indices count from 0; the in and
    // out arguments are overwritten only as each test finds.
    //
    // Face I and face II of the target point in opposite directions (an
    // incomplete pair passes).
    bool checkFacePair(const std::int16_t& i_sTgNo, const std::int16_t& i_sCycleNo);
    // The same with face II read i_angHzII, a sight not stored (yet): it is
    // tested before anything of it goes into the job.
    bool checkFacePair(const std::int16_t& i_sTgNo, const std::int16_t& i_sCycleNo, double i_angHzII);
    // The spread of 2C over every complete pair from target io_sTgNo on;
    // io_sTgNo and o_sCycleMax name the largest, o_sTgMin and o_sCycleMin
    // the smallest.
    bool check2C(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMax, std::int16_t& o_sTgMin,
                 std::int16_t& o_sCycleMin);
    // The spread of 2X over the cycles of each target from io_sTgNo on; the
    // first failing target and its cycles of the largest and smallest 2X.
    bool check2X(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMax, std::int16_t& o_sCycleMin);
    // The first and the last target of the station agree in one cycle and
    // face.
    bool checkRound(std::int16_t i_sCycleNo, std::int16_t i_sFace);
    // The spread between cycles of each target's direction from target 0, up
    // to target io_sTgNo; the first failing target and its cycles.
    bool checkCyclesHz(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMin, std::int16_t& o_sCycleMax);
    // As checkCyclesHz for the face-mean zenith angles.
    bool checkCyclesV(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMin, std::int16_t& o_sCycleMax);
    // The mean over every cycle and face of target i_sTgNo into its entry
    // of the result, with its coordinates from the back-sight azimuth (the
    // start azimuth at the first station). Target 0 first: the others are
    // directions from it. False when an observation is missing.
    bool reduceStation(TrvStnResultC& io_result, std::int16_t i_sTgNo);

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    bool m_bIsTrvDefined = false;
    bool m_bIsTrvClosed = false;
    bool m_bIsTrvAdjusted = false;
    bool m_bIsAdjResultValid = false;
    bool m_bIsStnOccupied = false;
    bool m_bIsNewStn = false;
    bool m_bIsTgSet = false;
    bool m_bIsStnFinished = true;
    bool m_bIsStnOriented = false;
    bool m_bIsSettingEntry = false;
    bool m_bIsOccupyEntry = false;
    bool m_bIsMeasEntry = false;
    std::int16_t m_sCurrTrvNr = -1;
    std::int16_t m_sCurrStnNr = -1;
    std::int16_t m_sCurrTgNo = -1;
    std::int16_t m_sCurrCycleNo = 0;
    std::int16_t m_sCycleNum = 0;
    std::int16_t m_sCurrFace = 0;
    double m_angHzCorrOfCycle[NOF_CYCLES];
    FSAddressC m_recIdCurrTrv;
    FSAddressC m_recIdCurrStn;
    FSAddressC m_recIdCurrTrvResult;
    FSTrvStationInfoC m_fsCurrStn;
    TrvMeasRecIdC m_measRecIds[NOF_CYCLES][NOF_TARGETS][NOF_FACES];
    WStringC m_strSearchPattern;
    std::int32_t m_applState = 0;
    char m_strJobName[TEXT_SIZE] = {};
    double m_dstReflHeight = HUGE_VAL;
    double m_dstInstrHeight = HUGE_VAL;
    double m_angHz = HUGE_VAL;
    // The Hz correction of the oriented station; the instrument knows
    // nothing of it, so it is kept here and nowhere else.
    double m_angHzCorr = HUGE_VAL;
    double m_angHzCorrected = HUGE_VAL;
    double m_angV = HUGE_VAL;
    double m_dstHoriz = HUGE_VAL;
    double m_dstSlope = HUGE_VAL;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    bool m_bIsHzDirDefault = true;
    bool m_bIsFaceI = true;
    double m_angHz2 = HUGE_VAL;
    double m_angV2 = HUGE_VAL;
    double m_dstHoriz2 = HUGE_VAL;
    double m_dstHoriz2Copy = HUGE_VAL;
    double m_dstSlope2Copy = HUGE_VAL;
    double m_dstSlope2 = HUGE_VAL;
    double m_dStnEast = HUGE_VAL;
    double m_dStnNorth = HUGE_VAL;
    double m_dStnHeight = HUGE_VAL;
    double m_dPpm = HUGE_VAL;
    double m_dPpmTermA = HUGE_VAL;
    double m_dPpmTermB = HUGE_VAL;
    double m_dstPrismConst = HUGE_VAL;
    double m_dRefrCoeff = HUGE_VAL;
    std::int16_t m_sPrismType = -1;
    std::int16_t m_sAdjustCase = 1;

private:
    // The station and the instrument height written together; the result
    // is the station's (a height the instrument refuses only beeps).
    RcT setStationWithHeight(const FSPointDataC& i_point, double i_dstInstrHeight);
    // The end's rule for the station and the circle, without the reflector
    // height.
    void giveSetUpBack();
    // 87 := the last reflector height typed in this run, else the one found
    // at the start, when it still holds the 0 the traverse wrote itself.
    void giveReflHeightBack();
    // The last station's place as a take-over or a delete goes on from it
    // (see resumeStation); the instrument height is written only when
    // i_bWithHeight. The back sight taken is in o_bkSgtId; true when the
    // station and its back sight's place were written.
    bool standOnLastStn(const FSTrvStationInfoC& i_last, const FSTrvMeasC& i_foreSgt, bool i_bEnded,
                        bool i_bWithHeight, const char*& o_pBkSgtId);
    // 72 := the id, 73 := empty, the orientation target's coordinates := the
    // back sight's (424, 425, 429).
    void nameBkSgt(const char* i_pBkSgtId);
    // The back sight's place (423-425) of a station of the traverse: the
    // station before it, the traverse's own back sight for the first; false
    // when neither is known and the place stays.
    bool setBkSgtOf(const FSTrvStationInfoC& i_stn);
    // 426 := the bearing from the station in force to the back sight's
    // place, as the station's orientation writes it; unchanged where either
    // has none.
    void writeBkSgtAzimuth();

    // The set-up found (G) and the stations the traverse wrote itself (W).
    SetUpKeeperC m_setUpKeeper;
    // A station of the traverse was occupied (Occupy stored or took one, or
    // a traverse was taken over) since G was kept.
    bool m_bOccupiedSinceKept = false;
    // 87 as found when the traverse started, the last height the surveyor
    // typed, and whether 87 holds the 0 the traverse wrote itself.
    bool m_bReflHeightFoundRead = false;
    double m_dstReflHeightFound = HUGE_VAL;
    double m_dstReflHeightTyped = HUGE_VAL;
    bool m_bReflHeightZeroed = false;

    // The last station of the current traverse (its largest number) and
    // whether it ended: its fore sight's reduced observation from it exists,
    // into o_foreSgt. False when the traverse has no station.
    bool findLastStn(FSTrvStationInfoC& o_stn, FSTrvMeasC& o_foreSgt, bool& o_bEnded) const;
    // The job name (913) into m_strJobName; false, and empty, when it
    // cannot be read.
    bool readJobName();
    void readSettings();
    // The current target's id in the station record; empty for none.
    const char* currentTgId() const;

    // What the tests read of a raw observation.
    struct ObservationS {
        std::int16_t m_sTrvNo;
        std::int16_t m_sStnNo;
        std::int16_t m_sTgNo;
        char m_strPtId[TEXT_SIZE];
        double m_angHz;
        double m_angV;
        double m_dstHoriz;
        double m_dstSlope;
        double m_dstReflHeight;
        // The ppm factor in force when it was measured.
        double m_dScale;
    };
    bool isMeasured(int i_cycle, int i_tg, int i_face) const;
    // The observation of one entry, through one record object of the pool
    // given back at once; false when it cannot be restored.
    bool readObservation(int i_cycle, int i_tg, int i_face, ObservationS& o_obs) const;
    // Hz of a measured entry; unset when not measured. False when a
    // measured entry cannot be read.
    bool readHz(int i_cycle, int i_tg, int i_face, double& o_angHz) const;
    // The face-mean direction of a target in a cycle; unset without a face.
    double faceMeanHz(int i_cycle, int i_tg) const;
    // What the tests read of the current traverse.
    struct TrvInfoS {
        std::int16_t m_sNumCycles;
        double m_angStartAzimuth;
        double m_angTol2C;
        double m_angTol2X;
        double m_angTolRound;
        double m_angTolCycles;
        double m_angTolVCycles;
    };
    bool readTrvInfo(TrvInfoS& o_info) const;
    // The target count and instrument height of the current station.
    bool readStnInfo(std::int16_t& o_sTgNum, double& o_dstInstrHeight) const;

    static TrvGlobalC* s_pInstance;
};
