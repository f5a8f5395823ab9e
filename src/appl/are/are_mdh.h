// One height for the volume, built twice: on layout 4970 the first height,
// on 4971 the second; the area data makes the height difference of the two.
#pragma once

#include "appl/are/are_dbas.h"

class AreaMdhDlgC : public AreMeasBaseDlgC {
public:
    static constexpr IdT DLG_FIRST_HEIGHT = 4970;
    static constexpr IdT DLG_SECOND_HEIGHT = 4971;

    AreaMdhDlgC(IdT i_layoutId, AreaDataC* i_pAreaData);
    ~AreaMdhDlgC() override;

    // A search gave the height; the application moves on.
    bool isHeightTaken() const { return m_bHeightTaken; }

    static const char* getClassName() { return "AreaMdhDlgC"; }

    double m_dHeight = HUGE_VAL;

protected:
    bool takeMeasured(const double* i_pValues, CommandC*& io_rpCmd) override;
    void takeFound(double i_dEast, double i_dNorth, double i_dHeight) override;

private:
    void passHeight();

    bool m_bFirstStep;
    bool m_bHeightTaken = false;
};

static_assert(fitsDlgPool<AreaMdhDlgC>());
