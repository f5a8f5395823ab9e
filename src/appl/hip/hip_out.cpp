#include "appl/hip/hip_out.h"

namespace {

constexpr HipAnswerDlgC::AnswerS ANSWERS[] = {{3244, 3}, {3245, 2}};

} // namespace

HipOutOfToleranceDlgC::HipOutOfToleranceDlgC(HiddenPointApplC* /*i_pAppl*/) : HipAnswerDlgC(DIALOG_ID, 3243, ANSWERS)
{
}

HipOutOfToleranceDlgC::~HipOutOfToleranceDlgC() = default;
