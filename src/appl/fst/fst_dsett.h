// The free-station tolerance settings, opened over the free-station start
// dialog: the check switch (short 225) and its four limits (430 to 433),
// which the program compares with the computed standard deviations. The
// system values change only when the settings are saved.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FstDataC;
class KeyEvtC;

// Edits copies of the system values. The fields hold pointers to the limit members of this same
// object, so it must not be copied or moved while they are in use.
class FstSetToleranceDlgC : public KeyDispatchC<FstSetToleranceDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DLG_TOLERANCES = 3500;
    static constexpr IdT ADG_CHECK = 3501;
    static constexpr IdT ADG_LIMIT_EAST = 3502;
    static constexpr IdT ADG_LIMIT_NORTH = 3503;
    static constexpr IdT ADG_LIMIT_HEIGHT = 3504;
    static constexpr IdT ADG_LIMIT_ORIENTATION = 3505;
    static constexpr IdT ADG_SOFTKEYS = 3506;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 3507;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SAVE = 3508;
    // Text ids, not list indices: TXT_OFF (71) is entry 0 and TXT_ON (70) is entry 1.
    static constexpr SelectionListAdgC::TxtIdT TXT_ON = 70;
    static constexpr SelectionListAdgC::TxtIdT TXT_OFF = 71;

    explicit FstSetToleranceDlgC(FstDataC* i_pFstData);
    ~FstSetToleranceDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "FstSetToleranceDlgC"; }

private:
    // The base is a template over this class and needs access to the private handleKeyEvt().
    friend KeyDispatchC<FstSetToleranceDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void setLimitsActive(bool i_bActive);
    void save();
    void replaceByClose(CommandC*& io_rpCmd);

    // 1 is on, any other value is off. It follows the list at once but reaches the system value
    // only in save().
    std::int16_t m_checkOn = 0;
    double m_limit1 = 0.0;
    double m_limit2 = 0.0;
    double m_limit3 = 0.0;
    double m_limit4 = 0.0;
    FstDataC* m_pFstData;
    // The softkeys and the check list get its address; it is declared before them and so destroyed
    // after them.
    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;
    SelectionListAdgC m_checkList;
    DistanceAdgC m_limit1Field;
    DistanceAdgC m_limit2Field;
    DistanceAdgC m_limit3Field;
    AngleAdgC m_limit4Field;
};

// Stops the build if added members make the dialog too big for the pool.
static_assert(fitsDlgPool<FstSetToleranceDlgC>());
