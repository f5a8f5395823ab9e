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

    // Reads value 76; a spacing above the rod length or below 0.01 m, or a
    // tolerance below 0.00089 m, reads as rod 3.0, spacing 1.0, tolerance
    // 0.01. False when the text cannot be read.
    bool loadFromParam76();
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
    // Sets the instrument's EDM mode and prism type, and for the user's
    // prism (type 0) its constant.
    void applyToParams() const;
    bool loadFromParam77();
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

// One measured or computed point in metres; HUGE_VAL while unset.
class HipPointC {
public:
    HipPointC() = default;
    HipPointC(double i_dEast, double i_dNorth, double i_dHeight)
        : m_dEast(i_dEast), m_dNorth(i_dNorth), m_dHeight(i_dHeight)
    {
    }
    HipPointC(const HipPointC&) = default;
    HipPointC& operator=(const HipPointC&) = default;
    virtual ~HipPointC() = default;
    virtual void reset();

    bool isValid() const;

    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
};

// The two prisms on the pole, the hidden point beyond them and the test of
// their spacing. P1 is the prism farther from the pole's foot.
class HipDataC {
public:
    // Prisms nearer than this (metres) give no point.
    static constexpr double MIN_DISTANCE = 0.03;
    // The tolerance is kept in whole millimetres.
    static constexpr double TOLERANCE_MARGIN = 0.00049;

    // Index 0: the first prism (the result is dropped); 1: the second, and
    // the point is computed.
    void setPoint(short i_index, const HipPointC& i_point);
    void resetPoint(short i_index);
    // The point from both prisms and the pole of value 76.
    bool calculate();

    bool isCalculationValid() const { return m_p.isValid() && m_d.isValid(); }
    bool isDistanceValid() const { return m_dDistance > MIN_DISTANCE; }
    bool isInTolerance() const { return isCalculationValid() && m_bInTolerance; }
    // Nominal minus measured spacing; unset without a result.
    double getSpacingDifference() const { return isCalculationValid() ? m_dDelta : HUGE_VAL; }
    const HipPointC& getHiddenPoint() const { return m_p; }
    const HipPointC& getPoint(short i_index) const { return i_index == 0 ? m_p1 : m_p2; }
    double getDistance() const { return m_dDistance; }

private:
    void dropResult();

    HipPointC m_p1;
    HipPointC m_p2;
    HipPointC m_p;
    // From the second prism to the point.
    HipPointC m_d;
    double m_dDistance = 0.0;
    double m_dDelta = HUGE_VAL;
    bool m_bInTolerance = false;
};
