// The two points of check tie: the last two points measured with a
// distance in measure and record or in the three-page measuring program.
// They live in temporary items of the OS, so that they outlast every
// program: 1002-1004 E, N, H and 1005 the id of the newer point (A),
// 1006-1009 the same of the older one (B). The measuring routine stores
// them, deleting the last record clears them, check tie shows the line
// between them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace chtpoints {

// Temporary items of the two points.
constexpr std::uint16_t ITEM_NEWER_EAST = 1002;
constexpr std::uint16_t ITEM_OLDER_EAST = 1006;

constexpr std::size_t ID_SIZE = 18; // 17 characters and the terminator

struct PointS {
    double m_coords[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    char m_id[ID_SIZE] = {};
};

// One point of the temporary items from its first item on: a coordinate
// whose item cannot be read stays unset, an id that is no text empty. False
// when any coordinate could not be read.
bool readStoredPoint(std::uint16_t i_firstItem, PointS& o_point);

} // namespace chtpoints

// After a successful distance measurement: for application ids 'd' and 'k'
// the newer point becomes the older one and the measured target (values 81,
// 82, 83 and point id 11) the newer one; any other program clears both.
// True when the points were written.
bool chtStoreMeasuredPoint(char i_applId);
// Clears both points (after a failed measurement, or when the last record
// is deleted). True when they were cleared.
bool chtResetPoints();
// Writes both points, the older first, and stops at the first item that
// cannot be written. True when all eight were written.
bool chtWritePoints(double i_dNewerEast, double i_dNewerNorth, double i_dNewerHeight, const char* i_pcNewerId,
                    double i_dOlderEast, double i_dOlderNorth, double i_dOlderHeight, const char* i_pcOlderId);
