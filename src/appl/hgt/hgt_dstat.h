// The station in force, on top of the target dialog: its id, E, N and H to
// look at and the instrument height to correct. Only the instrument height
// is written back.
#pragma once

#include <cmath>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class HgtDataC;

class HgtStationDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5000;
    static constexpr IdT ADG_STATION_ID = 5001;
    static constexpr IdT ADG_INSTR_HEIGHT = 5002;
    static constexpr IdT ADG_EAST = 5003;
    static constexpr IdT ADG_NORTH = 5004;
    static constexpr IdT ADG_HEIGHT = 5005;
    static constexpr IdT ADG_SOFTKEYS = 5006;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 5007;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLOSE = 5008;

    HgtStationDlgC();
    ~HgtStationDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HgtStationDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd);

    WStringC m_stationId;
    double m_instrHeight = HUGE_VAL;
    double m_stationE = HUGE_VAL;
    double m_stationN = HUGE_VAL;
    double m_stationH = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    PointNoAdgC m_stationIdAdg;
    DistanceAdgC m_instrHeightAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    HgtDataC* m_pHgtData;
};

static_assert(fitsDlgPool<HgtStationDlgC>());
