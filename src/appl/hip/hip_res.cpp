#include "appl/hip/hip_res.h"

namespace {

constexpr HipAnswerDlgC::AnswerS ANSWERS[] = {{3237, 4}, {3238, 3}};

} // namespace

HipResultDlgC::HipResultDlgC(HiddenPointApplC* /*i_pAppl*/) : HipAnswerDlgC(DIALOG_ID, 3236, ANSWERS) {}

HipResultDlgC::~HipResultDlgC() = default;
