/*
 * Shows the clock's time and sets it: an entry goes to the clock at once, and restore can take it
 * back.
 */
#include "appl/mnu/mnu_dcl1.h"

#include "appl/com/com_func.h"
#include "mmii/usercmd.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

MnuCl1DlgC::MnuCl1DlgC()
    : MnuClockDlgC(DIALOG_ID, ADG_SOFTKEYS, SK_KEEP, SK_CANCEL, getClassName()),
      m_adgTimeShown(ADG_TIME_SHOWN, &m_now, nullptr), m_adgTime(ADG_TIME, &m_now, &s_userCmd)
{
}

MnuCl1DlgC::~MnuCl1DlgC() = default;

void MnuCl1DlgC::refresh()
{
    m_now = readClockDateTime();
    // m_entry follows the clock until the first edit, then keeps the time from before it for
    // restore.
    if (!m_bEdited) {
        m_entry = m_now;
    }
}

void MnuCl1DlgC::restore()
{
    if (m_bEdited) {
        setCurrentDateTime(m_entry);
    }
}

bool MnuCl1DlgC::takeEntry(const EventHandlerC* i_pSender)
{
    if (i_pSender != &m_adgTime) {
        return false;
    }
    // Must precede refresh, which would otherwise overwrite m_entry with the new time.
    m_bEdited = true;
    setCurrentDateTime(m_now);
    refresh();
    return true;
}
