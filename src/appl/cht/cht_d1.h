// The check-tie data dialog: the line from the older point B to the newer
// point A as the application computed it, shown from its members. Its one
// softkey ends the program, as ESC does at the root.
#pragma once

#include <cstdint>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "mmii/userappl.h"

class CheckTieApplC;
class KeyEvtC;

// Replaces the pending command by the end of the top application: how
// check tie ends from its softkey and when its box closes.
void chtAnswerTerminate(CommandC*& io_rpCmd);

class ChtDataDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 8200;
    static constexpr IdT ADG_AZIMUTH = 8201;
    static constexpr IdT ADG_HORIZ_DIST = 8202;
    static constexpr IdT ADG_SCALED_HORIZ_DIST = 8203;
    static constexpr IdT ADG_SLOPE_DIST = 8204;
    static constexpr IdT ADG_DELTA_EAST = 8205;
    static constexpr IdT ADG_DELTA_NORTH = 8206;
    static constexpr IdT ADG_DELTA_HEIGHT = 8207;
    static constexpr IdT ADG_POINT_A = 8208;
    static constexpr IdT ADG_POINT_B = 8209;
    static constexpr IdT ADG_GRADE = 8210;
    static constexpr IdT ADG_SOFTKEYS = 8211;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_END = 8212;
    explicit ChtDataDlgC(CheckTieApplC& i_appl);
    ~ChtDataDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "ChtDataDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    AngleAdgC m_azimuthAdg;
    DistanceAdgC m_horizDistAdg;
    DistanceAdgC m_scaledHorizDistAdg;
    DistanceAdgC m_slopeDistAdg;
    CoordinateAdgC m_deltaEastAdg;
    CoordinateAdgC m_deltaNorthAdg;
    CoordinateAdgC m_deltaHeightAdg;
    PointNoAdgC m_pointAAdg;
    PointNoAdgC m_pointBAdg;
    StringAdgC m_gradeAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<ChtDataDlgC>());

static_assert(fitsDlgPool<ChtDataDlgC>());
