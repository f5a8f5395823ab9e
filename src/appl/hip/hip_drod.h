// The pole set-up: the EDM mode, prism type and user prism constant with
// which the two prisms are measured, and the pole's rod length, prism
// spacing and spacing tolerance. Confirm writes values 76 and 77 and answers
// 1; ESC is the application's and leaves both as they were. The
// instrument's own EDM settings are never changed.
#pragma once

#include <cstdint>

#include "appl/hip/hip_data.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"

class HipSetRodDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 3270;
    static constexpr IdT ADG_EDM_MODE = 3271;
    static constexpr IdT ADG_PRISM_TYPE = 3272;
    static constexpr IdT ADG_CONSTANT = 3273;
    static constexpr IdT ADG_ROD_LENGTH = 3274;
    static constexpr IdT ADG_SPACING = 3275;
    static constexpr IdT ADG_TOLERANCE = 3276;
    static constexpr IdT ADG_SOFTKEYS = 3277;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONFIRM = 3278;
    // A tolerance must be above this: the pole text keeps the nearest
    // millimetre, and a tolerance that rounds to none is read back as the
    // defaults of the whole pole. In feet 0.003 ft (0.91 mm) is the least.
    static constexpr double MIN_TOLERANCE = 0.00089;

    HipSetRodDlgC();
    ~HipSetRodDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HipSetRodDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd);
    void refresh();
    void applyPrismChoice();
    void changeEdmMode();
    void changeConstant();
    void changeRodLength();
    void changeSpacing();
    void changeTolerance();
    void confirm(CommandC*& io_rpCmd);

    HiddenPoleDataC m_pole;
    HipEdmDataC m_hipEdm;
    HipEdmDataC m_instrumentEdm;
    std::int16_t m_sEdmMode = 0;
    std::int16_t m_sPrismType = 0;
    // Metres.
    double m_dUserConstant = 0.0;
    bool m_bEdmModeLocked = false;
    bool m_bExtendedModes = false;
    // The fields' values: millimetres for the constant, metres otherwise.
    double m_dConstantMm = 0.0;
    double m_dRodLength = 0.0;
    double m_dSpacing = 0.0;
    double m_dTolerance = 0.0;
    SelectionListAdgC m_adgLstEdm;
    SelectionListAdgC m_adgLstPType;
    NumericAdgC m_constantAdg;
    DistanceAdgC m_rodLengthAdg;
    DistanceAdgC m_spacingAdg;
    DistanceAdgC m_toleranceAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<HipSetRodDlgC>());
