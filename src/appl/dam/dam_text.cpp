/*
 * Turns stored values into display texts, a grade in percent and a prism constant in whole
 * millimetres.
 */
#include "appl/dam/dam_text.h"

#include <cmath>

namespace {

constexpr double MAX_GRADE = 307.0;

} // namespace

WStringC damGradeText(double i_dHorizDist, double i_dHeightDiff)
{
    WStringC text;
    const bool bSet = i_dHorizDist != 0.0 && i_dHorizDist < HUGE_VAL && i_dHeightDiff < HUGE_VAL &&
                      std::isfinite(i_dHorizDist) && std::isfinite(i_dHeightDiff);
    // A rise of 2.5 over 100 gives 2.5 and shows as "+2.5%".
    const double grade = bSet ? i_dHeightDiff / i_dHorizDist * 100.0 : HUGE_VAL;
    if (!bSet || std::fabs(grade) > MAX_GRADE) {
        text.format("--.-%%");
    } else if (grade > -1e-9) {
        text.format("%+03.1f%%", grade);
    } else {
        text.format("%03.1f%%", grade);
    }
    return text;
}

WStringC damPrismConstantText(double i_dMetres)
{
    WStringC text;
    // A stored -0.0344 becomes -34.4 and prints as "-34".
    text.format("%+3.0f", i_dMetres * 1000.0);
    return text;
}
