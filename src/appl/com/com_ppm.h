// The ppm factor: measured distances (slope and horizontal, values 31 and
// 32) are before the ppm, coordinates carry it. A distance turned into
// coordinates, or compared with a distance between coordinates, is
// multiplied by 1 + (523 + 524) 1e-6: the distance meter's terms plus the
// scale terms. Every program takes the factor from here, so one observation
// gives one point wherever it is reduced.
#pragma once

#include "lib_fld/fs_item.h"

// 1 + the two ppm terms; unset when either is.
double ppmFactorOf(double i_dPpm523, double i_dPpm524);

// The factor in force now, from the system values 523 and 524; unset when
// they cannot be read.
double ppmFactorInForce();

// The factor in force when the record stored at the address was taken: that
// of the nearest earlier corrections record of its file, as the field book
// reduces a measurement. 1 when the file holds none before it (nothing says
// a ppm was in force).
double ppmFactorAt(const FSAddressC& i_recId);

// The refraction coefficient in force (value 538, set on the atmosphere
// page): the corrections record takes it, and the record's reduction of a
// sight (FSMeasurementC::reduceSight) turns V and the slope distance with it.
// A program that reduces a sight itself takes it from here. The
// instrument's start value, 0.13, when it cannot be read.
double refractionInForce();
