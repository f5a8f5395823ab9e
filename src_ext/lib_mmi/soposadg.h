// The adget behind the stake-out guide of the construction programs: four
// program values A to D (along, across, height and angle differences as the
// program defines them), the hold flag that freezes the picture, and the
// texts of the distances and angles that the guide shows.
#pragma once

#include "lib_mmi/adget.h"

class SetOutPosAdgC : public LeafAdgC {
public:
    SetOutPosAdgC(IdT i_id, const double* i_pA, const double* i_pB, const double* i_pC, const double* i_pD);
    // Releases a widget that is still attached.
    ~SetOutPosAdgC() override;

    bool isValid() const override;

    // Each value, or HUGE_VAL when the program gave none.
    double getA() const;
    double getB() const;
    double getC() const;
    double getD() const;

    // A length in metres as the guide shows it: in the display distance
    // unit, with the unit's suffix, dashes when it cannot be shown. Answers
    // o_pText.
    virtual WStringC* formatDistanceText(WStringC* o_pText, double i_value);
    // An angle in radians in the display angle unit, with leading zeros and
    // the unit's suffix. Answers o_pText.
    virtual WStringC* formatAngleText(WStringC* o_pText, double i_value);
    // While held the guide does not change; ending the hold draws it at once.
    virtual void setHold(bool i_bHold);
    virtual bool isHold() const { return m_bHold; }

private:
    double valueOf(const double* i_pValue) const;

    const double* m_pA;
    const double* m_pB;
    const double* m_pC;
    const double* m_pD;
    bool m_bHold;
};
