// The stake-out of a computed COGO point (11231), opened by the record
// question after a result; ESC goes back to the task's result dialog.
#pragma once

#include "appl/cog/cog_d0.h"

class COGOApplC;
class KeyEvtC;

class COGOStoDlgC : public COGOBaseDlgC {
public:
    static constexpr IdT DLG_ID = 11231;

    explicit COGOStoDlgC(COGOApplC* i_pAppl);
    ~COGOStoDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "COGOStoDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;

private:

    COGOApplC* m_appl;
    // The name handed to the result dialog on the way back.
    WStringC m_taskName;
};

static_assert(fitsDlgPool<COGOStoDlgC>());
