// The code-entry dialog base: a program dialog that also carries the code
// fields of the one current code (adget ids relative to a layout base L:
// L+1 the search softkey, L+2 .. L+9 the code fields, L+10 the softkey bar).
// Derived dialogs pass it every event and command they do not handle.
#pragma once

#include <cstdint>

#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class CseDataC;

class LiteCodingDlgC : public UserDialogAdgC {
public:
    // i_bNoInit: the dialog where codes are chosen (the code selection).
    LiteCodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit);
    ~LiteCodingDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "LiteCodingDlgC"; }

protected:
    // The code fields' commands; others are not this dialog's.
    virtual void handleUserCmd(CommandC*& io_rpCmd);

    IdT getLayoutBase() const { return m_layoutBase; }

private:
    IdT m_layoutBase;
    bool m_bNoInit;
    CseDataC* m_pCseData;
    WStringC m_codeText;
    WStringC m_pendingText;
    WStringC m_searchText;
    WStringC m_listText;
    WStringC m_positionText;
    WStringC m_codeEntryText;
    WStringC m_descriptionText;
    WStringC m_quickCodeText;
    UserCmdC m_softkeyCmd;
    UserCmdC m_fieldCmd;
    StringAdgC m_codeAdg;
    StringAdgC m_pendingAdg;
    StringAdgC m_searchAdg;
    SelectionListAdgC m_listAdg;
    StringAdgC m_positionAdg;
    StringAdgC m_codeEntryAdg;
    StringAdgC m_descriptionAdg;
    StringAdgC m_quickCodeAdg;
    SoftkeysAdgC m_softkeys;
};
