// In-memory stand-ins of the point, station and job interfaces: plain
// values behind the abstract operations, so that the shared contracts can
// be checked without the programs' own objects.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "appl/stnset/geomobj.h"

namespace geomtest {

class MemStation : public StationIC {
public:
    MemStation() = default;
    MemStation(double i_e, double i_n, double i_h, const char* i_pId, double i_ih)
        : m_east(i_e), m_north(i_n), m_height(i_h), m_id(i_pId), m_instrumentHeight(i_ih)
    {
    }

    double getEast() const override
    {
        observe(0);
        return m_east;
    }
    double getNorth() const override
    {
        observe(1);
        return m_north;
    }
    double getHeight() const override
    {
        observe(2);
        return m_height;
    }
    const char* getPointId() const override
    {
        observe(3);
        return m_id.c_str();
    }
    void setEast(double i_value) override { m_east = i_value; }
    void setNorth(double i_value) override { m_north = i_value; }
    void setHeight(double i_value) override { m_height = i_value; }
    void setPointId(const char* i_pzPointId) override { m_id = i_pzPointId != nullptr ? i_pzPointId : ""; }
    double getInstrumentHeight() const override
    {
        observe(4);
        return m_instrumentHeight;
    }
    void setInstrumentHeight(double i_value) override { m_instrumentHeight = i_value; }

    // Called with the index of every getter (E, N, H, id, instrument height)
    // before it answers.
    std::function<void(int)> m_onGet;

    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    std::string m_id;
    double m_instrumentHeight = HUGE_VAL;

private:
    void observe(int i_getter) const
    {
        if (m_onGet) {
            m_onGet(i_getter);
        }
    }
};

class MemJob : public JobIC {
public:
    MemJob(const char* i_pName, std::int32_t i_number) : m_name(i_pName), m_number(i_number) {}

    const char* getJobName() const override { return m_name.c_str(); }
    std::int32_t getJobNumber() const override { return m_number; }
    void setJobName(const char* i_pzJobName) override { m_name = i_pzJobName; }

    std::string m_name;
    std::int32_t m_number;
};

} // namespace geomtest
