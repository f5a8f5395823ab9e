// The missing-line program's data and computation: the two points of the
// current line and the line between them (azimuth, horizontal distance,
// the same as the scaled field shows it, slope distance and height
// difference), and the result record. It knows nothing of dialogs: the
// measuring dialogs put the points in, the result dialogs ask for the
// results and have them stored.
//
// Polygonal mode: each line starts where the last one ended; radial mode:
// the first point stays and only the second changes.
#pragma once

#include <cmath>

#include "appl/pse/ptsrchres.h"
#include "lib_mmi/wstring.h"

class RecordingPlanC;

class MlnDataC {
public:
    enum MlnModeE : int {
        MLN_MODE_INVALID = 0,
        MLN_MODE_POLYGONAL = 1,
        MLN_MODE_RADIAL = 2,
    };

    MlnDataC();
    MlnDataC(const MlnDataC&) = delete;
    MlnDataC& operator=(const MlnDataC&) = delete;

    bool isValid() const;

    // Mode invalid, both points without id and coordinates, no results.
    void reset();
    void clearResults();

    void setMode(int i_nMode) { m_mlnMode = i_nMode; }
    int getMode() const { return m_mlnMode; }
    WStringC getPtId1() const { return m_ptId1; }
    WStringC getPtId2() const { return m_ptId2; }

    // Point 1 or 2 takes the id and coordinates. True for a complete point:
    // an id, E and N (the height may be unset). Any other i_nWhich stores
    // nothing.
    bool setPoint(int i_nWhich, WStringC i_ptId, double i_dEast, double i_dNorth, double i_dHeight);
    // The line from point 1 to point 2. False without both positions (the
    // results stay) or when no azimuth and distance come out.
    bool calculate();
    // calculate under the busy indicator, then both ids and the five
    // results, whatever it returned.
    bool getResults(WStringC& o_ptId1, WStringC& o_ptId2, double& o_dAzimuth, double& o_dHorizDist,
                    double& o_dScaledHorizDist, double& o_dSlopeDist, double& o_dHeightDiff);
    // Writes the line into the current job, whatever the record destination
    // says, and shows that it was stored (or the storage error).
    bool storeResult();
    // The line's record as storeResult writes it once point 2 is i_ptId2:
    // point 2 and the line it gives go in as one recording.
    RecordingPlanC resultPlan(const WStringC& i_ptId2) const;
    // Polygonal: point 2 becomes point 1. Both modes: point 2 keeps its id
    // and loses its coordinates; no results.
    void prepareNextPoint();

    double getAzimuth() const { return m_dAzimuth; }
    double getHorizDist() const { return m_dHorizDist; }
    double getScaledHorizDist() const { return m_dScaledHorizDist; }
    double getSlopeDist() const { return m_dSlopeDist; }
    double getHeightDiff() const { return m_dHeightDiff; }

    // The point search: the measuring dialogs hand it to the search, the
    // application reads the point found from it.
    PtSrchResultC m_ptSrchResult;
    // Set by a measuring dialog when it starts the point search, cleared by
    // the application when it takes the point found.
    bool m_bPtSearchPending = false;

private:
    int m_mlnMode = MLN_MODE_INVALID;
    WStringC m_ptId1;
    double m_dEast1 = HUGE_VAL;
    double m_dNorth1 = HUGE_VAL;
    double m_dHeight1 = HUGE_VAL;
    WStringC m_ptId2;
    double m_dEast2 = HUGE_VAL;
    double m_dNorth2 = HUGE_VAL;
    double m_dHeight2 = HUGE_VAL;
    // From point 1 to point 2, in [0, 2 pi).
    double m_dAzimuth = HUGE_VAL;
    // The "Hor. dist." field: the scaled distance without the ppm in force,
    // as the instrument measures it; the slope distance, the grade and the
    // record follow it.
    double m_dHorizDist = HUGE_VAL;
    // The "Hor. d. ppm" field: the coordinates' own distance, as the points
    // carry the ppm already.
    double m_dScaledHorizDist = HUGE_VAL;
    double m_dSlopeDist = HUGE_VAL;
    // Point 2 minus point 1.
    double m_dHeightDiff = HUGE_VAL;
};
