/*
 * Feeds the shared menu class two tables that pair each softkey and entry number with the result
 * of its choice.
 */
#include "appl/rod/rod_dvpm.h"

#include "plat/debug.h"

namespace {

using ChoiceS = RodMenuDlgC::ChoiceS;

constexpr RodMenuDlgC::SoftkeyIdT SOFTKEYS[] = {15452, 15453};

constexpr ChoiceS CHOICES[] = {
    {15454, 15452, RodMenuDlgC::NO_SELECTION, RodVPMDlgC::RES_STAKEOUT_RESULTS},
    {15455, 15453, RodMenuDlgC::NO_SELECTION, RodVPMDlgC::RES_CROSS_RESULTS},
};

} // namespace

RodVPMDlgC::RodVPMDlgC()
    : RodMenuDlgC(DIALOG_ID, ADG_SOFTKEYS, SOFTKEYS, CHOICES), m_entries{{15454, &m_dlgCmd}, {15455, &m_dlgCmd}}
{
    // Handed over here because members are built only after the base constructor.
    setEntries(m_entries);
    QUARLO_ASSERT(true == isValid());
}

RodVPMDlgC::~RodVPMDlgC() = default;
