// The free-station tolerance settings dialog (3500), opened over the free-station
// start dialog on the program's free-station data.
#pragma once

#include "mmii/userappl.h"

class FstDataC;

class FstSetToleranceDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DLG_TOLERANCES = 3500;

    explicit FstSetToleranceDlgC(FstDataC* i_pFstData);
    ~FstSetToleranceDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "FstSetToleranceDlgC"; }

private:
    FstDataC* m_pFstData;
};

static_assert(fitsDlgPool<FstSetToleranceDlgC>());
