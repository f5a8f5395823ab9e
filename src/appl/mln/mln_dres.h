// The grade of a line as the result dialogs and the data-word output show
// it: the height difference over the horizontal distance in percent.
#pragma once

#include "lib_mmi/wstring.h"

// "+5.0%", "-5.0%"; "--.-%" without a horizontal distance or a height
// difference, and for grades steeper than 307 %.
void formatGradePercent(double i_dHorizDist, double i_dHeightDiff, WStringC& o_text);
