/*
 * Ties each COGO record class to its type number and to the order in which its texts and values
 * stand in the stream. The constructors hand both to a shared base class, so a class here adds no
 * reading or writing code of its own. Since the layout describes records already stored,
 * reordering a list changes how existing jobs are read back.
 */
#include "lib_fld/fs_cogo.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header; where they differ from the
// numbering of the values and texts, the stored order stands.
constexpr auto INVERSE = FSValueRecordC::layout(
    {F::text(1), F::text(2), F::text(3), F::value(1), F::value(4), F::value(2), F::value(3)});
// Text 2 comes first in the stream and text 1 second, so sorting the list by number would swap the
// two when a stored record is read.
constexpr auto POINT_XY = FSValueRecordC::layout({F::text(2), F::text(1), F::value(1), F::value(2)});
// The third text stands between values 2 and 3, not beside the other texts.
constexpr auto TWO_POINTS_XY = FSValueRecordC::layout(
    {F::text(1), F::text(2), F::value(1), F::value(2), F::text(3), F::value(3), F::value(4)});
constexpr auto DIST_OFFSET = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3), F::value(4)});
// Value 5 is stored ahead of value 4.
constexpr auto STAKEOUT = FSValueRecordC::layout(
    {F::text(1), F::value(1), F::value(2), F::value(3), F::value(5), F::value(4)});
constexpr auto TRAVERSE_IN = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3)});
// Shared by the four record types built on FSCogoTwoPointInC; a change here alters the stored form
// of all four.
constexpr auto TWO_POINT_IN = FSValueRecordC::layout({F::text(1), F::text(2), F::value(1), F::value(2)});
constexpr auto LINE_LINE_IN = FSValueRecordC::layout({F::text(1), F::text(2), F::text(3), F::text(4)});
constexpr auto DIST_OFFSET_IN = FSValueRecordC::layout({F::text(1), F::text(2), F::text(3)});
constexpr auto EXTENSION_IN = FSValueRecordC::layout({F::text(1), F::text(2), F::text(3), F::value(1)});

} // namespace

FSCogoInverseC::FSCogoInverseC() : FSPointListRecordC(FS_COGO_INVERSE, INVERSE) {}

FSCogoPointXYC::FSCogoPointXYC() : FSPointListRecordC(FS_COGO_POINT_XY, POINT_XY) {}

FSCogo2PointXYC::FSCogo2PointXYC() : FSPointListRecordC(FS_COGO_2POINT_XY, TWO_POINTS_XY) {}

FSCogoDistOffsetC::FSCogoDistOffsetC() : FSPointValuesRecordC(FS_COGO_DIST_OFFSET, DIST_OFFSET) {}

FSCogoStakeoutC::FSCogoStakeoutC() : FSPointValuesRecordC(FS_COGO_STAKEOUT, STAKEOUT) {}

FSCogoTraverseInC::FSCogoTraverseInC() : FSPointValuesRecordC(FS_COGO_TRAVERSE_IN, TRAVERSE_IN) {}

// Takes the type from the derived class, because the records built on it differ in type number but
// not in layout.
FSCogoTwoPointInC::FSCogoTwoPointInC(std::uint8_t i_nType) : FSPointListRecordC(i_nType, TWO_POINT_IN) {}

FSCogoBrgBrgInC::FSCogoBrgBrgInC() : FSCogoTwoPointInC(FS_COGO_BRG_BRG_IN) {}

FSCogoBrgDistInC::FSCogoBrgDistInC() : FSCogoTwoPointInC(FS_COGO_BRG_DIST_IN) {}

FSCogoDistDistInC::FSCogoDistDistInC() : FSCogoTwoPointInC(FS_COGO_DIST_DIST_IN) {}

FSCogoLineLineInC::FSCogoLineLineInC() : FSPointListRecordC(FS_COGO_LINE_LINE_IN, LINE_LINE_IN) {}

FSCogoDistOffsetInC::FSCogoDistOffsetInC() : FSPointListRecordC(FS_COGO_DIST_OFFSET_IN, DIST_OFFSET_IN) {}

FSCogoSetPtDistOffsetInC::FSCogoSetPtDistOffsetInC() : FSCogoTwoPointInC(FS_COGO_SETPT_DIST_OFFSET_IN) {}

FSCogoExtensionInC::FSCogoExtensionInC() : FSPointListRecordC(FS_COGO_EXTENSION_IN, EXTENSION_IN) {}
