// Return codes shared by the instrument-OS wrapper, the MMI and the programs.
// Every code is a 16-bit value.
#pragma once

#include <cstdint>

using RcT = std::uint16_t;

constexpr RcT RC_OK = 0;
constexpr RcT RC_TRUNCATED = 2;     // text truncated or too long
constexpr RcT RC_NOT_IMPL = 5;      // not available: unknown id, read-only, no simulator
constexpr RcT RC_NO_RECORD = 6;     // nothing queued
constexpr RcT RC_ABORT = 8;         // the user aborted
constexpr RcT RC_NO_EVENT = 20;     // nothing arrived within the time-out
constexpr RcT RC_ABOVE_MAX = 24;    // above the maximum, or source not waited for

// Return codes of the measurement calls.
constexpr RcT TMC_NO_FULL_CORRECTION = 1283;
constexpr RcT TMC_ACCURACY_GUARANTEE = 1284;
constexpr RcT TMC_ANGLE_OK = 1285;
constexpr RcT TMC_ANGLE_NO_FULL_CORR = 1288;
constexpr RcT TMC_ANGLE_ERROR = 1290;
constexpr RcT TMC_DIST_PPM = 1291;
constexpr RcT TMC_DIST_ERROR = 1292;
