// The data manager's message boxes as data, in the form of the shared box
// table (com_msgtab.h): the box classes (dam_d80.h, ...) and the data
// manager's set of the UI package are both made from these rows. Plain
// data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace dambox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class                    dialog softkeys sk 1  sk 2  beep           ms   fields
    {"DamNoJobSpaceDlgC",         7000, 7001,    7002, combox::X, combox::ALARM, 0,   {}},
    {"DamJobExistsDlgC",          7005, 7006,    7007, combox::X, combox::ALARM, 0,   {}},
    {"DamBadJobNameDlgC",         7010, 7011,    7012, combox::X, combox::ALARM, 0,   {}},
    {"DamNoMeasFoundDlgC",        7020, 7021,    7022, combox::X, combox::ALARM, 0,   {}},
    {"DamNotDeletableDlgC",       7025, 7026,    7027, combox::X, combox::ALARM, 0,   {}},
    {"DamNoCodeDlgC",             7030, 7031,    7032, combox::X, combox::ALARM, 0,   {}},
    {"DamNoJobDlgC",              7035, 7036,    7037, combox::X, combox::ALARM, 0,   {}},
    {"DamConfirmDeleteJobDlgC",   7065, 7066,    7067, 7068,      combox::QUIET, 0,   {}},
    {"DamConfirmDeleteDlgC",      7075, 7076,    7077, 7078,      combox::QUIET, 0,   {}},
    {"DamOverwritePtDlgC",        7080, 7081,    7082, 7083,      combox::QUIET, 0,   {}},
    {"DamNotModifiedDlgC",        7045, combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"DamStoredDlgC",             7050, combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"DamRecDeletedDlgC",         7055, combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"DamJobDataDeletedDlgC",     7060, 7061,    7062, combox::X, combox::QUIET, 800, {}},
    {"DamNoRecordDlgC",           7070, 7071,    7072, combox::X, combox::QUIET, 800, {}},
    {"DamConfirmInitDlgC",        7710, 7711,    7712, 7713,      combox::QUIET, 0,   {}},
};
// clang-format on

// The row of a dialog id; a missing one stops the build where it is used.
consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no data-manager box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace dambox
