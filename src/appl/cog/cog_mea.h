// The COGO measure-a-point dialog (11048): opened by an input dialog for
// the point that the application state names; ESC builds a new input
// dialog of the current task.
#pragma once

#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;

class COGOMeaDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DLG_ID = 11048;

    explicit COGOMeaDlgC(COGOApplC* i_pAppl);
    ~COGOMeaDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "COGOMeaDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    COGOApplC* m_appl;
};

static_assert(fitsDlgPool<COGOMeaDlgC>());
