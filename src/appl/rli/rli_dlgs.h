// The dialogs of the reference-line program's line and arc steps, each with
// the id of its layout and the values the application takes from it when
// its state is left.
#pragma once

#include <cmath>

#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_ptdlg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RLiDataC;
class RefLineApplC;

// The line definition: rotation, shifts and height offset of the line.
class RLiRefDefDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5600;
    static constexpr IdT ADG_SOFTKEYS = 5620;
    // A new line, measure against it, stake out from it.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_LINE = 5621;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 5622;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_OUT = 5623;
    explicit RLiRefDefDlgC(RLiDataC* i_pData);
    bool isValid() const override { return UserDialogAdgC::isValid() && m_softkeys.isValid(); }

    double m_dRotation = 0.0;
    double m_dShiftAlong = 0.0;
    double m_dShiftAcross = 0.0;
    double m_dHeightOffset = 0.0;

protected:
    RLiDataC* m_pData;
    SoftkeysAdgC m_softkeys;
};

class RLiRefMeaDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5630;
    static constexpr IdT ADG_SOFTKEYS = 5650;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5655;
    RLiRefMeaDlgC();
    bool isValid() const override { return UserDialogAdgC::isValid() && m_softkeys.isValid(); }

protected:
    SoftkeysAdgC m_softkeys;
};

// The wanted point of a line stake-out, typed or searched in the job.
class RLiStoDefDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5660;
    static constexpr IdT ADG_SOFTKEYS = 5680;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5681;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 5682;
    RLiStoDefDlgC();
    bool isValid() const override { return UserDialogAdgC::isValid() && m_softkeys.isValid(); }

    bool isSearchStarted() const { return m_bSearchStarted; }
    void clearSearchStarted() { m_bSearchStarted = false; }

    PtSrchResultC m_ptSrchResult;
    WStringC m_sPtId;
    double m_dAlong = HUGE_VAL;
    double m_dOffset = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    bool m_bSearchStarted = false;

protected:
    SoftkeysAdgC m_softkeys;
};

class RLiStoMeaDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5690;
    static constexpr IdT ADG_SOFTKEYS = 5710;
    // Back to the stake-out definition (5712, 5713, 5716) or to the line
    // definition (5715).
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_1 = 5712;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_2 = 5713;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5715;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_3 = 5716;
    RLiStoMeaDlgC();
    bool isValid() const override { return UserDialogAdgC::isValid() && m_softkeys.isValid(); }

protected:
    SoftkeysAdgC m_softkeys;
};

// The arc dialogs that work with the application.
class RLiArcDlgC : public UserDialogAdgC {
public:
    RLiArcDlgC(IdT i_id, RefLineApplC* i_pAppl) : UserDialogAdgC(i_id), m_pAppl(i_pAppl) {}
    bool isValid() const override { return UserDialogAdgC::isValid() && m_pAppl != nullptr; }

protected:
    RefLineApplC* m_pAppl;
};

#define QUARLO_RLI_ARC_DLG(NAME, ID)                                                                                  \
    class NAME : public RLiArcDlgC {                                                                                   \
    public:                                                                                                            \
        static constexpr IdT DIALOG_ID = ID;                                                                           \
        explicit NAME(RefLineApplC* i_pAppl) : RLiArcDlgC(DIALOG_ID, i_pAppl) {}                                       \
    }

QUARLO_RLI_ARC_DLG(RefArcRadiusDlgC, 11850);
QUARLO_RLI_ARC_DLG(RefArcResultDlgC, 11860);
QUARLO_RLI_ARC_DLG(RarcMeaDlgC, 11870);
QUARLO_RLI_ARC_DLG(RefStakeChDlgC, 11900);
QUARLO_RLI_ARC_DLG(RefArcStakePTDlgC, 11910);
QUARLO_RLI_ARC_DLG(RefArcStakeARCDlgC, 11925);
QUARLO_RLI_ARC_DLG(RefArcStakeCHORDDlgC, 11940);
QUARLO_RLI_ARC_DLG(RefArcStakeANGLEDlgC, 11955);

#undef QUARLO_RLI_ARC_DLG

class RArcStoMeaDlgC : public RLiArcDlgC {
public:
    static constexpr IdT DIALOG_ID = 11975;
    static constexpr IdT ADG_SOFTKEYS = 11988;
    // Back to the method's definition (11990, 11991, 11994) or to the arc
    // result (11993).
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_1 = 11990;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_2 = 11991;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESULT = 11993;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_3 = 11994;
    explicit RArcStoMeaDlgC(RefLineApplC* i_pAppl);
    bool isValid() const override { return RLiArcDlgC::isValid() && m_softkeys.isValid(); }

protected:
    SoftkeysAdgC m_softkeys;
};
