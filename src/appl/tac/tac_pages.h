// The TAC page: the twin of the measure-and-record page under TAC's own id,
// with its own field numbers, an alternative point id (status 185, string
// 910) and fewer softkeys. Three layouts: 2600, 2700, 2800.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/cse_cdlg.h"
#include "lib_mmi/fldadg.h"

class MeasurementEvtC;
class PoolDataEvtC;
class TacApplC;

template <class PageT>
struct MeasRecordKeysT;

class TacBaseDlgC : public MeasDispatchDlgC<TacBaseDlgC, CodingDlgC, true> {
public:
    static constexpr char APPL_ID = 'k';
    enum FieldE : IdT {
        SK_QUICK_CODE = 11,
        FIELD_POINT_ID = 28,
        FIELD_HZ,
        FIELD_V,
        FIELD_SLOPE_MEASURED,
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
    void onDeactivate() override;

    void measureAndRecord();
    void measureOnly();
    void recordOnly();
    void refreshDistances(bool i_bReloadLast);
    void readAngles();
    void reloadAll();

    const WStringC& getPointId() const { return m_pointId; }
    const WStringC& getPointIdLabel() const { return m_pointIdLabel; }

    static const char* getClassName() { return "TacBaseDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend class MeasDispatchDlgC<TacBaseDlgC, CodingDlgC, true>;
    friend struct MeasRecordKeysT<TacBaseDlgC>;

    struct GroupS {
        double m_measured;
        double m_current;
        double m_last;
    };
    static constexpr int NOF_GROUPS = 6;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    bool runSoftkey(IdT i_softkey, CommandC*& io_rpCmd);
    void switchPage(IdT i_layoutId, CommandC*& io_rpCmd);
    // Normal mode: the running point id of string 11; alternative: 910.
    void showPointIdMode(bool i_bAlternative);
    void leaveAlternativeMode();
    void followStatusAfterRecord();
    void writeRunningPointId();
    // After a record: the point id to come, i_bRecordKey when the record key
    // alone recorded.
    void advancePointId(bool i_bRecordKey);
    void reloadPrism();
    bool isDistanceValid() const;
    void setDistanceValid(bool i_bValid);

    TacApplC* m_pAppl;
    IdT m_layoutBase;
    WStringC m_pointId;
    WStringC m_pointIdLabel;
    double m_dHz;
    double m_dV;
    GroupS m_groups[NOF_GROUPS];
    double m_dReflectorHeight;
    WStringC m_prismTypeText;
    WStringC m_prismConstantText;
    WStringC m_ppmText;
    PointNoAdgC m_pointIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_slopeAdgs[3];
    DistanceAdgC m_horizontalAdgs[2];
    DistanceAdgC m_heightDiffAdgs[3];
    CoordinateAdgC m_eastAdgs[3];
    CoordinateAdgC m_northAdgs[3];
    DistanceAdgC m_heightAdgs[3];
    DistanceAdgC m_reflectorHeightAdg;
    StringAdgC m_prismTypeAdg;
    StringAdgC m_prismConstantAdg;
    StringAdgC m_ppmAdg;
    StringAdgC m_pointIdLabelAdg;
};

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
