// The measurement search (7200): a job (LEFT and RIGHT on 7201 choose
// among the jobs), a station pattern (7202), a point-id pattern (7203) and
// the order (7204: from the first or from the last record); show (7206)
// hands them to the record browser, find (7207) asks for a point-id pattern
// alone (7210), 7208 leaves. Both patterns are "*" whenever the search is
// shown.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"

class KeyEvtC;

// Sets up the browser on the application's settings and shows the first
// record in its order, in place of io_rpCmd; box 7020 and a no-op when no
// record can be shown.
void damBrowse(DamApplC* i_pAppl, CommandC*& io_rpCmd);

class DamEvd31DlgC : public DamKeyDlgC<DamEvd31DlgC> {
public:
    static constexpr IdT DLG_ID = 7200;
    static constexpr IdT ADG_JOB = 7201;
    static constexpr IdT ADG_STATIONS = 7202;
    static constexpr IdT ADG_POINT_IDS = 7203;
    static constexpr IdT ADG_ORDER = 7204;
    static constexpr IdT ADG_SOFTKEYS = 7205;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SHOW = 7206;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_FIND = 7207;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7208;
    static constexpr SelectionListAdgC::TxtIdT TXT_FROM_FIRST = 7916;
    static constexpr SelectionListAdgC::TxtIdT TXT_FROM_LAST = 7917;

    explicit DamEvd31DlgC(DamApplC* i_pAppl);
    ~DamEvd31DlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "DamEvd31DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd31DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void chooseJob();
    // Job, patterns and order into the application.
    void copyToAppl();

    WStringC m_jobName;
    WStringC m_stations;
    WStringC m_pointIds;
    SelectionListAdgC m_jobAdg;
    PointNoAdgC m_stationsAdg;
    PointNoAdgC m_pointIdsAdg;
    SelectionListAdgC m_orderAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
    bool m_bRead = false;
};

static_assert(fitsDlgPool<DamEvd31DlgC>());

// Find by point id (7210): the pattern (7211) starts the browser in the
// order last chosen in the search; 7213 goes back to the search, ESC to the
// menu.
class DamFindMeasPtIDDlgC : public DamKeyDlgC<DamFindMeasPtIDDlgC> {
public:
    static constexpr IdT DLG_ID = 7210;
    static constexpr IdT ADG_PATTERN = 7211;
    static constexpr IdT ADG_SOFTKEYS = 7212;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7213;

    explicit DamFindMeasPtIDDlgC(DamApplC* i_pAppl);
    ~DamFindMeasPtIDDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "DamFindMeasPtIDDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamFindMeasPtIDDlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    WStringC m_pattern;
    PointNoAdgC m_patternAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<DamFindMeasPtIDDlgC>());
