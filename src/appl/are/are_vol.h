// The volume: the height difference, typed in or taken as the difference of
// two measured heights, and the area and volume it gives.
#pragma once

#include <cmath>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class AreaDataC;
class KeyEvtC;

class AreVolumeDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 4960;
    static constexpr IdT ADG_HEIGHT_DIFF = 4961;
    static constexpr IdT ADG_SOFTKEYS = 4967;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4968;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HEIGHTS = 4969;

    explicit AreVolumeDlgC(AreaDataC* i_pAreaData);
    ~AreVolumeDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    void onActivate() override;

    static const char* getClassName() { return "AreVolumeDlgC"; }

    // Edited in place by m_heightDiffAdg; HUGE_VAL means not set.
    double m_dHeightDiff;
    // makeAreaText fills three texts, of which the first two have a field in this dialog.
    WStringC m_area[3];
    WStringC m_volume;

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    // Not owned: the destructor leaves it alone, so it has to outlive the dialog.
    AreaDataC* m_pAreaData;
    // The adgets point into the public members above. Keep them declared after those members, so
    // that the values are built first and destroyed last.
    DistanceAdgC m_heightDiffAdg;
    StringAdgC m_areaAdgs[2];
    StringAdgC m_volumeAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<AreVolumeDlgC>());
