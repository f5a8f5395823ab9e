// The area result, shown after it was recorded: the count, the area in
// three units, the perimeter and volume, the same in the sloping plane, and
// a drawing of the corners. Its softkeys go back to the corners, begin a
// new area, or leave for the start dialog.
#pragma once

#include <cmath>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/polyadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class AreaDataC;
class KeyEvtC;

class Area2DlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 4940;
    static constexpr IdT ADG_SOFTKEYS = 4948;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4949;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 4950;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EXIT = 4951;

    explicit Area2DlgC(AreaDataC* i_pAreaData);
    ~Area2DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "Area2DlgC"; }

    WStringC m_count;
    WStringC m_area[3];
    double m_dPerimeter = HUGE_VAL;
    WStringC m_volume;
    WStringC m_areaInPlane;
    WStringC m_volumeInPlane;
    double m_dPerimeterInPlane = HUGE_VAL;

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    AreaDataC* m_pAreaData;
    StringAdgC m_countAdg;
    StringAdgC m_areaAdgs[3];
    DistanceAdgC m_perimeterAdg;
    StringAdgC m_volumeAdg;
    StringAdgC m_areaInPlaneAdg;
    PolyBoxAdgC m_polygonAdg;
    StringAdgC m_volumeInPlaneAdg;
    DistanceAdgC m_perimeterInPlaneAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<Area2DlgC>());
