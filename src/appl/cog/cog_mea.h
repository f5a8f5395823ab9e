// The COGO measure-a-point dialog (11048): opened by an input dialog for
// the point that the application state names; ESC builds a new input
// dialog of the current task.
#pragma once

#include "appl/cog/cog_d0.h"

class COGOApplC;
class KeyEvtC;

class COGOMeaDlgC : public COGOBaseDlgC {
public:
    static constexpr IdT DLG_ID = 11048;

    explicit COGOMeaDlgC(COGOApplC* i_pAppl);
    ~COGOMeaDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "COGOMeaDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;

private:

    COGOApplC* m_appl;
};

static_assert(fitsDlgPool<COGOMeaDlgC>());
