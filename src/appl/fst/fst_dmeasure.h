// The free-station measure dialog: measures the current target in either
// face, checks the two faces against each other, keeps each face in the
// target set and records it, in the job or to the interface. It reports to
// the application with value 2 (next target or back) and 3 (compute).
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_angle.h"
#include "appl/fst/fst_dmeas.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class FstDataC;
class FSMeasurementC;

class FstMeasureDlgC : public MeasDlgC {
public:
    static constexpr IdT DIALOG_ID = 3760;
    static constexpr IdT ADG_TARGET_ID = 3761;
    static constexpr IdT ADG_TARGET_INFO = 3762;
    static constexpr IdT ADG_SOFTKEYS = 3766;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 3767;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_COMPUTE = 3768;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEXT = 3769;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 3770;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 3771;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 3772;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_VIEW = 3773;
    static constexpr std::int32_t VALUE_NEXT = 2;
    static constexpr std::int32_t VALUE_COMPUTE = 3;
    // Below it V is face I.
    static constexpr double PI = ::PI;

    FstMeasureDlgC(FstDataC* i_pFstData, MeasCtrlC* i_pMeasCtrl);
    ~FstMeasureDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;
    void refresh() override;
    void measureDist(CommandC*& io_rpCmd) override;
    bool measureAll() override;
    void update(MeasMdlC* i_pMeasMdl) override;

    const WStringC& getTargetInfo() const { return m_targetInfo; }

    static const char* getClassName() { return "FstMeasureDlgC"; }

private:
    void handleFstKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    // ALL or REC, after the question when the face holds a measurement.
    void measureFace(bool i_bAll);
    bool recordAngles();
    bool storeFace();
    // The face stored, then recorded; a recording refused takes the face back.
    bool storeFaceAndRecord();
    bool checkFaces();
    bool record();
    bool recordTargetInJob(FSMeasurementC& io_measurement);
    void formatTargetInfo();
    void readCorrections();
    void setComputeLabel();
    // The model's values of a distance that a setting ended over the page.
    void dropEndedDistance();
    bool isCurrentFaceMeasured() const;
    bool isTargetIdValid() const;

    WStringC m_targetInfo;
    double m_corr524 = HUGE_VAL;
    double m_corr523 = HUGE_VAL;
    double m_corr538 = HUGE_VAL;
    MeasCtrlC* m_pMeasCtrl;
    MeasMdlC* m_pMeasMdl;
    FstDataC* m_pFstData;
    bool m_bActivating = false;
    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_infoAdg;
    PointNoAdgC m_targetAdg;
};

static_assert(fitsDlgPool<FstMeasureDlgC>());
