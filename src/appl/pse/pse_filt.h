// The records of a job's measurement file (or of every job's) whose point id
// matches a pattern, of the record types the point search admits:
// measurements, and as the caller wishes stations and hidden-point targets.
#pragma once

#include "mmii/ptiditer.h"

class PointIdFilter : public FSPointIdIteratorC {
public:
    // Admits measurements only.
    PointIdFilter();
    ~PointIdFilter() override;

    // The measurement files of every job, from the first match.
    void initPtId(const char* i_pPattern);
    // The measurement file of one job, from the first match.
    void findPtId(const char* i_pJobName, const char* i_pPattern);
    // The same, not yet walked: for a caller that counts and then starts
    // from the end, so that a match near the end costs no extra pass.
    void selectPtId(const char* i_pJobName, const char* i_pPattern);

    // The admitted record types.
    void setMeasFilter();
    void setMeasStationFilter();
    void setMeasHiddenFilter();
    void setMeasStationHiddenFilter();
};
