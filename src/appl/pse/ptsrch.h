// The point search as a program: started by another program over its own
// result record, it searches the current job and offers the point found in
// its list dialog. ENTER or the first softkey takes the point, ESC leaves
// without one; either way the search ends and the caller reads the result.
//
// So far the list shows the one candidate the search ranks first, and the
// coordinate entry offers nothing to take.
#pragma once

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class PtSrchResultC;

class PtSrchListDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 8300;
    static constexpr IdT ADG_POINT_ID = 8301;
    static constexpr IdT ADG_SOFTKEYS = 8302;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TAKE = 8303;

    explicit PtSrchListDlgC(PtSrchResultC* i_pResult);
    ~PtSrchListDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "PtSrchListDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Ends the search; without i_bTake the result holds no point.
    void finish(bool i_bTake, CommandC*& io_rpCmd);

    PtSrchResultC* m_pResult;
    WStringC m_candidate;
    PointNoAdgC m_candidateAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<PtSrchListDlgC>());

class PtSrchC : public UserApplicationC {
public:
    PtSrchC(PtSrchResultC* i_pResult, bool i_bEntry);
    ~PtSrchC() override;

    bool activate() override;

    static const char* getClassName() { return "PtSrchC"; }

private:
    PtSrchResultC* m_pResult;
    bool m_bEntry;
};

static_assert(fitsApplPool<PtSrchC>());
