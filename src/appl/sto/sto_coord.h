// The two small dialogs around the target: the view of the target point
// (4400: id, where it came from, coordinates and, for a measured point, the
// date and time of the measurement) and the entry of typed coordinates
// that become the target (4450). Each reports to the application with its
// stake-out command.
#pragma once

#include <cmath>

#include "appl/sto/sto_cmd.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class StakeOutApplC;
class StoGlobalC;

// Overrides both handleEvent and handleCmd, so keys have a handler of their own here; the entry
// dialog below leaves events to its base and handles commands alone.
class StoCoordViewDlgC : public UserDialogAdgC {
public:
    // The ids of this dialog run from 4400 to 4409 and those of the entry from 4450 to 4458; a new
    // field or softkey needs a number outside both.
    static constexpr IdT DIALOG_ID = 4400;
    static constexpr IdT ADG_POINT_ID = 4401;
    static constexpr IdT ADG_SOURCE = 4402;
    static constexpr IdT ADG_EAST = 4403;
    static constexpr IdT ADG_NORTH = 4404;
    static constexpr IdT ADG_HEIGHT = 4405;
    static constexpr IdT ADG_DATE = 4406;
    static constexpr IdT ADG_TIME = 4407;
    static constexpr IdT ADG_SOFTKEYS = 4408;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4409;

    explicit StoCoordViewDlgC(StakeOutApplC* i_pAppl);
    ~StoCoordViewDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "StoCoordViewDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleStoCoordViewDlgCmd(CommandC*& io_rpCmd);

    PointNoAdgC m_pointIdAdg;
    StringAdgC m_sourceAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
    // Constructed after the fields and the softkeys because it is declared after them: their
    // constructors may keep its address but must not use the command yet.
    StoCmdC m_cmd;
    int m_request = 0;
    // Has no initial value here, so the constructor has to set it. Being declared last, it is not
    // yet set while the fields are initialised; their bindings have to reach the engine through
    // i_pAppl.
    StoGlobalC* m_pStoGlob;
};

class StoCoordEntryDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 4450;
    static constexpr IdT ADG_POINT_ID = 4451;
    static constexpr IdT ADG_EAST = 4452;
    static constexpr IdT ADG_NORTH = 4453;
    static constexpr IdT ADG_HEIGHT = 4454;
    static constexpr IdT ADG_SOFTKEYS = 4455;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TAKE = 4456;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4457;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLEAR = 4458;
    // The id of a target typed in without an id.
    static constexpr const char* TYPED_TARGET_ID = "DEFAULT";

    explicit StoCoordEntryDlgC(StakeOutApplC* i_pAppl);
    ~StoCoordEntryDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    // Refers to the dialog's own member, so a caller that needs the id after the dialog is gone
    // has to copy it.
    const WStringC& getEntryId() const { return m_pointId; }
    double getEntryEast() const { return m_dEast; }
    double getEntryNorth() const { return m_dNorth; }
    double getEntryHeight() const { return m_dHeight; }

    static const char* getClassName() { return "StoCoordEntryDlgC"; }

private:
    void handleStoCoordEntryDlgCmd(CommandC*& io_rpCmd);
    bool isEntryValid() const;

    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    SoftkeysAdgC m_softkeys;
    WStringC m_pointId;
    // HUGE_VAL marks a coordinate that is not set; 0.0 could not, being a real coordinate.
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    StoCmdC m_cmd;
    int m_request = 0;
    StoGlobalC* m_pStoGlob;
};

// Adding members to a dialog makes it larger, and the build stops here when it no longer fits.
static_assert(fitsDlgPool<StoCoordViewDlgC>());
static_assert(fitsDlgPool<StoCoordEntryDlgC>());
