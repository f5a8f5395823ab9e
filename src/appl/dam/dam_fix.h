// The fixed points of the jobs. The list (7140) shows one point at a time,
// of one job or of all jobs (the all-jobs stop of its job field, the
// package text 2), filtered by a point-id pattern and newest first; LEFT
// and RIGHT step through the jobs on the job field and through the points
// on the point field. From it: find (7180) takes the pattern, new point
// (7160) enters a point into a chosen job, edit (7820) changes the shown
// point. A point is never changed in place: the new record replaces the
// old one, which is deleted logically, after the user agreed.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class KeyEvtC;

// A fixed point as the dialogs edit it.
struct DamFixPointS {
    WStringC m_pointId;
    double m_east;
    double m_north;
    double m_height;
    WStringC m_code;

    DamFixPointS();
    void clear();
    void take(const FSFixedPointC& i_point);
    // A point id and E with N (H may be missing), or H alone.
    bool isComplete() const;
    bool operator==(const DamFixPointS& i_other) const;
};

class DamEvd21DlgC : public DamKeyDlgC<DamEvd21DlgC> {
public:
    static constexpr IdT DLG_ID = 7140;
    static constexpr IdT ADG_JOB = 7141;
    static constexpr IdT ADG_PATTERN = 7143;
    static constexpr IdT ADG_POINT = 7144;
    static constexpr IdT ADG_SOFTKEYS = 7150;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 7151;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 7152;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_FIND = 7153;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDIT = 7154;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7155;

    // An empty job name starts on the current job.
    DamEvd21DlgC(DamApplC* i_pAppl, WStringC i_jobName);
    ~DamEvd21DlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "DamEvd21DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd21DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void stepJob(bool i_bForward);
    // The job under the iterator with its first point; an empty job field
    // when its record cannot be read.
    void takeIteratorJob();
    bool chooseJob();
    void findFirstPoint();
    // Shows the current point when it restores and is not deleted.
    bool showCurrentPoint(bool i_bExactId);
    void stepPoint(bool i_bForward);
    void clearPoint();
    bool isAllJobs() const;
    void deletePoint();

    WStringC m_jobName;
    WStringC m_pointJob;
    WStringC m_pattern;
    DamFixPointS m_point;
    WStringC m_position;
    SelectionListAdgC m_jobAdg;
    StringAdgC m_pointJobAdg;
    PointNoAdgC m_patternAdg;
    SelectionListAdgC m_pointAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    StringAdgC m_positionAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
    FSFixPtIteratorC m_points;
    bool m_bAllJobs = false;
    bool m_bRead = false;
};

static_assert(fitsDlgPool<DamEvd21DlgC>());

class DamFindFixPtIDDlgC : public DamKeyDlgC<DamFindFixPtIDDlgC> {
public:
    static constexpr IdT DLG_ID = 7180;
    static constexpr IdT ADG_PATTERN = 7182;
    static constexpr IdT ADG_SOFTKEYS = 7183;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SHOW = 7184;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7185;

    explicit DamFindFixPtIDDlgC(DamApplC* i_pAppl);
    ~DamFindFixPtIDDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "DamFindFixPtIDDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamFindFixPtIDDlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_pattern;
    StringAdgC m_jobAdg;
    PointNoAdgC m_patternAdg;
    SoftkeysAdgC m_softkeys;
    bool m_bRead = false;
};

static_assert(fitsDlgPool<DamFindFixPtIDDlgC>());

class DamEvd22DlgC : public DamKeyDlgC<DamEvd22DlgC> {
public:
    static constexpr IdT DLG_ID = 7160;
    static constexpr IdT ADG_JOB = 7161;
    static constexpr IdT ADG_POINT_ID = 7162;
    static constexpr IdT ADG_SOFTKEYS = 7167;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 7168;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7169;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7170;

    DamEvd22DlgC(DamApplC* i_pAppl, WStringC i_jobName);
    ~DamEvd22DlgC() override;

    // ENTER goes on from the last field of a page to the next page's.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "DamEvd22DlgC"; }

    // Tests type what the keypad cannot.
    friend struct DamTestAccess;

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd22DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    // The point of the typed id in the chosen job into the form.
    void lookUpPoint();
    void store();
    bool isChanged() const { return !(m_point == m_saved); }

    WStringC m_givenJob;
    WStringC m_jobName;
    DamFixPointS m_point;
    DamFixPointS m_saved;
    SelectionListAdgC m_jobAdg;
    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
    bool m_bRead = false;
};

static_assert(fitsDlgPool<DamEvd22DlgC>());

class DamEvd23DlgC : public DamDlgC {
public:
    static constexpr IdT DLG_ID = 7820;
    static constexpr IdT ADG_SOFTKEYS = 7826;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7827;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 7828;

    DamEvd23DlgC(DamApplC* i_pAppl, WStringC i_listJobName, FSAddressC i_recId);
    ~DamEvd23DlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "DamEvd23DlgC"; }

    // Tests type what the keypad cannot.
    friend struct DamTestAccess;

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    bool store();

    DamFixPointS m_point;
    WStringC m_listJobName;
    WStringC m_pointJob;
    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    SoftkeysAdgC m_softkeys;
    FSAddressC m_recId;
    bool m_bModified = false;
};

static_assert(fitsDlgPool<DamEvd23DlgC>());
