// The area and volume program of the program menu: a state machine over
// its dialogs (start, corners, result, volume, the two height steps, the
// sloping plane), one dialog of its own at a time. It owns the area data
// and hands it to each dialog; the dialogs report with a UserDlgCmdC whose
// value says what the user chose.
#pragma once

#include <span>

#include "appl/are/are_data.h"
#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class AreaC;
using AreDispatchC = KeyDispatchC<AreaC, UserApplicationC>;

class AreaC : public CmdTableC<AreaC, AreDispatchC> {
public:
    static constexpr char APPL_ID = 'h';
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 84;

    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_START = 1;
    static constexpr int STATE_CORNERS = 2;
    static constexpr int STATE_RESULT = 3;
    static constexpr int STATE_VOLUME = 4;
    static constexpr int STATE_FIRST_HEIGHT = 5;
    static constexpr int STATE_SECOND_HEIGHT = 6;
    static constexpr int STATE_PLANE = 7;

    AreaC();
    ~AreaC() override;

    // Reopens the dialog of the state, and moves on when a point search
    // delivered the height or plane point that the state waited for.
    bool activate() override;
    bool deactivate() override;

    // Replaces the state's dialog by a new one of i_newState.
    bool changeState(int i_newState);
    int getState() const { return m_state; }
    AreaDataC* getAreaData() { return &m_areaData; }

    static const char* getClassName() { return "AreaC"; }

private:
    friend AreDispatchC;
    friend class CmdTableC<AreaC, AreDispatchC>;
    static std::span<const CmdRouteS<AreaC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    UserDialogAdgC* newDialog(int i_state);
    void dropFncDialog(bool i_bBothVariants);
    // Box 6520; true when the user confirmed.
    static bool confirmed();

    int m_state = STATE_NONE;
    UserDialogAdgC* m_pCurrentDlg = nullptr;
    AreaDataC m_areaData;
    RStringC m_title;
    UserCmdC m_startCmd;
};

static_assert(fitsApplPool<AreaC>());
