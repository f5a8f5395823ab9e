// The measure-and-record program: the first entry of the main menu. It
// shows one page in one of four layouts (status 222), keeps the page and
// its view state (string 79) while other programs run on top or after it
// ended, and gives the USER key its configured function (status 204).
#pragma once

#include "appl/com/com_measpage.h"

class DialogAdgC;
class KeyEvtC;

class MeasRecC : public MeasPageApplC {
public:
    static constexpr char APPL_ID = 'd';

    MeasRecC();
    ~MeasRecC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // The layout id of status 222 (300 unless it names another).
    static short getLayoutSetting();
    static void storeLayoutSetting(short i_layoutId);
    // A new page of the layout (300 for an unknown one).
    static DialogAdgC* makePage(short i_layoutId, MeasRecC* i_pAppl);

    static const char* getClassName() { return "MeasRecC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void saveMemento(const DialogAdgC* i_pDlg);

    DialogAdgC* m_pLastDlg = nullptr;
};

static_assert(fitsApplPool<MeasRecC>());
