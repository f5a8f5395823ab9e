/*
 * Supplies the tables of the road layout menu to RodMenuDlgC, whose command m_dlgCmd both entries
 * share.
 */
#include "appl/rod/rod_dlmn.h"

#include "plat/debug.h"

namespace {

using ChoiceS = RodMenuDlgC::ChoiceS;

constexpr RodMenuDlgC::SoftkeyIdT SOFTKEYS[] = {15046, 15047, 15048, 15049, 15053, 15054, 15055};

// A row ties an entry and a softkey to one selection; the rows with entry id 0 and NO_SELECTION
// cover the softkeys without a function.
constexpr ChoiceS CHOICES[] = {
    {15041, 15046, RodLayoutMenuDlgC::SEL_CENTER_SIDE, 3},
    {15042, 15047, RodLayoutMenuDlgC::SEL_CROSS_SECTION, 3},
    {0, 15048, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15049, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15053, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15054, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15055, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
};

} // namespace

RodLayoutMenuDlgC::RodLayoutMenuDlgC()
    : RodMenuDlgC(DIALOG_ID, ADG_SOFTKEYS, SOFTKEYS, CHOICES), m_entries{{15041, &m_dlgCmd}, {15042, &m_dlgCmd}}
{
    // The entries are members, built after the base class, so they can be handed over only here.
    setEntries(m_entries);
    QUARLO_ASSERT(true == isValid());
}

RodLayoutMenuDlgC::~RodLayoutMenuDlgC() = default;
