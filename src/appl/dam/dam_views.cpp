#include "appl/dam/dam_views.h"

namespace {

constexpr DamViewS VIEWS[] = {
    // Placeholder row of no record type, so that the table is never empty.
    {0, 0, nullptr, nullptr},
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
