#include "appl/stnset/fsstation.h"

#include <cmath>

#include "lib_fld/fs_fbook.h"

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
