// Builders of station adjustment cases: targets, observations computed from
// a known station, and the caller-side arrays of one kernel call.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "appl/stnset/stnadj.h"

namespace stntest {

namespace K = StationAdjustKernel;
using K::UNSET;

inline K::StationTarget target(double i_east, double i_north, double i_height = UNSET)
{
    K::StationTarget t{};
    t.east = i_east;
    t.north = i_north;
    t.height = i_height;
    for (double& d : t.callerData) {
        d = 0.0;
    }
    return t;
}

// Direction and horizontal distance as an instrument at the station with
// this orientation reads them.
inline K::StationObs exactObservation(double i_east, double i_north, double i_orientation,
                                      const K::StationTarget& i_target)
{
    double hz = K::azimuth(i_target.east - i_east, i_target.north - i_north) - i_orientation;
    while (hz < 0.0) {
        hz += K::TWO_PI;
    }
    return {hz, std::hypot(i_target.east - i_east, i_target.north - i_north), UNSET};
}

// The arrays of one position call: every estimate to be determined except
// the scale, which is held at 1.0 as the programs hold it.
struct PositionCall {
    std::vector<K::StationTarget> targets;
    std::vector<K::StationObs> obs;
    std::vector<K::StationRawMeas> raw;
    K::StationEstimate east{UNSET, UNSET};
    K::StationEstimate north{UNSET, UNSET};
    K::StationEstimate orientation{UNSET, UNSET};
    K::StationEstimate secondEast{UNSET, UNSET};
    K::StationEstimate secondNorth{UNSET, UNSET};
    K::StationEstimate secondOrientation{UNSET, UNSET};
    K::StationEstimate scale{1.0, UNSET};
    std::vector<K::StationResidual> directionResiduals;
    std::vector<K::StationResidual> distanceResiduals;

    void add(const K::StationTarget& i_target, double i_hz, double i_hd)
    {
        targets.push_back(i_target);
        obs.push_back({i_hz, i_hd, UNSET});
    }

    std::int16_t run(std::int16_t i_mode = 0, double i_sigma = 0.025, std::int16_t i_n = -1)
    {
        const std::size_t n = targets.size();
        raw.resize(n, K::StationRawMeas{UNSET, UNSET, UNSET, UNSET, UNSET, 0, UNSET, UNSET, UNSET});
        directionResiduals.assign(n, {UNSET, 7});
        distanceResiduals.assign(n, {UNSET, 7});
        return K::stationAdjustPosition(1, raw.data(), obs.data(), targets.data(),
                                        i_n >= 0 ? i_n : static_cast<std::int16_t>(n), &east, &north, &orientation,
                                        &secondEast, &secondNorth, &secondOrientation, &scale,
                                        directionResiduals.data(), distanceResiduals.data(), i_sigma, i_mode);
    }
};

} // namespace stntest
