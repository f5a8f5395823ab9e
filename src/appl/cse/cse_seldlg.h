// The code selection dialog of the coding program: the full coding dialog
// with the softkeys to take, cancel, clear, record or add the code and to
// turn its pages. It only records which softkey was pressed; the program
// acts on it.
#pragma once

#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/cse_cdlg.h"
#include "lib_mmi/dlgcmd.h"

class CseSelectDlgC;
using CseSelectDispatchC = KeyDispatchC<CseSelectDlgC, CodingDlgC>;

class CseSelectDlgC : public CmdTableC<CseSelectDlgC, CseSelectDispatchC> {
public:
    static constexpr IdT DIALOG_ID = 9000;
    static constexpr IdT SK_TAKE = 9028;
    static constexpr IdT SK_CANCEL = 9029;
    static constexpr IdT SK_NEXT_PAGE = 9030;
    static constexpr IdT SK_CLEAR = 9031;
    static constexpr IdT SK_RECORD = 9032;
    static constexpr IdT SK_PREV_PAGE = 9033;
    static constexpr IdT SK_ADD = 9034;

    // What the dialog reports.
    static constexpr int RESULT_TAKE = 1;
    static constexpr int RESULT_CANCEL = 2;
    static constexpr int RESULT_NEW_CODE = 3;
    static constexpr int RESULT_CLEAR = 4;
    static constexpr int RESULT_RECORD = 5;
    static constexpr int RESULT_ADD = 6;

    CseSelectDlgC();
    ~CseSelectDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;
    // The value fields of fixed attributes are left out of the focus.
    virtual void markFixedAttributes();

    // The last result the dialog reported.
    int getResult();
    StringAdgC* firstOpenAttributeField();
    StringAdgC* firstEditableAttributeField();
    // The search of the code fields, as if no field had asked for it.
    void searchCurrentCode(CommandC*& io_rpCmd) { startSearch(io_rpCmd); }

    static const char* getClassName() { return "CseSelectDlgC"; }

private:
    friend class CmdTableC<CseSelectDlgC, CseSelectDispatchC>;
    static std::span<const CmdRouteS<CseSelectDlgC>> cmdRoutes();

    void handleDlgCmd(CommandC*& io_rpCmd);

    DlgCmdC m_closeCmd;
    int m_lastResult = 0;
};

static_assert(fitsDlgPool<CseSelectDlgC>());
