// The second status page: further instrument values, read once when the
// page is shown.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

// Declares a status page that pairs seven strings with seven adgets and gets its key and user
// commands through KeyCmdDispatchC. The strings are declared first, so they outlive the adgets
// pointing at them.
class KeyEvtC;

class MnuQa2DlgC : public KeyCmdDispatchC<MnuQa2DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 1000;
    static constexpr IdT ADG_FIRST_FIELD = 1001;
    // The fields take ids 1001 to 1007; an eighth would collide with ADG_SOFTKEYS.
    static constexpr int NOF_FIELDS = 7;
    static constexpr IdT ADG_SOFTKEYS = 1008;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PAGE_1 = 1009;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MAIN_MENU = 1010;

    MnuQa2DlgC();
    ~MnuQa2DlgC() override;

    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "MnuQa2DlgC"; }

private:
    // Lets the dispatch template call the private handlers.
    friend KeyCmdDispatchC<MnuQa2DlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void fill();

    WStringC m_texts[NOF_FIELDS];
    StringAdgC m_adgFields[NOF_FIELDS];
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<MnuQa2DlgC>());
