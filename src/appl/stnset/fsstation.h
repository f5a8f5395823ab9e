// The station interface over a station record of the job (type 2): through
// it a station is copied into the record that is then stored. The record is
// the caller's; without one the getters give nothing and the setters do
// nothing.
#pragma once

#include "appl/stnset/geomobj.h"

class AppCoordPointC;
class FSKnownPointC;
class FSStationC;
class WStringC;

class FsStationC : public StationIC {
public:
    FsStationC() = default;
    explicit FsStationC(FSStationC* i_pRecord) : m_pRecord(i_pRecord) {}

    using StationIC::assign;
    using StationIC::equals;

    double getEast() const override;
    double getNorth() const override;
    double getHeight() const override;
    const char* getPointId() const override;
    void setEast(double i_east) override;
    void setNorth(double i_north) override;
    void setHeight(double i_height) override;
    void setPointId(const char* i_pzPointId) override;
    double getInstrumentHeight() const override;
    void setInstrumentHeight(double i_height) override;

    // The station code of the record.
    virtual const char* getCode() const;
    virtual void setCode(const char* i_pzCode);
    virtual void setRecord(FSStationC* i_pRecord) { m_pRecord = i_pRecord; }
    virtual FSStationC* getRecord() const { return m_pRecord; }

private:
    FSStationC* m_pRecord = nullptr;
};

// The record of a target point of known coordinates (free station's and
// height transfer's): its id, description and coordinates, and the id of
// the station it was measured from.
void fillKnownPoint(FSKnownPointC& o_record, const AppCoordPointC& i_point, const WStringC& i_stationId);
