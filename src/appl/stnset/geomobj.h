// The point, station and job interfaces through which the station set-up
// programs move a station or a job between their own data, the system values
// and the stored records: one assign between two implementations copies it.
//
// Coordinates are metres, HUGE_VAL where there is none. Texts are at most 17
// characters; a returned text stays valid at least until the next call of
// the same getter (implementations may share one buffer between objects).
#pragma once

#include <cstdint>

class CoordPointIC {
public:
    CoordPointIC() = default;
    CoordPointIC(const CoordPointIC&) = default;
    CoordPointIC& operator=(const CoordPointIC&) = default;

    virtual double getEast() const = 0;
    virtual double getNorth() const = 0;
    virtual double getHeight() const = 0;
    virtual const char* getPointId() const = 0;
    virtual void setEast(double i_east) = 0;
    virtual void setNorth(double i_north) = 0;
    virtual void setHeight(double i_height) = 0;
    virtual void setPointId(const char* i_pzPointId) = 0;
    // Copies E, N, H and the id through this object's setters.
    virtual CoordPointIC& assign(const CoordPointIC& i_rOther);
    virtual bool equals(const CoordPointIC& i_rOther) const;
    // All three coordinates set and an id without "*" (an empty id counts).
    virtual bool isComplete() const;
    virtual bool isValid() const;
    virtual ~CoordPointIC() = default;
};

// A station: the point is the station mark, its id the station id.
class StationIC : public CoordPointIC {
public:
    using CoordPointIC::assign;

    // A station compared with another station, also through the point
    // interface, compares the instrument heights too; with a plain point
    // only the point.
    bool equals(const CoordPointIC& i_rOther) const override;
    bool isComplete() const override;
    bool isValid() const override;

    virtual double getInstrumentHeight() const = 0;
    virtual void setInstrumentHeight(double i_height) = 0;
    virtual StationIC& assign(const StationIC& i_rOther);
};

class JobIC {
public:
    JobIC() = default;
    JobIC(const JobIC&) = default;
    JobIC& operator=(const JobIC&) = default;

    virtual const char* getJobName() const = 0;
    virtual std::int32_t getJobNumber() const = 0;
    virtual void setJobName(const char* i_pzJobName) = 0;
    // Copies the name only: the number belongs to where the job is stored.
    virtual JobIC& assign(const JobIC& i_rOther);
    virtual bool equals(const JobIC& i_rOther) const;
    virtual bool isComplete() const;
    virtual bool isValid() const;
    virtual ~JobIC() = default;
};

// Exact comparison with HUGE_VAL: the programs store HUGE_VAL itself.
bool isValueSet(double i_value);
// Not null and no "*" (a search pattern is no point id); empty is usable.
bool isPointIdUsable(const char* i_pzPointId);
bool isJobNameUsable(const char* i_pzJobName);
