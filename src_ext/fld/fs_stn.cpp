/*
 * Describes the stored field order of station setup records: known points, results, residuals and
 * orientation targets. Each constructor passes a type code and one of the constexpr orders to its
 * base class. The orders are part of the file format, so changing one affects data already stored.
 */
#include "lib_fld/fs_stn.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header.
constexpr auto KNOWN_POINT = FSValueRecordC::layout(
    {F::text(1), F::text(2), F::text(3), F::value(1), F::value(2), F::value(3)});
constexpr auto FST_RESULT = FSValueRecordC::layout({F::value(1), F::value(2), F::value(3), F::value(4)});
// The target's id comes last here but first in the orientation residuals.
constexpr auto FST_RESIDUAL = FSValueRecordC::layout(
    {F::value(1), F::value(2), F::value(3), F::value(4), F::value(5), F::value(6), F::text(1)});
constexpr auto ORI_TARGET = FSValueRecordC::layout({F::text(1), F::text(2), F::value(1), F::value(2), F::value(3)});
constexpr auto ORI_RESIDUAL = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3)});

} // namespace

// Takes the type code as a parameter so that derived kinds, such as FSFstPointC, share the
// known-point order.
FSKnownPointC::FSKnownPointC(std::uint8_t i_nType) : FSCoordPointRecordC(i_nType, KNOWN_POINT) {}

FSFstPointC::FSFstPointC() : FSKnownPointC(FS_FST_POINT) {}

FSFstResultC::FSFstResultC() : FSValuesRecordC(FS_FST_RESULT, FST_RESULT) {}

FSFstResidualC::FSFstResidualC() : FSPointValuesRecordC(FS_FST_RESIDUAL, FST_RESIDUAL) {}

// Has two texts against the three of KNOWN_POINT, hence a layout of its own on the same base
// class.
FSOriTargetC::FSOriTargetC() : FSCoordPointRecordC(FS_ORI_TARGET, ORI_TARGET) {}

FSOriResidualC::FSOriResidualC() : FSPointValuesRecordC(FS_ORI_RESIDUAL, ORI_RESIDUAL) {}
