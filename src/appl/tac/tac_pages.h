// The TAC page: the twin of the measure-and-record page under TAC's own id,
// with its own field numbers, an alternative point id (status 185, string
// 910) and fewer softkeys. Three layouts: 2600, 2700, 2800.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_measpage.h"

class TacApplC;

// Hands its own type to the base template, so that template can reach the members here at compile
// time; what TAC does differently goes in through the overrides below.
class TacBaseDlgC : public MeasDispatchDlgC<TacBaseDlgC, MeasPageDlgC, true> {
public:
    static constexpr char APPL_ID = 'k';
    enum FieldE : IdT {
        FIELD_SLOPE_MEASURED = FIELD_V + 1,
        // Numbering restarts at 48 here and at 52 for the softkeys, then counts up: SK_RECORD is
        // 53, SK_POINT_ID_MODE is 64 and FIELD_POINT_ID_LABEL is 65. An entry inserted in the
        // middle shifts the ones after it.
        FIELD_REFLECTOR_HEIGHT = 48,
        FIELD_PRISM_TYPE,
        FIELD_PRISM_CONSTANT,
        FIELD_PPM,
        SK_MEASURE_RECORD = 52,
        SK_RECORD,
        SK_MEASURE,
        SK_NOTHING,
        SK_EDM_MODE,
        SK_COMPENSATOR,
        SK_PAGE_2600,
        SK_PAGE_2700,
        SK_PAGE_2800,
        SK_EDM_SETUP,
        SK_HZ_ZERO,
        SK_OFFSET,
        SK_POINT_ID_MODE,
        FIELD_POINT_ID_LABEL,
    };

    TacBaseDlgC(IdT i_layoutBase, TacApplC* i_pAppl);
    ~TacBaseDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    // The reference points into the page: it ends with the page and shows later changes of the
    // label.
    const WStringC& getPointIdLabel() const { return m_pointIdLabel; }

    static const char* getClassName() { return "TacBaseDlgC"; }

protected:
    void handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    bool runOwnSoftkey(IdT i_softkey, CommandC*& io_rpCmd) override;
    bool followPoolValue(std::uint32_t i_pool, std::uint16_t i_id) override;
    void reloadOwnValues() override;
    // Normal mode: the running point id of string 11; alternative: 910.
    std::uint16_t shownPointIdValue() const override;
    void advancePointId(bool i_bRecordKey) override;
    DialogAdgC* makePage(IdT i_layoutId) override;

private:
    // getTacAppl and the mode helpers are private; friendship opens them to the base template.
    friend MeasDispatchDlgC<TacBaseDlgC, MeasPageDlgC, true>;

    TacApplC* getTacAppl() const;
    void showPointIdMode(bool i_bAlternative);
    void leaveAlternativeMode();

    // Declared ahead of the adgets, so it is built before them and destroyed after them.
    WStringC m_pointIdLabel;
    DistanceAdgC m_slopeAdgs[3];
    // Two entries where the other arrays have three, so a loop must take its bound from the array
    // it walks.
    DistanceAdgC m_horizontalAdgs[2];
    DistanceAdgC m_heightDiffAdgs[3];
    CoordinateAdgC m_eastAdgs[3];
    CoordinateAdgC m_northAdgs[3];
    DistanceAdgC m_heightAdgs[3];
    StringAdgC m_pointIdLabelAdg;
};

// The three page classes below add no fields, so checking the base covers their size too.
static_assert(fitsDlgPool<TacBaseDlgC>());

class Tac1DlgC : public TacBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 2600;
    explicit Tac1DlgC(TacApplC* i_pAppl);
    ~Tac1DlgC() override;
    bool isValid() const override;
};

class Tac2DlgC : public TacBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 2700;
    explicit Tac2DlgC(TacApplC* i_pAppl);
    ~Tac2DlgC() override;
    bool isValid() const override;
};

class Tac3DlgC : public TacBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 2800;
    explicit Tac3DlgC(TacApplC* i_pAppl);
    ~Tac3DlgC() override;
    bool isValid() const override;
};
