/*
 * Turns the dialog command shared by a menu's entries and softkeys into the menu's own result. The
 * sender of the command is looked up in the table of choices, and the row found gives the
 * selection to keep and the value to send. The command is rewritten in place, with the menu as its
 * new sender.
 */
#include "appl/rod/rod_menu.h"

#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

RodMenuDlgC::RodMenuDlgC(IdT i_dialogId, IdT i_softkeysId, std::span<const SoftkeyIdT> i_softkeys,
                         std::span<const ChoiceS> i_choices)
    : RodDlgC(i_dialogId), m_dlgCmd(i_dialogId, -1), m_softkeys(i_softkeysId), m_choices(i_choices)
{
    for (const SoftkeyIdT id : i_softkeys) {
        m_softkeys.addSoftkey(id, &m_dlgCmd);
    }
}

RodMenuDlgC::~RodMenuDlgC() = default;

bool RodMenuDlgC::isValid() const
{
    bool bRet = RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid();
    // Until setEntries has run the span is empty, so the dialog and its bar alone decide.
    for (const AutoNumTextAdgC& entry : m_entries) {
        bRet = bRet && entry.isValid();
    }
    return bRet;
}

void RodMenuDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onActivate();
}

void RodMenuDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onDeactivate();
}

const RodMenuDlgC::ChoiceS* RodMenuDlgC::choiceOf(const EventHandlerC* i_pSender) const
{
    for (const ChoiceS& choice : m_choices) {
        // The bar is one sender for all its softkeys, so only its last softkey id tells the rows
        // apart.
        if (i_pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == choice.m_softkey) {
            return &choice;
        }
        for (const AutoNumTextAdgC& entry : m_entries) {
            if (i_pSender == &entry && entry.getId() == choice.m_entry) {
                return &choice;
            }
        }
    }
    return nullptr;
}

void RodMenuDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    if (pCmd->getValue() == RES_BACK) {
        return;
    }
    const ChoiceS* const pChoice = choiceOf(pCmd->getSender());
    // The order matters: beforeReport runs only for a row with effect, and a refused choice leaves
    // m_selection as it was.
    if (!QUARLO_ASSERT(NULL != pChoice) || pChoice->m_value == NO_EFFECT || !beforeReport(*pChoice)) {
        answerNop(io_rpCmd);
        return;
    }
    m_selection = pChoice->m_selection;
    pCmd->setValue(pChoice->m_value);
    pCmd->setSender(this);
}
