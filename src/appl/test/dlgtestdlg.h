// A plain dialog of the loaded UI package, shown by its id without the
// program that normally owns it.
#pragma once

#include "mmii/userappl.h"

class DlgTestDlgC : public UserDialogAdgC {
public:
    explicit DlgTestDlgC(IdT i_dialogId);
    ~DlgTestDlgC() override = default;

    bool isValid() const override;

    static const char* getClassName() { return "DlgTestDlgC"; }
};

static_assert(fitsDlgPool<DlgTestDlgC>());
