// The coding program: one dialog, the code selection, on top of the
// program that started it. In mode 1 the user chooses, records or adds a
// code; in mode 2 the open mandatory attributes of the current code are
// filled in. It ends by terminating itself.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_start.h"
#include "mmii/userappl.h"

class CseDataC;
class CseSelectDlgC;
class DialogAdgC;
class KeyEvtC;
class StringAdgC;

class CodingApplC : public KeyDispatchC<CodingApplC, UserApplicationC> {
public:
    static constexpr int MODE_FNC = CODING_MODE_FNC;
    static constexpr int MODE_QUICK_CODE = CODING_MODE_QUICK_CODE;

    enum StateE { INIT = 0, SELECT = 1, END = 2 };

    CodingApplC();
    explicit CodingApplC(int i_mode);
    ~CodingApplC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;

    int getMode() const { return m_mode; }
    // Only before the program has shown anything.
    void setMode(int i_mode);
    int getState() const { return m_applState; }

    static const char* getClassName() { return "CodingApplC"; }

private:
    void switchState(int i_newState);
    friend KeyDispatchC<CodingApplC, UserApplicationC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_c);
    void closeCurrentDialog();
    // The focus on the first open mandatory value field, else the first
    // that is not fixed; fixed ones are left out of the focus.
    void focusAttributes();
    void take();
    void cancel();
    void clear();
    void record();
    void recordToJob();
    void addToCodeList();
    bool isInCodeList(const char* i_pcCode) const;
    void terminate(CommandC*& io_rpCmd);

    int m_mode;
    int m_applState = INIT;
    bool m_bApplIsRunning = false;
    DialogAdgC* m_currentDialog = nullptr;
    CseSelectDlgC* m_pSelectDlg = nullptr;
    CseDataC* m_pApplData;
};

static_assert(fitsApplPool<CodingApplC>());
