/*
 * Defines reference line and RAR records by pairing type codes with field orders. The constructors
 * do no more than pass both on to the base class, so record kinds with the same stored shape can
 * share one layout. A shared layout must suit every kind that uses it.
 */
#include "lib_fld/fs_rli.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header; where they differ from the
// numbering of the values, the stored order stands.
constexpr auto POINT_AND_THREE_VALUES = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3)});
constexpr auto RLI_LINE = FSValueRecordC::layout({F::value(1), F::value(2), F::value(3), F::value(4)});
constexpr auto RAR_RADIUS = FSValueRecordC::layout({F::value(1)});
constexpr auto RAR_RESULT = FSValueRecordC::layout({F::text(1), F::text(2), F::text(3), F::value(1)});
// Value 2 comes first here, so POINT_AND_THREE_VALUES cannot stand in although the fields are the
// same.
constexpr auto RAR_STAKE_PT = FSValueRecordC::layout({F::text(1), F::value(2), F::value(1), F::value(3)});
constexpr auto RAR_STAKE = FSValueRecordC::layout({F::text(1), F::text(2), F::value(3), F::value(1), F::value(2)});
constexpr auto RLI_RESULT = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3), F::value(4)});

} // namespace

FSRefLinePointC::FSRefLinePointC() : FSPointValuesRecordC(FS_REFLINE_POINT, POINT_AND_THREE_VALUES) {}

FSRliLineC::FSRliLineC() : FSValuesRecordC(FS_RLI_LINE, RLI_LINE) {}

// Shares its layout with FSRefLinePointC; changing that order changes both kinds of stored record.
FSRliOffsetC::FSRliOffsetC() : FSPointValuesRecordC(FS_RLI_OFFSET, POINT_AND_THREE_VALUES) {}

FSRarRadiusC::FSRarRadiusC() : FSValuesRecordC(FS_RAR_RADIUS, RAR_RADIUS) {}

FSRarResultC::FSRarResultC() : FSPointListRecordC(FS_RAR_RESULT, RAR_RESULT) {}

FSRarStakePtC::FSRarStakePtC() : FSPointValuesRecordC(FS_RAR_STAKE_PT, RAR_STAKE_PT) {}

// The arc, chord and angle records differ just in the type code they pass in here.
FSRarStakeC::FSRarStakeC(std::uint8_t i_nType) : FSPointListRecordC(i_nType, RAR_STAKE) {}

FSRarStakeArcC::FSRarStakeArcC() : FSRarStakeC(FS_RAR_STAKE_ARC) {}

FSRarStakeChordC::FSRarStakeChordC() : FSRarStakeC(FS_RAR_STAKE_CHORD) {}

FSRarStakeAngleC::FSRarStakeAngleC() : FSRarStakeC(FS_RAR_STAKE_ANGLE) {}

FSRliResultC::FSRliResultC() : FSPointValuesRecordC(FS_RLI_RESULT, RLI_RESULT) {}
