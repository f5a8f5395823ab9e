// Measuring against the reference line or arc: a point measured (or taken
// from the job) and its offset, along-line value (arc length) and height
// difference against the line or arc, recorded with a result record. The
// line and the arc dialogs differ only in the geometry, the points they
// take from the job, what follows a recording and their way back.
#pragma once

#include <cmath>

#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_dlgbase.h"

class MeasurementEvtC;
class RefLineApplC;

class RLiMeaBaseDlgC : public MeasDispatchDlgC<RLiMeaBaseDlgC, RLiMeasDlgC, true> {
public:
    // Adget ids from the dialog id.
    static constexpr IdT ADG_POINT_ID = 1;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 2;
    static constexpr IdT ADG_OFFSET = 3;
    static constexpr IdT ADG_ALONG = 4;
    static constexpr IdT ADG_HEIGHT_DIFF = 5;
    // Softkeys from the first softkey id, in the order of both bars.
    enum SoftkeyE : int {
        SK_MEASURE,
        SK_RECORD,
        SK_MEASURE_RECORD,
        SK_EDM_SETUP,
        SK_BACK,
        SK_SEARCH_ALL,
        SK_SEARCH,
        SK_SEARCH_ENTRY,
        SK_VIEW,
        NOF_SOFTKEYS
    };

    ~RLiMeaBaseDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "RLiMeaBaseDlgC"; }

    double m_dOffset = HUGE_VAL;
    double m_dAlong = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    double m_dHz = HUGE_VAL;
    double m_dV = HUGE_VAL;
    bool m_bJobPoint = false;
    bool m_bSearchPending = false;
    PtSrchResultC m_ptSrchResult;

protected:
    // i_softkeysId: the softkeys adget; its softkeys follow its id.
    RLiMeaBaseDlgC(IdT i_dialogId, IdT i_softkeysId, CommandC* i_pCmd);

    // The results of the point E, N, H against the line or arc, left to the
    // getters of the geometry.
    virtual void computeResults(double i_dEast, double i_dNorth, double i_dHeight) = 0;
    // Whether a point of this record kind may be taken from the job.
    virtual bool takesKind(int i_nKind) const = 0;
    // Whether the results of a point taken from the job can be shown.
    virtual bool areResultsShown() const = 0;
    // After the result record: the arc's notice and empty fields.
    virtual void afterRecord(bool /*i_bStored*/) {}
    // The way back; false leaves the command to the application.
    virtual bool handleBack(CommandC*& /*io_rpCmd*/) { return false; }

    void calcResults();

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    void refresh() override { calcResults(); }
    void takeMeasurement();
    void setFrozen(bool i_bFrozen);
    void measureDist() override;
    // The dialog stays: false.
    bool measureAndRecord() override;
    void recordPoint();
    bool takeFoundPoint(const FSAddressC& i_address);
    void searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry);

    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_heightDiffAdg;

    friend MeasDispatchDlgC<RLiMeaBaseDlgC, RLiMeasDlgC, true>;
};

class RLiRefMeaDlgC : public RLiMeaBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 5630;
    static constexpr IdT ADG_SOFTKEYS = 5650;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5655;

    RLiRefMeaDlgC();
    // The stake-out definition offers the last results.
    ~RLiRefMeaDlgC() override;

protected:
    void computeResults(double i_dEast, double i_dNorth, double i_dHeight) override;
    bool takesKind(int i_nKind) const override;
    bool areResultsShown() const override;
};

// Measuring against the arc: radial offset (towards the centre), arc length
// from the start point and height difference against the centre, with E
// and N of the point; after a recording every result shows "---".
class RarcMeaDlgC : public RLiMeaBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 11870;
    static constexpr IdT ADG_SOFTKEYS = 11888;
    static constexpr IdT ADG_EAST = 11898;
    static constexpr IdT ADG_NORTH = 11899;

    explicit RarcMeaDlgC(RefLineApplC* i_pAppl);
    bool isValid() const override;

protected:
    void computeResults(double i_dEast, double i_dNorth, double i_dHeight) override;
    bool takesKind(int i_nKind) const override;
    bool areResultsShown() const override;
    void afterRecord(bool i_bStored) override;
    bool handleBack(CommandC*& io_rpCmd) override;

    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    RefLineApplC* m_pAppl;
};

static_assert(fitsDlgPool<RLiRefMeaDlgC>());
static_assert(fitsDlgPool<RarcMeaDlgC>());
