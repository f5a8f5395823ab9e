// The viewer of the alignment's element records (15170), newest first:
// LEFT and RIGHT on the chainage page through them with wrap; the record
// shown can be deleted and the alignment checked.
#pragma once

#include <cmath>

#include "appl/rod/rod_dvaln.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class RodVHPDlgC : public RodAlignViewDlgC {
public:
    static constexpr IdT DIALOG_ID = 15170;
    static constexpr IdT ADG_PAGE = 15171;
    static constexpr IdT ADG_CHAINAGE = 15172;
    static constexpr IdT ADG_TYPE = 15173;
    static constexpr IdT ADG_RADIUS = 15174;
    static constexpr IdT ADG_NORTH = 15175;
    static constexpr IdT ADG_EAST = 15176;
    static constexpr IdT ADG_SOFTKEYS = 15177;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 15178;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CHECK = 15179;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 15180;

    explicit RodVHPDlgC(RodApplC* i_pAppl);
    ~RodVHPDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    const WStringC& getTypeText() const { return m_typeText; }
    const WStringC& getRadiusText() const { return m_radiusText; }

    static const char* getClassName() { return "RodVHPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // ESC always leads back; LEFT and RIGHT on the chainage page.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    void deleteShown() override;

private:
    void clearShown();
    void fillPage();
    // Steps with i_bForward until a record can be read, at most once round.
    void step(bool i_bForward);
    bool showCurrent();

    WStringC m_typeText;
    WStringC m_radiusText;
    StringAdgC m_typeAdg;
    StringAdgC m_radiusAdg;
    FSRoadElementIteratorC m_records;
    bool m_bFilled = false;
};

static_assert(fitsDlgPool<RodVHPDlgC>());
