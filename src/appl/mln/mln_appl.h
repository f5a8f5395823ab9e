// The missing-line program of the program menu. It owns the line's data and
// has no state of its own: its state is the one dialog on its stack, and
// the dialogs replace one another. While another program covers it (point
// search, EDM set-up, a program of the FNC menu) it keeps that dialog and
// reopens the same object, taking the point found by a search first.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/mln/mln_glob.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class MlnApplC : public KeyCmdDispatchC<MlnApplC, UserApplicationC> {
public:
    static constexpr char APPL_ID = 'l';
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 83;

    MlnApplC();
    ~MlnApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;
    bool hasActiveDlg() const;

    MlnDataC* getMlnData() { return &m_mlnData; }
    // The data of the active application, which must be this program.
    static MlnDataC* activeMlnData();

    // The point the search found becomes the kept dialog's point, and the
    // dialog after it is kept instead; a point without id or coordinates is
    // refused with its box.
    void takePointSearchResult();

    static const char* getClassName() { return "MlnApplC"; }

private:
    friend KeyCmdDispatchC<MlnApplC, UserApplicationC>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    UserDialogAdgC* newStartDlg();

    DialogAdgC* m_pDlg = nullptr;
    MlnDataC m_mlnData;
    RStringC m_title;
    UserCmdC m_applCmd;
};

static_assert(fitsApplPool<MlnApplC>());
