// The prisms' spacing is out of tolerance: the tolerance and the
// difference (spacing minus measured distance) shown; the point taken all
// the same (value 3) or both prisms measured again (value 2).
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class HiddenPointApplC;
class KeyEvtC;

class HipOutOfToleranceDlgC : public KeyDispatchC<HipOutOfToleranceDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 3240;
    static constexpr IdT ADG_SOFTKEYS = 3243;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TAKE = 3244;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_AGAIN = 3245;

    explicit HipOutOfToleranceDlgC(HiddenPointApplC* i_pAppl);
    ~HipOutOfToleranceDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "HipOutOfToleranceDlgC"; }

    double m_dTolerance = HUGE_VAL;
    double m_dDifference = HUGE_VAL;

private:
    friend KeyDispatchC<HipOutOfToleranceDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);

    HiddenPointApplC* m_pAppl;
    DistanceAdgC m_toleranceAdg;
    DistanceAdgC m_differenceAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<HipOutOfToleranceDlgC>());
