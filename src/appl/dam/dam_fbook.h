// The record views of the field book: the station (7520), the points
// (7220), the measurement (7280) and the code of a point (7320); the last
// two can delete what measure and record or the three-page program wrote.
#pragma once

#include <cmath>

#include "appl/dam/dam_rview.h"
#include "appl/dam/dam_view.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/rstring.h"

// The occupied station: point id, E, N, H, instrument height and code.
QUARLO_DAM_TABLE_VIEW(DamEvd38DlgC, FSStationC, 7520);

// A measurement: point id, Hz, V, reflector height, the three distances
// and the target's E, N and H, which the set-up programs' measurements do
// not show; deletes what measure and record or the three-page program
// wrote (7299), after the question.
class DamEvd34DlgC : public DamTableViewT<FSMeasurementC> {
public:
    static constexpr IdT DLG_ID = 7280;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 7299;
    static constexpr UIDescriptionC::TxtIdT TXT_TITLE = 7903;
    static constexpr UIDescriptionC::TxtIdT TXT_TITLE_ORIENTATION = 7904;

    explicit DamEvd34DlgC(DamApplC* i_pAppl);

    static const char* getClassName() { return "DamEvd34DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void fillFields(const FSAddressC& i_address) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;
};

static_assert(fitsDlgPool<DamEvd34DlgC>());

// Logically deletes the browser's current record when the program that
// wrote it allows it (measure and record, the three-page program), with
// box 7055, else box 7025; then the browser steps on, back to the search
// when nothing is left. i_bAsk: the question 7075 first.
void damDeleteCurrent(DamApplC* i_pAppl, bool i_bAsk, CommandC*& io_rpCmd);

// The common view of the point records (7220): free-station points,
// orientation targets, stake-out points, reference-line points, height-
// transfer and hidden-point targets; the title tells the kind.
class DamEvd32DlgC : public DamEvd3XDlgC {
public:
    static constexpr IdT DLG_ID = 7220;

    explicit DamEvd32DlgC(DamApplC* i_pAppl);
    ~DamEvd32DlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "DamEvd32DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void fillFields(const FSAddressC& i_address) override;

private:
    template <class RecordT>
    bool fillFrom(const FSAddressC& i_address, UIDescriptionC::TxtIdT i_title);

    RStringC m_title;
    WStringC m_ptId;
    WStringC m_text2;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    StringAdgC m_titleAdg;
    PointNoAdgC m_ptIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_heightAdg;
    StringAdgC m_text2Adg;
};

static_assert(fitsDlgPool<DamEvd32DlgC>());

// The code of a point (7320): code, description, point id and the eight
// attributes under the names of the code's attributes record; deletes what
// measure and record or the three-page program wrote (7348), unasked.
class DamEvd35DlgC : public DamEvd3XDlgC {
public:
    static constexpr IdT DLG_ID = 7320;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 7348;
    static constexpr UIDescriptionC::TxtIdT TXT_TITLE = 7915;
    // Follows each attribute's name.
    static constexpr UIDescriptionC::TxtIdT TXT_LABEL_END = 67;
    static constexpr int NOF_ATTRIBUTES = 8;

    explicit DamEvd35DlgC(DamApplC* i_pAppl);
    ~DamEvd35DlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "DamEvd35DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void fillFields(const FSAddressC& i_address) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    RStringC m_title;
    WStringC m_code;
    WStringC m_description;
    WStringC m_ptId;
    WStringC m_labels[NOF_ATTRIBUTES];
    WStringC m_values[NOF_ATTRIBUTES];
    StringAdgC m_titleAdg;
    StringAdgC m_codeAdg;
    StringAdgC m_descriptionAdg;
    PointNoAdgC m_ptIdAdg;
    StringAdgC m_labelAdgs[NOF_ATTRIBUTES];
    StringAdgC m_valueAdgs[NOF_ATTRIBUTES];
};

static_assert(fitsDlgPool<DamEvd35DlgC>());

// A missing-line result: the two point ids, slope and horizontal
// distance, height difference, azimuth and the grade.
QUARLO_DAM_TABLE_VIEW(DamEvd366DlgC, FSMissingLineResultC, 7450);
