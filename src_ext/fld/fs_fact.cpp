/*
 * Turns a stored record into an object of the class that belongs to its type. The type read at the
 * address selects an entry of a constant table, and that entry's function restores the record as
 * its class. The table is indexed directly by type, without a search, so its order matters; a
 * check at compile time holds it to one entry per type without gaps. A new record type therefore
 * needs both its entry at the right place and a matching last type.
 */
#include "lib_fld/fs_fact.h"

#include <cstdint>

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rdin.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"

namespace {

// Makes the record object of a class for the stored record at the address.
using MakerT = FSItemC* (*)(const FSAddressC&);

// Gives each record class a plain function of the same signature, so that classes with different
// constructors can stand side by side in one table.
template <class RecordT>
FSItemC* make(const FSAddressC& i_address)
{
    return FSItemC::restoreNew<RecordT>(i_address);
}

// Pairs a type with its maker. The lookup goes by position and doesn't read the type stored here;
// that serves the order check alone.
struct CatalogueEntryT {
    std::uint8_t m_nType;
    MakerT m_make;
};

// The class of every record type, in type order.
constexpr CatalogueEntryT CATALOGUE[] = {
    {FSItemC::FS_JOB_INFO, make<FSJobInfoC>},
    {FSItemC::FS_STATION, make<FSStationC>},
    {FSItemC::FS_FST_POINT, make<FSFstPointC>},
    {FSItemC::FS_FST_RESULT, make<FSFstResultC>},
    {FSItemC::FS_FST_RESIDUAL, make<FSFstResidualC>},
    {FSItemC::FS_ORI_TARGET, make<FSOriTargetC>},
    {FSItemC::FS_ORIENTATION_RESULT, make<FSOrientationResultC>},
    {FSItemC::FS_ORI_RESIDUAL, make<FSOriResidualC>},
    {FSItemC::FS_CORRECTIONS, make<FSCorrectionsC>},
    {FSItemC::FS_MEASUREMENT, make<FSMeasurementC>},
    {FSItemC::FS_ATTRIBUTES, make<FSCodeAttributesC>},
    {FSItemC::FS_FREE_CODE, make<FSCodeC>},
    {FSItemC::FS_POINT_CODE, make<FSCodeExtC>},
    {FSItemC::FS_STAKEOUT_POINT, make<FSStakeoutPointC>},
    {FSItemC::FS_STAKEOUT_RESULT, make<FSStakeoutResultC>},
    {FSItemC::FS_AREA_RESULT, make<FSAreaResultC>},
    {FSItemC::FS_REH_RESULT, make<FSRemoteHeightResultC>},
    {FSItemC::FS_FIXED_POINT, make<FSFixedPointC>},
    {FSItemC::FS_CODELIST_NAME, make<FSCodeListInfoC>},
    {FSItemC::FS_CODELIST_ENTRY, make<FSCodeListEntryC>},
    {FSItemC::FS_MLN_RESULT, make<FSMissingLineResultC>},
    {FSItemC::FS_MEAS_OFFSET, make<FSApplResultC>},
    {FSItemC::FS_REFLINE_POINT, make<FSRefLinePointC>},
    {FSItemC::FS_RLI_LINE, make<FSRliLineC>},
    {FSItemC::FS_RLI_OFFSET, make<FSRliOffsetC>},
    {FSItemC::FS_RAR_RADIUS, make<FSRarRadiusC>},
    {FSItemC::FS_RAR_RESULT, make<FSRarResultC>},
    {FSItemC::FS_RAR_STAKE_PT, make<FSRarStakePtC>},
    {FSItemC::FS_RAR_STAKE_ARC, make<FSRarStakeArcC>},
    {FSItemC::FS_RAR_STAKE_CHORD, make<FSRarStakeChordC>},
    {FSItemC::FS_RAR_STAKE_ANGLE, make<FSRarStakeAngleC>},
    {FSItemC::FS_RLI_RESULT, make<FSRliResultC>},
    {FSItemC::FS_ROAD_START_CHAINAGE, make<FSRoadStartChainageC>},
    {FSItemC::FS_ROAD_MEAS_CHAINAGE, make<FSRoadMeasChainageC>},
    {FSItemC::FS_ROAD_STAKE_PARAM, make<FSRoadStakeParamC>},
    {FSItemC::FS_ROAD_STAKE_RESULT, make<FSRoadStakeResultC>},
    {FSItemC::FS_ROAD_CURVE, make<FSRoadCurveC>},
    {FSItemC::FS_ROAD_SPIRAL, make<FSRoadSpiralC>},
    {FSItemC::FS_COGO_INVERSE, make<FSCogoInverseC>},
    {FSItemC::FS_COGO_POINT_XY, make<FSCogoPointXYC>},
    {FSItemC::FS_COGO_2POINT_XY, make<FSCogo2PointXYC>},
    {FSItemC::FS_COGO_DIST_OFFSET, make<FSCogoDistOffsetC>},
    {FSItemC::FS_COGO_STAKEOUT, make<FSCogoStakeoutC>},
    {FSItemC::FS_COGO_TRAVERSE_IN, make<FSCogoTraverseInC>},
    {FSItemC::FS_COGO_BRG_BRG_IN, make<FSCogoBrgBrgInC>},
    {FSItemC::FS_COGO_BRG_DIST_IN, make<FSCogoBrgDistInC>},
    {FSItemC::FS_COGO_DIST_DIST_IN, make<FSCogoDistDistInC>},
    {FSItemC::FS_COGO_LINE_LINE_IN, make<FSCogoLineLineInC>},
    {FSItemC::FS_COGO_DIST_OFFSET_IN, make<FSCogoDistOffsetInC>},
    {FSItemC::FS_COGO_SETPT_DIST_OFFSET_IN, make<FSCogoSetPtDistOffsetInC>},
    {FSItemC::FS_COGO_EXTENSION_IN, make<FSCogoExtensionInC>},
    {FSItemC::FS_RESERVED_52, make<FSReserved52C>},
    {FSItemC::FS_RESERVED_53, make<FSReserved53C>},
    {FSItemC::FS_RESERVED_54, make<FSReserved54C>},
    {FSItemC::FS_RESERVED_55, make<FSReserved55C>},
    {FSItemC::FS_RESERVED_56, make<FSReserved56C>},
    {FSItemC::FS_RESERVED_57, make<FSReserved57C>},
    {FSItemC::FS_RESERVED_58, make<FSReserved58C>},
    {FSItemC::FS_RESERVED_59, make<FSReserved59C>},
    {FSItemC::FS_RESERVED_60, make<FSReserved60C>},
    {FSItemC::FS_HGT_TARGET, make<FSHgtPointC>},
    {FSItemC::FS_HGT_RESULT, make<FSHgtResultC>},
    {FSItemC::FS_HGT_RESIDUAL, make<FSHgtResidualC>},
    {FSItemC::FS_HIDDENPOINT_TARGET, make<FSHiddenPointTargetC>},
    {FSItemC::FS_ROAD_ELEMENT, make<FSRoadElementC>},
    {FSItemC::FS_ROAD_STAKEOUT_RESULT, make<FSRoadStakeoutResultC>},
    {FSItemC::FS_ROAD_CROSS_RESULT, make<FSRoadCrossResultC>},
    {FSItemC::FS_TRV_INFORMATION, make<FSTrvInformationC>},
    {FSItemC::FS_TRV_CLOSURE_RESULT, make<FSTrvClosureResultC>},
    {FSItemC::FS_TRV_STATION_INFO, make<FSTrvStationInfoC>},
    {FSItemC::FS_TRV_MEAS, make<FSTrvMeasC>},
    {FSItemC::FS_TRV_SIDESHOT_MEAS, make<FSTrvSideShotMeasC>},
};

// Walks the table with a counter that starts at the first type and must equal each entry's type in
// turn. A duplicate leaves the entry behind the counter, a gap puts it ahead, and either ends the
// walk with false.
constexpr bool isInTypeOrder()
{
    int expected = FSItemC::FS_FIRST_TYPE;
    for (const CatalogueEntryT& entry : CATALOGUE) {
        // The counter moves on with every comparison, so after the last entry it stands one past
        // that entry's type.
        if (entry.m_nType != expected++) {
            return false;
        }
    }
    // Catches a table that is in order but stops too early: the counter then falls short of one
    // past the last type.
    return expected == FSItemC::FS_LAST_TYPE + 1;
}
// Breaks the build on a misplaced entry, which would otherwise restore records as the wrong class
// at run time.
static_assert(isInTypeOrder(), "every record type once, in type order");

} // namespace

// Returns null for an invalid address or a type outside the record types; otherwise the result is
// whatever the maker's restore returns. Callers have to test for null before using the record.
FSItemC* FSRecordFactoryC::create(const FSAddressC& i_address)
{
    // Has to come first, since the type is read from the record at this address.
    if (!i_address.isValid()) {
        return nullptr;
    }
    const std::uint8_t type = FSItemC::getItemType(i_address);
    // The type comes from stored data and becomes a table index below, so a value that is no
    // record type must stop here.
    if (!FSItemC::isRecordType(type)) {
        return nullptr;
    }
    // Types count from 1 and the table from 0, hence the subtraction: COGO's stake-out result,
    // type 43, is entry 42.
    return CATALOGUE[type - FSItemC::FS_FIRST_TYPE].m_make(i_address);
}
