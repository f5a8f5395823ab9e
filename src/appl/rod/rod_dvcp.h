// The viewer of the job's coordinate points (15120), newest first: LEFT
// and RIGHT on the point id page through them with wrap, the point shown
// can be deleted, and a new point entered.
#pragma once

#include <cmath>

#include "appl/rod/rod_dlg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

// The widgets are bound to the addresses of the value members, so showing another point means
// assigning those members. The iterator's position decides which record the next step or deletion
// works on.
class RodVCPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15120;
    static constexpr IdT ADG_POSITION = 15121;
    static constexpr IdT ADG_POINT_ID = 15122;
    static constexpr IdT ADG_NORTH = 15123;
    static constexpr IdT ADG_EAST = 15124;
    static constexpr IdT ADG_HEIGHT = 15125;
    static constexpr IdT ADG_CODE = 15126;
    static constexpr IdT ADG_SOFTKEYS = 15127;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 15128;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 15129;
    // Reported to the application when the new softkey is pressed; the viewer itself enters no
    // point.
    static constexpr std::int32_t RES_NEW = 1;

    RodVCPDlgC();
    ~RodVCPDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    const WStringC& getPositionText() const { return m_positionText; }
    const WStringC& getPointId() const { return m_pointId; }
    double getNorth() const { return m_north; }
    double getEast() const { return m_east; }
    double getHeight() const { return m_height; }

    static const char* getClassName() { return "RodVCPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // ESC leads back; LEFT and RIGHT on the point id page.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void clearShown();
    // Rebuilds the iterator from m_jobName and shows the newest point that can be read.
    void loadPoints();
    // Copies the iterator's current record to the page; false, with the page unchanged, when it
    // cannot be restored or is deleted.
    bool showPoint();
    // Moves on to the next point that can be shown, trying no more records than the total.
    void step(bool i_bForward);
    void deletePoint();

    WStringC m_jobName;
    WStringC m_pattern;
    WStringC m_pointId;
    WStringC m_positionText;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_height = HUGE_VAL;
    WStringC m_code;
    // Shared by the point list and both softkeys, so the handler has to look at the sender.
    UserDlgCmdC m_dlgCmd;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_positionAdg;
    SelectionListAdgC m_pointList;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    FSFixPtIteratorC m_points;
    // Set by the first activation and not reset, so later activations keep the iterator and the
    // page.
    bool m_bActivated = false;
};

static_assert(fitsDlgPool<RodVCPDlgC>());
