// The manual orientation: the operator aims at the backsight, types the Hz
// the circle shall read there (or asks for zero), and the dialog sets the
// reading and stores the orientation records. The Hz field shows the
// reading minus an offset, so it turns with the telescope; typing a value
// fixes the offset so that the field shows it at the current pointing.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_measdlg.h"
#include "appl/sor/sor_dlgbase.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"

class FSMeasurementC;
class KeyEvtC;
class SorDataC;

class SorManualDlgC : public KeyDispatchC<SorManualDlgC, SorDlgC<SorManualDlgC, MeasureDlgC>> {
public:
    static constexpr IdT DIALOG_ID = 2120;
    static constexpr IdT ADG_HZ_TO_SET = 2121;
    static constexpr IdT ADG_OFFSET = 2122;
    static constexpr IdT ADG_SOFTKEYS = 2123;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HZ_ZERO = 2124;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 2125;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SET = 2126;
    static constexpr int EXIT_SET = 1;
    static constexpr int EXIT_BACK = 2;

    explicit SorManualDlgC(SorDataC* i_pSorData);
    ~SorManualDlgC() override;

    // A measurement also turns the Hz field.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    double getHzToSet() const { return m_hzToSet; }
    double getOffset() const { return m_offset; }

    void updateHzToSet();
    void readAngles();
    void applyHz(double i_value);
    bool setHzZero();
    // Records the run (target, sight, result) whole, then sets the circle;
    // false with nothing set when the job refuses it or no free id is left.
    bool setOrientation();
    // The sight of the run under i_ptId, reading the value set; false when
    // the angles cannot be read.
    bool makeMeasurementRecord(const WStringC& i_ptId, FSMeasurementC& o_record);

    static const char* getClassName() { return "SorManualDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend KeyDispatchC<SorManualDlgC, SorDlgC<SorManualDlgC, MeasureDlgC>>;
    friend SorDlgC<SorManualDlgC, MeasureDlgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);

    WStringC m_backsightId;
    WStringC m_backsightCode;
    double m_hzToSet = HUGE_VAL;
    double m_offset = HUGE_VAL;
    DlgCmdC m_closeCmd;
    UserCmdC m_hzCmd;
    AngleAdgC m_hzToSetAdg;
    AngleDifferenceAdgC m_offsetAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorManualDlgC>());
