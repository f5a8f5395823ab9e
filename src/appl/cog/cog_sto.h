// The stake-out of a computed COGO point (11231), opened by the record
// question after a result; ESC goes back to the task's result dialog.
#pragma once

#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;

class COGOStoDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DLG_ID = 11231;

    explicit COGOStoDlgC(COGOApplC* i_pAppl);
    ~COGOStoDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "COGOStoDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    COGOApplC* m_appl;
    // The name handed to the result dialog on the way back.
    WStringC m_taskName;
};

static_assert(fitsDlgPool<COGOStoDlgC>());
