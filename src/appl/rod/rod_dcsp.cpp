/*
 * Supplies the shared result viewer with this dialog's ids and the cross-section record type.
 */
#include "appl/rod/rod_dcsp.h"

#include "plat/debug.h"

namespace {

// Filled by position: the order must follow the members of IdsS.
constexpr RodResultViewDlgC::IdsS IDS = {
    RodCSPDlgC::DIALOG_ID, RodCSPDlgC::ADG_PAGE, RodCSPDlgC::ADG_CHAINAGE, RodCSPDlgC::ADG_OFFSET,
    RodCSPDlgC::ADG_SOFTKEYS, RodCSPDlgC::SK_BACK, RodCSPDlgC::SK_DELETE, RodCSPDlgC::SK_DELETE_ALL,
};

} // namespace

RodCSPDlgC::RodCSPDlgC()
    : RodResultViewDlgC(IDS, FSItemC::FS_ROAD_CROSS_RESULT), m_valueAdg(ADG_VALUE, &m_dValue, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RodCSPDlgC::~RodCSPDlgC() = default;
