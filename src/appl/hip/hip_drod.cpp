#include "appl/hip/hip_drod.h"

namespace {

constexpr HipAnswerDlgC::AnswerS ANSWERS[] = {{3278, 1}};

} // namespace

HipSetRodDlgC::HipSetRodDlgC() : HipAnswerDlgC(DIALOG_ID, 3277, ANSWERS) {}

HipSetRodDlgC::~HipSetRodDlgC() = default;
