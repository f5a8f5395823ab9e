// The browser table: the view in which the record browser shows a record
// of each kind. One row per record type (a type may have several rows when
// a test of the record picks among them); a record whose type has no row
// is not shown.
#pragma once

#include <cstdint>
#include <span>

#include "lib_fld/fs_item.h"
#include "mmii/userappl.h"

class DamApplC;

struct DamViewS {
    std::uint8_t m_type;
    AdgetC::IdT m_layoutId;
    // A new view from the dialog pool, or none.
    UserDialogAdgC* (*m_make)(DamApplC* i_pAppl);
    // Picks this row for the record; none: every record of the type.
    bool (*m_accepts)(const FSItemC& i_record);
};

std::span<const DamViewS> damViews();

// The row of the record, or none.
const DamViewS* findDamView(const FSItemC& i_record);
