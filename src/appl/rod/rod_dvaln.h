// Base of the two viewers of the alignment, one point a page: its
// intersection points (15210) and its element records (15170). Both show
// the chainage in the page list, the north and east of the point and the
// page, and have the same softkeys: NEW reports RES_NEW to the application,
// CHECK shows the alignment's check and DELETE deletes from the point shown,
// as each viewer does it.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/rod/rod_dlg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodApplC;

class RodAlignViewDlgC : public RodDlgC {
public:
    // The new-point result.
    static constexpr std::int32_t RES_NEW = 1;

    // The adgets and softkeys of one viewer.
    struct IdsS {
        IdT m_dialog;
        IdT m_page;
        IdT m_chainage;
        IdT m_north;
        IdT m_east;
        IdT m_softkeys;
        SoftkeysAdgC::SoftkeyIdT m_new;
        SoftkeysAdgC::SoftkeyIdT m_check;
        SoftkeysAdgC::SoftkeyIdT m_delete;
    };

    ~RodAlignViewDlgC() override;

    bool isValid() const override;

    const WStringC& getPageText() const { return m_pageText; }
    const WStringC& getChainageText() const { return m_chainageText; }
    double getNorth() const { return m_north; }
    double getEast() const { return m_east; }

protected:
    RodAlignViewDlgC(const IdsS& i_ids, RodApplC* i_pAppl);

    // DELETE: the viewer's deletion from the point shown.
    virtual void deleteShown() = 0;

    WStringC m_pageText;
    WStringC m_chainageText;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    UserDlgCmdC m_dlgCmd;
    StringAdgC m_pageAdg;
    SelectionListAdgC m_chainageList;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    SoftkeysAdgC m_softkeys;
    RodApplC* m_pAppl;
    char m_szJob[64] = {};

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;

    SoftkeysAdgC::SoftkeyIdT m_newSoftkey;
    SoftkeysAdgC::SoftkeyIdT m_checkSoftkey;
    SoftkeysAdgC::SoftkeyIdT m_deleteSoftkey;
};
