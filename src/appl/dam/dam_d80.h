// The data manager's boxes, each its row of the data-manager box table
// (dam_msgtab.h). Other programs show some of them too: the point search
// and COGO ask before a stored point is replaced, the road viewers use the
// delete boxes, coding reports a missing code. Build one on the stack and
// run it modally: 1 is the first softkey, everything else (second softkey,
// ESC, the time-out) 0.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/dam/dam_msgtab.h"

#define QUARLO_DAM_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(dambox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(dambox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class");  \
    static_assert(fitsBoxPool<NAME>())

// Reports that wait for OK (or ESC); they sound the alarm.
QUARLO_DAM_BOX(DamNoJobSpaceDlgC, 7000);
QUARLO_DAM_BOX(DamJobExistsDlgC, 7005);
QUARLO_DAM_BOX(DamBadJobNameDlgC, 7010);
QUARLO_DAM_BOX(DamNoMeasFoundDlgC, 7020);
QUARLO_DAM_BOX(DamNotDeletableDlgC, 7025);
QUARLO_DAM_BOX(DamNoCodeDlgC, 7030);
QUARLO_DAM_BOX(DamNoJobDlgC, 7035);

// Questions: 1 is consent.
QUARLO_DAM_BOX(DamConfirmDeleteJobDlgC, 7065);
QUARLO_DAM_BOX(DamConfirmDeleteDlgC, 7075);
QUARLO_DAM_BOX(DamOverwritePtDlgC, 7080);
QUARLO_DAM_BOX(DamConfirmInitDlgC, 7710);

// Notices that close by themselves after 800 ms.
QUARLO_DAM_BOX(DamNotModifiedDlgC, 7045);
QUARLO_DAM_BOX(DamStoredDlgC, 7050);
QUARLO_DAM_BOX(DamRecDeletedDlgC, 7055);
QUARLO_DAM_BOX(DamJobDataDeletedDlgC, 7060);
QUARLO_DAM_BOX(DamNoRecordDlgC, 7070);
