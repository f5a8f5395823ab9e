/*
 * Forwards the station interface to a record that the caller attaches and keeps alive, and fills
 * the record of a known target point. Each access tests the record pointer first, so an adapter
 * without a record reads as a station with missing numbers (HUGE_VAL) and empty texts.
 */
#include "appl/stnset/fsstation.h"

#include <cmath>

#include "appl/com/com_sysval.h"
#include "appl/stnset/appgeom.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"

double FsStationC::getEast() const
{
    return m_pRecord != nullptr ? m_pRecord->getEast() : HUGE_VAL;
}

double FsStationC::getNorth() const
{
    return m_pRecord != nullptr ? m_pRecord->getNorth() : HUGE_VAL;
}

double FsStationC::getHeight() const
{
    return m_pRecord != nullptr ? m_pRecord->getHeight() : HUGE_VAL;
}

const char* FsStationC::getPointId() const
{
    return m_pRecord != nullptr ? m_pRecord->getPtId() : "";
}

void FsStationC::setEast(double i_east)
{
    if (m_pRecord != nullptr) {
        m_pRecord->setEast(i_east);
    }
}

void FsStationC::setNorth(double i_north)
{
    if (m_pRecord != nullptr) {
        m_pRecord->setNorth(i_north);
    }
}

void FsStationC::setHeight(double i_height)
{
    if (m_pRecord != nullptr) {
        m_pRecord->setHeight(i_height);
    }
}

// A null text leaves the stored id as it is, unlike copyText of the in-memory values, which
// empties the field.
void FsStationC::setPointId(const char* i_pzPointId)
{
    if (m_pRecord != nullptr && i_pzPointId != nullptr) {
        m_pRecord->setPtId(i_pzPointId);
    }
}

double FsStationC::getInstrumentHeight() const
{
    return m_pRecord != nullptr ? m_pRecord->getInstrHeight() : HUGE_VAL;
}

void FsStationC::setInstrumentHeight(double i_height)
{
    if (m_pRecord != nullptr) {
        m_pRecord->setInstrumentHeight(i_height);
    }
}

const char* FsStationC::getCode() const
{
    return m_pRecord != nullptr ? m_pRecord->getCode() : "";
}

void FsStationC::setCode(const char* i_pzCode)
{
    if (m_pRecord != nullptr && i_pzCode != nullptr) {
        m_pRecord->setCode(i_pzCode);
    }
}

// Coordinates pass through unchanged, so a missing one reaches the record setters as HUGE_VAL.
void fillKnownPoint(FSKnownPointC& o_record, const AppCoordPointC& i_point, const WStringC& i_stationId)
{
    o_record.setPtId(i_point.getPointId());
    o_record.setText1(i_point.getDescription());
    // The temporary NarrowTextS lives only to the end of this statement; its text must not be kept
    // by pointer.
    o_record.setText2(NarrowTextS(i_stationId).m_sz);
    o_record.setEast(i_point.getEast());
    o_record.setNorth(i_point.getNorth());
    o_record.setHeight(i_point.getHeight());
}
