// The point, station and job of the station set-up programs that live in
// memory only: the target point of every two-face target, the working
// station of free station and height transfer and the job of a free-station
// run. Each is a plain value behind the geometry interfaces, so that one
// assign moves it to or from the system values or a stored record.
//
// Texts hold at most 17 characters in 18 bytes; a longer text is cut, a
// NULL text empties the field (after its assertion).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "appl/stnset/geomobj.h"
#include "lib_mmi/datetime.h"
#include "plat/debug.h"

namespace appgeom {

constexpr std::size_t TEXT_SIZE = 18;
using TextT = char[TEXT_SIZE];

void copyText(TextT& o_text, const char* i_pzText);
bool isTerminated(const TextT& i_text);

// Id, description and coordinates over either interface: the point and
// the station differ only in what the station adds.
template <class InterfaceT>
class AppPointT : public InterfaceT {
public:
    double getEast() const override
    {
        QUARLO_ASSERT(true == isValid ());
        return m_east;
    }
    double getNorth() const override
    {
        QUARLO_ASSERT(true == isValid ());
        return m_north;
    }
    double getHeight() const override
    {
        QUARLO_ASSERT(true == isValid ());
        return m_height;
    }
    const char* getPointId() const override
    {
        QUARLO_ASSERT(true == isValid ());
        return m_pointId;
    }
    void setEast(double i_east) override
    {
        QUARLO_ASSERT(true == isValid ());
        m_east = i_east;
    }
    void setNorth(double i_north) override
    {
        QUARLO_ASSERT(true == isValid ());
        m_north = i_north;
    }
    void setHeight(double i_height) override
    {
        QUARLO_ASSERT(true == isValid ());
        m_height = i_height;
    }
    void setPointId(const char* i_pzPointId) override
    {
        QUARLO_ASSERT(true == isValid ());
        QUARLO_ASSERT(NULL != i_pzPointId);
        copyText(m_pointId, i_pzPointId);
    }
    bool isValid() const override
    {
        return InterfaceT::isValid() && isTerminated(m_pointId) && isTerminated(m_description);
    }
    virtual const char* getDescription() const
    {
        QUARLO_ASSERT(true == isValid ());
        return m_description;
    }
    virtual void setDescription(const char* i_pzDescription)
    {
        QUARLO_ASSERT(true == isValid ());
        QUARLO_ASSERT(NULL != i_pzDescription);
        copyText(m_description, i_pzDescription);
    }

protected:
    TextT m_pointId = {};
    TextT m_description = {};
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
};

} // namespace appgeom

class AppCoordPointC : public appgeom::AppPointT<CoordPointIC> {
public:
    AppCoordPointC() = default;
    AppCoordPointC(const AppCoordPointC& i_rCoordPoint);
    AppCoordPointC& operator=(const AppCoordPointC& i_rCoordPoint) = default;
};

class AppStationC : public appgeom::AppPointT<StationIC> {
public:
    AppStationC() = default;
    AppStationC(const AppStationC& i_rStation);
    AppStationC& operator=(const AppStationC& i_rStation) = default;

    void setPointId(const char* i_pzStationId) override;
    double getInstrumentHeight() const override;
    void setInstrumentHeight(double i_height) override;

private:
    double m_instrumentHeight = HUGE_VAL;
};

class AppJobC : public JobIC {
public:
    AppJobC() = default;
    AppJobC(const AppJobC& i_rJob);
    AppJobC& operator=(const AppJobC& i_rJob) = default;

    const char* getJobName() const override;
    std::int32_t getJobNumber() const override;
    void setJobName(const char* i_pzJobName) override;
    bool isValid() const override;

    virtual void setJobNumber(std::int32_t i_number);
    virtual const char* getOperatorName() const;
    virtual const char* getDescription() const;
    virtual DateTimeC getDateTime() const;
    virtual void setOperatorName(const char* i_pzOperatorName);
    virtual void setDescription(const char* i_pzDescription);
    virtual void setDateTime(const DateTimeC& i_dateTime);

private:
    std::int32_t m_jobNumber = 0;
    appgeom::TextT m_jobName = {};
    appgeom::TextT m_operatorName = {};
    appgeom::TextT m_description = {};
    DateTimeC m_dateTime;
};
