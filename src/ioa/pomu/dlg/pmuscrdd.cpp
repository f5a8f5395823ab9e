#include "ioa/pomu/dlg/pmuscrdd.h"

namespace {

// Header, the job's fixed points, the instruments.
constexpr PomuWriteCallS CALLS[] = {{0, 0, true, true}, {29, 0, true, true}, {40, 0, true, true}};

} // namespace

PomuSndCrdDlgC::PomuSndCrdDlgC() : PomuSndDlgBaseC(DLG_ID, ADG_COUNT, getClassName(), true, CALLS) {}
