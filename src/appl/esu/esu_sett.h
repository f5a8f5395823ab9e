// The EDM values that the EDM set-up edits, and the copies saved when it
// started: the dialogs change the working values, and only leaving through
// an exit softkey hands them to the instrument.
#pragma once

#include <cmath>
#include <cstdint>

class EsuSettingsC {
public:
    EsuSettingsC() = default;

    // Reads the instrument's values and saves them; a mode the dialogs do
    // not offer becomes the one that measures alike.
    void load();
    void apply() const;
    bool hasChanged() const;
    bool recordCorrections() const;

    // An EDM mode of 4 or 8 measures as 5, 2 and 3 as 0.
    static std::int16_t normalizedEdmMode(std::int16_t i_mode);
    static bool isMode6to9(std::int16_t i_mode) { return i_mode >= 6 && i_mode <= 9; }

    std::int16_t m_sEdmMode = -1;
    std::int16_t m_sPrismType = 1;
    double m_dPrismConst = HUGE_VAL;
    double m_dUserConst = 0.0;
    double m_dUserConst6to9 = 0.0;
    double m_dReflHeight = HUGE_VAL;
    double m_dOtherReflHeight = HUGE_VAL;
    std::int16_t m_sSwitch36 = 0;
    std::int16_t m_sSwitch35 = 0;
    double m_dValue534 = HUGE_VAL;
    double m_dValue535 = HUGE_VAL;
    double m_dScaleFactor = HUGE_VAL;
    double m_dPressure = HUGE_VAL;
    double m_dTemperature = HUGE_VAL;
    double m_dAtm533 = HUGE_VAL;
    double m_dRefraction = HUGE_VAL;
    double m_dIndividualPpm = HUGE_VAL;
    bool m_bInstrClass2 = false;
    bool m_bCancelled = false;
    char m_cApplId = 'd';

    // The values at the start, written only by load.
    std::int16_t m_sSavedEdmMode = -1;
    std::int16_t m_sSavedPrismType = 1;
    double m_dSavedPrismConst = HUGE_VAL;
    double m_dSavedUserConst = 0.0;
    double m_dSavedUserConst6to9 = 0.0;
    double m_dSavedReflHeight = HUGE_VAL;
    double m_dSavedOtherReflHeight = HUGE_VAL;
    std::int16_t m_sSavedSwitch36 = 0;
    std::int16_t m_sSavedSwitch35 = 0;
    double m_dSavedValue534 = HUGE_VAL;
    double m_dSavedValue535 = HUGE_VAL;
    double m_dSavedScaleFactor = HUGE_VAL;
    double m_dSavedPressure = HUGE_VAL;
    double m_dSavedTemperature = HUGE_VAL;
    double m_dSavedAtm533 = HUGE_VAL;
    double m_dSavedRefraction = HUGE_VAL;
    double m_dSavedIndividualPpm = HUGE_VAL;
};
