// Builders of two-face targets for the target model and the free-station
// processors.
#pragma once

#include <cmath>

#include "appl/com/com_angle.h"
#include "appl/stnset/targmeas.h"

namespace targtest {

using ::PI;
using ::TWO_PI;
// Builds readings, points and targets by value so that calls can be nested: faceI() and faceII()
// each take a copy of a target, store the reading, mark that face measured and return the copy.
// NONE stands for a missing value and, being an infinity, can be tested with plain equality.
constexpr double NONE = HUGE_VAL;

// A measured reading with the terms the instrument reports by default.
inline TargObsC reading(double i_hz, double i_v, double i_distance = NONE, double i_reflectorHeight = NONE)
{
    TargObsC obs;
    obs.setHz(i_hz);
    obs.setV(i_v);
    obs.setSlopeDistance(i_distance);
    obs.setReflectorHeight(i_reflectorHeight);
    obs.setFirstScaleTerm(0.0);
    obs.setSecondScaleTerm(0.0);
    obs.setRefraction(0.13);
    obs.setMeasured(true);
    return obs;
}

inline AppCoordPointC point(const char* i_pId, double i_east, double i_north, double i_height = NONE)
{
    AppCoordPointC p;
    p.setPointId(i_pId);
    p.setEast(i_east);
    p.setNorth(i_north);
    p.setHeight(i_height);
    return p;
}

inline TargMeasC target(const AppCoordPointC& i_point)
{
    TargMeasC t;
    t.setPoint(i_point);
    return t;
}

inline TargMeasC faceI(TargMeasC i_target, const TargObsC& i_obs)
{
    i_target.setFaceI(i_obs);
    i_target.setFaceIMeasured(true);
    return i_target;
}

inline TargMeasC faceII(TargMeasC i_target, const TargObsC& i_obs)
{
    i_target.setFaceII(i_obs);
    i_target.setFaceIIMeasured(true);
    return i_target;
}

// The target has no point, which is enough for tests of reduction and face differences.
inline TargMeasC twoFaces(const TargObsC& i_faceI, const TargObsC& i_faceII)
{
    return faceII(faceI(TargMeasC(), i_faceI), i_faceII);
}

} // namespace targtest
