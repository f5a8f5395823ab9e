// The reference line and arc program of the program menu. Every change of
// its dialog goes through changeState, which keeps the current dialog and
// the state number in the program data. The start dialog is its first
// state; ESC there ends the program, and every start begins with fresh data.
#pragma once

#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class RLiDataC;

class RefLineApplC : public UserApplicationC {
public:
    static constexpr char APPL_ID = 's';
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 87;

    // The states of the program; END is a request that no dialog answers.
    enum StateE : int { ST_CREATED = 1, ST_START = 2, ST_END = 25 };
    enum ModeE : int { MODE_LINE = 0, MODE_ARC = 1, MODE_LAST = 5 };

    RefLineApplC();
    ~RefLineApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // Leaves the current state for i_nNext and makes the dialog of the
    // state reached the current one; false when the leaving failed and the
    // current dialog stays.
    bool changeState(int i_nMode, int i_nNext);
    UserDialogAdgC* getCurrentDialog() const { return m_pCurrentDialog; }

    static const char* getClassName() { return "RefLineApplC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleEscKey(CommandC*& io_rpCmd);
    // The pending command becomes a replacement of the active dialog by the
    // current one.
    void answerCurrentDialog(CommandC*& io_rpCmd);
    void enterState(int i_nMode, int i_nNext);

    UserCmdC m_userCmd;
    RStringC m_applName;
    RLiDataC* m_pGlobalData = nullptr;
    UserDialogAdgC* m_pCurrentDialog = nullptr;
    DialogAdgC* m_pPoppedDialog = nullptr;
};

static_assert(fitsApplPool<RefLineApplC>());
