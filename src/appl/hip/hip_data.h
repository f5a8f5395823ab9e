// The hidden-point pole and the EDM settings with which its prisms are
// measured, each with its packed text in a string system value (76 and 77;
// not the status values of the same numbers). Short-lived copies: every user
// loads a fresh one.
#pragma once

#include <cmath>
#include <cstdint>

// The pole's geometry in metres; HUGE_VAL while unset.
class HiddenPoleDataC {
public:
    HiddenPoleDataC() = default;

    bool isValid() const;

    // Writes value 76 as rod length, prism spacing and tolerance in whole
    // millimetres, five digits each; an unset value writes its default.
    // False when the write fails.
    bool saveToParam76() const;

    void setPrismSpacing(double i_dSpacing) { m_dPrismSpacing = i_dSpacing; }
    void setRodLength(double i_dLength) { m_dRodLength = i_dLength; }
    void setSpacingTolerance(double i_dTolerance) { m_dSpacingTolerance = i_dTolerance; }
    double getPrismSpacing() const { return m_dPrismSpacing; }
    double getRodLength() const { return m_dRodLength; }
    double getSpacingTolerance() const { return m_dSpacingTolerance; }

private:
    double m_dPrismSpacing = HUGE_VAL;
    double m_dRodLength = HUGE_VAL;
    double m_dSpacingTolerance = HUGE_VAL;
};

class HipEdmDataC {
public:
    HipEdmDataC() = default;

    // Takes the instrument's EDM mode (161), prism type (130) and prism
    // constant (58).
    void loadFromParams();
    // Writes value 77: EDM mode and prism type in two digits each, the
    // constant in six digits of 0.1 mm, rounded away from zero by a tenth.
    // False when the write fails.
    bool saveToParam77() const;

    void setEdmMode(std::int16_t i_sMode) { m_sEdmMode = i_sMode; }
    void setPrismType(std::int16_t i_sType) { m_sPrismType = i_sType; }
    void setPrismConstant(double i_dConstant) { m_dPrismConstant = i_dConstant; }
    std::int16_t getEdmMode() const { return m_sEdmMode; }
    std::int16_t getPrismType() const { return m_sPrismType; }
    double getPrismConstant() const { return m_dPrismConstant; }

private:
    std::int16_t m_sEdmMode = 0;
    std::int16_t m_sPrismType = 0;
    double m_dPrismConstant = 0.0;
};
