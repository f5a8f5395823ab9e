// The dialogs of the point search, as far as the search application starts
// them: each is its layout so far; the list and the record view bring their
// fields and softkeys. The entries are in pse_entry.h, the job choice and
// the notices in pse_jobs.h.
#pragma once

#include "mmii/userappl.h"

class PtSrchC;

#define QUARLO_PSE_DLG(NAME, DIALOG)                                                                            \
    class NAME : public UserDialogAdgC {                                                                        \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        explicit NAME(PtSrchC* i_pAppl) : UserDialogAdgC(DIALOG), m_pAppl(i_pAppl) {}                          \
        PtSrchC* getAppl() const { return m_pAppl; }                                                           \
        static const char* getClassName() { return #NAME; }                                                     \
                                                                                                                \
    private:                                                                                                    \
        PtSrchC* m_pAppl;                                                                                       \
    };                                                                                                          \
    static_assert(fitsDlgPool<NAME>())

// The result list.
QUARLO_PSE_DLG(PtSrch1DlgC, 8300);
// The view of one record of the list.
QUARLO_PSE_DLG(PtSrchViewDataDlgC, 8340);

#undef QUARLO_PSE_DLG
