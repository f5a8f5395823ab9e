#include "ioa/pomu/dlg/pmusobsd.h"

namespace {

// Header, the points of the job by every source, annotations, meteo, then
// the theodolite part: instruments, configurations, set-ups and slopes.
constexpr PomuWriteCallS CALLS[] = {
    {0, 0, true, true},   {29, 1, true, false}, {29, 6, false, false}, {29, 7, false, false},
    {29, 8, false, false}, {29, 9, false, false}, {29, 2, false, false}, {29, 4, false, true},
    {37, 0, true, true},  {40, 0, true, false}, {41, 0, false, false}, {43, 0, false, true},
};

} // namespace

PomuSndObsDlgC::PomuSndObsDlgC() : PomuSndDlgBaseC(DLG_ID, ADG_COUNT, getClassName(), false, CALLS) {}
