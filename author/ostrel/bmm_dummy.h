// The instrument-OS entries as the layout compiler supplies them.
//
// The compiler links its own copy of the MMI, whose OS wrapper calls the
// instrument OS. Compiling never runs the onboard event loop or draws, so
// nothing may reach an instrument from here: every entry of the simulated
// OS interface (bmmsimul.h, bmmform.h, splsimul.h) is defined as a dummy
// that reports a failed assertion, zeroes what it hands out and returns 0.
// An entry the simulated OS gains needs its dummy here; the library's link,
// which allows no undefined symbol, names any that is missing.
#pragma once

#include "quarlo/bmmform.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/splsimul.h"
