// The entry of the alignment element by element (15190): start chainage,
// element type (with its radius preset), radius and start point. Each
// accepted element is stored as typed with IP number 0, asking first
// before a record of the same key is replaced; the fields are then reset
// and offer the next element number. It also runs the alignment check.
#pragma once

#include <cmath>

#include "appl/rod/rod_dlg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodApplC;

class RodEHPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15190;
    static constexpr IdT ADG_NUMBER = 15191;
    static constexpr IdT ADG_CHAINAGE = 15192;
    static constexpr IdT ADG_TYPE = 15193;
    static constexpr IdT ADG_RADIUS = 15194;
    static constexpr IdT ADG_NORTH = 15195;
    static constexpr IdT ADG_EAST = 15196;
    static constexpr IdT ADG_SOFTKEYS = 15197;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 15198;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CHECK = 15199;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 15200;
    // Text of the straight; the other types follow in type order.
    static constexpr SelectionListAdgC::TxtIdT TXT_STRAIGHT = 14260;
    static constexpr std::int32_t RES_MENU = 5;
    // Chainages from here on do not fit a key.
    static constexpr double CHAINAGE_LIMIT = 4294967.295;

    explicit RodEHPDlgC(RodApplC* i_pAppl);
    ~RodEHPDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    // The typed element; i_type selects the list entry and its preset
    // comes before i_radius.
    void setInput(double i_chainage, int i_type, double i_radius, double i_north, double i_east);
    // Checks and stores the typed element, as its softkey does.
    void storeElement();
    const WStringC& getNumberText() const { return m_numberText; }
    int getElementType() const { return m_elementType; }
    void keepInput(RodTypedInputS& o_input) const override;
    void takeInput(const RodTypedInputS& i_input) override;
    double getRadius() const { return m_radius; }
    double getChainage() const { return m_chainage; }

    static const char* getClassName() { return "RodEHPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    // The type of the list's entry and its radius preset.
    void takeType();
    bool isInputAccepted() const;
    void resetFields();

    WStringC m_numberText;
    double m_chainage = HUGE_VAL;
    double m_radius = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    int m_elementType = 0;
    UserDlgCmdC m_dlgCmd;
    StringAdgC m_numberAdg;
    CoordinateAdgC m_chainageAdg;
    SelectionListAdgC m_typeList;
    CoordinateAdgC m_radiusAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    SoftkeysAdgC m_softkeys;
    RodApplC* m_pAppl;
    char m_szJob[64] = {};
};

static_assert(fitsDlgPool<RodEHPDlgC>());
