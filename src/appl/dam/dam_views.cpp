/*
 * Maps each stored record type to the dialog that displays it. The table pairs a type with a
 * layout id, a function that creates the view and, where the type alone does not decide, a test of
 * the record. findDamView scans it from the top and returns the first row that fits, so the caller
 * can create the view from that row without knowing its class.
 */
#include "appl/dam/dam_views.h"

#include "appl/dam/dam_fbook.h"
#include "appl/dam/dam_cogo.h"
#include "appl/dam/dam_result.h"
#include "appl/dam/dam_rli.h"
#include "appl/dam/dam_trv.h"

namespace {

// Gives all view constructors one common signature, so that their addresses fit into m_make. Each
// call creates a new dialog.
template <class ViewT>
UserDialogAdgC* make(DamApplC* i_pAppl)
{
    return new ViewT(i_pAppl);
}

// Takes the layout id from the view class itself, so the table cannot disagree with the dialog it
// creates. Without i_accepts the row takes every record of its type.
template <class ViewT>
constexpr DamViewS row(std::uint8_t i_type, bool (*i_accepts)(const FSItemC&) = nullptr)
{
    return {i_type, ViewT::DLG_ID, &make<ViewT>, i_accepts};
}

// Traverse observations: face readings, or reduction results.
bool isFaceReading(const FSItemC& i_record)
{
    // The cast yields null for a record of another class, which is then refused instead of being
    // read as a measurement.
    const auto* const pMeas = dynamic_cast<const FSTrvMeasC*>(&i_record);
    return pMeas != nullptr && (pMeas->getMeasType() == FSTrvMeasC::MEAS_MEASURED_1 ||
                                pMeas->getMeasType() == FSTrvMeasC::MEAS_MEASURED_2);
}

bool isReduction(const FSItemC& i_record)
{
    const auto* const pMeas = dynamic_cast<const FSTrvMeasC*>(&i_record);
    // Covers the types from 3 up to the traverse adjustment result, the same set that
    // DamTrvMeasResDlgC expects. A new reduction type has to be entered in both places.
    return pMeas != nullptr && pMeas->getMeasType() >= 3 && pMeas->getMeasType() <= FSTrvMeasC::MEAS_TRV_ADJ_RES;
}

// Several point and target types share DamEvd32DlgC. FS_TRV_MEAS has two rows whose tests exclude
// each other, so their order does not matter; a second row without a test would be hidden by an
// earlier one of the same type.
const DamViewS VIEWS[] = {
    row<DamEvd38DlgC>(FSItemC::FS_STATION),
    row<DamEvd32DlgC>(FSItemC::FS_FST_POINT),
    row<DamEvd32DlgC>(FSItemC::FS_ORI_TARGET),
    row<DamEvd34DlgC>(FSItemC::FS_MEASUREMENT),
    row<DamEvd35DlgC>(FSItemC::FS_POINT_CODE),
    row<DamEvd32DlgC>(FSItemC::FS_STAKEOUT_POINT),
    row<DamEvd366DlgC>(FSItemC::FS_MLN_RESULT),
    row<DamEvd32DlgC>(FSItemC::FS_REFLINE_POINT),
    row<DamEvd32DlgC>(FSItemC::FS_HGT_TARGET),
    row<DamEvd32DlgC>(FSItemC::FS_HIDDENPOINT_TARGET),
    row<DamEvd361DlgC>(FSItemC::FS_FST_RESULT),
    row<DamEvd371DlgC>(FSItemC::FS_FST_RESIDUAL),
    row<DamEvd362DlgC>(FSItemC::FS_ORIENTATION_RESULT),
    row<DamEvd372DlgC>(FSItemC::FS_ORI_RESIDUAL),
    row<DamEvd33DlgC>(FSItemC::FS_CORRECTIONS),
    row<DamEvd363DlgC>(FSItemC::FS_STAKEOUT_RESULT),
    row<DamEvd364DlgC>(FSItemC::FS_AREA_RESULT),
    row<DamEvd365DlgC>(FSItemC::FS_REH_RESULT),
    row<DamEvd39DlgC>(FSItemC::FS_MEAS_OFFSET),
    row<DamEvd361HgtDlgC>(FSItemC::FS_HGT_RESULT),
    row<DamEvd371HgtDlgC>(FSItemC::FS_HGT_RESIDUAL),
    row<DamEvd3RLSDlgC>(FSItemC::FS_RLI_LINE),
    row<DamEvd3RLODlgC>(FSItemC::FS_RLI_OFFSET),
    row<DamEvd3RLRDlgC>(FSItemC::FS_RLI_RESULT),
    row<DamRarcRadiusDlgC>(FSItemC::FS_RAR_RADIUS),
    row<DamRArcRSLTDlgC>(FSItemC::FS_RAR_RESULT),
    row<DamRarSTKPTDlgC>(FSItemC::FS_RAR_STAKE_PT),
    row<DamRarSTKARCDlgC>(FSItemC::FS_RAR_STAKE_ARC),
    row<DamRarSTKCHORDDlgC>(FSItemC::FS_RAR_STAKE_CHORD),
    row<DamRarSTKANGLEDlgC>(FSItemC::FS_RAR_STAKE_ANGLE),
    row<DamTrvInfoDlgC>(FSItemC::FS_TRV_INFORMATION),
    row<DamTrvCloseResDlgC>(FSItemC::FS_TRV_CLOSURE_RESULT),
    row<DamTrvStnInfoDlgC>(FSItemC::FS_TRV_STATION_INFO),
    row<DamTrvMeasDlgC>(FSItemC::FS_TRV_MEAS, &isFaceReading),
    row<DamTrvMeasResDlgC>(FSItemC::FS_TRV_MEAS, &isReduction),
    row<DamTrvSideShotMeasDlgC>(FSItemC::FS_TRV_SIDESHOT_MEAS),
    row<DamRoadChainEnterDlgC>(FSItemC::FS_ROAD_START_CHAINAGE),
    row<DamRoadMerEnterDlgC>(FSItemC::FS_ROAD_MEAS_CHAINAGE),
    row<DamRoadStakeEnterDlgC>(FSItemC::FS_ROAD_STAKE_PARAM),
    row<DamRoadStakeResultDlgC>(FSItemC::FS_ROAD_STAKE_RESULT),
    row<DamRoadCurveEnterDlgC>(FSItemC::FS_ROAD_CURVE),
    row<DamRoadSpiralEnterDlgC>(FSItemC::FS_ROAD_SPIRAL),
    row<DamCOGOInvDlgC>(FSItemC::FS_COGO_INVERSE),
    row<DamCOGOXYDlgC>(FSItemC::FS_COGO_POINT_XY),
    row<DamCOGOXXYYDlgC>(FSItemC::FS_COGO_2POINT_XY),
    row<DamCOGODODlgC>(FSItemC::FS_COGO_DIST_OFFSET),
    row<DamCOGOStoDlgC>(FSItemC::FS_COGO_STAKEOUT),
    row<DamTraEntDlgC>(FSItemC::FS_COGO_TRAVERSE_IN),
    row<DamBBEntDlgC>(FSItemC::FS_COGO_BRG_BRG_IN),
    row<DamBDEntDlgC>(FSItemC::FS_COGO_BRG_DIST_IN),
    row<DamDDEntDlgC>(FSItemC::FS_COGO_DIST_DIST_IN),
    row<DamFPEntDlgC>(FSItemC::FS_COGO_LINE_LINE_IN),
    row<DamDOEntDlgC>(FSItemC::FS_COGO_DIST_OFFSET_IN),
    row<DamSPDOEntDlgC>(FSItemC::FS_COGO_SETPT_DIST_OFFSET_IN),
    row<DamExtenEntDlgC>(FSItemC::FS_COGO_EXTENSION_IN),
};

} // namespace

std::span<const DamViewS> damViews()
{
    return VIEWS;
}

// The result points into the static table: it stays valid, and the caller must not delete it.
const DamViewS* findDamView(const FSItemC& i_record)
{
    for (const DamViewS& row : damViews()) {
        // The record test runs last, only for a matching type. A reduction result, for example,
        // matches the type of the face-reading row, is refused by isFaceReading and is then taken
        // by the next row.
        if (row.m_make != nullptr && row.m_type == i_record.getItemType() &&
            (row.m_accepts == nullptr || row.m_accepts(i_record))) {
            return &row;
        }
    }
    return nullptr;
}
