// Two-face reduction and the bearing function of the station set-up
// programs. Readings are radians or metres; HUGE_VAL is a missing reading.
// Hz runs clockwise from north in [0, 2pi); V is the zenith angle, below pi
// in face I and above pi in face II.
#pragma once

#include <cstdint>

// Face-I horizontal direction from whatever faces are present. A face-II
// reading alone is turned into face I unless it is already reduced.
double meanFaceHz(const double* i_pHzFaceI, const double* i_pHzFaceII, const std::uint8_t* i_pFaceIIReduced);
// Face-I zenith angle.
double meanFaceV(const double* i_pVFaceI, const double* i_pVFaceII, const std::uint8_t* i_pFaceIIReduced);
// Mean of a plain quantity (slope distance, reflector height).
double meanOfFaces(const double* i_pFaceI, const double* i_pFaceII);

// Face I - face II deviations: HUGE_VAL without readings, 0 with one face.
double faceDeviationHz(const double* i_pHzFaceI, const double* i_pHzFaceII);
double faceDeviationV(const double* i_pVFaceI, const double* i_pVFaceII);
double faceDeviation(const double* i_pFaceI, const double* i_pFaceII);

// Bearing of the difference (x east, y north), clockwise from north, in
// [0, 2pi); HUGE_VAL when either is missing.
double bearingOf(const double* i_pX, const double* i_pY);
