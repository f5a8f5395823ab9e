// The distance corrections of the EDM set-up: the individual ppm, the
// atmospheric data and the scale. They change only the settings record;
// each offers a cancel that puts back the values it found.
#pragma once

#include <cmath>

#include "appl/esu/esu_dlg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class EsuSettingsC;

// Edits one number in place; besides OK and cancel it can hand over to the atmosphere dialog.
class EsuPpmDlgC : public EsuDlgC {
public:
    static constexpr IdT DIALOG_ID = 1840;
    static constexpr IdT ADG_PPM = 1841;
    static constexpr IdT ADG_SOFTKEYS = 1842;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 1843;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ATMOS = 1844;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_OK = 1845;

    explicit EsuPpmDlgC(EsuSettingsC* i_pSettings);
    ~EsuPpmDlgC() override;

    // Nothing to prepare: the field shows the record's value directly, with no derived number
    // beside it.
    void onActivate() override {}

    void cancelPpm(CommandC*& io_rpCmd);

    static const char* getClassName() { return "EsuPpmDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd) override;

    // Taken in the constructor, before the field can change the record.
    double m_dSavedPpm;
    NumericAdgC m_adgPpm;
    SoftkeysAdgC m_softkeys;
};

// Stops the build when the dialog no longer meets fitsDlgPool, which an added member can cause.
static_assert(fitsDlgPool<EsuPpmDlgC>());

// Keeps pressure, temperature and refraction in the record, and shows height, half refraction and
// ppm as values derived from them.
class EsuAtmosDlgC : public EsuDlgC {
public:
    static constexpr IdT DIALOG_ID = 1860;
    static constexpr IdT ADG_PRESSURE = 1861;
    static constexpr IdT ADG_HEIGHT = 1862;
    static constexpr IdT ADG_TEMPERATURE = 1863;
    static constexpr IdT ADG_PPM = 1864;
    static constexpr IdT ADG_REFRACTION = 1865;
    static constexpr IdT ADG_HALF_REFRACTION = 1866;
    static constexpr IdT ADG_PRESSURE_UNIT = 1867;
    static constexpr IdT ADG_HEIGHT_UNIT = 1868;
    static constexpr IdT ADG_TEMPERATURE_UNIT = 1869;
    static constexpr IdT ADG_SOFTKEYS = 1870;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 1871;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STANDARD = 1872;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_OK = 1873;

    explicit EsuAtmosDlgC(EsuSettingsC* i_pSettings);
    ~EsuAtmosDlgC() override;

    void onActivate() override;

    // i_bActivation: the relative value is taken from the settings; after an
    // edit the settings' third value follows from it instead.
    void updateValues(bool i_bActivation);
    // The five field handlers follow one pattern: turn the shown value into the stored one, write
    // it to the record, then call updateValues(false).
    void onPressure();
    void onHeight();
    void onTemperature();
    void onRefraction();
    void onHalfRefraction();
    void setStandardAtmos();
    void cancelAtmos(CommandC*& io_rpCmd);

    static const char* getClassName() { return "EsuAtmosDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd) override;

    // The Disp members are what the fields are bound to, in the user's units; HUGE_VAL marks them
    // as not yet computed until onActivate.
    double m_dPressureDisp = HUGE_VAL;
    double m_dHeightDisp = HUGE_VAL;
    double m_dTemperatureDisp = HUGE_VAL;
    // Output only: its field gets no command, so an entry there would not reach the handler.
    double m_dAtmPpm = HUGE_VAL;
    double m_dRefractionDisp = HUGE_VAL;
    double m_dHalfRefractionDisp = HUGE_VAL;
    // Lives only in this dialog. It is computed from the record on activation and then stays the
    // same while edits recompute m_dAtm533 from it.
    double m_dAtmRel = HUGE_VAL;
    double m_dSavedPressure;
    double m_dSavedTemperature;
    double m_dSavedAtm533;
    double m_dSavedRefraction;
    double m_dSavedIndividualPpm;
    // The unit texts stand before the fields that hold their addresses, so they are built earlier
    // and destroyed later than those fields.
    WStringC m_pressureUnit;
    WStringC m_heightUnit;
    WStringC m_temperatureUnit;
    NumericAdgC m_adgPressure;
    NumericAdgC m_adgHeight;
    NumericAdgC m_adgTemperature;
    NumericAdgC m_adgPpm;
    NumericAdgC m_adgRefraction;
    NumericAdgC m_adgHalfRefraction;
    StringAdgC m_adgPressureUnit;
    StringAdgC m_adgHeightUnit;
    StringAdgC m_adgTemperatureUnit;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<EsuAtmosDlgC>());

// Opens over the settings dialog instead of replacing it, hence its own answerClose.
class EsuScaleDlgC : public EsuDlgC {
public:
    static constexpr IdT DIALOG_ID = 1880;
    static constexpr IdT ADG_SCALE_PPM = 1881;
    static constexpr IdT ADG_SCALE = 1882;
    static constexpr IdT ADG_SOFTKEYS = 1883;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CANCEL = 1884;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_UNITY = 1885;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_OK = 1886;

    explicit EsuScaleDlgC(EsuSettingsC* i_pSettings);
    ~EsuScaleDlgC() override;

    void onActivate() override;

    void computeScalePpm();

    static const char* getClassName() { return "EsuScaleDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd) override;
    void answerClose(CommandC*& io_rpCmd);

    double m_dSavedScale;
    // The ppm that follows from the factor, for display only; the record keeps the factor.
    double m_dScalePpm = HUGE_VAL;
    NumericAdgC m_adgScalePpm;
    NumericAdgC m_adgScale;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<EsuScaleDlgC>());
