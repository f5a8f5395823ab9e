#include "appl/hip/hip_meas.h"

namespace {

constexpr HipAnswerDlgC::AnswerS ANSWERS[] = {{3222, 1}, {3223, 3}, {3225, 3}, {3226, 2}};

} // namespace

HipMeasDlgC::HipMeasDlgC(IdT i_dialogId, HiddenPointApplC* /*i_pAppl*/) : HipAnswerDlgC(i_dialogId, 3221, ANSWERS) {}

HipMeasDlgC::~HipMeasDlgC() = default;
