// Texts that the record views build themselves from stored values.
#pragma once

#include "lib_mmi/wstring.h"

// The grade of a missing line in percent, "--.-%" when the horizontal
// distance is 0, a value is unset or the grade exceeds 307 %.
WStringC damGradeText(double i_dHorizDist, double i_dHeightDiff);
// A prism constant stored in metres, in millimetres with its sign.
WStringC damPrismConstantText(double i_dMetres);
