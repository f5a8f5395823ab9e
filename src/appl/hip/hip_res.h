// The hidden point: its coordinates, a point id and a second text; stored
// into the current job as a hidden-point target, after which the next
// hidden point begins (value 3) or the program ends (value 4).
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/hip/hip_data.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class HiddenPointApplC;
class KeyEvtC;

// The FNC key does nothing in the result and tolerance dialogs: it is
// answered with a NOP command sent by i_pDlg.
void hipSwallowFnc(DialogAdgC* i_pDlg, const KeyEvtC* i_e, CommandC*& io_rpCmd);

class HipResultDlgC : public KeyDispatchC<HipResultDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 3230;
    static constexpr IdT ADG_SOFTKEYS = 3236;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE_AND_END = 3237;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE_AND_NEXT = 3238;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NOTHING = 3239;

    explicit HipResultDlgC(HiddenPointApplC* i_pAppl);
    ~HipResultDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    // Into the current job unless records go to the interface (then true
    // and nothing stored); the point id advances into text 11.
    bool storeHiddenPoint();

    static const char* getClassName() { return "HipResultDlgC"; }

    WStringC m_ptId;
    WStringC m_text2;
    HipPointC m_point;

private:
    friend KeyDispatchC<HipResultDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);

    PointNoAdgC m_ptIdAdg;
    StringAdgC m_text2Adg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_heightAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<HipResultDlgC>());
