/*
 * Feeds the base menu with tables that tie each entry and softkey to a selection, and slips a
 * message box in before the transfer is reported.
 */
#include "appl/rod/rod_dmmn.h"

#include "appl/rod/rod_msg.h"
#include "plat/debug.h"

namespace {

using ChoiceS = RodMenuDlgC::ChoiceS;

constexpr RodMenuDlgC::SoftkeyIdT SOFTKEYS[] = {15012, 15013, 15018, 15014};

constexpr ChoiceS CHOICES[] = {
    {15015, 15012, RodMainMenuDlgC::SEL_EDIT, 3},
    {15016, 15013, RodMainMenuDlgC::SEL_LAYOUT, 3},
    {15019, 15018, RodMainMenuDlgC::SEL_TRANSMIT, 3},
    {15017, 15014, RodMainMenuDlgC::SEL_VIEW, 3},
};

} // namespace

RodMainMenuDlgC::RodMainMenuDlgC()
    : RodMenuDlgC(DIALOG_ID, ADG_SOFTKEYS, SOFTKEYS, CHOICES),
      m_entries{{15015, &m_dlgCmd}, {15016, &m_dlgCmd}, {15019, &m_dlgCmd}, {15017, &m_dlgCmd}}
{
    // The entries are members of this class, constructed after the base, so they can't be passed
    // to its constructor.
    setEntries(m_entries);
    QUARLO_ASSERT(true == isValid());
}

RodMainMenuDlgC::~RodMainMenuDlgC() = default;

bool RodMainMenuDlgC::beforeReport(const ChoiceS& i_choice)
{
    if (i_choice.m_selection == SEL_TRANSMIT) {
        RodMsg15350C box;
        box.runModal();
    }
    return true;
}
