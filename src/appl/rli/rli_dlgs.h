// The dialogs of the reference-line program's line and arc steps, each with
// the id of its layout and the values the application takes from it when
// its state is left.
#pragma once

#include <cmath>

#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RLiDataC;
class RefLineApplC;

// The dialogs that define one base point, searched in the job or measured.
class RLiBasPtDlgC : public UserDialogAdgC {
public:
    explicit RLiBasPtDlgC(IdT i_id) : UserDialogAdgC(i_id) {}

    bool isValid() const override { return UserDialogAdgC::isValid(); }

    bool isSearchStarted() const { return m_bSearchStarted; }
    void clearSearchStarted() { m_bSearchStarted = false; }
    // A measurement was recorded with the point id and position below.
    bool isRecorded() const { return m_bRecorded; }

    WStringC m_sPtId;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;

protected:
    bool m_bSearchStarted = false;
    bool m_bRecorded = false;
};

class RLiBasPt1DlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 5500;
    RLiBasPt1DlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RLiBasPt2DlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 5550;
    RLiBasPt2DlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RarcCntPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11720;
    RarcCntPTDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RLiStartPtDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11760;
    RLiStartPtDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RLiEndPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11810;
    RLiEndPTDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

// The line definition: rotation, shifts and height offset of the line.
class RLiRefDefDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5600;
    explicit RLiRefDefDlgC(RLiDataC* i_pData) : UserDialogAdgC(DIALOG_ID), m_pData(i_pData) {}
    bool isValid() const override { return UserDialogAdgC::isValid(); }

    double m_dRotation = 0.0;
    double m_dShiftAlong = 0.0;
    double m_dShiftAcross = 0.0;
    double m_dHeightOffset = 0.0;

protected:
    RLiDataC* m_pData;
};

class RLiRefMeaDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5630;
    RLiRefMeaDlgC() : UserDialogAdgC(DIALOG_ID) {}
    bool isValid() const override { return UserDialogAdgC::isValid(); }
};

// The wanted point of a line stake-out, typed or searched in the job.
class RLiStoDefDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5660;
    RLiStoDefDlgC() : UserDialogAdgC(DIALOG_ID) {}
    bool isValid() const override { return UserDialogAdgC::isValid(); }

    bool isSearchStarted() const { return m_bSearchStarted; }
    void clearSearchStarted() { m_bSearchStarted = false; }

    WStringC m_sPtId;
    double m_dAlong = HUGE_VAL;
    double m_dOffset = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;

protected:
    bool m_bSearchStarted = false;
};

class RLiStoMeaDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5690;
    RLiStoMeaDlgC() : UserDialogAdgC(DIALOG_ID) {}
    bool isValid() const override { return UserDialogAdgC::isValid(); }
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
QUARLO_RLI_ARC_DLG(RArcStoMeaDlgC, 11975);

#undef QUARLO_RLI_ARC_DLG
