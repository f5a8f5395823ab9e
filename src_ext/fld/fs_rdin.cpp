/*
 * Sets up road records whose content is a set of numbered texts and values. Each constructor hands
 * its base class a type code and a constexpr list giving the order in which the fields stand in
 * the stream. That order need not follow the numbering, so a list ties each number to its place in
 * stored data.
 */
#include "lib_fld/fs_rdin.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header. The chainage is value 1 where a
// record has one.
constexpr auto START_CHAINAGE = FSValueRecordC::layout({F::value(1), F::text(1), F::text(2)});
// Value 2 is stored ahead of value 1, the chainage; sorting this list by number would swap the two
// when existing records are read.
constexpr auto MEAS_CHAINAGE = FSValueRecordC::layout(
    {F::text(1), F::value(2), F::value(1), F::value(3), F::value(4), F::value(5)});
constexpr auto STAKE_PARAM = FSValueRecordC::layout({F::value(1), F::value(2), F::value(3), F::value(4), F::value(5)});
constexpr auto STAKE_RESULT = FSValueRecordC::layout(
    {F::text(1), F::value(1), F::value(3), F::value(5), F::value(6), F::value(2), F::value(4)});
constexpr auto CURVE = FSValueRecordC::layout({F::value(1), F::text(1)});
constexpr auto SPIRAL = FSValueRecordC::layout({F::value(1), F::value(2), F::value(3), F::text(1)});

} // namespace

FSRoadStartChainageC::FSRoadStartChainageC() : FSTextValuesRecordC(FS_ROAD_START_CHAINAGE, START_CHAINAGE) {}

FSRoadMeasChainageC::FSRoadMeasChainageC() : FSRoadChainageValuesC(FS_ROAD_MEAS_CHAINAGE, MEAS_CHAINAGE) {}

FSRoadStakeParamC::FSRoadStakeParamC() : FSRoadChainageValuesC(FS_ROAD_STAKE_PARAM, STAKE_PARAM) {}

FSRoadStakeResultC::FSRoadStakeResultC() : FSValueRecordC(FS_ROAD_STAKE_RESULT, STAKE_RESULT) {}

FSRoadCurveC::FSRoadCurveC() : FSTextValuesRecordC(FS_ROAD_CURVE, CURVE) {}

FSRoadSpiralC::FSRoadSpiralC() : FSTextValuesRecordC(FS_ROAD_SPIRAL, SPIRAL) {}
