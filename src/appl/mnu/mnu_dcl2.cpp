/*
 * Lets the user set the calendar date and pick one of three date formats, both taking effect at
 * once. The fields work on m_now, which refresh() reloads from the clock, while m_entry and
 * m_sEntryFormat keep the starting values that isChanged() compares with and restore() writes
 * back. The base class decides when these steps run.
 */
#include "appl/mnu/mnu_dcl2.h"

#include <iterator>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// The entries of the format list by format.
constexpr SelectionListAdgC::TxtIdT FORMAT_TEXTS[] = {1440, 1441, 1442};

} // namespace

MnuCl2DlgC::MnuCl2DlgC()
    : MnuClockDlgC(DIALOG_ID, ADG_SOFTKEYS, SK_KEEP, SK_CANCEL, getClassName()),
      m_adgDateShown(ADG_DATE_SHOWN, &m_now, nullptr), m_adgDate(ADG_DATE, &m_now, &s_userCmd),
      m_adgLstFormat(ADG_FORMAT)
{
    const RcT rc = olmetGetSysShort(STA_DATE_FORMAT, &m_sFormat);
    QUARLO_ASSERT(RC_OK==rc);
    // Kept before refresh() forces m_sFormat into 0 to 2, so restore() writes back the stored
    // value even when no list entry stands for it.
    m_sEntryFormat = m_sFormat;
    for (SelectionListAdgC::TxtIdT text : FORMAT_TEXTS) {
        m_adgLstFormat.addText(text, &s_userCmd);
    }
}

MnuCl2DlgC::~MnuCl2DlgC() = default;

void MnuCl2DlgC::refresh()
{
    m_now = readClockDateTime();
    if (m_sFormat < 0 || m_sFormat >= static_cast<std::int16_t>(std::size(FORMAT_TEXTS))) {
        m_sFormat = 0;
    }
    m_adgLstFormat.setIdx(static_cast<SelectionListAdgC::IdxT>(m_sFormat));
}

void MnuCl2DlgC::restore()
{
    setCurrentDateTime(m_entry);
    const RcT rc = olmetSetSysShort(STA_DATE_FORMAT, m_sEntryFormat);
    QUARLO_ASSERT(RC_OK==rc);
}

bool MnuCl2DlgC::isChanged() const
{
    // The time of day is left out, since the running clock changes it without an entry.
    const DateTimeC now = readClockDateTime();
    return now.getYear() != m_entry.getYear() || now.getMonth() != m_entry.getMonth() ||
           now.getDay() != m_entry.getDay() || m_sFormat != m_sEntryFormat;
}

void MnuCl2DlgC::onFormat()
{
    if (isParamLocked(STA_DATE_FORMAT)) {
        // The list shows the stored format again at the next refresh.
        InfoMsg6420C box;
        box.runModal();
        return;
    }
    // Text 1441 sits at index 1 and gives format 1; a text outside the table leaves m_sFormat as
    // it was.
    const SelectionListAdgC::TxtIdT text = m_adgLstFormat.getCurrentText();
    for (std::int16_t format = 0; format < static_cast<std::int16_t>(std::size(FORMAT_TEXTS)); ++format) {
        if (FORMAT_TEXTS[format] == text) {
            m_sFormat = format;
        }
    }
    const RcT rc = olmetSetSysShort(STA_DATE_FORMAT, m_sFormat);
    QUARLO_ASSERT(RC_OK==rc);
    refresh();
}

bool MnuCl2DlgC::takeEntry(const EventHandlerC* i_pSender)
{
    if (i_pSender == &m_adgDate) {
        // The date field was built on m_now, so the entry is taken from there before refresh()
        // overwrites it.
        setCurrentDateTime(m_now);
        refresh();
        return true;
    }
    if (i_pSender == &m_adgLstFormat) {
        onFormat();
        return true;
    }
    return false;
}
