// The stake-out engine: the shared state of a stake-out program and the
// computations behind its dialogs. It holds the station, the last
// measurement and the corrections as the instrument reports them, the
// current target (a fixed point or a measured point of the job), a polar
// point given by direction and distance, and the stake-out differences,
// always wanted minus measured.
//
// The dialogs bind their fields to the members, so the members are as much
// the interface as the operations. Angles are radians, lengths metres;
// HUGE_VAL is a value that is not set, and every computation that meets one
// gives HUGE_VAL back.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_rec.h"
#include "appl/pse/ptsrchres.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/retcodes.h"
#include "lib_mmi/wstring.h"

class StoGlobalC {
public:
    // Dialog states of the stake-out application.
    enum ApplStateT {
        DLG_INIT = 1,
        DLG_COORD_VIEW = 2,
        DLG_COORD_ENTRY = 3,
        DLG_COMPUTE = 4,
        DLG_MANUAL_ENTRY = 5,
        DLG_MANUAL_COMPUTE = 6,
        DLG_EXIT = 7,
    };

    // Texts naming where the target came from.
    static constexpr std::uint16_t TXT_FROM_MEASUREMENT = 8390;
    static constexpr std::uint16_t TXT_FROM_FIXED_POINT = 8392;
    static constexpr std::int16_t ADG_BUSY = 21;

    StoGlobalC();
    StoGlobalC(const StoGlobalC&) = delete;
    StoGlobalC& operator=(const StoGlobalC&) = delete;

    // Resets the engine, reads job, measurement, station and corrections,
    // searches the job for every point and loads the first as the target.
    bool init();
    int getApplState() const { return m_applState; }
    void setApplState(int i_state) { m_applState = i_state; }

    bool readMeasurement();
    // The sight a record of the measurement read takes, in the job and on
    // the line alike: with a distance the angles it was measured with and
    // its point, else the live angles alone.
    RecordSightS recordSight() const;
    bool readCorrections();
    bool readStation();
    bool readAll();
    // The reflector height typed into a dialog goes to the instrument; a
    // height it refuses becomes unset. The instrument's answer.
    RcT writeReflHeight();

    bool calcTargetDiffs();
    void calcManualDiffs();
    double calcTargetAzimuth() const;
    double calcTargetDistance() const;
    static double calcDistance(double i_e1, double i_n1, double i_e2, double i_n2);
    // The turn from i_from to i_to, in (-pi, pi].
    static double calcAngleDiff(double i_from, double i_to);
    double calcCorrectedHD() const;

    void updateMeasTarget();
    void updateMeasManual();
    void updateCorrTarget();
    void updateCorrManual();
    void updateStationTarget();
    void updateStationManual();
    bool updateAllTarget();
    bool updateAllManual();
    void updateAll();

    bool loadSearchResult();
    void reloadTarget();
    // A step to another target ends the measurement: nothing measured is
    // compared with the new target until the next distance.
    void dropMeasuredDiffs();
    bool findTarget();
    bool isTargetEligible(const FSAddressC& i_recId) const;

    bool isTargetValid() const;
    bool isManualPointValid() const;
    bool isStationValid() const;

    WStringC m_jobName;
    WStringC m_manualPtId;
    WStringC m_searchPattern;
    WStringC m_targetPtId;
    WStringC m_targetCode;
    WStringC m_targetSource;
    double m_reflHeight = HUGE_VAL;
    double m_instHeight = HUGE_VAL;
    double m_stakeDist = HUGE_VAL;
    double m_diffHz = HUGE_VAL;
    double m_diffHD = HUGE_VAL;
    double m_diffH = HUGE_VAL;
    double m_diffLong = HUGE_VAL;
    double m_diffTrans = HUGE_VAL;
    double m_diffE = HUGE_VAL;
    double m_diffN = HUGE_VAL;
    double m_measHz = HUGE_VAL;
    double m_measHz23 = HUGE_VAL;
    double m_targetAzimuth = HUGE_VAL;
    double m_manualHz = HUGE_VAL;
    double m_measV = HUGE_VAL;
    double m_measV23 = HUGE_VAL;
    double m_measHD = HUGE_VAL;
    double m_corrHD = HUGE_VAL;
    double m_targetHD = HUGE_VAL;
    double m_manualHD = HUGE_VAL;
    double m_measSD23 = HUGE_VAL;
    double m_measSD23Copy = HUGE_VAL;
    double m_measSD = HUGE_VAL;
    double m_measDH23 = HUGE_VAL;
    WStringC m_stationId;
    double m_stationE = HUGE_VAL;
    double m_stationN = HUGE_VAL;
    double m_stationH = HUGE_VAL;
    double m_targetE = HUGE_VAL;
    double m_targetN = HUGE_VAL;
    double m_targetH = HUGE_VAL;
    DateTimeC m_targetTime;
    double m_manualE = HUGE_VAL;
    double m_manualN = HUGE_VAL;
    double m_manualH = HUGE_VAL;
    double m_measE = HUGE_VAL;
    double m_measN = HUGE_VAL;
    double m_measH = HUGE_VAL;
    double m_ppm522 = HUGE_VAL;
    double m_ppm523 = HUGE_VAL;
    double m_ppm524 = HUGE_VAL;
    double m_prismConst = HUGE_VAL;
    double m_refraction = HUGE_VAL;
    short m_prismType = -1;
    WStringC m_rsoText;
    bool m_faceRefFlag = true;
    bool m_targetLoaded = false;
    bool m_firstCoordEntry = true;
    PtSrchResultC m_ptSrchResult;
    std::uint8_t m_savedPtKind = 0;
    FSAddressC m_savedRecId;
    int m_applState = 0;

private:
    // Hz as it compares with an azimuth: turned by pi when the telescope
    // is not in the face in which the orientation was set.
    double faceCorrectedHz() const;
    // Longitudinal and transversal differences of the wanted point (E, N)
    // against the line station -> measured point.
    void calcLineDiffs(double i_wantedE, double i_wantedN);
    // Takes the target from a job record; all target values unset and
    // false when the record is none that can serve.
    bool loadTargetRecord(const FSAddressC& i_recId, bool i_bTakeTime);
    void clearTarget();
};

// The point a stake-out dialog hands to its application for recording.
class StoPointDataC {
public:
    StoPointDataC() = default;

    void setPointId(const char* i_szPointId);
    const char* getPointId() const { return m_szPointId; }
    void setEast(double i_east) { m_east = i_east; }
    void setNorth(double i_north) { m_north = i_north; }
    void setHeight(double i_height) { m_height = i_height; }
    double getEast() const { return m_east; }
    double getNorth() const { return m_north; }
    double getHeight() const { return m_height; }

private:
    char m_szPointId[18] = {};
    double m_east = 0.0;
    double m_north = 0.0;
    double m_height = 0.0;
};
