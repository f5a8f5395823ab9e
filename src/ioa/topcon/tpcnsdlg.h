// The Topcon set-out dialog (8520): opened over the top program when the
// remote party starts a set-out; it takes the Topcon requests itself while
// it is shown.
#pragma once

#include "mmii/userappl.h"

class TopconSetoutDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DLG_SETOUT = 8520;

    // i_pAppl: the program it is shown over.
    explicit TopconSetoutDlgC(ApplicationC* i_pAppl);
    ~TopconSetoutDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "TopconSetoutDlgC"; }

private:
    ApplicationC* m_pAppl;
};

static_assert(fitsDlgPool<TopconSetoutDlgC>());
