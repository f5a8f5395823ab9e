// TAC, the three-page measuring program: its start dialog makes sure that
// job, station and orientation are set and recorded, then its pages record
// single measurements under the program's own id, with an alternative
// point id. ESC on a page goes back to the start dialog.
#pragma once

#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_measpage.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"

class DialogAdgC;
class KeyEvtC;

class TacApplC;
using TacApplDispatchC = KeyDispatchC<TacApplC, MeasPageApplC>;

class TacApplC : public CmdTableC<TacApplC, TacApplDispatchC> {
public:
    static constexpr char APPL_ID = 'k';
    static constexpr AdgetC::IdT DLG_START = 2400;

    TacApplC();
    ~TacApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // A page registers itself when it is built.
    void registerDlg(DialogAdgC* i_pDlg) { m_pRegisteredPage = i_pDlg; }
    // The first page shown after the start clears the code text, once.
    bool takeClearCode();

    static const char* getClassName() { return "TacApplC"; }

private:
    friend TacApplDispatchC;
    friend class CmdTableC<TacApplC, TacApplDispatchC>;
    static std::span<const CmdRouteS<TacApplC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    UserDialogAdgC* newStartDlg();

    // The dialog that deactivation closed and kept for the next activation
    // (owned here); none otherwise.
    DialogAdgC* m_pDlg = nullptr;
    // The page built last. Not owned: a replace may have deleted it since.
    DialogAdgC* m_pRegisteredPage = nullptr;
    bool m_bClearCode = true;
    WStringC m_title;
    UserCmdC m_startCmd;
};

static_assert(fitsApplPool<TacApplC>());
