// The station has a height already: the old, the new and their difference.
// The user keeps the old height, takes the new one or their mean, or goes
// back to the result.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class HgtDataC;
class KeyEvtC;

class HgtExistDlgC : public KeyCmdDispatchC<HgtExistDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 5180;
    static constexpr IdT ADG_STATION_ID = 5181;
    static constexpr IdT ADG_OLD = 5182;
    static constexpr IdT ADG_NEW = 5183;
    static constexpr IdT ADG_DIFFERENCE = 5184;
    static constexpr IdT ADG_SOFTKEYS = 5185;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 5186;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_KEEP = 5187;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEAN = 5188;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_QUIT = 5189;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 5190;

    HgtExistDlgC();
    ~HgtExistDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HgtExistDlgC"; }

private:
    friend KeyCmdDispatchC<HgtExistDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    WStringC m_stationId;
    double m_oldHeight = HUGE_VAL;
    double m_newHeight = HUGE_VAL;
    double m_difference = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    PointNoAdgC m_stationIdAdg;
    DistanceAdgC m_oldAdg;
    DistanceAdgC m_newAdg;
    DistanceAdgC m_differenceAdg;
    HgtDataC* m_pHgtData;
};

static_assert(fitsDlgPool<HgtExistDlgC>());
