// The current station and the current job as the instrument's system values:
// the objects hold nothing, every getter reads and every setter writes at
// once. Returned texts live in one buffer per text shared by all objects of
// the class, valid until the next call of the same getter on any of them.
#pragma once

#include <cstdint>

#include "appl/stnset/geomobj.h"

class OlmetStationC : public StationIC {
public:
    OlmetStationC();

    double getEast() const override;
    double getNorth() const override;
    double getHeight() const override;
    const char* getPointId() const override;
    void setEast(double i_east) override;
    void setNorth(double i_north) override;
    void setHeight(double i_height) override;
    void setPointId(const char* i_pzStationId) override;
    bool isComplete() const override;
    bool isValid() const override;
    double getInstrumentHeight() const override;
    void setInstrumentHeight(double i_height) override;
};

class OlmetJobC : public JobIC {
public:
    OlmetJobC();

    const char* getJobName() const override;
    // The current job is the only one the system values know.
    std::int32_t getJobNumber() const override;
    void setJobName(const char* i_pzJobName) override;
    bool isComplete() const override;
    bool isValid() const override;

    const char* getOperatorName() const;
    void setOperatorName(const char* i_pzOperatorName);
};
