/*
 * Supplies the tables of the road edit menu to RodMenuDlgC, whose command m_dlgCmd both entries
 * share.
 */
#include "appl/rod/rod_demn.h"

#include "plat/debug.h"

namespace {

using ChoiceS = RodMenuDlgC::ChoiceS;

constexpr RodMenuDlgC::SoftkeyIdT SOFTKEYS[] = {15026, 15027, 15028, 15029, 15033, 15034, 15035};

// A row ties an entry and a softkey to one selection; entry id 0 marks a choice with a softkey
// only.
constexpr ChoiceS CHOICES[] = {
    {15021, 15026, RodEditMenuDlgC::SEL_POINTS, 3},
    {15022, 15027, RodEditMenuDlgC::SEL_ALIGNMENT, 3},
    {0, 15034, RodEditMenuDlgC::SEL_LAYOUT, 3},
    {0, 15035, RodEditMenuDlgC::SEL_FRAME, 3},
    {0, 15028, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15029, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
    {0, 15033, RodMenuDlgC::NO_SELECTION, RodMenuDlgC::NO_EFFECT},
};

} // namespace

RodEditMenuDlgC::RodEditMenuDlgC()
    : RodMenuDlgC(DIALOG_ID, ADG_SOFTKEYS, SOFTKEYS, CHOICES), m_entries{{15021, &m_dlgCmd}, {15022, &m_dlgCmd}}
{
    // The entries are members, built after the base class, so they can be handed over only here.
    setEntries(m_entries);
    QUARLO_ASSERT(true == isValid());
}

RodEditMenuDlgC::~RodEditMenuDlgC() = default;
