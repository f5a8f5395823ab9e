// The dialogs of the reference-line program's line and arc steps, each with
// the id of its layout and the values the application takes from it when
// its state is left.
#pragma once

#include <cmath>

#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_arcdef.h"
#include "appl/rli/rli_arcstk.h"
#include "appl/rli/rli_meadlg.h"
#include "appl/rli/rli_ptdlg.h"
#include "appl/rli/rli_refdef.h"
#include "appl/rli/rli_stodlg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RLiDataC;
class RefLineApplC;
