#include "appl/dam/dam_views.h"

#include "appl/dam/dam_fbook.h"
#include "appl/dam/dam_result.h"

namespace {

template <class ViewT>
UserDialogAdgC* make(DamApplC* i_pAppl)
{
    return new ViewT(i_pAppl);
}

template <class ViewT>
constexpr DamViewS row(std::uint8_t i_type, bool (*i_accepts)(const FSItemC&) = nullptr)
{
    return {i_type, ViewT::DLG_ID, &make<ViewT>, i_accepts};
}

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
};

} // namespace

std::span<const DamViewS> damViews()
{
    return VIEWS;
}

const DamViewS* findDamView(const FSItemC& i_record)
{
    for (const DamViewS& row : damViews()) {
        if (row.m_make != nullptr && row.m_type == i_record.getItemType() &&
            (row.m_accepts == nullptr || row.m_accepts(i_record))) {
            return &row;
        }
    }
    return nullptr;
}
