// The entry of a job coordinate point (15140): id, N, E, H and code. It
// asks before a point of exactly the same id is replaced, stores the point
// and offers the next id and number.
#pragma once

#include <cmath>

#include "appl/rod/rod_dlg.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodECPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15140;
    static constexpr IdT ADG_NUMBER = 15141;
    static constexpr IdT ADG_POINT_ID = 15142;
    static constexpr IdT ADG_NORTH = 15143;
    static constexpr IdT ADG_EAST = 15144;
    static constexpr IdT ADG_HEIGHT = 15145;
    static constexpr IdT ADG_CODE = 15146;
    static constexpr IdT ADG_SOFTKEYS = 15147;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 15148;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 15149;
    static constexpr std::int32_t RES_MENU = 4;

    RodECPDlgC();
    ~RodECPDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    void setInput(const WStringC& i_pointId, double i_north, double i_east, double i_height, const WStringC& i_code);
    // Checks and stores the typed point, as its softkey does.
    void storePoint();
    const WStringC& getNumberText() const { return m_number; }
    const WStringC& getPointId() const { return m_pointId; }
    void keepInput(RodTypedInputS& o_input) const override;
    void takeInput(const RodTypedInputS& i_input) override;

    static const char* getClassName() { return "RodECPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void resetInput();
    bool isInputComplete() const;
    // The live point of exactly the typed id, when the job holds one.
    bool findPoint(FSAddressC& o_address);

    SoftkeysAdgC m_softkeys;
    StringAdgC m_numberAdg;
    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    WStringC m_number;
    WStringC m_pointId;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_height = HUGE_VAL;
    WStringC m_code;
    WStringC m_jobName;
    UserDlgCmdC m_dlgCmd;
};

static_assert(fitsDlgPool<RodECPDlgC>());
