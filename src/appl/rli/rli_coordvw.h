// A read-only view of one stored point: its id, what it is (a measurement
// or a fixed point), E, N, H and, for a measurement, when it was made.
// The measuring dialogs open it on top of themselves; it closes itself.
#pragma once

#include <cmath>

#include "lib_fld/fsstream.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class KeyEvtC;

class RliCoordViewDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5800;
    static constexpr IdT ADG_POINT_ID = 5801;
    static constexpr IdT ADG_KIND = 5802;
    static constexpr IdT ADG_EAST = 5803;
    static constexpr IdT ADG_NORTH = 5804;
    static constexpr IdT ADG_HEIGHT = 5805;
    static constexpr IdT ADG_DATE = 5806;
    static constexpr IdT ADG_TIME = 5807;
    static constexpr IdT ADG_SOFTKEYS = 5808;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLOSE = 5809;
    // Kind texts of a measurement and a fixed point.
    static constexpr UIDescriptionC::TxtIdT TXT_MEASUREMENT = 8390;
    static constexpr UIDescriptionC::TxtIdT TXT_FIXED_POINT = 8392;

    // The point i_ptId stored at i_address; with i_bFromRecord false
    // nothing is read and the view shows the id alone.
    RliCoordViewDlgC(const WStringC& i_ptId, FSAddressC i_address, bool i_bFromRecord);

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    void onActivate() override;
    bool isValid() const override;

    static const char* getClassName() { return "RliCoordViewDlgC"; }

    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    WStringC m_sShownId;
    WStringC m_sKind;
    WStringC m_sRequestedId;
    DateTimeC m_dateTime;
    FSAddressC m_address;
    bool m_bFromRecord;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleRliCoordViewDlgCmd(CommandC*& io_rpCmd);
    // The record at the address when it carries the requested id.
    void readRecord();
    void answerClose(CommandC*& io_rpCmd);

    UserDlgCmdC m_closeCmd;
    PointNoAdgC m_ptIdAdg;
    StringAdgC m_kindAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<RliCoordViewDlgC>());
