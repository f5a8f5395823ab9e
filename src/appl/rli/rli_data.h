// The one data object of the reference-line and arc program: the base
// points, the station, the line definition, the measured or wanted line
// values, the arc and its stake-out steps, the state and the modes. Every
// dialog reaches it through getInstance and reads and writes its members
// directly; it lives from the application's start to its end.
//
// It also takes base points from job records, stores entered and measured
// base points as reference-line point records, and checks the line and arc
// definitions for plausibility.
#pragma once

#include <cstddef>
#include <cstdint>

#include "appl/com/rli_point.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"

class FSRefLinePointC;

class RLiDataC final {
public:
    // Line: base points 1 and 2. Arc: centre, start point, end point.
    enum PtIdE : int { PT1 = 0, PT2 = 1, PT3 = 2 };

    // How the arc was defined.
    enum ArcDefModeE : int {
        ARC_DEF_LINE = 0,
        ARC_DEF_ARC = 1,
        ARC_DEF_CENTRE_RADIUS = 2,
        ARC_DEF_CENTRE_START = 3,
        ARC_DEF_CENTRE_START_END = 4,
        ARC_DEF_START_END_RADIUS = 5,
    };

    // The arc stake-out methods.
    enum StakeMethodE : int {
        STAKE_NONE = 0,
        STAKE_BY_POINT = 1,
        STAKE_BY_ARC_LENGTH = 2,
        STAKE_BY_CHORD = 3,
        STAKE_BY_ANGLE = 4,
    };

    // Text of the first distribution of the stepped arc stake-out.
    static constexpr std::uint16_t TXT_FIRST_DISTRIBUTION = 155;
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    // The object, built on first use; none only when its pool is exhausted
    // or down.
    static RLiDataC* getInstance();
    // Back to the pool; the next getInstance builds a fresh one.
    static void deleteInstance();

    // A live object of the pool.
    virtual bool isValid() const;

    // Clears the station; the dialogs that need it read it again.
    void initJob();
    // Base point i_ePtId from the fixed point, measurement or hidden-point
    // target at the address; with i_bTakeRecord false, or anything else
    // there, it is cleared. False, and the point cleared, without a
    // position; otherwise the notice that a point was taken is shown.
    bool loadPoint(int i_ePtId, FSAddressC i_address, bool i_bTakeRecord);
    // Stores base point i_ePtId as a reference-line point record in the
    // current job, and then proposes the id after its own as the next point
    // id. The job is asked for the record before it is written; refused, or
    // failed on the way, box 6040 shows and false comes back: the point
    // keeps its values and the next point id stays.
    bool storePoint(int i_ePtId);
    // Base point i_ePtId takes the id and position, without code; then as
    // storePoint.
    bool setAndStorePoint(int i_ePtId, WStringC i_ptId, double i_dEast, double i_dNorth, double i_dHeight);
    // What a point search found becomes base point i_ePtId together with
    // its reference-line point record, whole or not at all.
    enum TakeE { TAKE_TAKEN, TAKE_NO_POINT, TAKE_REFUSED };
    // The record at the address as base point i_ePtId: no point there (no
    // fixed point, measurement or hidden-point target, or one without a
    // position) clears the base point; a record the job cannot take (box
    // 6040) leaves the base point and the next point id as they were;
    // taken, the notice shows and the id after the point's is proposed.
    TakeE takeFoundPoint(int i_ePtId, FSAddressC i_address);
    // A measured point stored as base point i_ePtId: its record first, then
    // the point and the next point id, only when the record went in. Inside
    // a recording (WholeRecordingC) its failure is the recording's.
    bool storeMeasuredPoint(int i_ePtId, const RLiPointC& i_point);
    // The reference-line point record of a point, without its header.
    static void fillPointRecord(const RLiPointC& i_point, FSRefLinePointC& o_record);
    // The id after i_ptId becomes the next point id.
    bool setNextPointId(WStringC i_ptId);
    // The point takes the id after i_ptId, and the id after that becomes the
    // next point id.
    bool setDerivedPointId(WStringC i_ptId, RLiPointC* o_pPoint);
    // Along-line value, offset and height difference of the fixed point or
    // measurement at the address; shows the notice when it took one. True
    // when the values can be shown: along-line value and offset, or only the
    // height difference.
    bool measureLineFromRecord(FSAddressC i_address, bool i_bTakeRecord);

    // Stamps the record with the time now and the program's id, and stores
    // it in the current job; false when it cannot be stored.
    static bool storeRecord(FSRecordC& io_record);

    // Horizontal distance of PT1 and PT2 at least 0.01 m; unset coordinates
    // are not looked at.
    bool areBasePointsApart() const;
    // Both positions set and more than 0.01 m apart.
    bool areCentreStartApart() const;
    bool areStartEndApart() const;
    // Sets the radius to the mean of centre-start and centre-end; true when
    // the two differ by less than 4 mm.
    bool checkCentreStartEnd();
    // The radius from the distance centre-start (1) or centre-end (2); 0
    // for any other choice.
    void setRadiusFromPoints(int i_nWhich);
    // The centre (PT1) of the arc of the signed radius through the two
    // points: right of start -> end for a positive radius, left for a
    // negative one, at the height of the start point. Unset when the radius
    // is shorter than half the chord.
    void calcArcCentre(RLiPointC i_start, RLiPointC i_end, double i_dSignedRadius);

    double getRadius() const { return m_dRadius; }
    void setRadius(double i_dRadius) { m_dRadius = i_dRadius; }
    double getSignedRadius() const { return m_dSignedRadius; }
    void setSignedRadius(double i_dRadius) { m_dSignedRadius = i_dRadius; }
    int getState() const { return m_nState; }
    void setState(int i_nState) { m_nState = i_nState; }
    int getArcDefMode() const { return m_nArcDefMode; }
    void setArcDefMode(int i_nMode) { m_nArcDefMode = i_nMode; }
    int getStakeMethod() const { return m_nStakeMethod; }
    void setStakeMethod(int i_nMethod) { m_nStakeMethod = i_nMethod; }
    int getCurrPt() const { return m_nCurrPt; }
    void setCurrPt(int i_nPt) { m_nCurrPt = i_nPt; }

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    RLiPointC m_aBasePt[3];
    RLiStationPointC m_station;
    double m_dRotation;
    double m_dShiftAlong;
    // Positive to the right.
    double m_dShiftAcross;
    double m_dHeightOffset;
    // Line: along-line value; arc: arc length from the start point. Of the
    // last measured point, or the wanted one of a stake-out.
    double m_dAlong;
    // Line: to the right; arc: towards the centre.
    double m_dOffset;
    double m_dHeightDiff;
    // The stake-out definition dialogs take their values from here again.
    bool m_bStakeValuesSet;
    // The arc on show has no result record yet: set each time an arc is
    // defined, cleared when its record is written.
    bool m_bArcResultPending;
    // Never negative.
    double m_dRadius;
    // As entered, with its sign.
    double m_dSignedRadius;
    // The reflector height kept by the arc stake-out by point.
    double m_dStakePtValue;
    // Steps of the stepped arc stake-out.
    double m_dStakeArcLength;
    double m_dStakeChord;
    double m_dStakeAngle;
    // Arc length of the whole arc.
    double m_dStepEnd;
    // Step angle.
    double m_dStepStart;
    // Arc length of the last regular stake point before the end.
    double m_dStepLast;
    // Remainder angle divided by the number of whole steps.
    double m_dStepIncrement;
    // Distribution of the stepped arc stake-out.
    WStringC m_sListText;
    int m_nStepCount;
    int m_nCurrPt;
    int m_nState;
    int m_nArcDefMode;
    int m_nStakeMethod;

private:
    RLiDataC();
    ~RLiDataC();
    RLiDataC(const RLiDataC&) = delete;
    RLiDataC& operator=(const RLiDataC&) = delete;

    // Distance of two base points.
    double distance(int i_eFrom, int i_eTo) const;

    static RLiDataC* s_pRLiData;
};

// The program's application command; adds nothing to UserCmdC. The arc
// stake-out dialogs give one to their distribution list.
class RLiCmdC : public UserCmdC {
public:
    RLiCmdC(TypeT i_type, IdT i_id);

    bool isValid() const override;
};

// Made with new it takes a chunk of the application commands' pool.
static_assert(sizeof(RLiCmdC) == sizeof(UserCmdC));
