/*
 * Presets the base iterator for the point search: measurement files, one job or all, and a set of
 * record types. The type setters build on setMeasFilter, which clears the types first, so a later
 * call replaces the earlier choice.
 */
#include "appl/pse/pse_filt.h"

PointIdFilter::PointIdFilter()
{
    setMeasFilter();
}

PointIdFilter::~PointIdFilter() = default;

void PointIdFilter::initPtId(const char* i_pPattern)
{
    setFileType(FSItemC::MEASUREMENT);
    // Drops the job of an earlier findPtId, which would otherwise still narrow the search.
    clearJobName();
    setPointIdPattern(i_pPattern);
    start(false);
}

void PointIdFilter::findPtId(const char* i_pJobName, const char* i_pPattern)
{
    selectPtId(i_pJobName, i_pPattern);
    start(false);
}

void PointIdFilter::selectPtId(const char* i_pJobName, const char* i_pPattern)
{
    setFileType(FSItemC::MEASUREMENT);
    setJobName(i_pJobName);
    setPointIdPattern(i_pPattern);
}

void PointIdFilter::setMeasFilter()
{
    clearTypeFilter();
    addTypeFilter(FSItemC::FS_MEASUREMENT);
}

void PointIdFilter::setMeasStationFilter()
{
    setMeasFilter();
    addTypeFilter(FSItemC::FS_STATION);
}

void PointIdFilter::setMeasHiddenFilter()
{
    setMeasFilter();
    addTypeFilter(FSItemC::FS_HIDDENPOINT_TARGET);
}

void PointIdFilter::setMeasStationHiddenFilter()
{
    setMeasStationFilter();
    addTypeFilter(FSItemC::FS_HIDDENPOINT_TARGET);
}
