#include "appl/mln/mln_dres.h"

#include <cmath>

namespace {

// Beyond this the grade field has no room.
constexpr double MAX_GRADE = 307.0;
// Grades above this carry their sign from the format, the others from the
// number.
constexpr double ZERO_GRADE = -1e-9;

} // namespace

void formatGradePercent(double i_dHorizDist, double i_dHeightDiff, WStringC& o_text)
{
    const double grade = i_dHorizDist == 0.0 ? HUGE_VAL : i_dHeightDiff / i_dHorizDist * 100.0;
    // An unset height difference leaves no finite grade; an unset distance
    // would make it 0.
    if (!std::isfinite(grade) || !std::isfinite(i_dHorizDist) || std::fabs(grade) > MAX_GRADE) {
        o_text = WStringC("--.-%");
        return;
    }
    if (grade > ZERO_GRADE) {
        o_text.format("%+03.1f%%", grade);
    } else {
        o_text.format("%03.1f%%", grade);
    }
}
