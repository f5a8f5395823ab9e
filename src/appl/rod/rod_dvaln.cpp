/*
 * Binds the widgets common to both alignment viewers to the member values they display, and sorts
 * out what their commands mean. The chainage list and the three softkeys share one command,
 * m_dlgCmd, so the handler tells them apart by the sender and the last softkey id. NEW goes out as
 * a result of the dialog, while CHECK and DELETE are carried out here and then answered with a
 * nop.
 */
#include "appl/rod/rod_dvaln.h"

#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_msg.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

RodAlignViewDlgC::RodAlignViewDlgC(const IdsS& i_ids, RodApplC* i_pAppl)
    : RodDlgC(i_ids.m_dialog),
      m_pageText("-/-"),
      m_dlgCmd(i_ids.m_dialog, -1),
      m_pageAdg(i_ids.m_page, &m_pageText, nullptr),
      m_chainageList(i_ids.m_chainage),
      m_northAdg(i_ids.m_north, &m_north, nullptr),
      m_eastAdg(i_ids.m_east, &m_east, nullptr),
      m_softkeys(i_ids.m_softkeys),
      m_pAppl(i_pAppl),
      m_newSoftkey(i_ids.m_new),
      m_checkSoftkey(i_ids.m_check),
      m_deleteSoftkey(i_ids.m_delete)
{
    // The list has one entry, bound to m_chainageText: a viewer turns the page by rewriting that
    // text, not by moving the list's index.
    m_chainageList.addString(&m_chainageText, &m_dlgCmd);
    m_chainageList.setIdx(0);
    for (const SoftkeysAdgC::SoftkeyIdT id : {i_ids.m_new, i_ids.m_check, i_ids.m_delete}) {
        m_softkeys.addSoftkey(id, &m_dlgCmd);
    }
}

RodAlignViewDlgC::~RodAlignViewDlgC() = default;

bool RodAlignViewDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pageAdg.isValid() &&
           m_chainageList.isValid() && m_northAdg.isValid() && m_eastAdg.isValid() && m_softkeys.isValid();
}

void RodAlignViewDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // A command that already carries the dialog as its sender, as NEW does below, keeps its value
    // and passes on.
    if (pSender == this) {
        return;
    }
    if (pSender == &m_softkeys) {
        const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
        if (softkey == m_newSoftkey) {
            // The cast holds because the softkeys were added with m_dlgCmd, which is a
            // UserDlgCmdC.
            static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_NEW);
            io_rpCmd->setSender(this);
            return;
        }
        if (softkey == m_checkSoftkey) {
            RodMsg15250C::showCheckOf(m_pAppl->getRoadData());
        } else if (softkey == m_deleteSoftkey) {
            deleteShown();
        } else {
            QUARLO_ASSERT(false);
        }
    }
    // The chainage list's own command tells the application nothing.
    answerNop(io_rpCmd);
}
